/*
 * Keeps a static list of live BackgroundImage widgets: construction adds each one and destruction
 * removes it, so refreshAll only updates widgets that still exist. Each widget paints the current
 * background stretched over its whole rect with smooth scaling.
 */
#include "shell/backgroundimage.h"

#include "shell/background.h"

#include <QList>
#include <QPainter>

namespace shell {

namespace {
QList<BackgroundImage *> &shown()
{
    static QList<BackgroundImage *> all;
    return all;
}
} // namespace

BackgroundImage::BackgroundImage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    shown().append(this);
}

BackgroundImage::~BackgroundImage() { shown().removeAll(this); }

void BackgroundImage::refreshAll()
{
    for (BackgroundImage *image : shown())
        image->update();
}

void BackgroundImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), currentBackgroundPicture());
}

} // namespace shell
