#pragma once
// TMainFrm: the side bar, the menu bar, the background picture and the
// status bar. It runs modally over the hidden login window; every close
// request goes through the exit dialog.
#include "screens/screencontext.h"

#include <QMainWindow>
#include <memory>

class QEventLoop;
class QLabel;
class QMenuBar;
class QTimer;

namespace shell {

class MenuStyle;
class SideBar;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const ui::ScreenContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Shows the window as the operator last left it (maximised the first
    // time) and returns when it has closed.
    void runModal();
    void showAsLeft();

    SideBar *sideBar() const { return m_sideBar; }
    QMenuBar *mainMenu() const;
    QString panelText(int panel) const;
    QTimer *clockTimer() const { return m_timer; }
    const QString &currentUser() const { return m_context.currentUser; }

    // The clock tick: the present time into panel 2.
    void Timer1Timer();
    // What the side bar and the menu commands do.
    void dxSideBar1ItemClick(int tag);
    void menuCommand(const QString &item);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void buildSideBar();
    void buildStatusBar();
    void loadBackground();

    ui::ScreenContext m_context;
    std::unique_ptr<MenuStyle> m_menuStyle;
    SideBar *m_sideBar = nullptr;
    QLabel *m_panels[4] = {};
    QTimer *m_timer = nullptr;
    QEventLoop *m_loop = nullptr;
};

} // namespace shell
