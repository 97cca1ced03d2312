// Tuvarin: splash, login window (owner of the database connection), then the
// main window, modal over the hidden login window, until the exit dialog.
#include "screens/translations.h"
#include "screens/environment.h"
#include "screens/fade.h"
#include "shell/allscreens.h"
#include "shell/artwork.h"
#include "shell/mainwindow.h"
#include "shell/programend.h"
#include "shell/programname.h"
#include "shell/splashwindow.h"
#include "users/loginwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

int main(int argc, char **argv)
{
    ui::useChineseLocale();
    QApplication app(argc, argv);
    ui::useChineseToolkitTexts(app);
    // The name shown in the task bar.
    QApplication::setApplicationName(shell::programTitle());
    QApplication::setWindowIcon(shell::artwork::applicationIcon());
    QApplication::setFont(shell::artwork::songFont(9));
    QApplication::setQuitOnLastWindowClosed(false);
    shell::registerAllScreens();

    auto splash = std::make_unique<shell::SplashWindow>();
    splash->show();
    ui::fadeIn(splash.get());
    splash->repaint();
    QApplication::processEvents();

    users::LoginWindow login;
    // exit() rather than quit(): quit() would first ask every window to close,
    // and the main window answers a close request with the exit dialog.
    QObject::connect(&login, &users::LoginWindow::closed, &app, [] { QCoreApplication::exit(0); });
    login.setMainRunner([](users::LoginWindow &window) {
        shell::MainWindow mainWindow(window.context());
        mainWindow.runModal();
    });
    // Every end from the exit dialog closes the login window, which ends the program.
    shell::setProgramEnd([&login] { login.close(); });

    // The splash stays for its pause while nothing else happens; the fade-in
    // still has to run, so events are handled until it has finished.
    QElapsedTimer pause;
    pause.start();
    while (ui::animationsEnabled() && pause.elapsed() < ui::kFadeMs)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    if (ui::splashPauseMs() > 0)
        QThread::msleep(ui::splashPauseMs());
    splash.reset();

    login.show();
    return app.exec();
}
