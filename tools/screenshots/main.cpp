// Saves a picture of every registered screen (or of the ones named) as
// OUTDIR/<class>.png, opened on the live database of the program directory,
// so the screens can be looked at without clicking through the program.
// Run it under xvfb-run for the desktop's fonts.
#include "data/database.h"
#include "data/paths.h"
#include "screens/screenregistry.h"
#include "shell/allscreens.h"
#include "shell/artwork.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    qputenv("TUVARIN_NO_ANIMATION", "1");
    QApplication app(argc, argv);
    QApplication::setFont(shell::artwork::songFont(9));
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: tuvarin-screenshots OUTDIR [ScreenClass ...]\n");
        return 2;
    }
    const QString out = args.first();
    QDir().mkpath(out);
    shell::registerAllScreens();
    std::unique_ptr<data::Database> db;
    try {
        db = data::Database::open(data::liveDatabasePath());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const ui::ScreenContext context{db.get(), QStringLiteral("admin")};
    const QStringList names = args.size() > 1 ? args.mid(1) : ui::registeredScreens();
    int failed = 0;
    for (const QString &name : names) {
        std::unique_ptr<QDialog> screen(ui::createScreen(name, context, nullptr));
        if (!screen) {
            std::fprintf(stderr, "%s: not registered\n", qPrintable(name));
            ++failed;
            continue;
        }
        screen->show();
        QEventLoop settle;
        QTimer::singleShot(150, &settle, &QEventLoop::quit);
        settle.exec();
        const QString file = out + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!screen->grab().save(file)) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(file));
            ++failed;
        }
        screen->hide();
    }
    return failed == 0 ? 0 : 1;
}
