/*
 * Keeps one process-wide table from class name to screen factory; createScreen looks a name up and
 * calls its factory, giving nullptr for a name never registered.
 */
#include "screens/screenregistry.h"

#include <QHash>

namespace ui {

namespace {
QHash<QString, ScreenFactory> &factories()
{
    // A function-local static is built on first use, so it exists whenever any caller first
    // reaches it; registering a name again replaces its factory.
    static QHash<QString, ScreenFactory> all;
    return all;
}
} // namespace

void registerScreen(const QString &className, ScreenFactory factory) { factories().insert(className, std::move(factory)); }
bool hasScreen(const QString &className) { return factories().contains(className); }
QStringList registeredScreens() { return factories().keys(); }

QDialog *createScreen(const QString &className, const ScreenContext &context, QWidget *parent)
{
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : (*it)(context, parent);
}

} // namespace ui
