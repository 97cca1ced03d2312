// tuvarin-initdb: creates the live database (with its first administrator)
// and the template database in a program directory, or the school on a
// PostgreSQL server database (--server).
#include "data/database.h"
#include "data/dberror.h"
#include "data/paths.h"
#include "data/privatefiles.h"
#include "data/schoolreplace.h"
#include "data/server/serverstore.h"
#include "data/setup.h"
#include "tools/initdb/demoschool.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>

namespace {

// The school on a server database. The password comes from a file named on
// the command line or from libpq's usual means (PGPASSWORD, ~/.pgpass), so it
// is not shown in the process list.
int initServer(const QString &connection, const QString &passwordFile, const QString &admin, const QString &password,
               bool demo, bool force)
{
    // Stays empty when no file is named; connectServer then gets an empty password.
    QString serverPassword;
    if (!passwordFile.isEmpty()) {
        QFile file(passwordFile);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(passwordFile), qPrintable(file.errorString()));
            return 1;
        }
        // As libpq does with ~/.pgpass: a password others can read is no secret.
        struct stat info {};
        // Any group or other permission bit refuses the file: mode 0640 has group read and is
        // refused, while 0600 passes.
        if (fstat(file.handle(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO))) {
            std::fprintf(stderr, "%s\n",
                         qPrintable(QStringLiteral("数据库密码文件 %1 可被其他用户读取，不予使用。请先执行 chmod 600 %1 后重试。").arg(passwordFile)));
            return 1;
        }
        // Only the first line is used, with line feed and carriage return stripped, so a file
        // ending in CRLF gives the same password.
        serverPassword = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    }
    // The connection text is checked after the password file, so an unreadable or too open file is
    // reported first.
    if (!data::isConnectionText(connection)) {
        std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("连接设置无法识别，请按 host=… port=… dbname=… user=… 的格式填写。")));
        return 1;
    }
    // A difference between the text and its password-free form is reported as a password in the
    // text; the run still goes on.
    if (data::withoutPassword(connection) != connection.trimmed())
        std::fprintf(stderr, "note: a password in the connection text can be read by other users of this machine; "
                             "use --server-password-file, PGPASSWORD or ~/.pgpass\n");
    try {
        auto db = data::connectServer(connection, serverPassword, false);
        // Without --force an existing school stops the run untouched; with it, the old school is
        // dropped before the new one is created.
        if (data::holdsSchool(*db)) {
            if (!force) {
                std::fprintf(stderr, "%s already holds a school; use --force to replace it\n", qPrintable(db->path()));
                return 1;
            }
            data::dropSchool(*db);
        }
        data::createSchool(*db, admin, password);
        // Sample rows follow createSchool, which gives fillDemoData the empty tables it fills.
        if (demo)
            demo::fillDemoData(*db);
        std::printf("created the school on %s\n", qPrintable(db->path()));
    } catch (const data::DbError &e) {
        std::fprintf(stderr, "%s (%s)\n", qPrintable(e.userMessage()), qPrintable(e.reason()));
        return 1;
    }
    return 0;
}

} // namespace

// Exit codes: 2 for a wrong command line, 1 when an existing database is in the way or a file or
// database step fails, 0 on success.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tuvarin-initdb"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the Tuvarin databases in a program directory."));
    parser.addHelpOption();
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Replace an existing live database."));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Fill the new database with a small sample school."));
    // An installed copy has no default administrator, so that no installed
    // school ever has the well-known admin/admin; the build tree keeps it for
    // the sample school of scripts/run.sh.
    const bool installed = data::installedCopy();
    // The admin and password options take their default from this list; value(0) of the empty list
    // is an empty string, so an installed copy has no default.
    const QStringList defaultAdmin = installed ? QStringList() : QStringList{QStringLiteral("admin")};
    const QCommandLineOption admin(QStringLiteral("admin"),
                                   installed ? QStringLiteral("Administrator name (required).") : QStringLiteral("Administrator name (default admin)."),
                                   QStringLiteral("NAME"), defaultAdmin.value(0));
    const QCommandLineOption password(QStringLiteral("password"),
                                      installed ? QStringLiteral("Administrator password (required, not the name).")
                                                : QStringLiteral("Administrator password (default admin)."),
                                      QStringLiteral("TEXT"), defaultAdmin.value(0));
    const QCommandLineOption templateOnly(QStringLiteral("template-only"), QStringLiteral("Only (re)write the template database."));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Create the school on this PostgreSQL database instead (a libpq connection "
                                                   "text without password); no DIR then. --force replaces a school there."),
                                    QStringLiteral("CONNINFO"));
    const QCommandLineOption serverPasswordFile(QStringLiteral("server-password-file"),
                                                QStringLiteral("Read the database password from the first line of FILE "
                                                               "(default: PGPASSWORD or ~/.pgpass)."),
                                                QStringLiteral("FILE"));
    parser.addOptions({force, demo, admin, password, templateOnly, server, serverPasswordFile});
    parser.addPositionalArgument(QStringLiteral("DIR"), installed ? QStringLiteral("The school folder (default %1).").arg(data::programDir())
                                                                  : QStringLiteral("The program directory."));
    parser.process(app);
    // A --template-only run writes no administrator, so it needs neither option.
    if (installed && !parser.isSet(templateOnly)) {
        if (parser.value(admin).isEmpty() || parser.value(password).isEmpty()) {
            std::fprintf(stderr, "give the administrator with --admin NAME --password TEXT\n");
            return 2;
        }
        // Checked only for installed copies; in the build tree --admin x --password x is accepted.
        if (parser.value(admin) == parser.value(password)) {
            std::fprintf(stderr, "the administrator's password must differ from the name\n");
            return 2;
        }
    }
    if (parser.isSet(server)) {
        // A directory or --template-only is refused with --server; showHelp prints the usage and
        // exits with code 2.
        if (!parser.positionalArguments().isEmpty() || parser.isSet(templateOnly))
            parser.showHelp(2);
        // In the build tree the defaults fill both, but an explicit empty value still lands here.
        if (parser.value(admin).isEmpty() || parser.value(password).isEmpty()) {
            std::fprintf(stderr, "the administrator name and password must not be empty\n");
            return 2;
        }
        return initServer(parser.value(server), parser.value(serverPasswordFile), parser.value(admin), parser.value(password),
                          parser.isSet(demo), parser.isSet(force));
    }
    QStringList dirs = parser.positionalArguments();
    // Without DIR, only an installed layout falls back to the program directory; any count other
    // than one then shows the help and exits with 2.
    if (dirs.isEmpty() && data::installedLayout())
        dirs << data::programDir();
    if (dirs.size() != 1)
        parser.showHelp(2);
    // Absolute and ending in a slash, so the file names below can be appended directly; a relative
    // DIR resolves against the current directory.
    const QString dir = QDir(dirs.constFirst()).absolutePath() + QLatin1Char('/');
    const QString live = dir + QStringLiteral("database/Kolvane.mdb");
    const QString templ = dir + QStringLiteral("NullDataBase/Kolvane.mdb");
    // The login refuses an empty name or password, so such an administrator
    // could never log in.
    if (!parser.isSet(templateOnly) && (parser.value(admin).isEmpty() || parser.value(password).isEmpty())) {
        std::fprintf(stderr, "the administrator name and password must not be empty\n");
        return 2;
    }
    try {
        // A refused run changes nothing in the directory.
        if (!parser.isSet(templateOnly) && QFileInfo::exists(live) && !parser.isSet(force)) {
            std::fprintf(stderr, "%s exists; use --force to replace it\n", qPrintable(live));
            return 1;
        }
        // The template is written first, on every run that gets this far; --template-only stops
        // right after it with exit code 0.
        data::createTemplateDatabase(templ, true);
        if (parser.isSet(templateOnly))
            return 0;
        // --force is passed on because the live file can already exist here only when --force was
        // given.
        data::createLiveDatabase(live, parser.value(admin), parser.value(password), parser.isSet(force));
        if (parser.isSet(demo)) {
            // The sample rows are written through a second connection opened on the finished live
            // file.
            auto db = data::Database::open(live);
            demo::fillDemoData(*db);
        }
        // The backup folder is made only after the live database exists, so a failed run does not
        // create it.
        data::makePrivateDirs(dir + QStringLiteral("backupdata"));
        std::printf("created %s\n", qPrintable(live));
    } catch (const data::DbError &e) {
        std::fprintf(stderr, "%s (%s)\n", qPrintable(e.userMessage()), qPrintable(e.reason()));
        return 1;
    }
    return 0;
}
