#pragma once
// Copies of the live database: a consistent snapshot of the open database
// written to a temporary file and renamed over the target, and the check
// that a file is a database of this system before it replaces the live one.
#include <QString>
#include <functional>

namespace data {

class Database;

// percent: 0..100 as the copy advances.
using BackupProgress = std::function<void(int percent)>;

// Writes a keyed snapshot of db to target (folders created). Throws DbError.
void backupDatabase(Database &db, const QString &target, const BackupProgress &progress = {});

} // namespace data
