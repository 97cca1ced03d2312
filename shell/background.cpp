/*
 * Holds the loaded background picture and its path in one function-local static that every
 * function here shares. Loading and resetting change it and then ask every BackgroundImage to
 * repaint. Readers get the built-in drawing while no picture is held.
 */
#include "shell/background.h"

#include "shell/artwork.h"
#include "shell/backgroundimage.h"

#include <QImageReader>

namespace shell {

namespace {
struct State {
    QPixmap picture;
    QString path;
};
State &state()
{
    static State s;
    return s;
}
} // namespace

bool showBackgroundPicture(const QString &path)
{
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    state().picture = QPixmap::fromImage(image);
    state().path = path;
    BackgroundImage::refreshAll();
    return true;
}

void showBuiltInBackground()
{
    state().picture = QPixmap();
    state().path.clear();
    BackgroundImage::refreshAll();
}

QPixmap currentBackgroundPicture()
{
    if (state().picture.isNull())
        return artwork::builtInBackground();
    return state().picture;
}

QString currentBackgroundPath() { return state().path; }

} // namespace shell
