#pragma once
// The system's small registry store: named string values under key paths,
// kept in Registry.ini in the program directory (one section per key).
// The settings screen records the browser tool-bar button here.
#include <QString>

namespace shell {

QString registryStorePath();
// The value, or an empty text when it was never written.
QString readRegistryValue(const QString &key, const QString &name);
bool writeRegistryValue(const QString &key, const QString &name, const QString &value);

// The key of the browser tool-bar button and its six values (empty when off).
QString toolbarButtonKey();
bool writeToolbarButton(bool on);

} // namespace shell
