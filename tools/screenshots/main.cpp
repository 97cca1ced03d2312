// Saves a picture of every registered screen (or of the ones named) as
// OUTDIR/<class>.png, opened on the live database of the program directory,
// so the screens can be looked at without clicking through the program.
// "TLoginFrm" and "TMainFrm" name the login window and the main window
// (the main window at 1024 x 768, and its first menu drawn open).
// Run it under xvfb-run for the desktop's fonts.
#include "screens/translations.h"
#include "data/database.h"
#include "data/paths.h"
#include "screens/screenregistry.h"
#include "shell/allscreens.h"
#include "shell/artwork.h"
#include "shell/mainwindow.h"
#include "users/loginwindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    qputenv("TUVARIN_NO_ANIMATION", "1");
    QApplication app(argc, argv);
    ui::useChineseToolkitTexts(app);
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
    const QStringList names =
        args.size() > 1 ? args.mid(1) : QStringList{QStringLiteral("TLoginFrm"), QStringLiteral("TMainFrm")} + ui::registeredScreens();
    int failed = 0;
    auto settle = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    auto save = [&](const QPixmap &picture, const QString &name) {
        const QString file = out + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!picture.save(file)) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(file));
            ++failed;
        }
    };
    for (const QString &name : names) {
        if (name == QStringLiteral("TLoginFrm")) {
            users::LoginWindow login;
            login.show();
            settle(150);
            save(login.grab(), name);
            continue;
        }
        if (name == QStringLiteral("TMainFrm")) {
            shell::MainWindow main(context);
            main.resize(1024, 768);
            main.show();
            main.Timer1Timer();
            settle(300);
            save(main.grab(), name);
            // The first menu drawn open, as the menu style paints it.
            const QList<QAction *> menus = main.mainMenu()->actions();
            if (QMenu *menu = menus.isEmpty() ? nullptr : menus.first()->menu()) {
                menu->popup(main.mapToGlobal(QPoint(0, main.mainMenu()->height())));
                settle(200);
                save(menu->grab(), name + QStringLiteral("-menu"));
                menu->hide();
            }
            main.hide();
            continue;
        }
        std::unique_ptr<QDialog> screen(ui::createScreen(name, context, nullptr));
        if (!screen) {
            std::fprintf(stderr, "%s: not registered\n", qPrintable(name));
            ++failed;
            continue;
        }
        screen->show();
        settle(150);
        save(screen->grab(), name);
        screen->hide();
    }
    return failed == 0 ? 0 : 1;
}
