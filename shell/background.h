#pragma once
// The picture behind the main window. The main window reads SystemSet.ini
// when it is created; the background screen changes the picture for the run.
#include <QPixmap>
#include <QString>

namespace shell {

// Loads a picture file and shows it behind the main window. A file that is
// missing or is not a picture leaves the current picture and returns false.
bool showBackgroundPicture(const QString &path);
// Goes back to the built-in picture.
void showBuiltInBackground();
// The picture now shown (the built-in one until another was loaded).
QPixmap currentBackgroundPicture();
// The path of the loaded picture; empty while the built-in one is shown.
QString currentBackgroundPath();

} // namespace shell
