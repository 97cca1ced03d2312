// The main window: status bar texts and clock, the menu bar and side bar as
// shown, the background picture from SystemSet.ini, and the exit dialog on
// every close request.
#include "data/backup.h"
#include "data/paths.h"
#include "screens/screenregistry.h"
#include "shell/aboutdialog.h"
#include "shell/artwork.h"
#include "shell/background.h"
#include "shell/clock.h"
#include "shell/exitdialog.h"
#include "shell/mainwindow.h"
#include "shell/menustyle.h"
#include "shell/programend.h"
#include "shell/shellscreens.h"
#include "shell/sidebar.h"
#include "shell/splashwindow.h"
#include "shell/systemsettings.h"
#include "tests/support/testsupport.h"
#include "users/loginwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QtTest>

using testing::DesktopRecorder;
using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

// Presses a button of the next modal dialog as soon as it is up.
void pressInNextDialog(const QString &button)
{
    // The press is queued with a zero timer, so it runs once the next modal dialog's own event
    // loop is turning. The caller must arm it just before the call that opens the dialog. A failed
    // QVERIFY here returns only from the lambda, and the dialog stays open.
    QTimer::singleShot(0, [button] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        auto *b = modal->findChild<QPushButton *>(button);
        QVERIFY(b);
        b->click();
    });
}

// Describes a menu as one string: "text=objectName" for each action, "-" for each separator, and
// "text(...)" for a submenu, described recursively. Parts are joined by commas, for example
// "数据管理(数据备份=N67,-,数据恢复=N76)".
QString describeMenu(const QMenu *menu)
{
    QStringList parts;
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator())
            parts << QStringLiteral("-");
        else if (a->menu())
            parts << a->text() + QLatin1Char('(') + describeMenu(a->menu()) + QLatin1Char(')');
        else
            parts << a->text() + QLatin1Char('=') + a->objectName();
    }
    return parts.join(QLatin1Char(','));
}

// For its lifetime, replaces the program's end with a counter, so a test sees the end requested
// without the process quitting. The destructor sets an empty function again.
struct ProgramEndRecorder {
    int ends = 0;
    ProgramEndRecorder()
    {
        shell::setProgramEnd([this] { ++ends; });
    }
    ~ProgramEndRecorder() { shell::setProgramEnd({}); }
};

} // namespace

// Qt Test runs each private slot as a test. initTestCase runs once before the first test and
// cleanup after each one; an X_data slot feeds its rows to X.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void textFormats_data();
    void textFormats();
    void statusBar();
    void menuBar();
    void sideBar();
    void menuDrawing_data();
    void menuDrawing();
    void background_data();
    void background();
    void closeRequest();
    void endingClosesWithoutAskingAgain();
    void placeIsKeptPerOperator();
    void exitWithBackup();
    void exitWithFailedBackup();
    void aboutLinks();
    void grabScreens();
};

// Registers the shell's screens once, before any test builds a main window.
void MainWindowTest::initTestCase() { shell::registerShellScreens(); }

// Clears the fixed clock a test may have set and puts the built-in background back, so one test's
// clock or picture does not reach the next.
void MainWindowTest::cleanup()
{
    shell::setClock({});
    shell::showBuiltInBackground();
}

// Dates and times are written without leading zeros: 9:05:03 becomes "9时5分3秒", and 5 January
// becomes "1月5日".
void MainWindowTest::textFormats_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("no leading zeros") << QDateTime(QDate(2026, 1, 5), QTime(9, 5, 3)) << "2026年1月5日" << "9时5分3秒";
    QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0)) << "2026年12月31日" << "0时0分0秒";
    QTest::newRow("evening") << QDateTime(QDate(2007, 10, 20), QTime(23, 59, 59)) << "2007年10月20日" << "23时59分59秒";
}

void MainWindowTest::textFormats()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QCOMPARE(shell::dateText(moment.date()), date);
    QCOMPARE(shell::timeText(moment.time()), time);
}

// The clock lambda captures moment by reference, so assigning moment later changes what the window
// reads on its next tick.
void MainWindowTest::statusBar()
{
    ProgramDir dir;
    QDateTime moment(QDate(2026, 1, 5), QTime(23, 59, 58));
    shell::setClock([&moment] { return moment; });
    shell::MainWindow window(dir.context(QStringLiteral("教务处")));
    // One name and version wherever the program names itself.
    QCOMPARE(window.windowTitle(), QStringLiteral("Tuvarin（高校版） V2.01"));
    // The about dialog's Label2 must carry the same text as the main window's title.
    QCOMPARE(shell::AboutDialog().findChild<QLabel *>(QStringLiteral("Label2"))->text(), window.windowTitle());
    // Panel 0 is empty, panel 1 holds the start date after leading blanks, and panel 3 names the
    // user from the context.
    QCOMPARE(window.panelText(0), QString());
    QCOMPARE(window.panelText(1), QStringLiteral("      当前日期为：2026年1月5日"));
    QCOMPARE(window.panelText(2), QString()); // empty until the first tick
    QCOMPARE(window.panelText(3), QStringLiteral("当前用户：教务处"));
    // The clock timer ticks every 1000 ms. The test calls its slot Timer1Timer directly instead of
    // waiting.
    QVERIFY(window.clockTimer()->isActive());
    QCOMPARE(window.clockTimer()->interval(), 1000);

    // From 23:59:58 on 5 January to 00:00:03 the next day: the tick writes the new time into panel
    // 2.
    moment = QDateTime(QDate(2026, 1, 6), QTime(0, 0, 3));
    window.Timer1Timer();
    QCOMPARE(window.panelText(2), QStringLiteral("      当前时间为：0时0分3秒"));
    // The date keeps the start date past midnight.
    QCOMPARE(window.panelText(1), QStringLiteral("      当前日期为：2026年1月5日"));
}

// Each top menu becomes "caption:" plus describeMenu of its submenu, and the whole bar is compared
// with the expected layout. This includes object names such as N15, which
// endingClosesWithoutAskingAgain triggers.
void MainWindowTest::menuBar()
{
    ProgramDir dir;
    shell::MainWindow window(dir.context());
    QCOMPARE(window.mainMenu()->objectName(), QStringLiteral("MainMenu1"));
    QStringList menus;
    for (const QAction *a : window.mainMenu()->actions())
        menus << a->text() + QLatin1Char(':') + describeMenu(a->menu());
    const QStringList expected = {
        "班级管理:增加班级=N11,班级浏览=N12,班级查询=N13,-,退出系统=N15",
        "档案管理:档案增加=N24,档案浏览=N25,档案查询=N26",
        "交费管理:基本费用设置(费用设置浏览=N32,费用设置增加=N33,费用设置查询=N34),-,学生交费浏览=N29,学生交费增加=N30,"
        "学生交费查询=N31,-,费用类型设置=N87,班级费用设置=N88",
        "课程管理:课程设置=N35,-,课程查询=N82,-,按年级浏览课程=N37,按任课教师浏览课程=N70",
        "成绩管理:成绩增加=N38,成绩浏览=N39,成绩查询=N40,-,学生考试违规管理=N42",
        "奖惩管理:奖励管理(学生奖励浏览=N58,学生奖励增加=N59,学生奖励查询=N60),-,"
        "处罚管理(学生处罚浏览=N61,学生处罚增加=N62,学生处罚查询=N69)",
        "奖学金管理:奖学金浏览=N43,奖学金增加=N44,奖学金查询=N45",
        "助学贷款管理:助学贷款浏览=N73,助学贷款增加=N74,助学贷款查询=N75",
        "统计分析:班级统计分析=N46,档案统计分析=N47,交费统计分析=N48,课程统计分析=N49,成绩统计分析=N50,奖励统计分析=N51,"
        "处罚统计分析=N71,奖学金统计分析=N84,助学贷款统计分析=N85",
        "系统设置:数据管理(数据备份=N67,-,数据恢复=N76),-,用户管理(浏览用户=N77,增加用户=N78,权限管理=N79,修改密码=N80,"
        "删除用户=N81),-,系统设置=N57,软件背景设置=N55,自动检测最新版=N56",
        "帮助:使用帮助=N16,-,技术支持=N21,公司主页=N22,关于我们=N23",
    };
    QCOMPARE(menus, expected);
}

// The side bar is 150 wide with 12 groups, group 0 open and tag 0 selected. Groups 0, 2 and 11 are
// checked caption by caption.
void MainWindowTest::sideBar()
{
    ProgramDir dir;
    shell::MainWindow window(dir.context());
    shell::SideBar *bar = window.sideBar();
    QCOMPARE(bar->objectName(), QStringLiteral("dxSideBar1"));
    QCOMPARE(bar->width(), 150);
    QCOMPARE(bar->groupCount(), 12);
    QCOMPARE(bar->openGroupIndex(), 0);
    QCOMPARE(bar->selectedTag(), 0);
    QCOMPARE(bar->itemCaptions(0), QStringList({"增加班级", "班级浏览", "班级查询", "退出系统"}));
    QCOMPARE(bar->itemCaptions(2), QStringList({"费用类型设置", "班级费用设置", "费用设置浏览", "费用设置添加", "费用设置查询",
                                                "学生交费浏览", "学生交费添加", "学生交费查询"}));
    QCOMPARE(bar->itemCaptions(11), QStringList({"用户增加", "权限管理", "密码修改", "用户删除", "用户浏览"}));
    // No item is blank: each has a caption and an icon.
    for (int g = 0; g < bar->groupCount(); ++g) {
        QListWidget *list = bar->groupList(g);
        for (int i = 0; i < list->count(); ++i) {
            QVERIFY(!list->item(i)->text().isEmpty());
            // An icon counts as present when its 32x32 pixmap is not null.
            QVERIFY(!list->item(i)->icon().pixmap(32, 32).isNull());
        }
    }
    // The window is shown first so that isVisible reflects the group lists. Clicking group 10's
    // button opens that group and hides group 0's list.
    window.show();
    QTest::mouseClick(bar->groupButton(10), Qt::LeftButton);
    QCOMPARE(bar->openGroupIndex(), 10);
    QVERIFY(bar->groupList(10)->isVisible());
    QVERIFY(!bar->groupList(0)->isVisible());
}

// Each row draws one menu item into a 200x20 image and reads the colour of a single pixel.
void MainWindowTest::menuDrawing_data()
{
    QTest::addColumn<int>("type"); // QStyleOptionMenuItem::MenuItemType
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    const int normal = QStyleOptionMenuItem::Normal;
    const int separator = QStyleOptionMenuItem::Separator;
    // Item rectangle 0,0 200x20: icon column x 0..19, text area from x 20.
    QTest::newRow("icon column") << normal << false << true << QPoint(5, 18) << QColor(209, 209, 209);
    QTest::newRow("text area") << normal << false << true << QPoint(190, 18) << QColor(225, 225, 225);
    // A selected item paints its text area in another colour and frames it, as seen at y 0. The
    // icon column keeps its own colour.
    QTest::newRow("selected text area") << normal << true << true << QPoint(190, 10) << QColor(199, 207, 220);
    QTest::newRow("selected frame") << normal << true << true << QPoint(100, 0) << QColor(0, 0, 128);
    QTest::newRow("selected keeps icon column") << normal << true << true << QPoint(5, 18) << QColor(209, 209, 209);
    // A separator draws a line in the icon column's colour at y 9 of 20. At x 21, y 6, the
    // text-area colour shows.
    QTest::newRow("separator line") << separator << false << true << QPoint(100, 9) << QColor(209, 209, 209);
    QTest::newRow("separator starts 10 px in") << separator << false << true << QPoint(21, 6) << QColor(225, 225, 225);
}

void MainWindowTest::menuDrawing()
{
    QFETCH(int, type);
    QFETCH(bool, selected);
    QFETCH(bool, enabled);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    shell::MenuStyle style;
    QStyleOptionMenuItem option;
    option.rect = QRect(0, 0, 200, 20);
    option.menuItemType = QStyleOptionMenuItem::MenuItemType(type);
    option.text = QStringLiteral("班级浏览");
    option.state = QStyle::State_None;
    if (enabled)
        option.state |= QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    // The magenta fill means any pixel the style leaves unpainted stays magenta and fails the
    // comparison.
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // The item is drawn from the option and painter alone, with no widget.
    style.drawControl(QStyle::CE_MenuItem, &option, &painter);
    // Painting is ended before the pixel is read.
    painter.end();
    QCOMPARE(QColor(image.pixel(at)), colour);
}

// A null file means no SystemSet.ini is written at all, while an empty file string writes the key
// with an empty value. Both must leave the built-in background.
void MainWindowTest::background_data()
{
    QTest::addColumn<QString>("file");  // what SystemSet.ini names (relative to the program directory)
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("no ini") << QString() << QByteArray() << false;
    QTest::newRow("a picture") << "jpg/screen1.png" << QByteArray("png") << true;
    QTest::newRow("comma and Chinese in the name") << "jpg/背景,春.png" << QByteArray("png") << true;
    QTest::newRow("missing file") << "jpg/none.jpg" << QByteArray() << false;
    QTest::newRow("not a picture") << "jpg/notes.jpg" << QByteArray("plain text") << false;
    QTest::newRow("empty value") << "" << QByteArray() << false;
}

void MainWindowTest::background()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, loaded);
    ProgramDir dir;
    const QString path = dir.path() + file;
    // isNull, not isEmpty, tells the "no ini" row apart from the "empty value" row.
    if (!file.isNull()) {
        QDir().mkpath(dir.path() + QStringLiteral("jpg"));
        // The content "png" saves a real 40x30 PNG. Other content is written as plain bytes, and
        // empty content writes no file, which gives the "missing file" row.
        if (content == "png") {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(path, "PNG"));
        } else if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Written as the background screen writes it.
        QVERIFY(shell::writeSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("JPEGFILEPATH"), file.isEmpty() ? QString() : path));
    }
    shell::MainWindow window(dir.context());
    // The path is kept only when the picture loaded; otherwise it is empty.
    QCOMPARE(shell::currentBackgroundPath(), loaded ? path : QString());
    const QPixmap shown = shell::currentBackgroundPicture();
    // A picture is shown in every row. A failed load falls back to the built-in one, which is told
    // apart by not being 40x30.
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.size() == QSize(40, 30), loaded);
    // The other creation steps do not depend on the picture.
    QCOMPARE(window.panelText(3), QStringLiteral("当前用户：admin"));
}

void MainWindowTest::closeRequest()
{
    ProgramDir dir;
    MessageRecorder messages;
    ProgramEndRecorder end;
    shell::MainWindow window(dir.context());
    // Queued so it runs inside runModal's loop. The first close meets the exit dialog with Button3
    // pressed: close returns false, the window stays and no end is requested. The second close,
    // with Button2, ends the program.
    QTimer::singleShot(0, [&] {
        // 取消退出 refuses the close; 直接退出 ends the program.
        pressInNextDialog(QStringLiteral("Button3"));
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(end.ends, 0);
        pressInNextDialog(QStringLiteral("Button2"));
        window.close();
    });
    window.runModal(); // returns once the window has closed
    // Exactly one end, from the Button2 press.
    QCOMPARE(end.ends, 1);
    QVERIFY(!window.isVisible());
    // runModal leaves the window application-modal.
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    QVERIFY(messages.messages.isEmpty());
}

// Maximised the first time; afterwards as the operator left it, maximised
// or not; another operator's window opens maximised still.
void MainWindowTest::placeIsKeptPerOperator()
{
    ProgramDir dir;
    MessageRecorder messages;
    // Opens the operator's window, checks how it shows, then leaves it as `leave` does.
    auto session = [&](const QString &user, bool maximised, const std::function<void(QWidget &)> &leave) {
        ProgramEndRecorder end;
        shell::MainWindow window(dir.context(user));
        QTimer::singleShot(0, [&] {
            // The checks run in a lambda invoked at once, so a failing QCOMPARE returns only from
            // it. The dialog press and the close below still run, and runModal can return.
            [&] {
                QCOMPARE(window.isMaximized(), maximised);
                leave(window);
            }();
            pressInNextDialog(QStringLiteral("Button2")); // 直接退出
            window.close();
        });
        window.runModal();
        QCOMPARE(end.ends, 1);
    };
    QRect left;
    // 甲's first session opens maximised. The window is made normal, 700x500 at 30,20, and its
    // place is recorded as the window reports it.
    session(QStringLiteral("甲"), true, [&](QWidget &w) {
        w.showNormal();
        w.resize(700, 500);
        w.move(30, 20);
        left = QRect(w.pos(), w.size());
    });
    // The same operator gets exactly that place back, not maximised, and leaves the window
    // maximised this time.
    session(QStringLiteral("甲"), false, [&](QWidget &w) {
        QCOMPARE(QRect(w.pos(), w.size()), left);
        w.showMaximized();
    });
    // 甲 opens maximised again, as left. 乙 has no stored place and opens maximised.
    session(QStringLiteral("甲"), true, [](QWidget &) {});
    session(QStringLiteral("乙"), true, [](QWidget &) {});
}

void MainWindowTest::endingClosesWithoutAskingAgain()
{
    // Ending the program closes every window; the main window must then go
    // without showing the exit dialog a second time.
    ProgramDir dir;
    shell::MainWindow window(dir.context());
    int dialogs = 0;
    // Here the program's end closes the main window, as ending does for every window.
    shell::setProgramEnd([&window] { window.close(); });
    QTimer watcher;
    // Polls every 10 ms for an ExitDialog. A dynamic property marks each dialog, so it is counted
    // once even though the watcher sees it on many ticks.
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto *modal = qobject_cast<shell::ExitDialog *>(QApplication::activeModalWidget());
        if (!modal || modal->property("counted").toBool())
            return;
        modal->setProperty("counted", true);
        ++dialogs;
        // 直接退出, pressed outside this slot so that the watcher keeps running.
        QPushButton *direct = modal->findChild<QPushButton *>(QStringLiteral("Button2"));
        // Queued with the button as its context object, so the click is dropped if the button is
        // gone first.
        QTimer::singleShot(0, direct, &QPushButton::click);
    });
    watcher.start(10);
    // 退出系统 from the menu, then 直接退出.
    QTimer::singleShot(0, &window, [&window] { window.mainMenu()->findChild<QAction *>(QStringLiteral("N15"))->trigger(); });
    window.runModal();
    // The end is restored before the checks, any of which may return early.
    shell::setProgramEnd({});
    // Exactly one exit dialog for the menu's request, none for the close that the end then caused.
    QCOMPARE(dialogs, 1);
    QVERIFY(!window.isVisible());
}

void MainWindowTest::exitWithBackup()
{
    ProgramDir dir;
    ProgramEndRecorder end;
    // The dialog is used on its own, without a main window. Its title and size are fixed.
    shell::ExitDialog exitDialog(dir.context());
    QCOMPARE(exitDialog.windowTitle(), QStringLiteral("退出系统"));
    QCOMPARE(exitDialog.size(), QSize(413, 132));
    int endsWhenMessageShown = -1;
    // Button1 is pressed once exec's loop is running. It backs up the data and then ends the
    // program.
    QTimer::singleShot(0, [&] {
        exitDialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    // The success message comes before the end of the program.
    struct Watch : MessageRecorder {
        ProgramEndRecorder *end;
        int *seen;
        void show(QWidget *p, ui::MessageKind k, const QString &t, const QString &c) override
        {
            *seen = end->ends;
            MessageRecorder::show(p, k, t, c);
        }
    } watch;
    watch.end = &end;
    watch.seen = &endsWhenMessageShown;
    // exec returns Accepted after a successful backup.
    QCOMPARE(exitDialog.exec(), int(QDialog::Accepted));
    QCOMPARE(watch.messages.size(), 1);
    QCOMPARE(watch.lastText(), QStringLiteral("数据已经成功备份，你可以安全退出系统了!"));
    QCOMPARE(watch.lastCaption(), QStringLiteral("备份提示"));
    QCOMPARE(endsWhenMessageShown, 0);
    QCOMPARE(end.ends, 1);
    // The copy is a database of its own with the live data.
    auto copy = data::Database::open(data::defaultBackupPath());
    // One row, admin, as in the live database.
    QCOMPARE(copy->count(QStringLiteral("UserTab")), 1);
}

void MainWindowTest::exitWithFailedBackup()
{
    ProgramDir dir;
    MessageRecorder messages;
    ProgramEndRecorder end;
    // The backup folder cannot be created: a file holds its name.
    QDir(data::backupDir()).removeRecursively();
    // chopped(1) drops the separator that ends backupDir, so the file takes exactly the folder's
    // name.
    QFile blocker(data::backupDir().chopped(1));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    shell::MainWindow window(dir.context());
    window.show();
    // Queued before close, so it runs inside the exit dialog's loop that close opens.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        modal->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        // It says so and stays; the operator then cancels.
        QCOMPARE(end.ends, 0);
        QVERIFY(modal->isVisible());
        modal->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    });
    // The cancel makes close return false. The window stays shown, no end is requested, and there
    // is a single Error message that does not claim success.
    QVERIFY(!window.close());
    QCOMPARE(end.ends, 0);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.last().kind, ui::MessageKind::Error);
    QVERIFY(!messages.lastText().contains(QStringLiteral("成功")));
    QVERIFY(window.isVisible());
}

void MainWindowTest::aboutLinks()
{
    // DesktopRecorder records each URL opened instead of passing it to the desktop.
    DesktopRecorder desktop;
    shell::AboutDialog about;
    QCOMPARE(about.size(), QSize(467, 226));
    about.show();
    QTest::mouseClick(about.mailLink(), Qt::LeftButton);
    QTest::mouseClick(about.homeLink(), Qt::LeftButton);
    // Two links clicked give two URLs in order: the mail link first, the web page second.
    QCOMPARE(desktop.opened.size(), 2);
    QCOMPARE(desktop.opened.at(0).scheme(), QStringLiteral("mailto"));
    QVERIFY(desktop.opened.at(1).scheme().startsWith(QLatin1String("http")));
    QVERIFY(about.mailLink()->cursor().shape() == Qt::PointingHandCursor);
    // Under the mouse a link turns red and stays so while the mouse moves on it; off it, black again.
    auto colour = [](const QLabel *link) { return link->palette().color(QPalette::WindowText); };
    // The first move enters the label and the second moves within it; the red must last through
    // that move.
    QTest::mouseMove(about.homeLink(), QPoint(5, 5));
    QTest::mouseMove(about.homeLink(), QPoint(20, 6));
    QCOMPARE(colour(about.homeLink()), QColor(Qt::red));
    QCOMPARE(colour(about.mailLink()), QColor(Qt::black));
    // A point on the dialog outside both link labels.
    QTest::mouseMove(&about, QPoint(10, 200));
    QCOMPARE(colour(about.homeLink()), QColor(Qt::black));
    // A double-click on the dialog's free area closes it.
    QTest::mouseDClick(&about, Qt::LeftButton, {}, QPoint(10, 200));
    QVERIFY(!about.isVisible());
}

// Not a check: with TUVARIN_GRAB_DIR set, saves pictures of the windows so a
// person can look at them (run under xvfb-run for real fonts).
void MainWindowTest::grabScreens()
{
    const QString out = qEnvironmentVariable("TUVARIN_GRAB_DIR");
    if (out.isEmpty())
        QSKIP("TUVARIN_GRAB_DIR not set");
    ProgramDir dir;
    {
        users::LoginWindow login;
        login.show();
        login.findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("admin"));
        login.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("admin"));
        // The waits let each window paint before it is grabbed.
        QTest::qWait(200);
        login.grab().save(out + QStringLiteral("/login.png"));
    }
    {
        shell::SplashWindow splash;
        splash.show();
        QTest::qWait(100);
        splash.grab().save(out + QStringLiteral("/splash.png"));
    }
    shell::MainWindow window(dir.context());
    window.resize(1024, 700);
    window.show();
    // One tick fills the time panel, which is empty until then.
    window.Timer1Timer();
    QTest::qWait(300);
    window.grab().save(out + QStringLiteral("/main.png"));
    QTest::mouseClick(window.sideBar()->groupButton(2), Qt::LeftButton);
    QTest::qWait(100);
    window.grab().save(out + QStringLiteral("/main-fees.png"));
    // Top menu 2 is the fee menu. Its action 2, after the submenu and a separator, is made active
    // so the selected drawing shows in the picture.
    QMenu *fees = window.mainMenu()->actions().at(2)->menu();
    fees->popup(window.mapToGlobal(QPoint(100, 30)));
    fees->setActiveAction(fees->actions().at(2));
    QTest::qWait(300);
    fees->grab().save(out + QStringLiteral("/menu.png"));
    fees->hide();
    shell::ExitDialog exitDialog(dir.context());
    exitDialog.show();
    QTest::qWait(100);
    exitDialog.grab().save(out + QStringLiteral("/exit.png"));
    shell::AboutDialog about;
    about.show();
    QTest::qWait(100);
    about.grab().save(out + QStringLiteral("/about.png"));
    // The program icon as shipped in ico/Student.ICO.
    shell::artwork::drawnIcon(shell::artwork::Glyph::Book, QColor(40, 90, 160), 48).save(out + QStringLiteral("/Student.ICO"), "ICO");
}

// QTEST_MAIN builds the application object and runs the slots. The moc include is needed for the
// Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
