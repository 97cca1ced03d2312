// Tuvarin: splash, the first-start dialog when there is no school yet, login window (owner of the database connection), then the
// main window, modal over the hidden login window, until the exit dialog.
#include "screens/translations.h"
#include "screens/environment.h"
#include "screens/fade.h"
#include "shell/allscreens.h"
#include "shell/artwork.h"
#include "shell/firststartdialog.h"
#include "shell/mainwindow.h"
#include "shell/programend.h"
#include "shell/programname.h"
#include "shell/splashwindow.h"
#include "users/loginwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

// TUVARIN_START_CHECK set: the program ends as soon as its first window (the
// first-start dialog or the login) is up, after printing that window's name,
// so that a headless check can tell an unpacked copy starts.
bool startCheck() { return qEnvironmentVariableIsSet("TUVARIN_START_CHECK"); }

void reportShown(const QWidget &window)
{
    std::printf("shown %s\n", window.isVisible() ? qPrintable(window.objectName()) : "nothing");
    std::fflush(stdout);
}

} // namespace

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

    // The splash stays for its pause while nothing else happens; the fade-in
    // still has to run, so events are handled until it has finished.
    QElapsedTimer pause;
    pause.start();
    while (ui::animationsEnabled() && pause.elapsed() < ui::kFadeMs)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    if (ui::splashPauseMs() > 0)
        QThread::msleep(ui::splashPauseMs());
    splash.reset();

    // Without a school the operator makes one (or names a server) first.
    if (shell::needsFirstStart()) {
        shell::FirstStartDialog firstStart;
        if (startCheck())
            QTimer::singleShot(0, &firstStart, [&firstStart] { reportShown(firstStart); firstStart.reject(); });
        if (firstStart.exec() != QDialog::Accepted)
            return 0;
    }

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

    login.show();
    if (startCheck()) {
        reportShown(login);
        return 0;
    }
    return app.exec();
}
