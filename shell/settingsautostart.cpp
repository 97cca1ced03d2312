/*
 * Writes the autostart desktop entry key by key through the INI writer, with the Exec line quoted
 * for the entry format. autostartEntryPath finds the file. writeAutostartEntry writes the same
 * five keys whichever way the option is set, so turning it off rewrites the entry instead of
 * deleting it.
 */
#include "shell/settingsautostart.h"

#include "shell/programname.h"
#include "shell/systemsettings.h"

#include <QDir>

namespace shell {

namespace {

// Quoting of a desktop entry's Exec line.
QString quotedCommand(const QString &path)
{
    QString q = path;
    // Backslash comes first in the list so the backslashes added for the later characters are not
    // escaped again here. Example: /opt/a$b becomes /opt/a\$b, then /opt/a\\$b after the next
    // step, and finally "/opt/a\\$b".
    for (const char *c : {"\\", "\"", "`", "$"})
        q.replace(QLatin1String(c), QLatin1Char('\\') + QLatin1String(c));
    // The entry file itself escapes backslashes once more.
    q.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    // A lone "%" would start a field code.
    q.replace(QLatin1String("%"), QLatin1String("%%"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

QString autostartEntryPath()
{
    // An XDG_CONFIG_HOME set to an empty value is treated like an unset one.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/tuvarin.desktop");
}

bool writeAutostartEntry(bool on, const QString &executable)
{
    const QString file = autostartEntryPath();
    const QString section = QStringLiteral("Desktop Entry");
    // Each write runs only while every earlier one succeeded, so the first failure leaves the
    // later keys untouched and makes the result false.
    bool ok = writeIniValue(file, section, QStringLiteral("Type"), QStringLiteral("Application"));
    ok = ok && writeIniValue(file, section, QStringLiteral("Name"), programTitle());
    ok = ok && writeIniValue(file, section, QStringLiteral("Exec"), on ? quotedCommand(executable) : QString());
    ok = ok && writeIniValue(file, section, QStringLiteral("Hidden"), on ? QStringLiteral("false") : QStringLiteral("true"));
    ok = ok && writeIniValue(file, section, QStringLiteral("X-GNOME-Autostart-enabled"), on ? QStringLiteral("true") : QStringLiteral("false"));
    return ok;
}

} // namespace shell
