#pragma once
// Pictures the program draws itself: the built-in background, the picture
// behind the splash and about windows, and the side-bar icons used where the
// desktop's icon theme has none that fits.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

namespace shell::artwork {

// What a function does, for the drawn icon.
enum class Glyph { Add, Browse, Query, Statistics, Exit, Backup, Restore, Settings, Picture, Update, User, Key, Remove, Rights, Money, Book };

QPixmap builtInBackground();
QPixmap splashPicture(const QSize &size);
QPixmap drawnIcon(Glyph glyph, const QColor &tint, int size = 32);
QIcon applicationIcon();

// Font families asked for in order, so Han glyphs come out in
// Simplified-Chinese shapes whatever the desktop has.
QStringList songFamilies(); // 宋体 and its stand-ins
QStringList liFamilies();   // 隶书 and its stand-ins
QFont songFont(int pointSize = 9);
QFont pixelFont(const QStringList &families, int pixelHeight);

} // namespace shell::artwork
