/*
 * Registers the exit and about dialogs under their class names so the catalogue creates them by
 * name. Only the exit dialog receives the screen context.
 */
#include "shell/shellscreens.h"

#include "screens/screenregistry.h"
#include "shell/aboutdialog.h"
#include "shell/exitdialog.h"

namespace shell {

void registerShellScreens()
{
    ui::registerScreen(QStringLiteral("TExitFrm"),
                       [](const ui::ScreenContext &context, QWidget *parent) { return new ExitDialog(context, parent); });
    ui::registerScreen(QStringLiteral("TAboutFrm"),
                       [](const ui::ScreenContext &, QWidget *parent) { return new AboutDialog(parent); });
}

} // namespace shell
