#pragma once
// The five screens that keep UserTab: add a user, permissions, password,
// delete a user, list the users.
#include "screens/screencontext.h"

class QDialog;
class QWidget;

namespace users {

QDialog *createAddUserScreen(const ui::ScreenContext &context, QWidget *parent);     // TZjyhFrm
QDialog *createPermissionScreen(const ui::ScreenContext &context, QWidget *parent);  // TQxglFrm
QDialog *createPasswordScreen(const ui::ScreenContext &context, QWidget *parent);    // TXgmmFrm
QDialog *createDeleteUserScreen(const ui::ScreenContext &context, QWidget *parent);  // TYhscFrm
QDialog *createUserListScreen(const ui::ScreenContext &context, QWidget *parent);    // TYhllFrm

} // namespace users
