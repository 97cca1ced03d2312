/*
 * A fixed-size frameless window centred on the primary screen, drawn entirely in paintEvent from
 * the splash picture and painted texts. It has no child widgets, so everything shown comes from
 * the fixed rectangles below.
 */
#include "shell/splashwindow.h"

#include "shell/artwork.h"
#include "shell/programname.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace shell {

SplashWindow::SplashWindow(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TSplashFrm"));
    setFixedSize(472, 238);
    // Without a primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The picture is requested at the window size, 472 by 238, and drawn over the whole rectangle.
    p.drawPixmap(rect(), artwork::splashPicture(size()));
    p.setPen(Qt::black);
    p.setFont(artwork::pixelFont(artwork::liFamilies(), 19));
    p.drawText(QRect(16, 10, 300, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Morvessa系列软件"));
    p.setPen(QPen(QColor(0, 0, 128), 1));
    // A rule 40 pixels down, from x 16 to 456, beneath the series title.
    p.drawLine(16, 40, width() - 16, 40);
    p.setPen(QColor(0, 0, 128));
    p.setFont(artwork::pixelFont(artwork::liFamilies(), 29));
    p.drawText(QRect(0, 70, width(), 40), Qt::AlignCenter, productName() + QLatin1Char(' ') + versionText());
    p.drawText(QRect(0, 112, width(), 40), Qt::AlignCenter, editionName());
    p.setPen(QColor(240, 240, 240)); // the menu colour
    p.setFont(artwork::pixelFont(artwork::songFamilies(), 12));
    // With the fixed height of 238, this bottom line sits from y 208 to 228.
    p.drawText(QRect(16, height() - 30, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("系统正在载入中，请稍后......"));
}

} // namespace shell
