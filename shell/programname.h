#pragma once
// The program's name and version as every window shows them: the main
// window's title, the About dialog, the splash, the background, the task bar
// and the autostart entry. The version comes from the build (project() in
// the top-level CMakeLists.txt), so there is one to change.
#include <QString>

namespace shell {

// "Tuvarin"
QString productName();
// "（高校版）"
QString editionName();
// "V2.01"
QString versionText();
// "Tuvarin（高校版） V2.01"
QString programTitle();
// What "自动检测最新版" says: the version, and that nothing is checked, as
// this program has no update service to ask.
QString versionCheckText();

} // namespace shell
