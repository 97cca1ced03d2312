// The first start without a school: the dialog that creates one (empty or the
// sample school, with an administrator of the operator's own) or names a
// server school, and what the next start finds.
#include "data/database.h"
#include "data/paths.h"
#include "data/query.h"
#include "data/storelocation.h"
#include "data/userstore.h"
#include "shell/firststartdialog.h"
#include "tests/support/screendriver.h"
#include "tests/support/filemode.h"
#include "tests/support/testsupport.h"
#include "users/loginwindow.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

using testing::child;
using testing::press;

// A folder of its own for the school and the settings, as TUVARIN_PROGRAM_DIR gives.
class SchoolFolder {
public:
    // Drives the first-start dialog and checks what it leaves on disk and in settings.
    // SchoolFolder points the program directory at a subfolder of a temporary folder, and its
    // everything() lists every entry beneath it, so a test can compare listings taken before and
    // after. fill() selects a school kind and types the administrator name and the password twice.
    // Each refusal must show exactly one message and leave the tree unchanged. A created school
    // must open with the chosen administrator in owner-only files; an existing school must not be
    // overwritten; a server school must be stored without its password; and each box must be
    // captioned.
    explicit SchoolFolder(const QString &sub = {}) { data::setProgramDir(m_dir.path() + QLatin1Char('/') + sub); }
    // Member destructors run after this body, so the program directory is reset before the
    // temporary folder is removed.
    ~SchoolFolder() { data::setProgramDir({}); }
    QString root() const { return m_dir.path(); }
    QStringList everything() const
    {
        QStringList names;
        // Hidden and Subdirectories make dotfiles and nested entries count, while NoDotAndDotDot
        // leaves out "." and "..".
        QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << it.next();
        return names;
    }

private:
    QTemporaryDir m_dir;
};

void fill(QDialog &dialog, const QString &radio, const QString &name, const QString &password, const QString &again)
{
    // The radio button is set before the boxes are filled; every widget is found by its object
    // name.
    child<QRadioButton>(&dialog, radio)->setChecked(true);
    child<QLineEdit>(&dialog, QStringLiteral("AdminName"))->setText(name);
    child<QLineEdit>(&dialog, QStringLiteral("Password"))->setText(password);
    child<QLineEdit>(&dialog, QStringLiteral("PasswordAgain"))->setText(again);
}

} // namespace

class TestFirstStart : public QObject {
    Q_OBJECT

private slots:
    void refusalsLeaveNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        // This path is relative to the temporary folder and is passed straight to SchoolFolder.
        QTest::addColumn<QString>("folder"); // the school folder inside the temporary one
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "" << "教务2026" << "教务2026" << "school" << "管理员名称不能为空！";
        // A name made only of spaces gets the same message as an empty one.
        QTest::newRow("blank name") << "  " << "教务2026" << "教务2026" << "school" << "管理员名称不能为空！";
        QTest::newRow("empty password") << "教务处" << "" << "" << "school" << "密码不能为空！";
        QTest::newRow("password not repeated") << "教务处" << "教务2026" << "" << "school" << "确认密码不能为空！";
        QTest::newRow("passwords differ") << "教务处" << "教务2026" << "教务2025" << "school" << "两次输入的密码不一样！";
        QTest::newRow("password is the name") << "admin" << "admin" << "admin" << "school" << "密码不能与管理员名称相同！";
        // A file where the folder would be: not even the superuser can write there.
        QTest::newRow("folder cannot be written") << "教务处" << "教务2026" << "教务2026" << "blocker/school"
                                                  << "无法在此文件夹中建立学校";
        // The folders are made, then the store refuses the name: they go again.
        QTest::newRow("store refuses the name") << QString(300, QLatin1Char('x')) << "教务2026" << "教务2026" << "school"
                                                << "没有留下任何文件";
    }
    void refusalsLeaveNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        SchoolFolder school(folder);
        QFile blocker(school.root() + QStringLiteral("/blocker"));
        // The QFile is always constructed, but the file is only created for the row whose folder
        // runs through it.
        if (folder.startsWith(QLatin1String("blocker"))) {
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
        }
        // The snapshot is taken after the blocker exists, so the blocker is part of the expected
        // listing.
        const QStringList before = school.everything();
        testing::MessageRecorder messages;
        shell::FirstStartDialog dialog;
        fill(dialog, QStringLiteral("NewSchool"), name, password, again);
        press(&dialog, QStringLiteral("OkButton"));

        QCOMPARE(messages.messages.size(), 1);
        // The expected text only has to be contained in the message, and on failure the full
        // message is shown.
        QVERIFY2(messages.lastText().contains(message), qPrintable(messages.lastText()));
        QVERIFY(dialog.result() != QDialog::Accepted);
        // The whole recursive listing is compared, so any folder or file left behind, even a
        // hidden one, fails the row.
        QCOMPARE(school.everything(), before);
        QVERIFY(shell::needsFirstStart());
    }

    // Both kinds of school open at the next start with the administrator
    // chosen, never with admin/admin, in owner-only files.
    void createdSchoolOpensWithChosenAdministrator_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<bool>("sample");
        QTest::newRow("empty school") << "NewSchool" << false;
        QTest::newRow("sample school") << "SampleSchool" << true;
    }
    void createdSchoolOpensWithChosenAdministrator()
    {
        QFETCH(QString, radio);
        QFETCH(bool, sample);
        // Neither "new" nor "school" exists yet, so creating a school must make both levels.
        SchoolFolder school(QStringLiteral("new/school"));
        testing::MessageRecorder messages;
        QVERIFY(shell::needsFirstStart());
        {
            shell::FirstStartDialog dialog;
            fill(dialog, radio, QStringLiteral("王 老师"), QStringLiteral("x7!教务"), QStringLiteral("x7!教务"));
            press(&dialog, QStringLiteral("OkButton"));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.lastText()));
        QVERIFY(!shell::needsFirstStart());

        QCOMPARE(testing::fileMode(data::liveDatabasePath()), 0600);
        QCOMPARE(testing::fileMode(data::templateDatabasePath()), 0600);
        for (const QString &dir : {data::programDir(), data::backupDir(), data::programDir() + QStringLiteral("database")})
            QCOMPARE(testing::fileMode(dir), 0700);
        // Hidden files are listed too, so any extra file next to Kolvane.mdb in the database
        // folder fails the test.
        QCOMPARE(QDir(data::programDir() + QStringLiteral("database")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Kolvane.mdb")});
        {
            auto db = data::Database::open(data::liveDatabasePath());
            data::UserStore users(*db);
            QCOMPARE(users.names(), QStringList{QStringLiteral("王 老师")});
            QVERIFY(users.verify(QStringLiteral("王 老师"), QStringLiteral("x7!教务")));
            // A sample school must have ClassTab rows and an empty school must have none, hence
            // the comparison with the row's flag.
            QCOMPARE(data::countRows(*db, {.table = QStringLiteral("ClassTab")}) > 0, sample);
        }
        users::LoginWindow login;
        QVERIFY(messages.messages.isEmpty());
        // Opening the login raises no message, and its first listed user is the administrator
        // typed in the dialog.
        QCOMPARE(child<QComboBox>(&login, QStringLiteral("ComboBox1"))->itemText(0), QStringLiteral("王 老师"));
    }

    void existingSchoolIsNotReplaced()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        const QByteArray before = [] {
            QFile f(data::liveDatabasePath());
            // If the file cannot be read, the snapshot is empty and the comparison still checks
            // the bytes afterwards.
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        shell::FirstStartDialog dialog;
        fill(dialog, QStringLiteral("NewSchool"), QStringLiteral("教务处"), QStringLiteral("教务2026"), QStringLiteral("教务2026"));
        press(&dialog, QStringLiteral("OkButton"));
        QVERIFY(messages.lastText().contains(QStringLiteral("已有学校数据库")));
        QFile after(data::liveDatabasePath());
        QVERIFY(after.open(QIODevice::ReadOnly));
        // A byte-for-byte match shows the refused creation did not write to the existing database.
        QCOMPARE(after.readAll(), before);
    }

    // A school on a server: the connection text is kept (without any
    // password) and the next start goes to the login.
    void serverSchoolIsRemembered()
    {
        SchoolFolder school;
        testing::MessageRecorder messages;
        shell::FirstStartDialog dialog;
        child<QRadioButton>(&dialog, QStringLiteral("ServerSchool"))->setChecked(true);
        auto *connection = child<QLineEdit>(&dialog, QStringLiteral("Connection"));
        // Choosing a server school enables the connection box and disables the administrator
        // boxes.
        QVERIFY(connection->isEnabled());
        QVERIFY(!child<QLineEdit>(&dialog, QStringLiteral("AdminName"))->isEnabled());
        press(&dialog, QStringLiteral("OkButton"));
        // An empty connection text is refused with a message, and the dialog stays open.
        QCOMPARE(messages.lastText(), QStringLiteral("连接文本不能为空！"));
        QVERIFY(dialog.result() != QDialog::Accepted);

        connection->setText(QStringLiteral("host=db.school dbname=tuvarin password=secret"));
        press(&dialog, QStringLiteral("OkButton"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(data::storeLocation().kind, data::StoreKind::Server);
        QVERIFY(!data::storeLocation().connection.contains(QStringLiteral("secret")));
        QVERIFY(!shell::needsFirstStart());
        // A server school must not create a local database file.
        QVERIFY(!QFileInfo::exists(data::liveDatabasePath()));
    }

    // Every box's caption names it for a screen reader.
    void boxesAreCaptioned()
    {
        SchoolFolder school;
        shell::FirstStartDialog dialog;
        // Each box must have a non-empty accessible name and at least one QLabel whose buddy is
        // that box.
        for (const char *name : {"AdminName", "Password", "PasswordAgain", "Connection"}) {
            auto *box = child<QLineEdit>(&dialog, QString::fromLatin1(name));
            QVERIFY2(!box->accessibleName().isEmpty(), name);
            bool hasBuddy = false;
            for (auto *label : dialog.findChildren<QLabel *>())
                hasBuddy = hasBuddy || label->buddy() == box;
            QVERIFY2(hasBuddy, name);
        }
    }
};

QTEST_MAIN(TestFirstStart)
#include "test_first_start.moc"
