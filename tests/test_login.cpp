// The login window: the order of its checks, which box is emptied and where
// the focus goes after each refusal, and the hand-over to the main window.
#include "data/database.h"
#include "data/paths.h"
#include "data/schoolreplace.h"
#include "data/server/serverstore.h"
#include "data/setup.h"
#include "data/storelocation.h"
#include "tests/support/testsupport.h"
#include "users/loginwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using testing::MessageRecorder;
using testing::ProgramDir;

class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void attempts_data();
    void attempts();
    void layoutAndTabOrder();
    void enterAtStartChecksTheEmptyName();
    void enterInTheBoxesLogsIn_data();
    void enterInTheBoxesLogsIn();
    void listAndTypedName();
    void emptyUserTab();
    void missingDatabase();
    void databaseLockedByAnotherProgram();
    void serverSchool();
    void serverWantsItsPassword();
    void serverUnreachableOrWithoutSchool();
    void initdbCreatesASchoolOnTheServer();
};

namespace {
// The window's controls are reached by object name, and findChild returns nullptr when no child
// has that name, so these names must match the ones the window gives its widgets.
QComboBox *nameBox(users::LoginWindow &w) { return w.findChild<QComboBox *>(QStringLiteral("ComboBox1")); }
QLineEdit *passwordBox(users::LoginWindow &w) { return w.findChild<QLineEdit *>(QStringLiteral("Edit1")); }
QPushButton *button(users::LoginWindow &w, const char *name) { return w.findChild<QPushButton *>(QString::fromLatin1(name)); }
// Both read the environment, and an unset variable gives an empty string, which NEED_TEST_SERVER
// takes as no server configured.
QString testServer() { return qEnvironmentVariable("TUVARIN_TEST_SERVER"); }
QString testServerPassword() { return qEnvironmentVariable("TUVARIN_TEST_SERVER_PASSWORD"); }

// A database of its own on the test server, with a school in it unless asked
// otherwise; SystemSet.ini of the program directory names it as the store.
// libpq's usual means start with the right password (PGPASSWORD) and no
// ~/.pgpass.
class ServerSchool {
public:
    // Builds a separate database for one test. It drops any database of the same name, creates it,
    // and with withSchool lays a school with user admin (password admin) into it over a connection
    // given the password explicitly. Only then are the libpq variables set and the store pointed
    // at the new database.
    explicit ServerSchool(bool withSchool = true)
    {
        // Counts instances over the whole run. With the process id this gives names such as
        // tuvarin_login_4242_1 and then tuvarin_login_4242_2, so two schools in one run, or two
        // runs at once, do not share a database.
        static int made = 0;
        m_name = QStringLiteral("tuvarin_login_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        data::dropServerDatabase(testServer(), testServerPassword(), m_name);
        data::createServerDatabase(testServer(), testServerPassword(), m_name);
        if (withSchool)
            data::createSchool(*data::connectServer(connection(), testServerPassword(), false), QStringLiteral("admin"),
                               QStringLiteral("admin"));
        // PGPASSFILE names a path that does not exist, so a ~/.pgpass of whoever runs the tests
        // cannot supply a password. The window then relies on PGPASSWORD alone, which
        // serverWantsItsPassword removes to make the password box appear.
        qputenv("PGPASSFILE", QByteArrayLiteral("/nonexistent/pgpass"));
        qputenv("PGPASSWORD", testServerPassword().toUtf8());
        // As the class comment says, this names the server store in SystemSet.ini of the current
        // program directory, so a ServerSchool must be built after its ProgramDir.
        data::setStoreLocation({data::StoreKind::Server, connection()});
    }
    // Undoes the constructor in reverse: the libpq variables go first, then the database is
    // dropped over a connection given the password explicitly.
    ~ServerSchool()
    {
        qunsetenv("PGPASSWORD");
        qunsetenv("PGPASSFILE");
        // A failing drop is swallowed so that no DbError leaves the destructor. An exception
        // escaping a destructor during stack unwinding would end the whole test run.
        try {
            data::dropServerDatabase(testServer(), testServerPassword(), m_name);
        } catch (const data::DbError &) {
            // Left to the throwaway cluster.
        }
    }
    // Appends a dbname keyword to the test server's connection string, so "host=db" becomes
    // "host=db dbname=tuvarin_login_4242_1".
    QString connection() const { return testServer() + QStringLiteral(" dbname=") + m_name; }

private:
    QString m_name;
};

// QSKIP returns from the function it is written in, so the check has to be a macro expanded inside
// each test rather than a helper function. The do/while(false) makes it one statement, safe after
// an if.
#define NEED_TEST_SERVER()                                                                                             \
    do {                                                                                                               \
        if (testServer().isEmpty())                                                                                    \
            QSKIP("no test server (TUVARIN_TEST_SERVER)");                                                             \
    } while (false)
} // namespace

// The rows follow the window's checks in their order: empty name, unknown name, empty password,
// wrong password, then success. Each refusal row says which box ends empty and which widget holds
// the focus afterwards.
void LoginTest::attempts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty: the login succeeds
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<QString>("passwordAfter");
    QTest::addColumn<QString>("focusAfter");

    const QString nameCaption = QStringLiteral("用户名错误提示");
    const QString pwCaption = QStringLiteral("用户密码错误提示");
    // An empty name is refused before any look-up. The password box keeps its text and the focus
    // stays on Button1, the button that was clicked.
    QTest::newRow("empty name") << "" << "admin" << "用户名不能为空请重新输入!" << nameCaption << "" << "admin" << "Button1";
    // An unknown name empties the name box and puts the focus into it, while the typed password is
    // left as it was.
    QTest::newRow("unknown name") << "nobody" << "admin" << "此用户不存在请重新输入!" << nameCaption << "" << "admin"
                                  << "ComboBox1";
    // Names match only with their exact letter case: "Admin" is refused as unknown even though
    // "admin" exists.
    QTest::newRow("name differs in case") << "Admin" << "admin" << "此用户不存在请重新输入!" << nameCaption << ""
                                          << "admin" << "ComboBox1";
    // A known name with no password keeps the name and leaves the focus on Button1, unlike a wrong
    // password, which sends it to Edit1.
    QTest::newRow("empty password") << "admin" << "" << "用户密码不能为空!" << pwCaption << "admin" << "" << "Button1";
    // Passwords are compared exactly, with no case folding and no trimming. Both "ADMIN" and
    // "admin " fail for admin, and the password box is emptied.
    QTest::newRow("wrong letter case") << "admin" << "ADMIN" << "用户密码错误请重新输入!" << pwCaption << "admin" << ""
                                       << "Edit1";
    QTest::newRow("trailing blank") << "admin" << "admin " << "用户密码错误请重新输入!" << pwCaption << "admin" << ""
                                    << "Edit1";
    // The password is checked against the named user only. admin's password does not open 教务处,
    // whose own password is " Pa ss ".
    QTest::newRow("another user's password") << "教务处" << "admin" << "用户密码错误请重新输入!" << pwCaption << "教务处"
                                             << "" << "Edit1";
    // On success both boxes keep what was typed. No focus is checked, since the window is hidden
    // by then.
    QTest::newRow("success") << "admin" << "admin" << "" << "" << "admin" << "admin" << "";
    // The blanks inside and around the stored password are part of it, so " Pa ss " logs in only
    // when typed with them.
    QTest::newRow("Chinese name, password with blanks") << "教务处" << " Pa ss " << "" << "" << "教务处" << " Pa ss " << "";
    // A single quote in the name or the password must neither break the look-up nor cause a
    // refusal.
    QTest::newRow("quote in name and password") << "o'neil" << "it's" << "" << "" << "o'neil" << "it's" << "";
}

void LoginTest::attempts()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QFETCH(QString, nameAfter);
    QFETCH(QString, passwordAfter);
    QFETCH(QString, focusAfter);

    // ProgramDir supplies a fresh program directory whose database holds admin with password
    // admin. The two extra users back the rows that name them.
    ProgramDir dir;
    data::addUser(dir.db(), QStringLiteral("教务处"), QStringLiteral(" Pa ss "), {});
    data::addUser(dir.db(), QStringLiteral("o'neil"), QStringLiteral("it's"), {});
    // Records each message the window shows, so a refusal is checked by its text, caption and kind
    // instead of waiting on a dialog.
    MessageRecorder messages;
    users::LoginWindow window;
    int runs = 0;
    QString userSeenByMain;
    // The runner takes the place of opening the main window. It asserts that at hand-over the
    // login window is already hidden and its context carries the user and an open database. A
    // failing QVERIFY here returns only from the lambda, but the failure is still recorded.
    window.setMainRunner([&](users::LoginWindow &w) {
        ++runs;
        userSeenByMain = w.context().currentUser;
        QVERIFY(w.isHidden());
        QVERIFY(w.context().db != nullptr);
    });
    window.show();
    nameBox(window)->setEditText(name);
    passwordBox(window)->setText(password);

    // A real mouse click drives the same path as the operator's press, including the focus changes
    // checked below.
    QTest::mouseClick(button(window, "Button1"), Qt::LeftButton);

    // An empty expected message marks a success row: no message, exactly one hand-over, and the
    // typed name as the current user.
    if (message.isEmpty()) {
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(runs, 1);
        QCOMPARE(userSeenByMain, name);
        QVERIFY(window.loggedIn());
        QVERIFY(window.isHidden());
    } else {
        // Each refusal shows exactly one message of the Information kind and leaves the window
        // visible for another try.
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.lastText(), message);
        QCOMPARE(messages.lastCaption(), caption);
        QCOMPARE(messages.last().kind, ui::MessageKind::Information);
        QCOMPARE(runs, 0);
        QVERIFY(window.isVisible());
        // The window's focusWidget is where the focus went after the refusal, compared by object
        // name.
        QCOMPARE(window.focusWidget()->objectName(), focusAfter);
    }
    // Both boxes are checked in every row, so a refusal that empties the wrong box fails here.
    QCOMPARE(nameBox(window)->currentText(), nameAfter);
    QCOMPARE(passwordBox(window)->text(), passwordAfter);
}

// Checks the fixed size, captions and Tab order. When the server password box is present, the
// height grows from 130 to 160, as serverWantsItsPassword checks.
void LoginTest::layoutAndTabOrder()
{
    ProgramDir dir;
    users::LoginWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("用户登录"));
    QCOMPARE(window.size(), QSize(298, 130));
    QCOMPARE(button(window, "Button1")->text(), QStringLiteral("登 录"));
    QCOMPARE(button(window, "Button2")->text(), QStringLiteral("退 出"));
    QCOMPARE(passwordBox(window)->echoMode(), QLineEdit::Password);
    QVERIFY(nameBox(window)->isEditable());
    const QStringList controls = {"Button1", "Button2", "ComboBox1", "Edit1"};
    QStringList order;
    // Walks the focus chain once round from Button1. Only the four named controls that accept Tab
    // focus are kept, so inner widgets such as the combo box's line edit do not enter the list.
    QWidget *start = button(window, "Button1");
    QWidget *w = start;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && controls.contains(w->objectName()))
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start);
    QCOMPARE(order, QStringList({"Button1", "Button2", "ComboBox1", "Edit1"}));
    // Each box is named by its label.
    const auto labels = window.findChildren<QLabel *>();
    // Each pair is written as "label text>box name" and the list is sorted, so the order in which
    // findChildren returns the labels does not matter.
    QStringList buddies;
    for (const QLabel *l : labels)
        if (l->buddy())
            buddies << l->text() + QLatin1Char('>') + l->buddy()->objectName();
    buddies.sort();
    QCOMPARE(buddies, QStringList({"密  码：>Edit1", "用户名：>ComboBox1"}));
}

// The focus starts on Button1, so an Enter pressed straight away presses it and meets the
// empty-name check.
void LoginTest::enterAtStartChecksTheEmptyName()
{
    ProgramDir dir;
    MessageRecorder messages;
    users::LoginWindow window;
    window.show();
    // Focus is only reported for an active window, so the test waits for activation before reading
    // it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), button(window, "Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.lastText(), QStringLiteral("用户名不能为空请重新输入!"));
}

// Enter in either box starts the login. In the password box with the right password it logs in; in
// the name box it runs the same checks, which here stop at the empty password.
void LoginTest::enterInTheBoxesLogsIn_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty: logged in
    QTest::newRow("password box") << "Edit1" << "admin" << "";
    QTest::newRow("name box") << "ComboBox1" << "" << "用户密码不能为空!";
}

void LoginTest::enterInTheBoxesLogsIn()
{
    QFETCH(QString, box);
    QFETCH(QString, password);
    QFETCH(QString, message);
    ProgramDir dir;
    MessageRecorder messages;
    users::LoginWindow window;
    int runs = 0;
    window.setMainRunner([&](users::LoginWindow &) { ++runs; });
    // Counts the closed signal, because Enter in a box must not close the window, whatever the
    // result.
    QSignalSpy closed(&window, &users::LoginWindow::closed);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    nameBox(window)->setEditText(QStringLiteral("admin"));
    passwordBox(window)->setText(password);
    QWidget *target = window.findChild<QWidget *>(box);
    target->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(closed.count(), 0);
    // One hand-over for the success row, none when a message was shown.
    QCOMPARE(runs, message.isEmpty() ? 1 : 0);
    QCOMPARE(messages.lastText(), message);
    // Enter on the focused "退 出" still ends the program.
    if (!message.isEmpty()) {
        // The focus is moved to Button2 first, so that Enter presses it. QTRY_COMPARE waits, since
        // the close may arrive through the event loop.
        button(window, "Button2")->setFocus();
        QTest::keyClick(button(window, "Button2"), Qt::Key_Return);
        QTRY_COMPARE(closed.count(), 1);
    }
}

// The name list is read once, when the window is built, and nothing is chosen: index -1 and empty
// text.
void LoginTest::listAndTypedName()
{
    ProgramDir dir;
    data::addUser(dir.db(), QStringLiteral("教务处"), QStringLiteral("x"), {});
    MessageRecorder messages;
    users::LoginWindow window;
    int runs = 0;
    window.setMainRunner([&](users::LoginWindow &) { ++runs; });
    QCOMPARE(nameBox(window)->count(), 2);
    QCOMPARE(nameBox(window)->itemText(0), QStringLiteral("admin"));
    QCOMPARE(nameBox(window)->itemText(1), QStringLiteral("教务处"));
    QCOMPARE(nameBox(window)->currentText(), QString());
    QCOMPARE(nameBox(window)->currentIndex(), -1);

    // A user added after the list was read logs in when the name is typed.
    data::addUser(dir.db(), QStringLiteral("late"), QStringLiteral("pw"), {});
    // "late" is not in the list, so the press must look the typed name up in the database rather
    // than in the list. Button1Click is called directly, without a click.
    nameBox(window)->setEditText(QStringLiteral("late"));
    passwordBox(window)->setText(QStringLiteral("pw"));
    window.Button1Click();
    QCOMPARE(runs, 1);
    QCOMPARE(window.currentUser(), QStringLiteral("late"));
    QVERIFY(messages.messages.isEmpty());

    // A typed name stays as typed when the operator moves on, even where a
    // listed name differs from it only in letter case.
    users::LoginWindow again;
    // A new window is used because the first one hid itself after its successful login.
    again.show();
    QVERIFY(QTest::qWaitForWindowActive(&again));
    nameBox(again)->setFocus();
    // "ADMIN" is typed key by key into the combo box's line edit, then Tab moves on to the
    // password box. The text must still read "ADMIN" and must not be replaced by the listed
    // "admin".
    QTest::keyClicks(nameBox(again)->lineEdit(), QStringLiteral("ADMIN"));
    QTest::keyClick(nameBox(again)->lineEdit(), Qt::Key_Tab);
    QCOMPARE(again.focusWidget(), passwordBox(again));
    QCOMPARE(nameBox(again)->currentText(), QStringLiteral("ADMIN"));
}

// With UserTab emptied, the list is empty and even admin/admin is refused as an unknown user.
void LoginTest::emptyUserTab()
{
    ProgramDir dir;
    dir.db().exec(QStringLiteral("delete from UserTab"));
    MessageRecorder messages;
    users::LoginWindow window;
    int runs = 0;
    window.setMainRunner([&](users::LoginWindow &) { ++runs; });
    QCOMPARE(nameBox(window)->count(), 0);
    nameBox(window)->setEditText(QStringLiteral("admin"));
    passwordBox(window)->setText(QStringLiteral("admin"));
    window.Button1Click();
    QCOMPARE(runs, 0);
    QCOMPARE(messages.lastText(), QStringLiteral("此用户不存在请重新输入!"));
}

void LoginTest::missingDatabase()
{
    ProgramDir dir;
    // The test's own handle is closed before the file is deleted, so the window finds no database
    // when it opens it at creation.
    dir.closeDb();
    QVERIFY(QFile::remove(data::liveDatabasePath()));
    MessageRecorder messages;
    users::LoginWindow window;
    int runs = 0;
    window.setMainRunner([&](users::LoginWindow &) { ++runs; });
    // The error is shown at creation and the window still opens, with no names.
    QCOMPARE(messages.messages.size(), 1);
    // A failure to open is an Error, unlike the Information kind used for refusals.
    QCOMPARE(messages.last().kind, ui::MessageKind::Error);
    const QString openError = messages.lastText();
    QVERIFY(!openError.isEmpty());
    QCOMPARE(nameBox(window)->count(), 0);
    // database() stays null. Each press then tries to open the database again.
    QVERIFY(window.database() == nullptr);

    // Every press meets the same error at its first look-up.
    nameBox(window)->setEditText(QStringLiteral("admin"));
    passwordBox(window)->setText(QStringLiteral("admin"));
    window.Button1Click();
    // Two messages now, the first from creation and one from this press, with the same text: the
    // press tried the open again and failed in the same way.
    QCOMPARE(messages.messages.size(), 2);
    QCOMPARE(messages.lastText(), openError);
    QCOMPARE(runs, 0);
    // The empty-name check still comes first.
    nameBox(window)->setEditText(QString());
    window.Button1Click();
    QCOMPARE(messages.lastText(), QStringLiteral("用户名不能为空请重新输入!"));
}

// The live database locked by another program at start: the error names the
// other program (not the password), and the next press opens it afresh.
void LoginTest::databaseLockedByAnotherProgram()
{
    ProgramDir dir;
    // The test's own connection is closed, so only importer and the window reach the file.
    dir.closeDb();
    // importer opens the live file separately and holds an exclusive transaction with a pending
    // insert. The window's open at creation therefore meets a database held by another connection.
    auto importer = data::Database::open(data::liveDatabasePath());
    importer->exec(QStringLiteral("begin exclusive"));
    importer->exec(QStringLiteral("insert into FYLXTab values ('导入中')"));
    // The wait for another program is shortened only around the window's construction and put back
    // at once. The failed open at creation returns quickly, and later opens get the longer wait.
    data::setOtherProgramWait(150);
    MessageRecorder messages;
    users::LoginWindow window;
    data::setOtherProgramWait(5000);
    int runs = 0;
    window.setMainRunner([&](users::LoginWindow &) { ++runs; });
    QCOMPARE(messages.messages.size(), 1);
    QVERIFY2(messages.lastText().contains(QStringLiteral("另一个程序正在写入")) && !messages.lastText().contains(QStringLiteral("密码")),
             qPrintable(messages.lastText()));

    // The commit releases the lock. The next press then opens the database, logs in, and adds no
    // message.
    importer->exec(QStringLiteral("commit"));
    nameBox(window)->setEditText(QStringLiteral("admin"));
    passwordBox(window)->setText(QStringLiteral("admin"));
    window.Button1Click();
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(runs, 1);
    QVERIFY(window.database() != nullptr);
    QCOMPARE(nameBox(window)->count(), 1); // the user list was read at that press
    QCOMPARE(window.currentUser(), QStringLiteral("admin"));
}

// SystemSet.ini names a server school: the login reads its users there and
// hands the server connection to the main window.
void LoginTest::serverSchool()
{
    NEED_TEST_SERVER();
    ProgramDir dir;
    // Built after ProgramDir so the store location lands in this directory's SystemSet.ini. Being
    // destroyed first, it drops its database while the directory still exists.
    ServerSchool school;
    MessageRecorder messages;
    users::LoginWindow window;
    QVERIFY(messages.messages.isEmpty());
    // One name, admin, read from the server when the window was built.
    QCOMPARE(nameBox(window)->count(), 1);
    QVERIFY(window.findChild<QLineEdit *>(QStringLiteral("Edit2")) == nullptr); // libpq's means sufficed
    int runs = 0;
    // The runner checks that the context handed to the main window holds the server store, not a
    // local file.
    window.setMainRunner([&](users::LoginWindow &w) {
        ++runs;
        QCOMPARE(w.context().db->kind(), data::StoreKind::Server);
    });
    nameBox(window)->setEditText(QStringLiteral("admin"));
    passwordBox(window)->setText(QStringLiteral("admin"));
    window.Button1Click();
    QCOMPARE(runs, 1);
    QVERIFY(messages.messages.isEmpty());
}

// No password from libpq's usual means: the box 数据库密码 appears; an empty
// or wrong one is told and the operator tries again. A wrong PGPASSWORD is
// told at once.
void LoginTest::serverWantsItsPassword()
{
    NEED_TEST_SERVER();
    ProgramDir dir;
    ServerSchool school;
    // PGPASSFILE still names a missing file, so with PGPASSWORD gone libpq has no password. The
    // window adds Edit2 under Label3 and grows to 298x160.
    qunsetenv("PGPASSWORD");
    MessageRecorder messages;
    users::LoginWindow window;
    int runs = 0;
    window.setMainRunner([&](users::LoginWindow &) { ++runs; });
    QVERIFY(messages.messages.isEmpty());
    auto *serverPassword = window.findChild<QLineEdit *>(QStringLiteral("Edit2"));
    QVERIFY(serverPassword);
    QCOMPARE(serverPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label3"))->buddy(), serverPassword);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("数据库密码："));
    QCOMPARE(window.size(), QSize(298, 160));

    nameBox(window)->setEditText(QStringLiteral("admin"));
    passwordBox(window)->setText(QStringLiteral("admin"));
    // A press with Edit2 empty fails with an Error saying a password is needed.
    window.Button1Click();
    QCOMPARE(messages.last().kind, ui::MessageKind::Error);
    QVERIFY2(messages.lastText().contains(QStringLiteral("需要密码")), qPrintable(messages.lastText()));

    // A wrong database password is reported and Edit2 is emptied for the next try. The main window
    // is still not run.
    serverPassword->setText(QStringLiteral("not it"));
    window.Button1Click();
    QCOMPARE(messages.messages.size(), 2);
    QVERIFY2(messages.lastText().contains(QStringLiteral("拒绝了数据库密码")), qPrintable(messages.lastText()));
    QVERIFY(serverPassword->text().isEmpty());
    QCOMPARE(runs, 0);

    // The right password opens the store on the same window, with no new message.
    serverPassword->setText(testServerPassword());
    window.Button1Click();
    QCOMPARE(runs, 1);
    QCOMPARE(messages.messages.size(), 2);

    // A wrong PGPASSWORD is tried at creation: the new window reports the rejection at once and
    // still offers Edit2.
    qputenv("PGPASSWORD", "not it either");
    users::LoginWindow again;
    QCOMPARE(messages.messages.size(), 3);
    QVERIFY2(messages.lastText().contains(QStringLiteral("拒绝了数据库密码")), qPrintable(messages.lastText()));
    QVERIFY(again.findChild<QLineEdit *>(QStringLiteral("Edit2")));
}

// A server that does not answer, or holds no school: said plainly at start and
// at every press, and the window stays for another try.
void LoginTest::serverUnreachableOrWithoutSchool()
{
    ProgramDir dir;
    // Each case pairs a connection string with a text the message must contain, both at creation
    // and at the press.
    struct Case {
        QString connection; // empty: a database of the test server without a school
        QString says;
    };
    // The first connection names a socket directory that does not exist, and the second a TCP port
    // where nothing listens, with connect_timeout bounding the wait. Both must be reported as an
    // unreachable server.
    QList<Case> cases{{QStringLiteral("host=/nonexistent/tuvarin port=1 dbname=tuvarin"), QStringLiteral("无法连接数据库服务器")},
                      {QStringLiteral("host=127.0.0.1 port=1 dbname=tuvarin connect_timeout=2"), QStringLiteral("无法连接数据库服务器")}};
    // Held outside the loop so the database without a school lives until the function returns. Its
    // case is added only when a test server is configured.
    std::unique_ptr<ServerSchool> empty;
    if (!testServer().isEmpty()) {
        empty = std::make_unique<ServerSchool>(false);
        cases << Case{empty->connection(), QStringLiteral("还没有本系统的数据")};
    }
    for (const Case &c : cases) {
        // Each case points the store anew and builds its own recorder and window inside the loop,
        // so message counts start from zero for each case.
        data::setStoreLocation({data::StoreKind::Server, c.connection});
        MessageRecorder messages;
        users::LoginWindow window;
        int runs = 0;
        window.setMainRunner([&](users::LoginWindow &) { ++runs; });
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QVERIFY2(messages.lastText().contains(c.says), qPrintable(messages.lastText()));
        QVERIFY(window.database() == nullptr);
        nameBox(window)->setEditText(QStringLiteral("admin"));
        passwordBox(window)->setText(QStringLiteral("admin"));
        // The press tries again and fails in the same way: a second message with the same text,
        // and no hand-over.
        window.Button1Click();
        QCOMPARE(messages.messages.size(), 2);
        QVERIFY(messages.lastText().contains(c.says));
        QCOMPARE(runs, 0);
    }
}

// tuvarin-initdb --server lays a school down that the login accepts, refuses
// to overwrite it, and replaces it with --force.
void LoginTest::initdbCreatesASchoolOnTheServer()
{
    NEED_TEST_SERVER();
    ProgramDir dir;
    // An empty server database, with PGPASSWORD removed, so the tool can only get the password
    // from the file passed to it.
    ServerSchool school(false);
    qunsetenv("PGPASSWORD");
    // The tool is expected beside the test binary's directory, under ../program.
    const QString initdb = QCoreApplication::applicationDirPath() + QStringLiteral("/../program/tuvarin-initdb");
    QVERIFY(QFileInfo::exists(initdb));
    QFile passwordFile(dir.path() + QStringLiteral("pgpassword"));
    QVERIFY(passwordFile.open(QIODevice::WriteOnly));
    // The file holds the password followed by a newline.
    passwordFile.write(testServerPassword().toUtf8() + "\n");
    passwordFile.close();
    // Runs the tool against this database with admin 校长 plus the given arguments. It waits up to
    // 120000 ms and returns the exit code, expected below as 0 for success and 1 for a refusal.
    auto run = [&](const QStringList &more) {
        QProcess p;
        p.start(initdb, QStringList{QStringLiteral("--server"), school.connection(), QStringLiteral("--server-password-file"),
                                    passwordFile.fileName(), QStringLiteral("--admin"), QStringLiteral("校长")}
                            + more);
        p.waitForFinished(120000);
        return p.exitCode();
    };
    // A password file others may read is refused, as libpq refuses such a ~/.pgpass.
    QVERIFY(passwordFile.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // The group-readable file makes the run exit with 1 and leaves no school behind.
    QCOMPARE(run({QStringLiteral("--password"), QStringLiteral("first")}), 1);
    QVERIFY(!data::holdsSchool(*data::connectServer(school.connection(), testServerPassword(), false)));
    QVERIFY(passwordFile.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    // With an owner-only file the school is created, with 校长 and password "first".
    QCOMPARE(run({QStringLiteral("--password"), QStringLiteral("first")}), 0);
    // A second run onto an existing school is refused with exit code 1.
    QCOMPARE(run({QStringLiteral("--password"), QStringLiteral("second")}), 1);
    // --force replaces the school. The login below proves the replacement by succeeding with
    // "third pw".
    QCOMPARE(run({QStringLiteral("--password"), QStringLiteral("third pw"), QStringLiteral("--force")}), 0);

    // The window itself still gets the database password through PGPASSWORD.
    qputenv("PGPASSWORD", testServerPassword().toUtf8());
    MessageRecorder messages;
    users::LoginWindow window;
    int runs = 0;
    window.setMainRunner([&](users::LoginWindow &) { ++runs; });
    // A single user, 校长, in the replaced school.
    QCOMPARE(nameBox(window)->count(), 1);
    nameBox(window)->setEditText(QStringLiteral("校长"));
    passwordBox(window)->setText(QStringLiteral("third pw"));
    window.Button1Click();
    QCOMPARE(runs, 1);
    QVERIFY(messages.messages.isEmpty());
}

// QTEST_MAIN builds the application object and runs every private slot as a test. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LoginTest)
#include "test_login.moc"
