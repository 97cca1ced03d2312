/*
 * Turns a line edit into a password box with a fixed mask character.
 */
#include "users/passwordbox.h"

#include <QLineEdit>

namespace users {

void hideTyping(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // "*"
}

} // namespace users
