#pragma once
// Size of the encrypted pages of a database file. Files written now use
// 4 KiB pages (half the decryption calls of a scan, a smaller file); files of
// the earlier version use 1 KiB pages. The file does not record its page
// size in readable form, so every connection is told it right after the key:
// new files through keyNewFile, existing ones through keyExistingFile.
#include <QString>

struct sqlite3;

namespace data {

constexpr int kPageSize = 4096;
constexpr int kEarlierPageSize = 1024;

// Keys a connection to a file that holds no page yet; its pages will be kPageSize.
void keyNewFile(sqlite3 *db, const QString &key);

// Keys a connection to an existing file and reads its schema once, which is
// where a wrong key shows. A journal beside the file names the page size;
// without one, the size the file's length points to is tried first (a
// length that is no multiple of 4 KiB has 1 KiB pages), then the other one;
// the key is derived only once. Returns the store's result
// of the read (SQLITE_OK when the key fits); reason gets the store's text of
// a failure. A lock held by another program ends the tries at once.
int keyExistingFile(sqlite3 *db, const QString &key, QString *reason);

// The page size of a keyed connection's main file.
int pageSizeOf(sqlite3 *db);

// Attaches the file at path to db's connection as schemaName, with db's key
// as it is already derived (no second derivation) and db's page size: for a
// byte copy of db's own file. Returns the store's result of reading the
// copy's schema; reason gets the store's text of a failure.
int attachCopy(sqlite3 *db, const QString &path, const char *schemaName, QString *reason);

// Writes every table, index and row of db's main file, and its user
// version, into target: a new, empty file that gets key and pageSize. Returns
// the store's result; reason gets the store's text of a failure.
int copyWithPageSize(sqlite3 *db, const QString &target, const QString &key, int pageSize, QString *reason);

} // namespace data
