#pragma once
// A new school in a folder: the live database with its first administrator
// (filled by the caller if asked), the template the export tool copies and
// the backup folder. Made whole or not at all: after a failure every file
// and folder made on the way is removed again.
#include <QString>
#include <functional>

namespace data {

class Database;

// Refuses a folder that already holds a live database. Throws DbError with
// the operator's sentence; nothing is left behind then.
void createSchoolFolder(const QString &dir, const QString &adminName, const QString &adminPassword,
                        const std::function<void(Database &)> &fill = {});

} // namespace data
