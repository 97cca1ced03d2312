// The function catalogue as the operator meets it: side bar items and menu
// commands, each checking the current user's flag afresh, opening a fresh
// screen or refusing with the function's own text.
#include "data/database.h"
#include "data/schema.h"
#include "screens/screenregistry.h"
#include "shell/catalogue.h"
#include "shell/mainwindow.h"
#include "shell/sidebar.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTextBrowser>
#include <QtTest>

using testing::DesktopRecorder;
using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

// Stands in for a real screen: records that it was opened and by whom.
struct Opened {
    // The class name the catalogue asked to open, read back from the fake's object name; flags()
    // compares it with the expected screen.
    QString className;
    // Taken from the context's currentUser when the screen is shown, so a test can check the
    // screen was opened for admin.
    QString user;
};
// A function-local static, so every FakeScreen appends to one list whichever test made it; init()
// empties it before each test function, which makes the counts per test.
QList<Opened> &opened()
{
    static QList<Opened> all;
    return all;
}

// Takes the place of each catalogue screen. It keeps the context it was built with and only
// records itself when shown modally.
class FakeScreen : public QDialog {
public:
    FakeScreen(const QString &className, const ui::ScreenContext &context, QWidget *parent)
        : QDialog(parent), m_context(context)
    {
        // The object name carries the class name into exec(), which reads it back with
        // objectName().
        setObjectName(className);
    }
    // Returns Accepted at once without running an event loop, so a chosen command comes back
    // immediately. The record is made only if the caller really calls exec().
    int exec() override
    {
        opened().append({objectName(), m_context.currentUser});
        return Accepted;
    }

private:
    ui::ScreenContext m_context;
};

// The factory lambda captures the name by value, so each registered class builds fakes that report
// that class.
void registerFake(const QString &className)
{
    ui::registerScreen(className, [className](const ui::ScreenContext &context, QWidget *parent) {
        return new FakeScreen(className, context, parent);
    });
}

// Always changes the admin row. The flag name is spliced in as a quoted column name because a
// column cannot be bound as a parameter; the value and the user name are bound.
void setFlag(data::Database &db, const QString &flag, const QVariant &value)
{
    db.exec(QStringLiteral("update UserTab set \"%1\"=? where D_UserName=?").arg(flag), {value, QStringLiteral("admin")});
}

// Chooses a function the way the operator does.
void clickSideBarItem(shell::MainWindow &window, int tag)
{
    shell::SideBar *bar = window.sideBar();
    for (int g = 0; g < bar->groupCount(); ++g) {
        QListWidget *list = bar->groupList(g);
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() != tag)
                continue;
            QTest::mouseClick(bar->groupButton(g), Qt::LeftButton);
            QVERIFY(list->isVisible());
            list->scrollToItem(list->item(i));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            return;
        }
    }
    // Reached only when no group holds the tag, so a wrong tag fails the test instead of silently
    // choosing nothing.
    QFAIL("no side bar item with this tag");
}

// Returns the visible top-level THelpFrm, or null when none is shown. Tests delete the returned
// dialog to close it, so later lookups don't find a stale one.
QDialog *helpWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("THelpFrm") && w->isVisible())
            return qobject_cast<QDialog *>(w);
    return nullptr;
}

void triggerMenuItem(shell::MainWindow &window, const QString &item)
{
    // Actions are looked up by object name anywhere under the main menu. If one is missing,
    // QVERIFY2 names the item and returns from this helper.
    QAction *action = window.mainMenu()->findChild<QAction *>(item);
    QVERIFY2(action, qPrintable(item));
    action->trigger();
}

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void table();
    void flags_data();
    void flags();
    void revokingTakesEffectAtTheNextChoice();
    void deletedUserIsRefused();
    void unflaggedEntriesNeverReadUserTab();
    void unregisteredScreenOpensNothing();
    void helpWindowFollowsLinks();
    void addressesAreToldWithoutADesktopProgram();

private:
    // Only flags() uses this directory. Each of its many rows first sets the one flag it tests, so
    // whatever earlier rows left in other flags does not matter to it.
    std::unique_ptr<ProgramDir> m_shared; // for the flag table, whose rows only change one flag
};

void CatalogueTest::initTestCase()
{
    m_shared = std::make_unique<ProgramDir>();
    // A fake is registered for every screen entry except TBjtjFrm, which stays unregistered for
    // unregisteredScreenOpensNothing.
    for (const auto &e : shell::catalogue())
        if (!e.screenClass.isEmpty() && e.screenClass != QLatin1String("TBjtjFrm"))
            registerFake(e.screenClass);
}

void CatalogueTest::init() { opened().clear(); }

void CatalogueTest::table()
{
    const auto &all = shell::catalogue();
    QCOMPARE(int(all.size()), 58);
    QSet<int> tags;
    QSet<QString> items;
    QSet<QString> flagColumns;
    for (const auto &f : data::schema::permissionFlags())
        flagColumns.insert(f.column);
    for (size_t i = 0; i < all.size(); ++i) {
        const auto &e = all[i];
        // Rows are numbered from 1 in catalogue order, with no gaps.
        QCOMPARE(e.row, int(i) + 1);
        // Tags need to be unique only among entries that have a side bar group; entries without a
        // group may share a tag.
        if (!e.group.isEmpty())
            QVERIFY2(!tags.contains(e.tag), qPrintable(e.sideCaption));
        tags.insert(e.tag);
        QVERIFY2(!items.contains(e.menuItem), qPrintable(e.menuItem));
        items.insert(e.menuItem);
        // A flagged entry names a real column and has its refusal; an unflagged one has none.
        QCOMPARE(e.flag.isEmpty(), e.denial.isEmpty());
        if (!e.flag.isEmpty())
            QVERIFY2(flagColumns.contains(e.flag), qPrintable(e.flag));
        // An entry has a screen class exactly when its kind is Screen.
        QCOMPARE(e.kind == shell::EntryKind::Screen, !e.screenClass.isEmpty());
    }
    // Tag 0 is dropped before counting, so the 54 counts only the distinct non-zero tags.
    tags.remove(0);
    QCOMPARE(tags.size(), 54);
    // Every command sits exactly once in the menu bar.
    QStringList inMenus;
    // std::function is used so the lambda can call itself for nested menus.
    std::function<void(const shell::MenuNode &)> walk = [&](const shell::MenuNode &n) {
        if (n.isCommand())
            inMenus << n.item;
        for (const auto &c : n.children)
            walk(c);
    };
    for (const auto &top : shell::menuTree())
        walk(top);
    QCOMPARE(inMenus.size(), 58);
    // With 58 distinct menu items and 58 commands found, equal sets mean each item appears exactly
    // once in the menus.
    QCOMPARE(QSet<QString>(inMenus.begin(), inMenus.end()), items);
    QCOMPARE(shell::sideBarGroups(), QStringList({"班级管理", "档案管理", "交费管理", "课程管理", "成绩管理", "奖惩管理",
                                                  "奖学金管理", "助学贷款管理", "统计分析", "数据管理", "系统设置", "用户管理"}));
}

void CatalogueTest::flags_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("denial"); // empty: the screen opens

    // The side bar and the menu may refuse with different texts for the same function, as with tag
    // 14 and N35.
    struct Sample {
        int tag;
        const char *item, *flag, *screen, *sideDenial, *menuDenial;
    };
    const Sample samples[] = {
        {1, "N11", "D_Bjzj", "TAddClassFrm", "您没有增加班级的权限！", "您没有增加班级的权限！"},
        {53, "N87", "D_Fylxsz", "TFylxszFrm", "您没有费用类型设置的权限！", "您没有费用类型设置的权限！"},
        {14, "N35", "D_Jbkcsz", "TJbkcszFrm", "您没有基本课程设置的权限！", "您没有课程设置的权限！"},
        {15, "N37", "D_Bjkcsz", "TBjkcszFrm", "您没有班级课程设置的权限！", "您没有按年级浏览课程的权限！"},
        {16, "N38", "D_Cjzj", "TCjzjFrm", "您没有增加学生成绩的权限！", "您没有增加学生成绩的权限！"},
        {17, "N39", "D_Cjll", "TCjllFrm", "您没有浏览学生成绩的权限！", "您没有浏览学生成绩的权限！"},
        {18, "N40", "D_Cjcx", "TCjcxFrm", "您没有查询学生成绩的权限！", "您没有查询学生成绩的权限！"},
        {43, "N71", "D_Cftj", "TCftjFrm", "您没有学生处罚统计分析的权限！", "您没有学生处罚统计分析的权限！"},
        {32, "N67", "D_Sjbf", "TSjbfFrm", "您没有数据备份的权限！", "您没有数据备份的权限！"},
        {37, "N78", "D_Zjyf", "TZjyhFrm", "您没有增加用户的权限！", "您没有增加用户的权限！"},
        {41, "N77", "D_Yhll", "TYhllFrm", "您没有浏览用户的权限！", "您没有浏览用户的权限！"},
    };
    for (const Sample &s : samples) {
        for (const bool menu : {false, true}) {
            const QString denial = QString::fromUtf8(menu ? s.menuDenial : s.sideDenial);
            // Only the exact text "2" grants access. "1", an empty value, "是" and "2 " with a
            // trailing space must all be refused.
            for (const char *value : {"2", "1", "", "是", "2 "}) {
                const QString name = QStringLiteral("%1 %2 flag '%3'").arg(menu ? s.item : QString::number(s.tag), s.flag, value);
                // The expected denial is empty exactly when the value is "2"; an empty denial
                // means the screen is expected to open.
                QTest::newRow(qPrintable(name)) << menu << s.tag << s.item << s.flag << s.screen << value
                                                << (QByteArray(value) == "2" ? QString() : denial);
            }
        }
    }
}

void CatalogueTest::flags()
{
    QFETCH(bool, fromMenu);
    QFETCH(int, tag);
    QFETCH(QString, item);
    QFETCH(QString, flag);
    QFETCH(QString, screen);
    QFETCH(QString, value);
    QFETCH(QString, denial);

    ProgramDir &dir = *m_shared;
    // The flag is written before the window is built, but revokingTakesEffectAtTheNextChoice shows
    // that it is read again at each choice.
    setFlag(dir.db(), flag, value);
    MessageRecorder messages;
    shell::MainWindow window(dir.context());
    window.show();
    if (fromMenu)
        triggerMenuItem(window, item);
    else
        clickSideBarItem(window, tag);

    if (denial.isEmpty()) {
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(opened().size(), 1);
        QCOMPARE(opened().first().className, screen);
        QCOMPARE(opened().first().user, QStringLiteral("admin"));
    } else {
        QVERIFY(opened().isEmpty());
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.lastText(), denial);
        // The caption ends with a space, and the comparison is exact.
        QCOMPARE(messages.lastCaption(), QStringLiteral("错误提示 "));
        QCOMPARE(messages.last().kind, ui::MessageKind::Information);
    }
}

void CatalogueTest::revokingTakesEffectAtTheNextChoice()
{
    ProgramDir dir;
    MessageRecorder messages;
    shell::MainWindow window(dir.context());
    window.show();
    // With the default flags, both the menu command and side bar tag 5 open the screen, so two are
    // recorded.
    triggerMenuItem(window, QStringLiteral("N24"));
    clickSideBarItem(window, 5);
    QCOMPARE(opened().size(), 2);
    QCOMPARE(opened().at(1).className, QStringLiteral("TDanganzjFrm"));

    // Revoking D_Dazj refuses both paths on the same window. Nothing more opens, and exactly two
    // refusals are shown.
    setFlag(dir.db(), QStringLiteral("D_Dazj"), QStringLiteral("1"));
    clickSideBarItem(window, 5);
    triggerMenuItem(window, QStringLiteral("N24"));
    QCOMPARE(opened().size(), 2);
    QCOMPARE(messages.messages.size(), 2);
    QCOMPARE(messages.lastText(), QStringLiteral("您没有学生档案增加的权限！"));

    // Granting again needs no new window: the next choice opens a third screen.
    setFlag(dir.db(), QStringLiteral("D_Dazj"), QStringLiteral("2"));
    triggerMenuItem(window, QStringLiteral("N24"));
    QCOMPARE(opened().size(), 3);
}

void CatalogueTest::deletedUserIsRefused()
{
    ProgramDir dir;
    MessageRecorder messages;
    shell::MainWindow window(dir.context());
    // The row is deleted after the window exists. A missing user row is then treated as having no
    // permission and gets N12's own refusal.
    dir.db().exec(QStringLiteral("delete from UserTab where D_UserName=?"), {QStringLiteral("admin")});
    triggerMenuItem(window, QStringLiteral("N12"));
    QVERIFY(opened().isEmpty());
    QCOMPARE(messages.lastText(), QStringLiteral("您没有浏览班级的权限！"));
}

void CatalogueTest::unflaggedEntriesNeverReadUserTab()
{
    ProgramDir dir;
    // Without UserTab, only entries that carry a flag can fail.
    dir.db().exec(QStringLiteral("drop table UserTab"));
    MessageRecorder messages;
    DesktopRecorder desktop;
    shell::MainWindow window(dir.context());
    window.show();

    clickSideBarItem(window, 4);  // 退出系统
    clickSideBarItem(window, 35); // 设置软件背景
    clickSideBarItem(window, 36); // 检测软件最新版
    // The checks below account for these ten choices: five fake screens, two version messages, one
    // help window and two desktop openings.
    for (const char *item : {"N15", "N55", "N56", "N16", "N21", "N22", "N23"})
        triggerMenuItem(window, QString::fromLatin1(item));

    QStringList screens;
    for (const auto &o : opened())
        screens << o.className;
    QCOMPARE(screens, QStringList({"TExitFrm", "TSetScreenFrm", "TExitFrm", "TSetScreenFrm", "TAboutFrm"}));
    QCOMPARE(messages.messages.size(), 2);
    for (const auto &m : messages.messages) {
        // Honest: the version, and that nothing was checked.
        QCOMPARE(m.text, QStringLiteral("当前版本是Tuvarin（高校版） V2.01。本程序没有在线更新服务，不能自动检测是否有新版本，请向软件提供方询问。"));
        QCOMPARE(m.caption, QStringLiteral("检测提示"));
    }
    // The help opens in a window of the program; mail and home page go to the desktop.
    QVERIFY(helpWindow());
    QCOMPARE(desktop.opened.size(), 2);
    QCOMPARE(desktop.opened.at(0).scheme(), QStringLiteral("mailto"));
    QVERIFY(desktop.opened.at(1).scheme().startsWith(QLatin1String("http")));
    // Deleting the help window closes it before the flagged command is tried.
    delete helpWindow();

    // A flagged function does need the table: its error shows and nothing opens.
    triggerMenuItem(window, QStringLiteral("N11"));
    // A flagged command that cannot read the table shows an error, not the information-style
    // refusal. The count stays at five, so no screen opened.
    QCOMPARE(messages.last().kind, ui::MessageKind::Error);
    QCOMPARE(opened().size(), 5);
}

void CatalogueTest::unregisteredScreenOpensNothing()
{
    ProgramDir dir;
    MessageRecorder messages;
    shell::MainWindow window(dir.context());
    triggerMenuItem(window, QStringLiteral("N46")); // TBjtjFrm is not registered in this test
    QVERIFY(opened().isEmpty());
    QVERIFY(messages.messages.isEmpty());
}

// Links inside the page move within the window; a mail link goes to the
// desktop like the menu's, and the window is opened once however often asked.
void CatalogueTest::helpWindowFollowsLinks()
{
    ProgramDir dir;
    QFile page(dir.path() + QStringLiteral("help.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // The page holds an internal anchor pushed far down by a 3000px margin, plus a mail link. Its
    // h1 text becomes the window title.
    page.write("<html><body><h1>使用帮助</h1><p><a href=\"#end\">到末尾</a> <a href=\"mailto:help@school.example\">写信</a></p>"
               "<p style=\"margin-top:3000px\"><a name=\"end\">末尾</a></p></body></html>");
    page.close();
    DesktopRecorder desktop;
    MessageRecorder messages;
    shell::MainWindow window(dir.context());
    triggerMenuItem(window, QStringLiteral("N16"));
    // Asking twice must still leave a single THelpFrm, which the loop below counts.
    triggerMenuItem(window, QStringLiteral("N16"));
    QDialog *help = helpWindow();
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("使用帮助"));
    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows += w->objectName() == QLatin1String("THelpFrm");
    QCOMPARE(windows, 1);
    auto *text = help->findChild<QTextBrowser *>(QStringLiteral("HelpText"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("使用帮助")));
    QVERIFY(desktop.opened.isEmpty());

    // Emitting anchorClicked directly stands in for a click. A fragment link moves the browser's
    // source to "#end" and never reaches the desktop.
    emit text->anchorClicked(QUrl(QStringLiteral("#end")));
    QVERIFY(desktop.opened.isEmpty());
    QCOMPARE(text->source().fragment(), QStringLiteral("end"));
    emit text->anchorClicked(QUrl(QStringLiteral("mailto:help@school.example")));
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:help@school.example"))});
    QVERIFY(messages.messages.isEmpty());
    delete help;

    // Without its page the window says in Chinese what is missing.
    QVERIFY(QFile::remove(page.fileName()));
    triggerMenuItem(window, QStringLiteral("N16"));
    QVERIFY(helpWindow()->findChild<QTextBrowser *>()->toPlainText().startsWith(QStringLiteral("找不到帮助文件")));
    delete helpWindow();
}

void CatalogueTest::addressesAreToldWithoutADesktopProgram()
{
    ProgramDir dir;
    DesktopRecorder desktop;
    // Opening on the desktop is made to fail, so each command has to state its address in a
    // message instead.
    desktop.openSucceeds = false;
    MessageRecorder messages;
    shell::MainWindow window(dir.context());
    triggerMenuItem(window, QStringLiteral("N21"));
    triggerMenuItem(window, QStringLiteral("N22"));
    QCOMPARE(messages.messages.size(), 2);
    QVERIFY(messages.messages.at(0).text.contains(QStringLiteral("邮件程序")));
    QVERIFY(messages.messages.at(0).text.contains(shell::kSupportMail));
    QVERIFY(messages.messages.at(1).text.contains(QStringLiteral("浏览器")));
    QVERIFY(messages.messages.at(1).text.contains(shell::kHomePage));
}

QTEST_MAIN(CatalogueTest)
#include "test_catalogue.moc"
