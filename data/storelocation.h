#pragma once
// Where the school is kept: the keyed file of the program directory (the
// default) or a database on a PostgreSQL server. SystemSet.ini holds the
// choice in section [Store]: Kind=file|server and Connection=<libpq
// connection text>. The database password is never written there: it comes
// from libpq's usual means (PGPASSWORD, ~/.pgpass) or is asked at login.
#include "data/database.h"

#include <QString>
#include <memory>

namespace data {

struct StoreLocation {
    StoreKind kind = StoreKind::File;
    QString connection; // the server's connection text, without a password
};

// The location as SystemSet.ini gives it; the file when nothing (or something
// unknown) is set.
StoreLocation storeLocation();
// Stores the location, with any password left out of the connection text.
// False when SystemSet.ini cannot be written.
bool setStoreLocation(const StoreLocation &location);

// Opens the live store as configured: the file liveDatabasePath(), or the
// server school with the given password (empty: libpq's usual means).
// Throws DbError with the operator's sentence.
std::unique_ptr<Database> openLiveStore(const QString &password = {});

// True when the server refused the connection for want of the right
// password: asking the operator for it may help.
bool refusedPassword(const DbError &error);

} // namespace data
