// The import tool's window: its face, the file it reads, and what it says
// after a run.
#include "data/database.h"
#include "data/paths.h"
#include "data/schema.h"
#include "data/server/serverstore.h"
#include "data/setup.h"
#include "data/storelocation.h"
#include "tests/support/testsupport.h"
#include "tests/support/transferdriver.h"
#include "tools/importer/importfrm.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using importer::ImportFrm;
using testing::child;
using testing::saidSuccess;
using testing::tick;

namespace {

// Inserts one DanganTab row with a fixed grade and class; callers vary the number and phone, and
// pass a name only when it must differ, such as one containing a quote.
void addStudent(data::Database &db, const QString &number, const QString &phone, const QString &name = "张三")
{
    db.exec("insert into DanganTab (D_Nj, D_Class, D_Xh, D_Name, D_Telphone) values (?, ?, ?, ?, ?)",
            {"2005级", "计算机1班", number, name, phone});
}

} // namespace

class ImporterTest : public QObject {
    Q_OBJECT
private slots:
    void windowAsGiven()
    {
        testing::ProgramDir dir;
        ImportFrm w;
        QCOMPARE(w.objectName(), QString("ImportFrm"));
        QCOMPARE(w.windowTitle(), QString("数据导入"));
        QCOMPARE(importer::applicationTitle(), QString("数据导入"));
        // The window's flags must leave out the maximize button hint.
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        const QList<QPair<QString, QString>> texts{
            {"Label1", "源数据路径："},  {"Button1", "......"},    {"Label2", "进度条："},   {"Button2", "开始导入"},
            {"Button3", "退出程序"},     {"CheckBox1", "学生档案"}, {"CheckBox2", "学生交费"}, {"CheckBox3", "学生成绩"},
            {"CheckBox4", "学生奖励"},   {"CheckBox5", "学生处罚"}, {"CheckBox6", "学生奖学金"}, {"CheckBox7", "助学贷款"},
            {"CheckBox8", "费用设置"},   {"CheckBox9", "课程设置"}, {"Label3", ""}};
        // Each control is read through its generic text property, so labels, buttons and check
        // boxes are compared alike; Label3 starts empty because it later carries the run's
        // outcome.
        for (const auto &[name, text] : texts)
            QCOMPARE(child<QWidget>(&w, name)->property("text").toString(), text);
        QCOMPARE(child<QGroupBox>(&w, "GroupBox1")->title(), QString("请选择需要导入的数据"));
        // Label1's buddy is Edit1, so the label's mnemonic moves focus to the path box.
        QCOMPARE(child<QLabel>(&w, "Label1")->buddy(), child<QWidget>(&w, "Edit1"));
        // Every check box inside GroupBox1 starts unticked.
        for (auto *box : child<QGroupBox>(&w, "GroupBox1")->findChildren<QCheckBox *>())
            QVERIFY(!box->isChecked());

        w.show();
        // Only visibility is checked after the exit button, not whether the window is destroyed.
        child<QPushButton>(&w, "Button3")->click();
        QVERIFY(!w.isVisible());
    }

    void emptyPathIsRefused()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        ImportFrm w;
        // Edit1 is still empty here, so start must answer with exactly one notice.
        child<QPushButton>(&w, "Button2")->click();
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.lastText(), QString("导入路径不能为空！"));
        QCOMPARE(messages.lastCaption(), QString("提示"));
    }

    // The live database holds student 1; the file holds 1 again, 1 with
    // another phone number, and 2.
    void onlyMissingRowsAreAppendedAndOnlyOnce()
    {
        testing::ProgramDir dir;
        // The live database starts with one student, 2005001 with phone 111.
        addStudent(dir.db(), "2005001", "111");
        // The source path has a space and non-ASCII characters, and must pass intact from the
        // dialog to the import.
        const QString file = dir.path() + "来自 外部.mdb";
        data::createTemplateDatabase(file, false);
        {
            // The inner block ends the source handle's lifetime before the window opens the same
            // file.
            auto source = data::Database::open(file);
            addStudent(*source, "2005001", "111");
            addStudent(*source, "2005001", "999");
            addStudent(*source, "2005002", "222", "O'Neil");
        }
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        // Queues the answer the recorded open-file dialog will give, so Button1 fills Edit1
        // without a real dialog.
        desktop.openAnswers << file;
        ImportFrm w;
        child<QPushButton>(&w, "Button1")->click();
        QCOMPARE(child<QLineEdit>(&w, "Edit1")->text(), file);
        QVERIFY(desktop.lastFilter.startsWith("*.mdb (*.mdb)"));
        // Ticks the first and third boxes, 学生档案 and 学生成绩, the two sets both expected reports list.
        tick(w, {1, 3});
        // First run: both 2005001 rows match the live student by number even though one phone is
        // 999, so 2 are skipped and only 2005002 is added; second run: all 3 now match, so 0 are
        // added.
        const QStringList told{"数据导入成功！\n\n学生档案：新增 1 条，已有而跳过 2 条\n学生成绩：新增 0 条，已有而跳过 0 条",
                               "数据导入成功！\n\n学生档案：新增 0 条，已有而跳过 3 条\n学生成绩：新增 0 条，已有而跳过 0 条"};
        for (int press = 0; press < 2; ++press) {
            messages.clear();
            // While the run repaints, no control takes a click: a click
            // queued then is dropped rather than starting a second run.
            QStringList enabledDuringRun;
            // A zero-delay timer fires only when the event loop next runs, which during the click
            // is the run's repaint; it records any control still enabled then and posts a full
            // press and release to Button2.
            QTimer::singleShot(0, &w, [&] {
                for (const char *name : {"Button1", "Button2", "Button3", "Edit1", "CheckBox1"})
                    if (child<QWidget>(&w, name)->isEnabled())
                        enabledDuringRun << name;
                auto *start = child<QPushButton>(&w, "Button2");
                const QPoint centre = start->rect().center();
                QCoreApplication::postEvent(start, new QMouseEvent(QEvent::MouseButtonPress, centre, start->mapToGlobal(centre),
                                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
                QCoreApplication::postEvent(start, new QMouseEvent(QEvent::MouseButtonRelease, centre, start->mapToGlobal(centre),
                                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            });
            child<QPushButton>(&w, "Button2")->click();
            // Delivers whatever is still queued once the run returns, so a posted press the run
            // had not dropped would start a second run and show a second message below.
            QCoreApplication::processEvents();
            QCOMPARE(enabledDuringRun, QStringList());
            QVERIFY(child<QPushButton>(&w, "Button2")->isEnabled());
            QCOMPARE(messages.messages.size(), 1);
            QCOMPARE(messages.lastText(), told[press]);
            QCOMPARE(messages.lastCaption(), QString("提示"));
            QCOMPARE(child<QLabel>(&w, "Label3")->text(), QString("数据导入成功！"));
            QCOMPARE(child<QProgressBar>(&w, "ProgressBar1")->value(), 100);
            // Two students in all after either press: the original plus 2005002.
            QCOMPARE(dir.db().count("DanganTab"), 2);
            // The quote in O'Neil is stored as written, in exactly one row.
            QCOMPARE(dir.db().count("DanganTab", "D_Name=?", {"O'Neil"}), 1);
        }
    }

    void importIntoServerSchool();
    // Each row names how the source file is made and a fragment the error text must contain.
    void failedImportSaysWhyAndChangesNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("told"); // part of the message
        QTest::newRow("missing file") << "missing" << "不存在";
        QTest::newRow("not a database") << "garbage" << "密码";
        QTest::newRow("other password") << "otherkey" << "密码";
        QTest::newRow("a set's table missing") << "notable" << "学生成绩";
        QTest::newRow("a row the live database refuses") << "toolong" << "学生成绩";
    }
    void failedImportSaysWhyAndChangesNothing()
    {
        QFETCH(QString, source);
        QFETCH(QString, told);
        testing::ProgramDir dir;
        addStudent(dir.db(), "2005001", "111");
        const QString file = dir.path() + "source.mdb";
        // Builds the source: raw text for garbage, a database under another password for otherkey,
        // or the template with CJTab dropped; missing leaves no file at all.
        if (source == "garbage") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database at all, just text");
        } else if (source == "otherkey") {
            data::schema::createTables(*data::Database::create(file, "another password"), data::schema::transferableTables());
        } else if (source != "missing") {
            data::createTemplateDatabase(file, false);
            auto db = data::Database::open(file);
            addStudent(*db, "2005009", "999"); // would be new, reaches the live database first
            // In notable CJTab stays gone, so the 学生成绩 set cannot read its table and the error
            // names that set.
            db->exec("drop table CJTab");
            if (source == "toolong") {
                // A file written without the width checks.
                db->exec("create table CJTab (C_Nj, C_Class, C_Name, C_Xh, C_Xq, C_Kcmc, C_Fs)");
                // One name of 300 characters, wider than the live column takes, so the live
                // database refuses the row.
                db->exec("insert into CJTab (C_Name) values (?)", {QString(300, QChar(0x5f20))});
            }
        }
        testing::MessageRecorder messages;
        ImportFrm w;
        child<QLineEdit>(&w, "Edit1")->setText(file); // typed, no dialog
        // The same two sets as the append test.
        tick(w, {1, 3});
        child<QPushButton>(&w, "Button2")->click();
        QCOMPARE(messages.messages.size(), 1);
        // The failure comes as exactly one error notice, and no success notice follows.
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QCOMPARE(messages.lastCaption(), QString("提示"));
        QVERIFY2(messages.lastText().contains(told), qPrintable(messages.lastText()));
        QVERIFY(!saidSuccess(messages));
        QVERIFY(child<QLabel>(&w, "Label3")->text() != QString("数据导入成功！"));
        // DanganTab keeps only its first student, so the 2005009 row handled before the failure is
        // not left behind, and CJTab stays empty.
        QCOMPARE(dir.db().count("DanganTab"), 1);
        QCOMPARE(dir.db().count("CJTab"), 0);
    }
};

// SystemSet.ini names a server school as the live store: the import appends
// there. libpq's usual means give no password, so the window asks for it,
// again after a wrong one; a cancelled question ends the run with the reason.
void ImporterTest::importIntoServerSchool()
{
    // The server connection string and its password come from the environment; without a server
    // the test is skipped.
    const QString server = qEnvironmentVariable("TUVARIN_TEST_SERVER");
    const QString password = qEnvironmentVariable("TUVARIN_TEST_SERVER_PASSWORD");
    if (server.isEmpty())
        QSKIP("no test server (TUVARIN_TEST_SERVER)");
    testing::ProgramDir dir;
    // The process id makes the database name distinct for each run.
    const QString name = QStringLiteral("tuvarin_import_%1").arg(QCoreApplication::applicationPid());
    // Dropping first clears a database left by an earlier run with the same name before it is
    // created afresh.
    data::dropServerDatabase(server, password, name);
    data::createServerDatabase(server, password, name);
    // The guard drops the database at scope exit, including when a QVERIFY returns early.
    const auto dropAfter = qScopeGuard([&] { data::dropServerDatabase(server, password, name); });
    const QString connection = server + " dbname=" + name;
    data::createSchool(*data::connectServer(connection, password, false), "admin", "admin");
    QVERIFY(data::setStoreLocation({data::StoreKind::Server, connection}));
    // With no PGPASSWORD and a password file that cannot exist, libpq has no password to use, so
    // the window has to ask.
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", "/nonexistent/pgpass");

    const QString file = dir.path() + "source.mdb";
    data::createTemplateDatabase(file, false);
    addStudent(*data::Database::open(file), "2005001", "111");
    addStudent(*data::Database::open(file), "2005002", "222");

    // The first answer is wrong and the second right; a third question finds the list empty.
    QStringList answers{"not it", password};
    int asked = 0;
    const auto previous = tools::setPasswordPrompt([&](QWidget *, const QString &why) -> std::optional<QString> {
        ++asked;
        // QVERIFY returns from the enclosing function, so it sits in an immediately invoked lambda
        // returning void, not directly in the prompt, which returns an optional.
        if (asked > 1)
            [&] { QVERIFY2(why.contains("拒绝了数据库密码"), qPrintable(why)); }();
        // No answer left stands for the operator cancelling.
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    });
    const auto restore = qScopeGuard([&] { tools::setPasswordPrompt(previous); });
    testing::MessageRecorder messages;
    {
        // This window is destroyed at the block's end, so the password it kept goes with it.
        ImportFrm w;
        child<QLineEdit>(&w, "Edit1")->setText(file);
        tick(w, {1});
        child<QPushButton>(&w, "Button2")->click();
        // Two questions: the wrong answer, then the right one after the refusal.
        QCOMPARE(asked, 2);
        QCOMPARE(messages.lastText(), QString("数据导入成功！\n\n学生档案：新增 2 条，已有而跳过 0 条"));
        // The password that worked is kept for the window's next run.
        child<QPushButton>(&w, "Button2")->click();
        QCOMPARE(asked, 2);
        QCOMPARE(messages.lastText(), QString("数据导入成功！\n\n学生档案：新增 0 条，已有而跳过 2 条"));
    }
    // Both students reached the server school.
    QCOMPARE(data::connectServer(connection, password)->count("DanganTab"), 2);
    QCOMPARE(dir.db().count("DanganTab"), 0); // not into the file

    // A fresh window has no kept password; the prompt has no answers left and cancels, so the run
    // fails and gives the refusal as its reason.
    ImportFrm w;
    child<QLineEdit>(&w, "Edit1")->setText(file);
    tick(w, {1});
    child<QPushButton>(&w, "Button2")->click();
    QCOMPARE(asked, 3);
    QCOMPARE(messages.last().kind, ui::MessageKind::Error);
    QVERIFY2(messages.lastText().contains("数据导入失败") && messages.lastText().contains("拒绝了数据库密码"),
             qPrintable(messages.lastText()));
    // Drops the password-file override; PGPASSWORD stays unset.
    qunsetenv("PGPASSFILE");
}

QTEST_MAIN(ImporterTest)
#include "test_importer.moc"
