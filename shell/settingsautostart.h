#pragma once
// "开机时启动软件": an XDG autostart entry that starts the program with the
// desktop session. Switching it off keeps the entry and disables it, with an
// empty command, rather than removing the file.
#include <QString>

namespace shell {

// $XDG_CONFIG_HOME/autostart/tuvarin.desktop (~/.config when unset).
QString autostartEntryPath();
// on: runs executable at log-in; off: Hidden=true and an empty Exec.
// False when the entry cannot be written.
bool writeAutostartEntry(bool on, const QString &executable);

} // namespace shell
