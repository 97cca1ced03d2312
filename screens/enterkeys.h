#pragma once
// Enter in a screen presses the button that has the focus and nothing else:
// a dialog would otherwise press its first button (which may be "删 除" or
// "退 出") when Enter is struck in a text box. Entry and condition screens
// give Enter a meaning in their boxes on top of that.
#include <QList>

class QAbstractButton;
class QDialog;
class QWidget;

namespace ui {

// Call once, after construction or before the first show.
void enterPressesOnlyFocusedButton(QDialog *dialog);

// Enter in one of the boxes moves on to the next one that takes input; from
// the last, to the screen's main button (a second Enter presses it). A memo
// keeps Enter for its line breaks: there Ctrl+Enter moves on.
void enterMovesToNextBox(const QList<QWidget *> &boxes, QAbstractButton *mainButton);
// Enter in one of the condition boxes presses the button (runs the query).
void enterPresses(const QList<QWidget *> &boxes, QAbstractButton *button);

} // namespace ui
