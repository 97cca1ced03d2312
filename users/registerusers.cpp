/*
 * Maps each user screen's class name to its factory in the screen registry, so that screen can be
 * built by that name.
 */
#include "users/registerusers.h"

#include "screens/screenregistry.h"
#include "users/userscreens.h"

namespace users {

void registerUserScreens()
{
    ui::registerScreen(QStringLiteral("TZjyhFrm"), createAddUserScreen);
    ui::registerScreen(QStringLiteral("TQxglFrm"), createPermissionScreen);
    ui::registerScreen(QStringLiteral("TXgmmFrm"), createPasswordScreen);
    ui::registerScreen(QStringLiteral("TYhscFrm"), createDeleteUserScreen);
    ui::registerScreen(QStringLiteral("TYhllFrm"), createUserListScreen);
}

} // namespace users
