/*
 * Builds the main window around a ScreenContext. The constructor lays out the side bar beside the
 * background image, then fills in the picture, the side bar from the catalogue, the menu from
 * menuTree and the status bar with its clock. Side-bar clicks (by tag) and menu commands (by item
 * name) both look up a catalogue entry and pass it to runEntry with the context. runModal shows
 * the window application-modal and runs a local event loop. closeEvent quits that loop once the
 * program is ending or the exit dialog is accepted, remembering the window's place first.
 */
#include "shell/mainwindow.h"

#include "shell/artwork.h"
#include "shell/background.h"
#include "shell/backgroundimage.h"
#include "shell/catalogue.h"
#include "shell/clock.h"
#include "shell/dispatch.h"
#include "shell/exitdialog.h"
#include "shell/menustyle.h"
#include "shell/programend.h"
#include "shell/programname.h"
#include "shell/sidebar.h"
#include "shell/systemsettings.h"
#include "screens/windowplaces.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace shell {

namespace {

// One tint per side-bar group, for the drawn icons.
QColor groupTint(int group)
{
    static const QColor tints[] = {{52, 120, 196}, {46, 139, 87},  {205, 133, 30}, {128, 82, 170},
                                   {200, 70, 70},  {210, 105, 30}, {180, 140, 20}, {0, 128, 128},
                                   {70, 90, 180},  {90, 110, 130}, {110, 110, 110}, {150, 60, 120}};
    // Groups wrap after twelve tints: group 13 takes the same tint as group 1.
    return tints[group % 12];
}

} // namespace

MainWindow::MainWindow(const ui::ScreenContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context), m_menuStyle(std::make_unique<MenuStyle>())
{
    setObjectName(QStringLiteral("TMainFrm"));
    // Every window from here on opens where this operator last left it.
    ui::setWindowOperator(m_context.currentUser);
    setWindowTitle(programTitle());
    setWindowIcon(artwork::applicationIcon());
    setFont(artwork::songFont(9));

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_sideBar = new SideBar(central);
    layout->addWidget(m_sideBar);
    // Stretch factor 1 gives the background all the spare width; the side bar keeps its own width.
    layout->addWidget(new BackgroundImage(central), 1);
    setCentralWidget(central);

    // Creation steps, in order: picture, side bar, menu, user and status bar.
    loadBackground();
    buildSideBar();
    buildMenu();
    buildStatusBar();
}

MainWindow::~MainWindow() = default;

void MainWindow::loadBackground()
{
    // Read with the same profile rules the settings screens write by (a
    // path may hold commas or come from a GBK file). An absent key reads
    // "wrong", which names no file; a picture that cannot be loaded leaves
    // the built-in one.
    const QString path = backgroundPicturePath();
    if (path.isEmpty() || !showBackgroundPicture(path))
        showBuiltInBackground();
}

void MainWindow::buildSideBar()
{
    const QStringList groups = sideBarGroups();
    for (const QString &g : groups)
        m_sideBar->addGroup(g);
    for (const auto &e : catalogue()) {
        if (e.group.isEmpty())
            continue;
        // The tint follows the group's position in sideBarGroups, so all entries of one group
        // share a colour. Entries with an empty group are left off the side bar.
        const int group = int(groups.indexOf(e.group));
        const QIcon drawn(artwork::drawnIcon(e.glyph, groupTint(group)));
        // A theme icon, where the entry names one and the desktop theme has it, wins over the
        // drawn one; the drawn glyph is the fallback.
        const QIcon icon = e.themeIcon.isEmpty() ? drawn : QIcon::fromTheme(e.themeIcon, drawn);
        m_sideBar->addItem(group, e.sideCaption, e.tag, icon);
    }
    m_sideBar->openGroup(0);
    connect(m_sideBar, &SideBar::itemClicked, this, &MainWindow::dxSideBar1ItemClick);
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setStyle(m_menuStyle.get());
    bar->setFont(font());
    // fill is a std::function so the lambda can call itself for each nested submenu. Its reference
    // captures are used only while buildMenu runs.
    std::function<void(QMenu *, const MenuNode &)> fill = [&](QMenu *menu, const MenuNode &node) {
        for (const MenuNode &child : node.children) {
            if (child.isSeparator()) {
                menu->addSeparator();
            } else if (child.isCommand()) {
                QAction *action = menu->addAction(child.caption);
                action->setObjectName(child.item);
                // The item name is copied into the slot so the connection keeps its own string.
                const QString item = child.item;
                connect(action, &QAction::triggered, this, [this, item] { menuCommand(item); });
            } else {
                QMenu *sub = menu->addMenu(child.caption);
                sub->setObjectName(child.caption);
                sub->setStyle(m_menuStyle.get());
                sub->setFont(font());
                fill(sub, child);
            }
        }
    };
    for (const MenuNode &top : menuTree()) {
        QMenu *menu = bar->addMenu(top.caption);
        menu->setObjectName(top.caption);
        menu->setStyle(m_menuStyle.get());
        menu->setFont(font());
        fill(menu, top);
    }
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // The first three panels have fixed widths (minimum equals maximum). Panel 3 is at least 50
    // pixels wide and, with stretch 1, takes the rest of the bar.
    static const int widths[4] = {300, 200, 200, 50};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setMinimumWidth(widths[i]);
        if (i < 3)
            m_panels[i]->setMaximumWidth(widths[i]);
        bar->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }
    m_panels[0]->setText(QString());
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    // Panel 2 is set only in Timer1Timer, so the time first appears one second after the window is
    // built.
    m_timer->start();
    // The date is formed once: it keeps the start date past midnight.
    m_panels[1]->setText(QStringLiteral("      当前日期为：") + dateText(now().date()));
    m_panels[3]->setText(QStringLiteral("当前用户：") + m_context.currentUser);
}

QMenuBar *MainWindow::mainMenu() const { return menuBar(); }

// A panel number outside 0 to 3 returns an empty string instead of indexing past the array.
QString MainWindow::panelText(int panel) const { return panel >= 0 && panel < 4 ? m_panels[panel]->text() : QString(); }

void MainWindow::Timer1Timer() { m_panels[2]->setText(QStringLiteral("      当前时间为：") + timeText(now().time())); }

void MainWindow::dxSideBar1ItemClick(int tag)
{
    if (const CatalogueEntry *entry = entryForTag(tag))
        runEntry(*entry, ChosenFrom::SideBar, m_context, this);
}

void MainWindow::menuCommand(const QString &item)
{
    if (const CatalogueEntry *entry = entryForMenuItem(item))
        runEntry(*entry, ChosenFrom::Menu, m_context, this);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Once endProgram has raised the flag, the close goes ahead without the exit dialog, so an end
    // started from that dialog is not asked again.
    if (programEnding()) {
        ui::rememberPlace(objectName(), this);
        event->accept();
        // m_loop is null when the window was shown without runModal; then there is no loop to
        // quit.
        if (m_loop)
            m_loop->quit();
        return;
    }
    ExitDialog exitDialog(m_context, this);
    // A rejected exit dialog ignores the event, so the window stays open and the loop keeps
    // running.
    if (exitDialog.exec() != QDialog::Accepted) {
        event->ignore();
        return;
    }
    ui::rememberPlace(objectName(), this);
    event->accept();
    if (m_loop)
        m_loop->quit();
}

void MainWindow::showAsLeft()
{
    const auto kept = ui::rememberedPlace(objectName());
    // A remembered place that was not maximised is restored by size and position, then shown
    // normally.
    if (kept && !kept->maximised) {
        resize(kept->geometry.size());
        move(kept->geometry.topLeft());
        show();
        return;
    }
    if (kept) {
        setGeometry(kept->geometry); // where it goes back to when no longer maximised
    } else if (const QScreen *s = screen()) {
        // Fill the screen even where no window manager acts on "maximised".
        setGeometry(s->availableGeometry());
    }
    showMaximized();
}

void MainWindow::runModal()
{
    // ApplicationModal blocks input to every other window, including the hidden login window,
    // while the main window is open.
    setWindowModality(Qt::ApplicationModal);
    showAsLeft();
    QEventLoop loop;
    // m_loop points at this stack loop only while exec runs. It is cleared afterwards so
    // closeEvent never quits a destroyed loop.
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
}

} // namespace shell
