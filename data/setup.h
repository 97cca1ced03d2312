#pragma once
// Creation of the system's database files: the live database with its first
// administrator, and the template database the export tool copies.
#include <QString>

namespace data {

class Database;

// Creates every table and one user holding every permission flag "2".
// Refuses an existing file unless overwrite is set. Throws DbError.
void createLiveDatabase(const QString &path, const QString &adminName, const QString &adminPassword, bool overwrite);
// Fills an empty store (a new file, or a database on a server) with every
// table and one user holding every permission flag "2", in one transaction.
void createSchool(Database &db, const QString &adminName, const QString &adminPassword);
// Creates the empty template with the nine transferable tables.
void createTemplateDatabase(const QString &path, bool overwrite);
// Adds a user row with the given flags ("2"/"1"), password stored hashed.
void addUser(Database &db, const QString &name, const QString &password, const QStringList &flags);

} // namespace data
