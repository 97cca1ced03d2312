/*
 * Resolves the system's folders and files from three sources, in order. First comes a folder named
 * for the run: the setProgramDir override, then TUVARIN_PROGRAM_DIR. Next is the installed layout,
 * found by share/tuvarin holding help.html. Otherwise the executable's own folder is used. Every
 * folder returned ends with '/', so callers append file names directly.
 */
#include "data/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace data {

namespace {
QString &overrideDir()
{
    static QString dir;
    return dir;
}
QString withSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}
// The one folder named for the run, if any.
QString namedDir()
{
    if (!overrideDir().isEmpty())
        return overrideDir();
    const QString env = qEnvironmentVariable("TUVARIN_PROGRAM_DIR");
    return env.isEmpty() ? QString() : withSlash(QDir(env).absolutePath());
}
QString executableDir()
{
    // Without an application object, the current folder is used as the executable's folder.
    return withSlash(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
}
// <prefix>/share/tuvarin beside the executable's <prefix>/bin, when it holds
// the shared files; empty otherwise (the build tree).
QString installedSharedDir()
{
    const QString dir = withSlash(QDir::cleanPath(executableDir() + QStringLiteral("../share/tuvarin")));
    // help.html is the marker: a share/tuvarin folder without it does not count as installed.
    return QFileInfo(dir + QStringLiteral("help.html")).isFile() ? dir : QString();
}
QString xdgFolder(QStandardPaths::StandardLocation location)
{
    return withSlash(QStandardPaths::writableLocation(location) + QStringLiteral("/tuvarin"));
}
} // namespace

void setProgramDir(const QString &dir) { overrideDir() = dir.isEmpty() ? QString() : withSlash(QDir(dir).absolutePath()); }

bool installedCopy() { return !installedSharedDir().isEmpty(); }

// An installed copy started with TUVARIN_PROGRAM_DIR set is installedCopy but not installedLayout,
// so its school files, settings and shared files all come from the named folder.
bool installedLayout() { return namedDir().isEmpty() && installedCopy(); }

QString programDir()
{
    const QString named = namedDir();
    if (!named.isEmpty())
        return named;
    return installedLayout() ? xdgFolder(QStandardPaths::GenericDataLocation) : executableDir();
}

QString sharedFilesDir()
{
    const QString named = namedDir();
    if (!named.isEmpty())
        return named;
    const QString installed = installedSharedDir();
    return installed.isEmpty() ? executableDir() : installed;
}

QString settingsDir() { return installedLayout() ? xdgFolder(QStandardPaths::GenericConfigLocation) : programDir(); }

QString liveDatabasePath() { return programDir() + QStringLiteral("database/Kolvane.mdb"); }

QString templateDatabasePath()
{
    const QString own = programDir() + QStringLiteral("NullDataBase/Kolvane.mdb");
    // Outside the installed layout, the school's own path is returned even when no file is there.
    if (!installedLayout() || QFileInfo::exists(own))
        return own;
    return sharedFilesDir() + QStringLiteral("NullDataBase/Kolvane.mdb");
}

QString backupDir() { return programDir() + QStringLiteral("backupdata/"); }
QString defaultBackupPath() { return backupDir() + QStringLiteral("Ret.mdb"); }
QString settingsIniPath() { return settingsDir() + QStringLiteral("SystemSet.ini"); }

QString reportsDir()
{
    const QString env = qEnvironmentVariable("TUVARIN_REPORT_DIR");
    // The environment value is used as given, with only a trailing '/' added, so a relative value
    // stays relative.
    return env.isEmpty() ? programDir() + QStringLiteral("reports/") : withSlash(env);
}

} // namespace data
