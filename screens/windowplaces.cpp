#include "screens/windowplaces.h"

#include "data/inifile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

const QString kSection = QStringLiteral("WINDOWS");

QString &currentOperator()
{
    static QString name;
    return name;
}

// Keys match without regard to case and may not hold "=" or "]": the
// operator's name goes in as hex, so "Admin" and "admin" stay apart.
QString keyOf(const QString &window)
{
    return QString::fromLatin1(currentOperator().toUtf8().toHex()) + QLatin1Char('.') + window;
}

bool onSomeScreen(const QRect &r)
{
    for (const QScreen *s : QGuiApplication::screens())
        if (s->availableGeometry().intersects(r))
            return true;
    return false;
}

} // namespace

void setWindowOperator(const QString &name) { currentOperator() = name; }
QString windowOperator() { return currentOperator(); }

std::optional<WindowPlace> rememberedPlace(const QString &window)
{
    if (currentOperator().isEmpty())
        return std::nullopt;
    const QStringList parts = data::readSystemSetting(kSection, keyOf(window)).split(QLatin1Char(','));
    if (parts.size() < 4)
        return std::nullopt;
    int n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect geometry(n[0], n[1], n[2], n[3]);
    // A screen that has since gone away (a second monitor) would hide the window.
    if (geometry.width() <= 0 || geometry.height() <= 0 || !onSomeScreen(geometry))
        return std::nullopt;
    return WindowPlace{geometry, parts.size() > 4 && parts.at(4).trimmed() == QLatin1String("max")};
}

bool rememberPlace(const QString &window, const QWidget *widget)
{
    if (currentOperator().isEmpty())
        return false;
    const QRect g = widget->isMaximized() ? widget->normalGeometry() : QRect(widget->pos(), widget->size());
    QString value = QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    if (widget->isMaximized())
        value += QStringLiteral(",max");
    return data::writeSystemSetting(kSection, keyOf(window), value);
}

} // namespace ui
