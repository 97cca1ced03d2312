// User administration: adding users, their permission flags, passwords,
// deleting and listing users.
#include "data/database.h"
#include "data/password.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/setup.h"
#include "data/userstore.h"
#include "screens/screenregistry.h"
#include "tests/support/testsupport.h"
#include "tests/support/screendriver.h"
#include "users/registerusers.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace {

using testing::child;
using testing::openScreen;
using testing::press;



QCheckBox *box(QDialog *screen, int n) { return child<QCheckBox>(screen, QStringLiteral("CheckBox%1").arg(n)); }
void type(QDialog *screen, const char *edit, const QString &text) { child<QLineEdit>(screen, QString::fromLatin1(edit))->setText(text); }

// Runs a parameterised query so names with quotes or spaces match as typed, then reads only row 0
// of the result. With two rows of one name, the first row's flags are returned.
QStringList flagsOf(data::Database &db, const QString &user)
{
    const auto rows = db.query(QStringLiteral("select * from UserTab where D_UserName=?"), {user});
    QStringList values;
    // Values follow the order of permissionFlags(), so the tests' expected lists put flag number n
    // at index n - 1. For example, box 36 is index 35.
    for (const auto &flag : data::schema::permissionFlags())
        values << rows.text(0, flag.column);
    return values;
}

// Builds one copy of value per permission flag. With the 51 flags the screens show, allFlags("1")
// is 51 entries of "1", the stored form of an unticked box.
QStringList allFlags(const QString &value) { return QStringList(int(data::schema::permissionFlags().size()), value); }

// Selects a user's row in DBGrid1.
void selectUser(QDialog *screen, const QString &name)
{
    auto *grid = child<QTableView>(screen, QStringLiteral("DBGrid1"));
    const QAbstractItemModel *model = grid->model();
    // The loop does not stop at a match, so when several rows carry the name, the last one becomes
    // current. When no row matches, the grid's current index is left as it was.
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == name)
            grid->setCurrentIndex(model->index(row, 0));
}

} // namespace

// Each test builds its own testing::ProgramDir, so every test starts from a fresh database. The
// tests expect that database to hold exactly one user, admin, with password admin and every flag
// stored as "2".
class UsersTest : public QObject {
    Q_OBJECT
private slots:
    // Runs the same caption check on the add-user screen and the permission screen, since both lay
    // out the flag boxes the same way.
    void boxesCarryTheFlagCaptionsInColumnOrder_data()
    {
        QTest::addColumn<QString>("screenClass");
        QTest::newRow("add") << "TZjyhFrm";
        QTest::newRow("permissions") << "TQxglFrm";
    }
    void boxesCarryTheFlagCaptionsInColumnOrder()
    {
        QFETCH(QString, screenClass);
        testing::ProgramDir dir;
        auto screen = openScreen(dir, qPrintable(screenClass));
        // Exactly 51 check boxes means the flag boxes are the only ones on the screen.
        QCOMPARE(screen->findChildren<QCheckBox *>().size(), 51);
        QCOMPARE(box(screen.get(), 1)->text(), QStringLiteral("班级增加权限"));
        QCOMPARE(box(screen.get(), 51)->text(), QStringLiteral("班级类型设置权限"));
        // Box CheckBox<n> must carry the caption of the flag numbered n, and every box must start
        // unticked.
        for (const auto &flag : data::schema::permissionFlags()) {
            QCOMPARE(box(screen.get(), flag.number)->text(), flag.caption);
            QVERIFY(!box(screen.get(), flag.number)->isChecked());
        }
        QCOMPARE(child<QGroupBox>(screen.get(), QStringLiteral("GroupBox1"))->title(), QStringLiteral("用户权限"));
    }

    void addUserChecksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        // The first row is wrong in two ways at once. Only the empty-name message may appear, so
        // the name is checked before the passwords.
        QTest::newRow("empty name, passwords differ too")
            << "" << "a" << "b" << "用户名不能为空！" << "错误提示";
        // Uses an existing name with differing passwords, so the existence check must run before
        // the password comparison.
        QTest::newRow("existing name") << "admin" << "a" << "b" << "对不起，此用户已存在请重新输入一个用户名！" << "错误信息提示";
        QTest::newRow("passwords differ") << "张三" << "abc" << "abC" << "两次输入的密码不一样，请重新输入密码！" << "错误信息提示";
    }
    void addUserChecksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        auto screen = openScreen(dir, "TZjyhFrm");
        type(screen.get(), "Edit1", name);
        type(screen.get(), "Edit2", password);
        type(screen.get(), "Edit3", again);
        box(screen.get(), 7)->setChecked(true);
        press(screen.get(), "Button1");
        // Exactly one message means the screen stops at the first failed check and does not carry
        // on to later ones.
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.lastText(), text);
        QCOMPARE(messages.lastCaption(), caption);
        // A refused add leaves UserTab with only the admin row.
        QCOMPARE(dir.db().count(QStringLiteral("UserTab")), 1);
        QVERIFY(box(screen.get(), 7)->isChecked()); // a refusal keeps the ticks and the texts
        QCOMPARE(child<QLineEdit>(screen.get(), QStringLiteral("Edit1"))->text(), name);
    }

    void addUserStoresTheTicksAndClearsTheScreen()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        auto screen = openScreen(dir, "TZjyhFrm");
        // The apostrophe and space in the name, and the space in the password, must survive
        // storage and lookup unchanged.
        type(screen.get(), "Edit1", QStringLiteral("O'Brien 李"));
        type(screen.get(), "Edit2", QStringLiteral("密 码"));
        type(screen.get(), "Edit3", QStringLiteral("密 码"));
        for (int n : {1, 2, 36, 51})
            box(screen.get(), n)->setChecked(true);
        press(screen.get(), "Button1");

        QCOMPARE(messages.lastText(), QStringLiteral("祝贺你！名字为：O'Brien 李的用户增加成功！"));
        QCOMPARE(messages.lastCaption(), QStringLiteral("成功信息提示"));
        // Unticked boxes are stored as "1" and ticked ones as "2". Boxes 1, 2, 36 and 51 become
        // indexes 0, 1, 35 and 50 of the expected list.
        QStringList expected = allFlags(QStringLiteral("1"));
        for (int n : {1, 2, 36, 51})
            expected[n - 1] = QStringLiteral("2");
        QCOMPARE(flagsOf(dir.db(), QStringLiteral("O'Brien 李")), expected);
        const QString stored =
            dir.db().scalar(QStringLiteral("select D_PassWord from UserTab where D_UserName=?"), {QStringLiteral("O'Brien 李")}).toString();
        QVERIFY(stored != QStringLiteral("密 码")); // kept as a salted hash
        // The stored value differs from the typed text, yet verifyPassword still accepts the
        // original password against it.
        QVERIFY(data::verifyPassword(QStringLiteral("密 码"), stored));

        // After a successful add, all three text boxes are emptied and every one of the 51 boxes
        // is unticked, ready for the next user.
        for (const char *edit : {"Edit1", "Edit2", "Edit3"})
            QVERIFY(child<QLineEdit>(screen.get(), QString::fromLatin1(edit))->text().isEmpty());
        for (int n = 1; n <= 51; ++n)
            QVERIFY(!box(screen.get(), n)->isChecked());
    }

    void addUserWithNothingTickedAndNoPassword()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        auto screen = openScreen(dir, "TZjyhFrm");
        type(screen.get(), "Edit1", QStringLiteral("李四"));
        press(screen.get(), "Button1"); // two empty passwords are equal
        QCOMPARE(messages.lastCaption(), QStringLiteral("成功信息提示"));
        // With nothing ticked, every flag is stored as "1".
        QCOMPARE(flagsOf(dir.db(), QStringLiteral("李四")), allFlags(QStringLiteral("1")));
    }

    void permissionScreenShowsAndWritesAllFlags()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        // Flags 3, 17, 40 and 51 are granted. Index 4, which is flag 5, holds a value that is
        // neither "1" nor "2".
        QStringList mixed = allFlags(QStringLiteral("1"));
        for (int n : {3, 17, 40, 51})
            mixed[n - 1] = QStringLiteral("2");
        mixed[4] = QStringLiteral("x"); // anything but "2" shows unticked
        data::addUser(dir.db(), QStringLiteral("王五"), QStringLiteral("p"), mixed);
        auto screen = openScreen(dir, "TQxglFrm");
        // The tester watches the grid's model for the rest of the test and fails on any
        // inconsistent signal or index.
        QAbstractItemModelTester tester(child<QTableView>(screen.get(), QStringLiteral("DBGrid1"))->model());

        press(screen.get(), "Button1"); // the first row, admin, holds every flag
        for (int n = 1; n <= 51; ++n)
            QVERIFY(box(screen.get(), n)->isChecked());

        selectUser(screen.get(), QStringLiteral("王五"));
        press(screen.get(), "Button1");
        for (int n = 1; n <= 51; ++n)
            QCOMPARE(box(screen.get(), n)->isChecked(), n == 3 || n == 17 || n == 40 || n == 51);
        // Showing a user's flags with Button1 gives no message box.
        QVERIFY(messages.messages.isEmpty());

        box(screen.get(), 3)->setChecked(false);
        box(screen.get(), 1)->setChecked(true);
        // Button2 writes every box as it now stands. The expected list is 1, 17, 40 and 51 as "2",
        // and every other flag as "1". That includes flag 5, so its "x" is replaced by "1".
        press(screen.get(), "Button2");
        QCOMPARE(messages.lastText(), QStringLiteral("此用户的权限已修改成功！"));
        QCOMPARE(messages.lastCaption(), QStringLiteral("成功提示"));
        QStringList expected = allFlags(QStringLiteral("1"));
        for (int n : {1, 17, 40, 51})
            expected[n - 1] = QStringLiteral("2");
        QCOMPARE(flagsOf(dir.db(), QStringLiteral("王五")), expected);
        // Writing 王五's flags leaves the admin row untouched.
        QCOMPARE(flagsOf(dir.db(), QStringLiteral("admin")), allFlags(QStringLiteral("2")));
    }

    void changingRightsWithoutShowingWritesTheBoxesAsTheyStand()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        auto screen = openScreen(dir, "TQxglFrm");
        // Button1 was never pressed, so the 51 unticked boxes from opening the screen are written
        // to the current row. That row is admin, who ends up with every flag stored as "1".
        press(screen.get(), "Button2");
        QCOMPARE(flagsOf(dir.db(), QStringLiteral("admin")), allFlags(QStringLiteral("1")));
    }

    void passwordChange_data()
    {
        // Each row's list fills Edit1 to Edit4 in order: name, old password, new password,
        // confirmation.
        QTest::addColumn<QStringList>("boxes"); // name, old, new, again
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("changed");
        const QString hint = QStringLiteral("用户提示");
        QTest::newRow("empty name") << QStringList{"", "", "", ""} << "用户名不能为空！" << hint << false;
        QTest::newRow("empty old") << QStringList{"admin", "", "n", "n"} << "旧密码不能为空！" << hint << false;
        QTest::newRow("empty new") << QStringList{"admin", "admin", "", "n"} << "新秘密不能为空！" << hint << false;
        QTest::newRow("empty again") << QStringList{"admin", "admin", "n", ""} << "确认密码不能为空！" << hint << false;
        // Uses a user that does not exist, so the comparison of the two new passwords runs before
        // the existence check.
        QTest::newRow("new ones differ") << QStringList{"nobody", "x", "n", "N"} << "两次输入的密码不一样！" << hint << false;
        // The existence check runs before the old password is compared. The case-differing old
        // password in the next row shows that comparison is exact.
        QTest::newRow("no such user") << QStringList{"nobody", "x", "n", "n"} << "此用户不存在！" << hint << false;
        QTest::newRow("wrong old password") << QStringList{"admin", "Admin", "n", "n"} << "旧密码错误！" << hint << false;
        // On success the caption differs from the one used by every refusal. The apostrophe in the
        // new password must be stored and verified like any other character.
        QTest::newRow("success") << QStringList{"admin", "admin", "新'密", "新'密"} << "密码修改成功！" << "用户密码提示" << true;
    }
    void passwordChange()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(bool, changed);
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        auto screen = openScreen(dir, "TXgmmFrm");
        // Builds the object names Edit1 to Edit4 for indexes 0 to 3 of boxes.
        for (int i = 0; i < 4; ++i)
            type(screen.get(), QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData(), boxes.at(i));
        QCOMPARE(child<QLineEdit>(screen.get(), QStringLiteral("Edit1"))->echoMode(), QLineEdit::Normal);
        QCOMPARE(child<QLineEdit>(screen.get(), QStringLiteral("Edit3"))->echoMode(), QLineEdit::Password);
        press(screen.get(), "Button1");
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.lastText(), text);
        QCOMPARE(messages.lastCaption(), caption);
        // Reads admin's stored value whatever name the row typed, since only the success row may
        // change it.
        const QString stored = dir.db().scalar(QStringLiteral("select D_PassWord from UserTab where D_UserName='admin'")).toString();
        QCOMPARE(data::verifyPassword(QStringLiteral("admin"), stored), !changed);
        // In refused rows the new password never verifies. That holds even for the empty-name row,
        // where boxes.at(2) is empty.
        QCOMPARE(data::verifyPassword(boxes.at(2), stored), changed);
        QCOMPARE(child<QLineEdit>(screen.get(), QStringLiteral("Edit4"))->text(), boxes.at(3)); // the boxes keep their texts
    }

    // What is typed into a password box shows as "*"; the name boxes show their text.
    void passwordBoxesHideTyping_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("add user") << "TZjyhFrm" << QStringList{"Edit2", "Edit3"} << QStringList{"Edit1"};
        QTest::newRow("change password") << "TXgmmFrm" << QStringList{"Edit2", "Edit3", "Edit4"} << QStringList{"Edit1"};
    }
    void passwordBoxesHideTyping()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, shown);
        testing::ProgramDir dir;
        // Opens the screen named by the row and checks each listed edit box's echo mode. The box
        // name is given as the failure text.
        auto s = openScreen(dir, screen);
        for (const QString &name : hidden)
            QVERIFY2(child<QLineEdit>(s.get(), name)->echoMode() == QLineEdit::Password, qPrintable(name));
        for (const QString &name : shown)
            QVERIFY2(child<QLineEdit>(s.get(), name)->echoMode() == QLineEdit::Normal, qPrintable(name));
    }

    // The password screen starts with the logged-in operator's name and the
    // old password box to type in; the name can still be changed.
    void passwordChangeStartsWithTheOperator()
    {
        testing::ProgramDir dir;
        // Adds a user with an empty flag list, so 教务员 holds no permissions. This test only needs
        // the name and password.
        data::UserStore(dir.db()).add(QStringLiteral("教务员"), QStringLiteral("旧"), {});
        testing::MessageRecorder messages;
        // The third argument gives the logged-in operator's name, which the screen copies into
        // Edit1.
        auto screen = openScreen(dir, "TXgmmFrm", QStringLiteral("教务员"));
        QCOMPARE(child<QLineEdit>(screen.get(), QStringLiteral("Edit1"))->text(), QStringLiteral("教务员"));
        // Focus only settles once the window is shown and exposed, so the check waits for that
        // first.
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(screen.get(), QStringLiteral("Edit2")));
        type(screen.get(), "Edit2", QStringLiteral("旧"));
        type(screen.get(), "Edit3", QStringLiteral("新"));
        type(screen.get(), "Edit4", QStringLiteral("新"));
        press(screen.get(), "Button1");
        QCOMPARE(messages.lastText(), QStringLiteral("密码修改成功！"));
        QVERIFY(data::UserStore(dir.db()).verify(QStringLiteral("教务员"), QStringLiteral("新")));
    }

    void deleteUser_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("usersLeft");
        // admin is the logged-in user, so the delete is refused before any question is asked. The
        // queued answer stays unused, and both users remain.
        QTest::newRow("the current user") << "admin" << true << QStringList{"您不能删除当前登录用户！"} << 2;
        // Answering No to the confirmation keeps both admin and 赵六.
        QTest::newRow("answered No") << "赵六" << false << QStringList{"您真的要删除这个用户吗？"} << 2;
        QTest::newRow("answered Yes") << "赵六" << true << QStringList{"您真的要删除这个用户吗？"} << 1;
    }
    void deleteUser()
    {
        QFETCH(QString, selected);
        QFETCH(bool, answer);
        QFETCH(QStringList, texts);
        QFETCH(int, usersLeft);
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        // MessageRecorder hands out the queued answer when the screen asks its yes/no question.
        messages.answers << answer;
        data::addUser(dir.db(), QStringLiteral("赵六"), QStringLiteral("p"), {});
        auto screen = openScreen(dir, "TYhscFrm");
        auto *grid = child<QTableView>(screen.get(), QStringLiteral("DBGrid1"));
        QAbstractItemModelTester tester(grid->model());
        selectUser(screen.get(), selected);
        press(screen.get(), "Button1");
        QStringList said;
        for (const auto &m : messages.messages)
            said << m.text;
        // The recorded texts must match exactly, so a refusal gives one message and a confirmed
        // delete shows nothing after the question.
        QCOMPARE(said, texts);
        QCOMPARE(dir.db().count(QStringLiteral("UserTab")), usersLeft);
        // The grid is refreshed after a delete, so its row count matches the table.
        QCOMPARE(grid->model()->rowCount(), usersLeft);
        // Whatever the row, admin's row is still present.
        QCOMPARE(dir.db().count(QStringLiteral("UserTab"), QStringLiteral("D_UserName='admin'")), 1);
    }

    // The user grids read the names only: no password hash reaches a model
    // of the screen, not even in a hidden column.
    void userGridsHoldOnlyTheNames_data()
    {
        QTest::addColumn<QString>("screenClass");
        QTest::newRow("permissions") << "TQxglFrm";
        QTest::newRow("delete") << "TYhscFrm";
        QTest::newRow("list") << "TYhllFrm";
    }
    void userGridsHoldOnlyTheNames()
    {
        QFETCH(QString, screenClass);
        testing::ProgramDir dir;
        data::addUser(dir.db(), QStringLiteral("赵六"), QStringLiteral("p"), {});
        auto screen = openScreen(dir, screenClass);
        const QAbstractItemModel *grid = child<QTableView>(screen.get(), QStringLiteral("DBGrid1"))->model();
        QCOMPARE(grid->columnCount(), 1);
        QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("用户名"));
        // The single column lists the names in table order: admin from setup, then the added user.
        QCOMPARE(testing::column(child<QTableView>(screen.get(), QStringLiteral("DBGrid1")), QStringLiteral("用户名")),
                 QStringList({"admin", "赵六"}));
        // Scans every item model owned by the screen, not only the grid's, for a value beginning
        // with the prefix of an encoded Argon2 hash.
        for (const QAbstractItemModel *model : screen->findChildren<QAbstractItemModel *>())
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    QVERIFY(!model->index(r, c).data().toString().startsWith(QLatin1String("$argon2")));
    }

    // Two rows may share a name (written by another program or an older
    // version): the delete screen removes only the row selected.
    void deletingOneOfTwoNamesakesKeepsTheOther()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        data::addUser(dir.db(), QStringLiteral("赵六"), QStringLiteral("p"), {});
        // Both rows are named 赵六. They differ only in their passwords, p then q.
        data::addUser(dir.db(), QStringLiteral("赵六"), QStringLiteral("q"), {});
        auto screen = openScreen(dir, "TYhscFrm");
        // selectUser leaves the later of the two matching rows current, so the q row is the one
        // deleted. The p row remains and still verifies.
        selectUser(screen.get(), QStringLiteral("赵六"));
        press(screen.get(), "Button1");
        // Exactly one 赵六 row remains, so the delete removed a single row rather than every row
        // with that name.
        QCOMPARE(dir.db().count(QStringLiteral("UserTab"), QStringLiteral("D_UserName=?"), {QStringLiteral("赵六")}), 1);
        data::UserStore users(dir.db());
        QVERIFY(users.verify(QStringLiteral("赵六"), QStringLiteral("p"))); // the first one stays
    }

    void storeMatchesNamesExactlyAndTakesFlagNamesFromTheSchema()
    {
        testing::ProgramDir dir;
        data::UserStore users(dir.db());
        QVERIFY(users.exists(QStringLiteral("admin")));
        // Names match exactly: a case change or a trailing space does not find admin.
        QVERIFY(!users.exists(QStringLiteral("Admin")));
        QVERIFY(!users.exists(QStringLiteral("admin ")));
        QVERIFY(users.verify(QStringLiteral("admin"), QStringLiteral("admin")));
        // An unknown user never verifies, even with another user's password.
        QVERIFY(!users.verify(QStringLiteral("nobody"), QStringLiteral("admin")));
        QVERIFY(users.granted(QStringLiteral("admin"), QStringLiteral("D_Bjzj")));
        // An unknown user is granted nothing, and flags() for that user gives an empty result.
        QVERIFY(!users.granted(QStringLiteral("nobody"), QStringLiteral("D_Bjzj")));
        QVERIFY(users.flags(QStringLiteral("nobody")).isEmpty());
        // granted() accepts only flag column names from the schema. A real non-flag column or an
        // expression throws DbError rather than being queried.
        QVERIFY_THROWS_EXCEPTION(data::DbError, users.granted(QStringLiteral("admin"), QStringLiteral("D_PassWord")));
        QVERIFY_THROWS_EXCEPTION(data::DbError, users.granted(QStringLiteral("admin"), QStringLiteral("D_Bjzj=D_Bjzj or 1")));
        QCOMPARE(users.count(), 1);
    }

    void listShowsTheNumberOfUsers()
    {
        testing::ProgramDir dir;
        data::addUser(dir.db(), QStringLiteral("赵六"), QStringLiteral("p"), {});
        auto screen = openScreen(dir, "TYhllFrm");
        // The label shows the table's count: 2, for admin plus 赵六.
        QCOMPARE(child<QLabel>(screen.get(), QStringLiteral("Label1"))->text(), QStringLiteral("总共有：2 个用户使用本系统"));
        QCOMPARE(child<QTableView>(screen.get(), QStringLiteral("DBGrid1"))->model()->rowCount(), 2);
        QCOMPARE(screen->windowTitle(), QStringLiteral("用户浏览"));
    }
};

// QTEST_MAIN builds the application object the widgets need and runs every private slot as a test.
// The moc include follows because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(UsersTest)
#include "test_users.moc"
