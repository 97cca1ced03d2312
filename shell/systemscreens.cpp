/*
 * Registers the backup, restore, background and settings screens under their class names, each
 * with its factory function, so the catalogue can open them by name.
 */
#include "shell/systemscreens.h"

#include "screens/screenregistry.h"
#include "shell/backupscreens.h"
#include "shell/screenbackground.h"
#include "shell/settingsscreen.h"

namespace shell {

void registerSystemScreens()
{
    ui::registerScreen(QStringLiteral("TSjbfFrm"), createBackupScreen);
    ui::registerScreen(QStringLiteral("TSjhfFrm"), createRestoreScreen);
    ui::registerScreen(QStringLiteral("TSetScreenFrm"), createBackgroundScreen);
    ui::registerScreen(QStringLiteral("TXtszFrm"), createSettingsScreen);
}

} // namespace shell
