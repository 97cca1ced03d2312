#include "data/paths.h"

#include <QCoreApplication>
#include <QDir>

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
} // namespace

void setProgramDir(const QString &dir) { overrideDir() = dir.isEmpty() ? QString() : withSlash(QDir(dir).absolutePath()); }

QString programDir()
{
    if (!overrideDir().isEmpty())
        return overrideDir();
    const QString env = qEnvironmentVariable("TUVARIN_PROGRAM_DIR");
    if (!env.isEmpty())
        return withSlash(QDir(env).absolutePath());
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    return withSlash(QDir::currentPath());
}

QString liveDatabasePath() { return programDir() + QStringLiteral("database/Kolvane.mdb"); }
QString templateDatabasePath() { return programDir() + QStringLiteral("NullDataBase/Kolvane.mdb"); }
QString backupDir() { return programDir() + QStringLiteral("backupdata/"); }
QString defaultBackupPath() { return backupDir() + QStringLiteral("Ret.mdb"); }
QString settingsIniPath() { return programDir() + QStringLiteral("SystemSet.ini"); }

QString reportsDir()
{
    const QString env = qEnvironmentVariable("TUVARIN_REPORT_DIR");
    return env.isEmpty() ? programDir() + QStringLiteral("reports/") : withSlash(env);
}

} // namespace data
