#pragma once
// Passwords are kept as salted hashes; the login still compares the exact
// text the user typed (letter case and blanks count).
#include <QString>

namespace data {

QString hashPassword(const QString &password);
// True when the typed text is the password the stored hash was made from.
// A stored value that is not a hash (a legacy row) is compared as plain text.
bool verifyPassword(const QString &typed, const QString &stored);
// True when stored is a hash made by hashPassword (not a legacy plain text).
bool isPasswordHash(const QString &stored);

} // namespace data
