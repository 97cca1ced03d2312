/*
 * Draws the program's own pictures with QPainter and names the font families it asks for. One
 * landscape painter is shared. builtInBackground paints it once at 1200×800, adds the title text
 * and keeps the result in a static. splashPicture paints it anew at whatever size is asked.
 * drawnIcon paints a rounded tinted tile with a white glyph on a 32-unit grid scaled to the
 * requested size, and applicationIcon gathers four sizes of the Book glyph.
 */
#include "shell/artwork.h"

#include "shell/programname.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace shell::artwork {

// The families are asked for in this order, and QFont falls through to the next one when a family
// is not installed.
QStringList songFamilies()
{
    return {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
}

QStringList liFamilies()
{
    return {QStringLiteral("隶书"), QStringLiteral("LiSu"), QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")};
}

QFont songFont(int pointSize)
{
    QFont f;
    f.setFamilies(songFamilies());
    f.setPointSize(pointSize);
    return f;
}

// A pixel height keeps the text the same size within the windows' fixed pixel geometry whatever
// the screen's DPI, whereas songFont's point size would scale with it.
QFont pixelFont(const QStringList &families, int pixelHeight)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixelHeight);
    return f;
}

namespace {

// Soft hills under a sky, with a few open books: calm enough to sit behind
// the screens, drawn once per size.
void paintLandscape(QPainter &p, const QSize &size, const QColor &skyTop, const QColor &skyBottom)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, skyTop);
    sky.setColorAt(1, skyBottom);
    p.fillRect(QRectF(0, 0, w, h), sky);

    // The sun is a radial glow centred 80% across and 22% down, with a radius of 35% of the
    // height, fading to full transparency at its edge.
    QRadialGradient sun(w * 0.8, h * 0.22, h * 0.35);
    sun.setColorAt(0, QColor(255, 255, 240, 200));
    sun.setColorAt(1, QColor(255, 255, 240, 0));
    p.fillRect(QRectF(0, 0, w, h), sun);

    const QColor hills[] = {QColor(120, 170, 200, 120), QColor(90, 150, 185, 150), QColor(60, 120, 165, 190)};
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath path;
        // There are three ridges, each lower, darker and more opaque than the last and painted
        // over it. For a height of 800 their bases sit at 496, 584 and 672.
        const qreal base = h * (0.62 + 0.11 * layer);
        path.moveTo(0, h);
        path.lineTo(0, base);
        for (int i = 0; i <= 48; ++i) {
            const qreal x = w * i / 48.0;
            // Two sine waves of 5% and 3% of the height are phase-shifted by layer, so each ridge
            // strays at most 8% from its base, which is 64 px at a height of 800.
            const qreal y = base - h * 0.05 * qSin(i * 0.33 + layer * 1.7) - h * 0.03 * qSin(i * 0.11 + layer);
            path.lineTo(x, y);
        }
        // Closing down the right edge and along the bottom makes the fill cover everything under
        // the ridge.
        path.lineTo(w, h);
        path.closeSubpath();
        p.fillPath(path, hills[layer]);
    }
}

} // namespace

QPixmap builtInBackground()
{
    // Drawn once on the first call and kept for the run; a null pixmap means it has not been drawn
    // yet.
    static QPixmap picture;
    if (picture.isNull()) {
        const QSize size(1200, 800);
        // The sky fill covers every pixel, so none of the new pixmap's uninitialised content
        // shows.
        picture = QPixmap(size);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        paintLandscape(p, size, QColor(214, 230, 245), QColor(160, 195, 225));
        p.setPen(QColor(255, 255, 255, 170));
        p.setFont(pixelFont(liFamilies(), 72));
        p.drawText(QRect(0, 150, size.width(), 120), Qt::AlignCenter, QStringLiteral("学生信息管理"));
        p.setFont(pixelFont(songFamilies(), 26));
        p.drawText(QRect(0, 270, size.width(), 50), Qt::AlignCenter, programTitle());
    }
    return picture;
}

QPixmap splashPicture(const QSize &size)
{
    // Not cached: each call paints anew at the size asked, so the caller can draw the picture
    // without scaling it.
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    paintLandscape(p, size, QColor(250, 250, 255), QColor(200, 220, 240));
    return picture;
}

QPixmap drawnIcon(Glyph glyph, const QColor &tint, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate below is on a 32-unit grid. Size 16 halves them and size 64 doubles them,
    // pen widths included.
    p.scale(size / 32.0, size / 32.0);

    QLinearGradient tile(0, 0, 0, 32);
    tile.setColorAt(0, tint.lighter(140));
    tile.setColorAt(1, tint.darker(115));
    p.setPen(QPen(tint.darker(160), 1));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);

    QPen pen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Add:
        p.drawLine(QPointF(16, 8), QPointF(16, 24));
        p.drawLine(QPointF(8, 16), QPointF(24, 16));
        break;
    case Glyph::Browse:
        for (int y : {10, 16, 22}) {
            p.drawPoint(QPointF(9, y));
            p.drawLine(QPointF(13, y), QPointF(24, y));
        }
        break;
    case Glyph::Query:
        p.drawEllipse(QPointF(14, 14), 6, 6);
        p.drawLine(QPointF(18.5, 18.5), QPointF(24, 24));
        break;
    case Glyph::Statistics:
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(8, 17, 4, 8));
        p.drawRect(QRectF(14, 11, 4, 14));
        p.drawRect(QRectF(20, 7, 4, 18));
        break;
    case Glyph::Exit:
        p.drawRect(QRectF(8, 8, 10, 16));
        p.drawLine(QPointF(14, 16), QPointF(25, 16));
        p.drawLine(QPointF(21, 12), QPointF(25, 16));
        p.drawLine(QPointF(21, 20), QPointF(25, 16));
        break;
    case Glyph::Backup:
    case Glyph::Restore: {
        p.drawLine(QPointF(8, 24), QPointF(24, 24));
        const bool down = glyph == Glyph::Backup;
        p.drawLine(QPointF(16, 7), QPointF(16, 20));
        // Backup's arrowhead sits at the foot of the shaft and points down to the base line;
        // Restore's sits at the top and points up.
        const qreal tip = down ? 20 : 7;
        const qreal back = down ? 15 : 12;
        p.drawLine(QPointF(11, back), QPointF(16, tip));
        p.drawLine(QPointF(21, back), QPointF(16, tip));
        break;
    }
    case Glyph::Settings:
        p.drawEllipse(QPointF(16, 16), 4, 4);
        for (int i = 0; i < 8; ++i) {
            // Eight teeth at 45° steps, each running from radius 7 to radius 9.5 around the
            // centre.
            const qreal a = i * M_PI / 4;
            p.drawLine(QPointF(16 + 7 * qCos(a), 16 + 7 * qSin(a)), QPointF(16 + 9.5 * qCos(a), 16 + 9.5 * qSin(a)));
        }
        break;
    case Glyph::Picture:
        p.drawRect(QRectF(7, 9, 18, 14));
        p.drawLine(QPointF(9, 21), QPointF(14, 15));
        p.drawLine(QPointF(14, 15), QPointF(18, 19));
        p.drawLine(QPointF(18, 19), QPointF(23, 13));
        break;
    case Glyph::Update:
        // Qt arc angles are in sixteenths of a degree. The arc starts at 30° and sweeps 300°,
        // leaving a 60° gap where the two lines form the arrowhead.
        p.drawArc(QRectF(8, 8, 16, 16), 30 * 16, 300 * 16);
        p.drawLine(QPointF(23, 9), QPointF(23, 14));
        p.drawLine(QPointF(23, 14), QPointF(18, 14));
        break;
    case Glyph::User:
        p.drawEllipse(QPointF(16, 12), 4, 4);
        p.drawArc(QRectF(8, 18, 16, 14), 0, 180 * 16);
        break;
    case Glyph::Key:
        p.drawEllipse(QPointF(11, 16), 4, 4);
        p.drawLine(QPointF(15, 16), QPointF(25, 16));
        p.drawLine(QPointF(22, 16), QPointF(22, 20));
        p.drawLine(QPointF(25, 16), QPointF(25, 20));
        break;
    case Glyph::Remove:
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
        break;
    case Glyph::Rights:
        p.drawRect(QRectF(8, 8, 16, 16));
        p.drawLine(QPointF(11, 16), QPointF(15, 20));
        p.drawLine(QPointF(15, 20), QPointF(22, 11));
        break;
    case Glyph::Money:
        p.drawLine(QPointF(10, 8), QPointF(16, 15));
        p.drawLine(QPointF(22, 8), QPointF(16, 15));
        p.drawLine(QPointF(16, 15), QPointF(16, 25));
        p.drawLine(QPointF(11, 17), QPointF(21, 17));
        p.drawLine(QPointF(11, 21), QPointF(21, 21));
        break;
    case Glyph::Book:
        p.drawLine(QPointF(16, 10), QPointF(16, 24));
        p.drawLine(QPointF(16, 10), QPointF(7, 8));
        p.drawLine(QPointF(7, 8), QPointF(7, 22));
        p.drawLine(QPointF(7, 22), QPointF(16, 24));
        p.drawLine(QPointF(16, 10), QPointF(25, 8));
        p.drawLine(QPointF(25, 8), QPointF(25, 22));
        p.drawLine(QPointF(25, 22), QPointF(16, 24));
        break;
    }
    return pm;
}

QIcon applicationIcon()
{
    QIcon icon;
    // Four pixmap sizes let QIcon pick the nearest size instead of scaling a single picture.
    for (int s : {16, 32, 48, 64})
        icon.addPixmap(drawnIcon(Glyph::Book, QColor(40, 90, 160), s));
    return icon;
}

} // namespace shell::artwork
