#pragma once
// The main window draws its menus itself: a grey icon column of 20 pixels,
// a light text area, the selected item framed in navy.
#include <QProxyStyle>

namespace shell {

class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    MenuStyle();

    static const QColor kTextArea;   // 225,225,225
    static const QColor kIconColumn; // 209,209,209 (also the menu bar and the separators)
    static const QColor kSelected;   // 199,207,220
    static const QColor kFrame;      // navy
    static const QColor kDisabled;   // 128,128,128
    static constexpr int kIconColumnWidth = 20;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr, const QWidget *widget = nullptr) const override;

    static QFont menuFont(const QFont &base);
};

} // namespace shell
