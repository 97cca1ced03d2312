#pragma once
// The school kept on a PostgreSQL server, for offices where several operators
// work at once. Tables and columns are the file's, in the same order, with a
// hidden row id column `rowid` last; every text column is text, so values
// compare and read back as they do in the file.
#include "data/database.h"

namespace data {

// Connects to the server named by `connection` (a libpq connection text
// without the password) with the given password. Throws DbError with a plain
// sentence when the server cannot be reached, refuses the password, or holds
// no school (pass requireSchool = false to connect to an empty database).
std::unique_ptr<Database> connectServer(const QString &connection, const QString &password, bool requireSchool = true);

// Creates / drops a database of the given name (lower-case letters, digits
// and underscores) on the server, connected as `connection`.
void createServerDatabase(const QString &connection, const QString &password, const QString &name);
void dropServerDatabase(const QString &connection, const QString &password, const QString &name);

// The connection text with any password in it left out, for showing and
// saving; empty when libpq cannot read the text (nothing of it is shown).
QString withoutPassword(const QString &connection);
// True when libpq can read the connection text.
bool isConnectionText(const QString &connection);

} // namespace data
