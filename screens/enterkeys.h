#pragma once
// Enter in a screen presses the button that has the focus and nothing else:
// a dialog would otherwise press its first button (which may be "删 除" or
// "退 出") when Enter is struck in a text box.
class QDialog;

namespace ui {

// Call once, after construction or before the first show.
void enterPressesOnlyFocusedButton(QDialog *dialog);

} // namespace ui
