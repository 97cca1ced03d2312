#pragma once
// Every password box shows "*" for each character typed, never the text.
class QLineEdit;

namespace users {

void hideTyping(QLineEdit *edit);

} // namespace users
