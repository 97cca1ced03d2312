#pragma once
// What a typed text must not hold before any screen stores it: a NUL or any
// other control character (a memo may hold line breaks). Both stores would
// keep such a text differently (one cuts it at the NUL), so it is refused at
// the input, with a message naming the box by its caption.
#include <QString>

class QWidget;

namespace ui {

// Why `text` cannot be stored from the box captioned `caption`; empty when it can.
QString controlCharacterRefusal(const QString &caption, const QString &text, bool lineBreaksAllowed);

// The first refusal among a screen's text boxes (line boxes, editable combo
// boxes, memos with their line breaks), in the order they were made.
QString boxesRefusal(const QWidget *screen);

// Tells the first refusal in an error box and returns false; true when every box can be stored.
bool boxesAcceptable(QWidget *screen);

} // namespace ui
