#pragma once
// The rules a new password meets wherever one is set: on 密码修改 and for the
// first administrator of a new school.
#include <QString>

namespace users {

enum class PasswordFault {
    None,
    Empty,      // no password
    AgainEmpty, // no password in the box that repeats it
    Differs,    // the two boxes differ (exact text)
};

PasswordFault checkNewPassword(const QString &password, const QString &again);

} // namespace users
