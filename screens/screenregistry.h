#pragma once
// Screens are created by class name (TDanganzjFrm, TZjyhFrm, ...). Each
// module registers its factories once at start; the function catalogue asks
// for a screen by the name its entry gives. A name nobody registered opens
// nothing.
#include "screens/screencontext.h"

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace ui {

using ScreenFactory = std::function<QDialog *(const ScreenContext &context, QWidget *parent)>;

void registerScreen(const QString &className, ScreenFactory factory);
bool hasScreen(const QString &className);
QStringList registeredScreens();
// A new instance of the screen, or nullptr when none is registered.
QDialog *createScreen(const QString &className, const ScreenContext &context, QWidget *parent);

} // namespace ui
