/*
 * Repaints menus and the menu bar by hand on top of the Fusion style and leaves every other
 * element to that base style. drawControl paints menu items (icon column, text area, selection
 * frame, caption with a tab-separated shortcut and submenu arrow) and menu-bar items.
 * drawPrimitive paints the drop-down and bar panels. sizeFromContents measures items with the same
 * menuFont and the same caption split, so the painted text fits the size Qt reserves. pixelMetric
 * trims the panel and margin widths to match. The colours and the column width are static members
 * shared by every use.
 */
#include "shell/menustyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace shell {

const QColor MenuStyle::kTextArea(225, 225, 225);
const QColor MenuStyle::kIconColumn(209, 209, 209);
const QColor MenuStyle::kSelected(199, 207, 220);
const QColor MenuStyle::kFrame(0, 0, 128);
const QColor MenuStyle::kDisabled(128, 128, 128);

// If the Fusion style cannot be created, QProxyStyle works on the application's own style instead.
MenuStyle::MenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QFont MenuStyle::menuFont(const QFont &base)
{
    QFont f = base;
    // The families are tried in order; a glyph the first family lacks is taken from the next
    // family in the list that has it.
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("Noto Serif CJK SC")});
    return f;
}

namespace {

void drawCaption(QPainter *p, const QRect &area, const QString &text, const QColor &color, bool isDefault)
{
    // The text after the first tab is the shortcut: "Open\tCtrl+O" gives the caption "Open" and
    // the shortcut "Ctrl+O".
    const QString caption = text.section(QLatin1Char('\t'), 0, 0);
    const QString shortcut = text.section(QLatin1Char('\t'), 1);
    const int flags = Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
    const QRect textRect = area.adjusted(0, 2, 0, 0);
    // A default item gets a grey copy of its caption one pixel down and to the right, under the
    // real text.
    if (isDefault) {
        p->setPen(MenuStyle::kDisabled);
        // A leading space keeps the caption off the left edge; the shortcut gets a trailing space
        // on the right.
        p->drawText(textRect.translated(1, 1), flags | Qt::AlignLeft, QLatin1Char(' ') + caption);
    }
    p->setPen(color);
    p->drawText(textRect, flags | Qt::AlignLeft, QLatin1Char(' ') + caption);
    if (!shortcut.isEmpty())
        p->drawText(textRect, flags | Qt::AlignRight, shortcut + QLatin1Char(' '));
}

} // namespace

void MenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *p, const QWidget *widget) const
{
    if (element == CE_MenuItem) {
        const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (!mi)
            return QProxyStyle::drawControl(element, option, p, widget);
        p->save();
        const QRect r = mi->rect;
        const bool rtl = mi->direction == Qt::RightToLeft;
        // In right-to-left menus the column sits on the right. For an item 200 pixels wide
        // starting at x 0, r.right() is 199, so the column covers x 180 to 199 and the text area
        // covers 0 to 179.
        const QRect iconColumn = rtl ? QRect(r.right() - kIconColumnWidth + 1, r.top(), kIconColumnWidth, r.height())
                                     : QRect(r.left(), r.top(), kIconColumnWidth, r.height());
        const QRect textArea = rtl ? r.adjusted(0, 0, -kIconColumnWidth, 0) : r.adjusted(kIconColumnWidth, 0, 0, 0);
        p->fillRect(textArea, kTextArea);
        p->fillRect(iconColumn, kIconColumn);
        // A separator gets only the two backgrounds and a line through the vertical centre, from
        // 10 pixels in to 2 pixels before the right edge. The painter is restored before this
        // early return.
        if (mi->menuItemType == QStyleOptionMenuItem::Separator) {
            const int y = r.center().y();
            p->setPen(kIconColumn);
            p->drawLine(r.left() + 10, y, r.right() - 2, y);
            p->restore();
            return;
        }
        const bool enabled = mi->state & State_Enabled;
        const bool selected = mi->state & State_Selected;
        QColor textColor = enabled ? QColor(Qt::black) : kDisabled;
        if (selected) {
            p->fillRect(textArea, kSelected);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(kFrame);
            p->setBrush(Qt::NoBrush);
            // The rectangle is inset by half a pixel so the antialiased one-pixel frame falls on
            // whole pixels inside the text area.
            p->drawRoundedRect(QRectF(textArea).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            // Only an enabled selected item turns navy; a disabled one stays grey even when
            // selected.
            if (enabled)
                textColor = kFrame;
        }
        if (!mi->icon.isNull()) {
            // The 16-pixel icon sits 2 pixels in and 1 pixel down in the 20-pixel column, greyed
            // through the Disabled mode when the item is disabled.
            const QPixmap pm = mi->icon.pixmap(16, 16, enabled ? QIcon::Normal : QIcon::Disabled);
            p->drawPixmap(iconColumn.left() + 2, iconColumn.top() + 1, pm);
        }
        // A checked item is marked by a grey frame around its icon column, not by a tick.
        if (mi->checked) {
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(kDisabled);
            p->setBrush(Qt::NoBrush);
            p->drawRoundedRect(QRectF(iconColumn).adjusted(0.5, 0.5, -0.5, -0.5), 1.5, 1.5);
        }
        p->setFont(menuFont(mi->font));
        drawCaption(p, textArea, mi->text, textColor, mi->menuItemType == QStyleOptionMenuItem::DefaultItem);
        if (mi->menuItemType == QStyleOptionMenuItem::SubMenu) {
            // The arrow is drawn from a copy of the option with the text colour in three palette
            // roles, so it matches the caption whichever role the base style reads. Its size is
            // half the item height: a 20-pixel item gets a 10-pixel arrow 4 pixels from the edge.
            QStyleOptionMenuItem arrow = *mi;
            const int size = r.height() / 2;
            arrow.rect = QRect(rtl ? r.left() + 4 : r.right() - size - 4, r.center().y() - size / 2, size, size);
            arrow.palette.setColor(QPalette::ButtonText, textColor);
            arrow.palette.setColor(QPalette::WindowText, textColor);
            arrow.palette.setColor(QPalette::Text, textColor);
            proxy()->drawPrimitive(rtl ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight, &arrow, p, widget);
        }
        p->restore();
        return;
    }
    if (element == CE_MenuBarItem) {
        const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (!mi)
            return QProxyStyle::drawControl(element, option, p, widget);
        p->save();
        const QRect r = mi->rect;
        p->fillRect(r, kIconColumn);
        const bool enabled = mi->state & State_Enabled;
        // A bar item with State_Selected is drawn selected only while it is also pressed, hovered
        // or focused. A pressed item is framed in any case.
        const bool selected = (mi->state & State_Selected) && (mi->state & (State_Sunken | State_MouseOver | State_HasFocus));
        QColor textColor = enabled ? QColor(Qt::black) : kDisabled;
        if (selected || (mi->state & State_Sunken)) {
            p->fillRect(r, kSelected);
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(kFrame);
            p->setBrush(Qt::NoBrush);
            p->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            if (enabled)
                textColor = kFrame;
        }
        p->setFont(menuFont(mi->font));
        // The caption is shifted 2 pixels right and 1 down within the bar item.
        drawCaption(p, r.adjusted(2, 1, 0, 0), mi->text, textColor, false);
        p->restore();
        return;
    }
    if (element == CE_MenuBarEmptyArea) {
        p->fillRect(option->rect, kIconColumn);
        return;
    }
    QProxyStyle::drawControl(element, option, p, widget);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *p, const QWidget *widget) const
{
    // The drop-down panel gets the light fill and a one-pixel grey border. The rectangle shrinks
    // by one pixel so drawRect stays inside it.
    if (element == PE_PanelMenu) {
        p->fillRect(option->rect, kTextArea);
        p->setPen(kDisabled);
        p->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    }
    if (element == PE_PanelMenuBar) {
        p->fillRect(option->rect, kIconColumn);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, p, widget);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    if (type == CT_MenuItem) {
        const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (mi && mi->menuItemType == QStyleOptionMenuItem::Separator)
            return QSize(kIconColumnWidth + 20, 7);
        if (mi) {
            const QFontMetrics fm(menuFont(mi->font));
            const QString caption = QLatin1Char(' ') + mi->text.section(QLatin1Char('\t'), 0, 0);
            const QString shortcut = mi->text.section(QLatin1Char('\t'), 1);
            // Width is the column plus the caption's advance plus 28; a shortcut adds its own
            // advance plus a 12-pixel gap. A 60-pixel caption with no shortcut gives 20 + 60 + 28
            // = 108 pixels. The height is at least 20: a 14-pixel font gives 20, a 17-pixel font
            // gives 23.
            int width = kIconColumnWidth + fm.horizontalAdvance(caption) + 28;
            if (!shortcut.isEmpty())
                width += fm.horizontalAdvance(shortcut + QLatin1Char(' ')) + 12;
            return QSize(width, qMax(20, fm.height() + 6));
        }
    }
    if (type == CT_MenuBarItem) {
        const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (mi) {
            const QFontMetrics fm(menuFont(mi->font));
            // Bar items get a leading space, as drawCaption adds, plus 12 pixels of padding.
            return QSize(fm.horizontalAdvance(QLatin1Char(' ') + mi->text) + 12, qMax(20, fm.height() + 6));
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        // The one-pixel menu panel matches the border drawn in drawPrimitive. The bar has no panel
        // or margins, so its flat fill runs edge to edge.
        return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        return 1;
    case PM_MenuBarItemSpacing:
        return 0;
    case PM_MenuBarPanelWidth:
    case PM_MenuBarVMargin:
    case PM_MenuBarHMargin:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

} // namespace shell
