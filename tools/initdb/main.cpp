// tuvarin-initdb: creates the live database (with its first administrator)
// and the template database in a program directory.
#include "data/database.h"
#include "data/dberror.h"
#include "data/privatefiles.h"
#include "data/setup.h"
#include "tools/initdb/demoschool.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tuvarin-initdb"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the Tuvarin databases in a program directory."));
    parser.addHelpOption();
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Replace an existing live database."));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Fill the new database with a small sample school."));
    const QCommandLineOption admin(QStringLiteral("admin"), QStringLiteral("Administrator name (default admin)."), QStringLiteral("NAME"),
                                   QStringLiteral("admin"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Administrator password (default admin)."),
                                      QStringLiteral("TEXT"), QStringLiteral("admin"));
    const QCommandLineOption templateOnly(QStringLiteral("template-only"), QStringLiteral("Only (re)write the template database."));
    parser.addOptions({force, demo, admin, password, templateOnly});
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The program directory."));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QString dir = QDir(parser.positionalArguments().constFirst()).absolutePath() + QLatin1Char('/');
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
        data::createTemplateDatabase(templ, true);
        if (parser.isSet(templateOnly))
            return 0;
        data::createLiveDatabase(live, parser.value(admin), parser.value(password), parser.isSet(force));
        if (parser.isSet(demo)) {
            auto db = data::Database::open(live);
            demo::fillDemoData(*db);
        }
        data::makePrivateDirs(dir + QStringLiteral("backupdata"));
        std::printf("created %s\n", qPrintable(live));
    } catch (const data::DbError &e) {
        std::fprintf(stderr, "%s (%s)\n", qPrintable(e.userMessage()), qPrintable(e.reason()));
        return 1;
    }
    return 0;
}
