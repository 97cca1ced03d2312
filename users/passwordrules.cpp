/*
 * Checks a new password and its repeat in a fixed order (empty, empty repeat, mismatch) and
 * reports only the first fault found.
 */
#include "users/passwordrules.h"

namespace users {

PasswordFault checkNewPassword(const QString &password, const QString &again)
{
    if (password.isEmpty())
        return PasswordFault::Empty;
    if (again.isEmpty())
        return PasswordFault::AgainEmpty;
    // The comparison is exact, so a case or spacing difference counts as Differs.
    if (password != again)
        return PasswordFault::Differs;
    return PasswordFault::None;
}

} // namespace users
