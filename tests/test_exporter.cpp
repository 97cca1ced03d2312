// The export tool's window: its face, the destination it accepts, and what
// it says after a run.
#include "data/database.h"
#include "data/paths.h"
#include "data/schema.h"
#include "data/server/serverstore.h"
#include "data/setup.h"
#include "data/storelocation.h"
#include "tests/support/testsupport.h"
#include "tests/support/transferdriver.h"
#include "tools/exporter/exportfrm.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using exporter::ExportFrm;
using testing::child;
using testing::saidSuccess;
using testing::tick;

namespace {

// Seeds 25 archive rows numbered 2005000 to 2005024 in 2005级 计算机1班, plus one grade row and one
// payment row, so each data set gives a known count.
void fillSome(data::Database &db)
{
    for (int i = 0; i < 25; ++i)
        db.exec("insert into DanganTab (D_Nj, D_Class, D_Xh, D_Name, D_Birthday) values (?, ?, ?, ?, ?)",
                {"2005级", "计算机1班", QString::number(2005000 + i), i == 3 ? "O'Neil" : "张三", "1987-05-01"});
    db.exec("insert into CJTab (C_Nj, C_Xh, C_Kcmc, C_Fs) values (?, ?, ?, ?)", {"2005级", "2005001", "高等数学", "85"});
    db.exec("insert into JFTab (J_Nj, J_Xh, J_Bcjf) values (?, ?, ?)", {"2005级", "2005001", "3000"});
}

// SHA-256 of the whole file, or an empty array when the file cannot be opened; the tests compare
// it before and after a run to show a file kept its bytes.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

class ExporterTest : public QObject {
    Q_OBJECT
private slots:
    void windowAsGiven()
    {
        testing::ProgramDir dir;
        ExportFrm w;
        QCOMPARE(w.objectName(), QString("ExportFrm"));
        QCOMPARE(w.windowTitle(), QString("数据导出"));
        // The application title starts with a space, unlike the window title.
        QCOMPARE(exporter::applicationTitle(), QString(" 数据导出"));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        const QList<QPair<const char *, QString>> texts{
            {"Label1", "请选择导出路径："}, {"Button3", "......"},    {"Label2", "进度："},    {"Button1", "开 始"},
            {"Button2", "退 出"},           {"CheckBox1", "学生档案"}, {"CheckBox2", "学生交费"}, {"CheckBox3", "学生成绩"},
            {"CheckBox4", "学生奖励"},      {"CheckBox5", "学生处罚"}, {"CheckBox6", "学生奖学金"}, {"CheckBox7", "助学贷款"},
            {"CheckBox8", "费用设置"},      {"CheckBox9", "课程设置"}, {"Label3", ""}};
        // Labels, buttons and check boxes are all read through their "text" property; Label3, the
        // status line, is empty before any run.
        for (const auto &[name, text] : texts)
            QCOMPARE(child<QWidget>(&w, name)->property("text").toString(), text);
        QCOMPARE(child<QGroupBox>(&w, "GroupBox1")->title(), QString("请选择需要导出的数据"));
        // Label1 is the buddy of the path box.
        QCOMPARE(child<QLabel>(&w, "Label1")->buddy(), child<QWidget>(&w, "Edit1"));
        // No data set is ticked when the window opens.
        for (auto *box : child<QGroupBox>(&w, "GroupBox1")->findChildren<QCheckBox *>())
            QVERIFY(!box->isChecked());
        QCOMPARE(child<QProgressBar>(&w, "ProgressBar1")->value(), 0);

        w.show();
        // 退 出 hides the window.
        child<QPushButton>(&w, "Button2")->click();
        QVERIFY(!w.isVisible());
    }

    void emptyPathIsRefused()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        ExportFrm w;
        // Start with the path box empty gives one prompt and nothing else.
        child<QPushButton>(&w, "Button1")->click();
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.lastText(), QString("导出路径不能为空！"));
        QCOMPARE(messages.lastCaption(), QString("提示"));
    }

    // Enter in the path box presses no button (neither "......" nor "开 始").
    void enterInThePathBoxPressesNothing()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        // The recorder takes the place of the file dialogs and records the filter of any save
        // dialog asked for.
        testing::DesktopRecorder desktop;
        ExportFrm w;
        w.show();
        // Waits until the window is shown, so the key press reaches the focused path box.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *path = child<QLineEdit>(&w, "Edit1");
        path->setFocus();
        QTest::keyClick(path, Qt::Key_Return);
        QVERIFY(messages.messages.isEmpty());
        // An empty filter means no save dialog was opened.
        QCOMPARE(desktop.lastFilter, QString()); // no save dialog either
        QVERIFY(w.isVisible());
    }

    void chosenDestinationGetsTheTickedSetsOnce()
    {
        testing::ProgramDir dir;
        fillSome(dir.db());
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        const QString dest = dir.path() + "导出.mdb";
        // The save dialog will return this path when "......" is pressed.
        desktop.saveAnswers << dest;
        ExportFrm w;
        // "......" opens the save dialog and puts the chosen path in the path box.
        child<QPushButton>(&w, "Button3")->click();
        QCOMPARE(child<QLineEdit>(&w, "Edit1")->text(), dest);
        QCOMPARE(desktop.lastFilter, QString("*.mdb (*.mdb)"));
        // The dialog asks before replacing an existing file.
        QCOMPARE(desktop.lastExisting, ui::ExistingFile::Ask); // a blank copy is about to replace what is there
        QVERIFY(messages.messages.isEmpty());

        // Ticks the boxes of the sets 学生档案 and 学生成绩, the two the success message lists.
        tick(w, {1, 3});
        QList<int> progress;
        // Records every value the progress bar takes during a press.
        connect(child<QProgressBar>(&w, "ProgressBar1"), &QProgressBar::valueChanged, this, [&](int v) { progress << v; });
        // The second press runs against the file the first one wrote: all 25 archive rows and the
        // grade row are reported as already there and skipped, so no row is written twice.
        for (int press = 0; press < 2; ++press) {
            progress.clear();
            messages.clear();
            child<QPushButton>(&w, "Button1")->click();
            QCOMPARE(messages.messages.size(), 1);
            QCOMPARE(messages.lastText(), press == 0 ? QString("数据导出成功！\n\n学生档案：新增 25 条，已有而跳过 0 条\n学生成绩：新增 1 条，已有而跳过 0 条")
                                                     : QString("数据导出成功！\n\n学生档案：新增 0 条，已有而跳过 25 条\n学生成绩：新增 0 条，已有而跳过 1 条"));
            QCOMPARE(messages.lastCaption(), QString("提示"));
            QCOMPARE(child<QLabel>(&w, "Label3")->text(), QString("数据导出成功！"));
            // valueChanged fires only on a change, so a first recorded value of 0 shows the bar
            // was reset from 100.
            if (press == 1) // each press starts from 0
                QCOMPARE(progress.first(), 0);
            QCOMPARE(progress.last(), 100);
            auto out = data::Database::open(dest);
            QCOMPARE(out->count("DanganTab"), 25);
            QCOMPARE(out->count("CJTab"), 1);
            // The payments table exists in the output but stays empty, because its box was not
            // ticked.
            QCOMPARE(out->count("JFTab"), 0); // not ticked
        }
    }

    // The run follows the path box; with no box ticked it still lays down the
    // template copy and says so.
    void typedPathIsUsedAsTyped()
    {
        testing::ProgramDir dir;
        fillSome(dir.db());
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        // The dialog's choice is put in the path box and then typed over.
        desktop.saveAnswers << dir.path() + "chosen.mdb";
        ExportFrm w;
        child<QPushButton>(&w, "Button3")->click();
        const QString typed = dir.path() + "typed.mdb";
        child<QLineEdit>(&w, "Edit1")->setText(typed);
        // No box is ticked, yet the run reports success.
        child<QPushButton>(&w, "Button1")->click();
        QVERIFY(messages.lastText().startsWith("数据导出成功！"));
        // The path from the dialog is never written, only the typed one.
        QVERIFY(!QFile::exists(dir.path() + "chosen.mdb"));
        auto out = data::Database::open(typed);
        QCOMPARE(out->count("DanganTab"), 0);
        // BaseKCTab exists although nothing was exported, because the output starts as a copy of
        // the template.
        QVERIFY(out->hasTable("BaseKCTab"));
    }

    void liveDatabaseIsRefusedAndUntouched_data()
    {
        QTest::addColumn<bool>("throughDialog");
        QTest::newRow("chosen in the dialog") << true;
        QTest::newRow("typed") << false;
    }
    void liveDatabaseIsRefusedAndUntouched()
    {
        QFETCH(bool, throughDialog);
        testing::ProgramDir dir;
        fillSome(dir.db());
        // Closes the test's own connection to the live database before hashing it.
        dir.closeDb();
        const QByteArray before = fileHash(data::liveDatabasePath());
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        ExportFrm w;
        tick(w, {1, 2, 3});
        if (throughDialog) {
            desktop.saveAnswers << data::liveDatabasePath();
            child<QPushButton>(&w, "Button3")->click();
            // Choosing the live database in the dialog is refused at once and leaves the path box
            // empty.
            QCOMPARE(child<QLineEdit>(&w, "Edit1")->text(), QString());
        } else {
            child<QLineEdit>(&w, "Edit1")->setText(data::liveDatabasePath());
        }
        child<QPushButton>(&w, "Button1")->click();
        // The first message is the refusal, whether it came when choosing or when pressing Start.
        QVERIFY(!messages.messages.isEmpty());
        QVERIFY2(messages.messages.first().text.contains("正在使用的数据库"), qPrintable(messages.messages.first().text));
        QCOMPARE(messages.messages.first().caption, QString("提示"));
        QVERIFY(!saidSuccess(messages));
        // The live database file has the same bytes as before.
        QCOMPARE(fileHash(data::liveDatabasePath()), before);
    }

    void failedExportSaysWhichSetAndKeepsTheFile()
    {
        testing::ProgramDir dir;
        fillSome(dir.db());
        // A template without the grades table.
        QFile::remove(data::templateDatabasePath());
        data::schema::createTables(*data::Database::create(data::templateDatabasePath()), {"DanganTab", "JFTab"});
        const QString dest = dir.path() + "old.mdb";
        {
            QFile f(dest);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // An earlier file at the destination, whose bytes must survive the failed run.
            f.write("an earlier file");
        }
        const QByteArray before = fileHash(dest);
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        desktop.saveAnswers << dest;
        ExportFrm w;
        child<QPushButton>(&w, "Button3")->click();
        // Ticks archives and grades; the grades set is the one that fails.
        tick(w, {1, 3});
        child<QPushButton>(&w, "Button1")->click();
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        // The error names 学生成绩, the set that failed.
        QVERIFY2(messages.lastText().contains("学生成绩"), qPrintable(messages.lastText()));
        QVERIFY(!saidSuccess(messages));
        QVERIFY(child<QLabel>(&w, "Label3")->text() != QString("数据导出成功！"));
        // The earlier file still has its bytes after the failure.
        QCOMPARE(fileHash(dest), before);
    }

    void exportFromServerSchool();
    void missingTemplateIsToldWhenChoosing()
    {
        testing::ProgramDir dir;
        QFile::remove(data::templateDatabasePath());
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        desktop.saveAnswers << dir.path() + "new.mdb";
        ExportFrm w;
        child<QPushButton>(&w, "Button3")->click();
        // The missing template is reported as soon as a destination is chosen.
        QVERIFY2(messages.lastText().contains("模板"), qPrintable(messages.lastText()));
        child<QPushButton>(&w, "Button1")->click();
        QVERIFY2(messages.lastText().contains("模板"), qPrintable(messages.lastText()));
        QVERIFY(!saidSuccess(messages));
        // No output file is created without a template.
        QVERIFY(!QFile::exists(dir.path() + "new.mdb"));
    }
};

// SystemSet.ini names a server school as the live store: its rows are
// exported, with the password from libpq's usual means (PGPASSWORD).
void ExporterTest::exportFromServerSchool()
{
    const QString server = qEnvironmentVariable("TUVARIN_TEST_SERVER");
    const QString password = qEnvironmentVariable("TUVARIN_TEST_SERVER_PASSWORD");
    // The test is skipped when no test server is named in the environment.
    if (server.isEmpty())
        QSKIP("no test server (TUVARIN_TEST_SERVER)");
    testing::ProgramDir dir;
    // The process id makes the database name differ between test processes.
    const QString name = QStringLiteral("tuvarin_export_%1").arg(QCoreApplication::applicationPid());
    // Dropping before creating clears any database already using this name.
    data::dropServerDatabase(server, password, name);
    data::createServerDatabase(server, password, name);
    // The guard drops the server database when the function returns, including after a failed
    // check.
    const auto dropAfter = qScopeGuard([&] { data::dropServerDatabase(server, password, name); });
    const QString connection = server + " dbname=" + name;
    {
        // The school's connection is closed before the export opens its own.
        auto school = data::connectServer(connection, password, false);
        data::createSchool(*school, "admin", "admin");
        fillSome(*school);
    }
    // Makes the server school the live store that the export reads.
    QVERIFY(data::setStoreLocation({data::StoreKind::Server, connection}));
    // The exporter's connection takes the password from PGPASSWORD; the guard below removes it
    // again when the test ends.
    qputenv("PGPASSWORD", password.toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("PGPASSWORD"); });

    testing::MessageRecorder messages;
    ExportFrm w;
    const QString dest = dir.path() + "out.mdb";
    child<QLineEdit>(&w, "Edit1")->setText(dest);
    // Boxes 1 to 3 are ticked, so the payment row is exported too.
    tick(w, {1, 2, 3});
    child<QPushButton>(&w, "Button1")->click();
    QVERIFY(messages.lastText().startsWith("数据导出成功！"));
    auto out = data::Database::open(dest);
    QCOMPARE(out->count("DanganTab"), 25);
    // The O'Neil row comes through with its quote and its birthday intact.
    QCOMPARE(out->count("DanganTab", "D_Name=? and D_Birthday=?", {"O'Neil", "1987-05-01"}), 1);
    QCOMPARE(out->count("CJTab"), 1);
    QCOMPARE(out->count("JFTab"), 1);
}

QTEST_MAIN(ExporterTest)
#include "test_exporter.moc"
