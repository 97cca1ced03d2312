/*
 * Keeps registry-style values as INI entries in Registry.ini under the settings folder, with the
 * key path as the section and the value name as the key. writeToolbarButton builds the tool-bar
 * button's six values and writes each one through writeRegistryValue under toolbarButtonKey.
 */
#include "shell/settingsregistry.h"

#include "data/paths.h"
#include "shell/programname.h"
#include "shell/systemsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QPair>

namespace shell {

QString registryStorePath() { return data::settingsDir() + QStringLiteral("Registry.ini"); }

QString readRegistryValue(const QString &key, const QString &name) { return readIniValue(registryStorePath(), key, name, QString()); }

bool writeRegistryValue(const QString &key, const QString &name, const QString &value)
{
    return writeIniValue(registryStorePath(), key, name, value);
}

QString toolbarButtonKey()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\INTERNET EXPLORER\\EXTENSIONS\\{0713E8D2-850A-101B-AFC0-4210102A8DA7}");
}

bool writeToolbarButton(bool on)
{
    // The icon path comes from the working directory at the moment of writing, not from the
    // program directory.
    const QString icon = QDir::currentPath() + QStringLiteral("/ico/Student.ICO");
    // An installed copy is started by its own name from the search path.
    const QString program = data::installedCopy() ? QCoreApplication::applicationFilePath() : data::programDir() + QStringLiteral("Tuvarin");
    const QList<QPair<QString, QString>> values{
        {QStringLiteral("BUTTONTEXT"), productName() + editionName()},
        {QStringLiteral("CLSID"), QStringLiteral("{1FBA04EE-3024-11D2-8F1F-0000F87ABD16}")},
        {QStringLiteral("DEFAULT VISIBLE"), QStringLiteral("YES")},
        {QStringLiteral("EXEC"), program},
        {QStringLiteral("ICON"), icon},
        {QStringLiteral("HOTICON"), icon},
    };
    // The call comes before "&& ok", so every value is still written after a failure, and the
    // result is false if any one failed. When the option is off, each value is overwritten with
    // empty text rather than removed.
    bool ok = true;
    for (const auto &[name, value] : values)
        ok = writeRegistryValue(toolbarButtonKey(), name, on ? value : QString()) && ok;
    return ok;
}

} // namespace shell
