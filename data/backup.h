#pragma once
// Copies of the live database. A backup is the file's own encrypted bytes,
// read under a read transaction of the open database (so no write lands
// half-way), written to a temporary file, synced, checked for damage and
// only then renamed over the target: a damaged database never replaces a
// good earlier backup. A restore checks the chosen file first and copies it
// into the live database under the live database's own write lock.
#include <QString>
#include <functional>

namespace data {

class Database;

// percent: 0..100 as the copy advances.
using BackupProgress = std::function<void(int percent)>;

// Writes a snapshot of db to target (folders created, owner-only). Throws
// DbError; the target is then unchanged.
void backupDatabase(Database &db, const QString &target, const BackupProgress &progress = {});

// Throws DbError unless path is a sound database of this system: it opens
// with the database password, passes the store's integrity check and holds
// every table of the system.
void verifyDatabaseFile(const QString &path);

// Replaces the content of the live database by the database in source. The
// source is checked first; then the live database's write lock is taken (a
// program writing to it is waited for, for a while), the current content is
// kept byte for byte as a dated copy in backupDir(), and the source is copied
// into the live file through the store, so other programs with the file open
// see the restored data and a killed restore rolls back. Returns the path of
// the dated copy. Throws DbError; the live data are then unchanged.
QString restoreDatabase(Database &live, const QString &source, const BackupProgress &progress = {});

// Name of the dated copy kept before a restore, e.g. Kolvane-20240102-030405.mdb
// in the backup folder (never an existing file).
QString datedBackupPath();

} // namespace data
