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

// Throws DbError unless path is a database of this system: it opens with the
// database password and holds every table of the system.
void verifyDatabaseFile(const QString &path);

// Replaces the live database behind the open connection by the database in
// source: the source is checked first, the current live file is kept as a
// dated copy in backupDir(), the copy is written beside the live file and
// renamed over it, and the connection is reopened on the restored file.
// Returns the path of the dated copy. Throws DbError; on a failure before the
// rename the live file is untouched.
QString restoreDatabase(Database &live, const QString &source, const BackupProgress &progress = {});

// Name of the dated copy kept before a restore, e.g. Kolvane-20240102-030405.mdb
// in the backup folder (never an existing file).
QString datedBackupPath();

} // namespace data
