#pragma once
// Where each window was and how large, per operator, kept in SystemSet.ini
// ([WINDOWS], one key per operator and window): a window opens where that
// operator last left it. Before anyone has logged in nothing is remembered.
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace ui {

// The operator whose windows are placed; empty: none (tools, before login).
void setWindowOperator(const QString &name);
QString windowOperator();

struct WindowPlace {
    QRect geometry;          // position (of the frame) and size when not maximised
    bool maximised = false;
};

// The operator's last place of the window, when one is kept and still lies on a screen.
std::optional<WindowPlace> rememberedPlace(const QString &window);
// Keeps the widget's place for the operator; false when nothing was kept.
bool rememberPlace(const QString &window, const QWidget *widget);

} // namespace ui
