// Reports read back from the .xlsx they produce: shape, cells, protection,
// refusals and failures.
#include "data/paths.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "screens/backgroundwork.h"
#include "screens/report.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QtTest>

using testing::XlsxSheet;

namespace {

// Birthday of the first archive row; the date-value case converts it to a spreadsheet day number
// and compares that number with F4.
const QDate kBirthday(1988, 3, 7);

// Two archive rows: a number that looks like a number, a name with a quote,
// one birthday and one missing date.
void addArchiveRows(data::Database &db)
{
    // The first row fills the birthday and D_Bz. The second leaves both unset, so its birthday
    // cell, F5, must come out empty. "0012" and "40" check that text that looks like a number
    // stays text.
    auto set = data::RecordSet::openTable(db, QStringLiteral("DanganTab"));
    set.insert({{"D_Nj", "2005级"}, {"D_Class", "计算机1班"}, {"D_Xh", "0012"}, {"D_Name", "O'Neil"}, {"D_Sex", "男"},
                {"D_Birthday", kBirthday}, {"D_Bz", "40"}});
    set.insert({{"D_Nj", "2005级"}, {"D_Class", "计算机1班"}, {"D_Xh", "0013"}, {"D_Name", "李梅"}, {"D_Sex", "女"}});
}

// The first n archive columns, as an archive report names them.
report::ReportLayout archiveLayout(int n, bool datesAsDates = false)
{
    // Columns start empty and are filled from the schema below. The title is what lands in A1, and
    // tests find the app caption in the file's core properties.
    report::ReportLayout layout{.appCaption = "学生档案报表打印", .title = "学生档案报表", .columns = {}};
    // The loop reads columns[0] to columns[n-1] with no bounds check, so n must not exceed the
    // number of DanganTab columns in the schema.
    const auto &columns = data::schema::findTable("DanganTab")->columns;
    for (int i = 0; i < n; ++i)
        layout.columns.push_back({columns[i].caption, columns[i].name, datesAsDates && columns[i].kind == data::ColumnKind::Date});
    return layout;
}

// On a read failure this only logs the error and returns an empty sheet, so the comparisons that
// follow fail with readable differences.
XlsxSheet read(const QString &path)
{
    XlsxSheet sheet;
    QString error;
    if (!testing::readXlsx(path, &sheet, &error))
        qWarning() << error;
    return sheet;
}

// Returns bare file names, not paths, so tests can count the reports written and check the name
// prefix.
QStringList reportFiles()
{
    return QDir(data::reportsDir()).entryList({"*.xlsx"}, QDir::Files);
}

} // namespace

// Each slot builds a fresh program folder, fills DanganTab as needed and inspects the written
// .xlsx or the messages and desktop opens the report code produced.
class ReportTest : public QObject {
    Q_OBJECT
private slots:
    // Column letters count in lowercase base 26 with no zero digit: 27 is "aa" (26 + 1), and 702
    // is "zz" (26 × 26 + 26), the last two-letter column.
    void columnLetters_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("letters");
        for (auto [n, l] : std::initializer_list<std::pair<int, const char *>>{
                 {1, "a"}, {4, "d"}, {26, "z"}, {27, "aa"}, {52, "az"}, {53, "ba"}, {702, "zz"}})
            QTest::addRow("%d", n) << n << QString::fromLatin1(l);
    }
    void columnLetters()
    {
        QFETCH(int, n);
        QFETCH(QString, letters);
        QCOMPARE(report::columnLetters(n), letters);
    }

    // The number of layout columns and the uppercase letter of the last one, which ends the title
    // merge in row 1.
    void standardShape_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("last");
        QTest::newRow("class report") << 6 << "F";
        QTest::newRow("archive statistics") << 11 << "K";
        QTest::newRow("archive") << 13 << "M";
    }
    void standardShape()
    {
        QFETCH(int, columns);
        QFETCH(QString, last);
        testing::ProgramDir dir;
        addArchiveRows(dir.db());
        const auto layout = archiveLayout(columns);
        // writeReport's result is handed to read as a path, so it names the written file.
        const XlsxSheet s = read(report::writeReport(layout, data::RecordSet::openTable(dir.db(), "DanganTab")));

        QCOMPARE(s.text("A1"), QStringLiteral("学生档案报表"));
        // The order of merges matters because the whole list is compared: first the title across
        // row 1, then one two-row caption block per column from left to right.
        QStringList merges{"A1:" + last + "1"};
        QStringList captions;
        for (int j = 1; j <= columns; ++j) {
            // columnLetters gives lowercase letters, while cell references in the file are
            // uppercase.
            const QString l = report::columnLetters(j).toUpper();
            merges << l + "2:" + l + "3";
            captions << layout.columns[size_t(j - 1)].caption;
        }
        QCOMPARE(s.merges, merges);
        QCOMPARE(s.row(2), captions);
        // Row 3 is the lower half of every caption merge, so it holds no text.
        QVERIFY(s.row(3).isEmpty());
        // Data starts in row 4 in schema order; "0012" keeps its leading zeros.
        QCOMPARE(s.row(4).mid(0, 5), (QStringList{"2005级", "计算机1班", "0012", "O'Neil", "男"}));
        QCOMPARE(s.row(5).mid(2, 2), (QStringList{"0013", "李梅"}));
        // Two inserted rows after three header rows give a last row of 5.
        QCOMPARE(s.lastRow(), 5);

        // Column a 20 and column d 15 (the file adds the cell padding), rows 1 and 2.
        QCOMPARE(s.columnWidths.keys(), (QList<int>{1, 4}));
        // int() drops the fraction the padding adds, so a stored width just above 20 still
        // compares as 20.
        QCOMPARE(int(s.columnWidths[1]), 20);
        QCOMPARE(int(s.columnWidths[4]), 15);
        // Only rows 1 and 2 have explicit heights: 25 for the title and 20 for the captions.
        QCOMPARE(s.rowHeights.value(1), 25.0);
        QCOMPARE(s.rowHeights.value(2), 20.0);
        QCOMPARE(s.zoom, 75);

        // Protected with a password; formatting cells, columns and rows allowed.
        QVERIFY(s.protection.contains("password"));
        QCOMPARE(s.protection.value("sheet"), QStringLiteral("1"));
        QCOMPARE(s.protection.value("objects"), QStringLiteral("1"));
        QCOMPARE(s.protection.value("scenarios"), QStringLiteral("1"));
        for (const char *allowed : {"formatCells", "formatColumns", "formatRows"})
            QCOMPARE(s.protection.value(allowed), QStringLiteral("0"));

        // The title font name and its size of 20 are searched for in the raw styles part.
        QVERIFY(s.stylesXml.contains("<name val=\"隶书\"/>"));
        QVERIFY(s.stylesXml.contains("<sz val=\"20\"/>"));
        QVERIFY(s.coreXml.contains("学生档案报表"));
    }

    void cellsAreTextUnlessADateIsHandedOver_data()
    {
        QTest::addColumn<bool>("datesAsDates");
        QTest::newRow("as text") << false;
        QTest::newRow("as date values") << true;
    }
    void cellsAreTextUnlessADateIsHandedOver()
    {
        QFETCH(bool, datesAsDates);
        testing::ProgramDir dir;
        addArchiveRows(dir.db());
        // Thirteen columns reach column F (birthday) and column M ("40"), the two cells this test
        // checks.
        const XlsxSheet s = read(report::writeReport(archiveLayout(13, datesAsDates), data::RecordSet::openTable(dir.db(), "DanganTab")));
        // Number-looking texts stay texts.
        for (const char *ref : {"C4", "M4"})
            QVERIFY2(!s.numericCells.contains(ref), ref);
        QCOMPARE(s.text("M4"), QStringLiteral("40"));
        if (datesAsDates) {
            QVERIFY(s.numericCells.contains("F4"));
            // A date value is the day count from the 1899-12-30 epoch. For 1988-03-07 that is
            // 32209.
            QCOMPARE(s.text("F4").toInt(), int(QDate(1899, 12, 30).daysTo(kBirthday)));
            // The date cell needs a date number format, or the spreadsheet would show the bare day
            // count.
            QVERIFY(s.stylesXml.contains("yyyy-mm-dd"));
        } else {
            // As text, the date is written in ISO form.
            QCOMPARE(s.text("F4"), QStringLiteral("1988-03-07"));
        }
        QCOMPARE(s.text("F5"), QString()); // no date: an empty cell either way
        QVERIFY(!s.numericCells.contains("F5"));
    }

    // A non-empty refusal text makes an empty result a refusal. An empty refusal text means the
    // empty table is still printed, with its header.
    void emptyResult_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("result of a query or statistics") << "没有可打印的统计结果！";
        QTest::newRow("whole table of an entry screen") << QString();
    }
    void emptyResult()
    {
        QFETCH(QString, refusal);
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        // No rows were added, so the record set is open but empty.
        const bool printed = report::printReport(nullptr, archiveLayout(13), data::RecordSet::openTable(dir.db(), "DanganTab"), refusal);
        if (!refusal.isEmpty()) {
            QVERIFY(!printed);
            QCOMPARE(messages.messages.size(), 1);
            QCOMPARE(messages.last().kind, ui::MessageKind::Information);
            QCOMPARE(messages.lastText(), refusal);
            QCOMPARE(messages.lastCaption(), QStringLiteral("打印提示"));
            QVERIFY(desktop.opened.isEmpty());
            // A refusal writes no file at all.
            QVERIFY(reportFiles().isEmpty());
            return;
        }
        QVERIFY(printed);
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(desktop.opened.size(), 1);
        // The desktop recorder keeps the URLs it was asked to open; the first one is the written
        // report.
        const XlsxSheet s = read(desktop.opened.first().toLocalFile());
        QCOMPARE(s.text("A1"), QStringLiteral("学生档案报表"));
        QCOMPARE(s.row(2).size(), 13);
        // No data rows, so the sheet ends at or before the header's lower row.
        QVERIFY(s.lastRow() <= 3);
    }

    void neverOpenedResultIsRefusedLikeAnEmptyOne()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        // A default-constructed record set was never opened, and it gets the same refusal as an
        // empty one.
        QVERIFY(!report::printReport(nullptr, archiveLayout(11), data::RecordSet(), "没有可打印的统计结果！"));
        QCOMPARE(messages.lastText(), QStringLiteral("没有可打印的统计结果！"));
        QVERIFY(desktop.opened.isEmpty());
    }

    void folderThatCannotBeMadeIsAnErrorNotSuccess()
    {
        testing::ProgramDir dir;
        addArchiveRows(dir.db());
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        const QString blocker = dir.path() + "not-a-folder";
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Points the reports folder at an existing plain file, so the folder cannot be created and
        // writing must fail.
        qputenv("TUVARIN_REPORT_DIR", blocker.toUtf8()); // a file where the folder should be
        QVERIFY(!report::printReport(nullptr, archiveLayout(13), data::RecordSet::openTable(dir.db(), "DanganTab")));
        // Runs only when the QVERIFY above passes; a failed check returns before this line and
        // leaves the variable set.
        qunsetenv("TUVARIN_REPORT_DIR");
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QCOMPARE(messages.lastCaption(), QStringLiteral("错误提示"));
        // The error message names the path that blocked it.
        QVERIFY2(messages.lastText().contains("not-a-folder"), qPrintable(messages.lastText()));
        // Rejects any English-looking phrase, such as raw system error text: a word of four or
        // more letters, a space, then a lowercase word. "not-a-folder" has no spaces and passes.
        QVERIFY2(!messages.lastText().contains(QRegularExpression("[A-Za-z]{4,} [a-z]{3,}")), qPrintable(messages.lastText()));
        QVERIFY(desktop.opened.isEmpty());
    }

    // Without a spreadsheet application the written report is no failure: an
    // information box says where it is and offers its folder.
    void withoutSpreadsheetTheReportIsKeptAndItsFolderOffered_data()
    {
        QTest::addColumn<bool>("openFolder");
        QTest::newRow("folder opened") << true;
        QTest::newRow("only told") << false;
    }
    void withoutSpreadsheetTheReportIsKeptAndItsFolderOffered()
    {
        QFETCH(bool, openFolder);
        testing::ProgramDir dir;
        addArchiveRows(dir.db());
        testing::MessageRecorder messages;
        // The queued answer replies to the question in the information box: true accepts the offer
        // to open the folder.
        messages.answers << openFolder;
        testing::DesktopRecorder desktop;
        // Every desktop open reports failure, so the report itself cannot be shown.
        desktop.openSucceeds = false;
        // Printing still returns true because the file was written.
        QVERIFY(report::printReport(nullptr, archiveLayout(13), data::RecordSet::openTable(dir.db(), "DanganTab")));
        const QStringList files = reportFiles();
        QCOMPARE(files.size(), 1);
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.last().kind, ui::MessageKind::Information);
        QCOMPARE(messages.lastCaption(), QStringLiteral("提示"));
        QVERIFY2(messages.lastText().contains(files.first()), qPrintable(messages.lastText()));
        // The failed attempt to open the report always counts; opening the folder adds a second
        // entry only when accepted.
        QCOMPARE(desktop.opened.size(), openFolder ? 2 : 1);
        // Compared as QFileInfo so that two spellings of the reports folder path still match.
        if (openFolder)
            QCOMPARE(QFileInfo(desktop.opened.last().toLocalFile()), QFileInfo(data::reportsDir()));
    }

    void missingFieldFailsBeforeAnyFileIsWritten()
    {
        testing::ProgramDir dir;
        auto layout = archiveLayout(3);
        // D_Js is not a DanganTab column; the date flag keeps its default.
        layout.columns.push_back({"教室", "D_Js"}); // not an archive column
        QVERIFY_THROWS_EXCEPTION(data::DbError, report::writeReport(layout, data::RecordSet::openTable(dir.db(), "DanganTab")));
        // The DbError comes before any file exists, so the column names are checked before writing
        // starts.
        QVERIFY(reportFiles().isEmpty());
    }

    void printingTwiceGivesTwoFilesWithTheSameRows()
    {
        testing::ProgramDir dir;
        addArchiveRows(dir.db());
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto rows = data::RecordSet::openTable(dir.db(), "DanganTab");
        // The printed rows do not depend on the current row; both files still hold both rows.
        rows.setCurrentRow(1); // a moved selection changes nothing
        // The refusal text is never shown because the table has rows.
        QVERIFY(report::printReport(nullptr, archiveLayout(13), rows, "x"));
        QVERIFY(report::printReport(nullptr, archiveLayout(13), rows, "x"));
        QCOMPARE(desktop.opened.size(), 2);
        // Each print gets its own file name, so the second print does not overwrite the first.
        QVERIFY(desktop.opened[0] != desktop.opened[1]);
        QCOMPARE(reportFiles().size(), 2);
        QVERIFY(reportFiles().first().startsWith("学生档案报表_"));
        const XlsxSheet a = read(desktop.opened[0].toLocalFile());
        const XlsxSheet b = read(desktop.opened[1].toLocalFile());
        // Same cells in both files, read back from the two opened paths.
        QCOMPARE(a.cells, b.cells);
        QCOMPARE(a.lastRow(), 5);
    }

    // Long work runs off the window's thread: the window's timers keep
    // running meanwhile, its progress reaches the window, and "取消" stops it
    // at its next step. An error of the work reaches the caller.
    void longWorkKeepsTheWindowGoingAndStopsOnCancel()
    {
        // Atomics, because the work reads these on its own thread while the timer and the progress
        // callback write them on the window's thread.
        std::atomic<int> ticks{0};
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
        // A 1 ms timer ticks many times within seconds, but only while the window's thread keeps
        // running its events.
        clock.start(1);
        // Stays -1 until the progress callback runs.
        std::atomic<int> seen{-1};
        // The work ends only once the window has run its timers and shown its
        // progress (it gives up after ten seconds: a blocked window fails below).
        QVERIFY(ui::runInBackground(
            nullptr, {},
            [&](ui::WorkProgress &work) {
                // 42 must travel through the progress callback to seen before the loop below can
                // end.
                work.setPercent(42);
                const QDeadlineTimer patience(10000);
                while ((ticks.load() <= 3 || seen.load() != 42) && !patience.hasExpired())
                    QThread::msleep(1);
            },
            [&](int percent) { seen = percent; }));
        // More than three ticks means the window's thread ran its timer while the work was
        // running.
        QVERIFY(ticks.load() > 3);
        QCOMPARE(seen.load(), 42);

        // Presses cancel on the progress box the work shows and records that box's caption, label
        // and button text.
        testing::LongWorkCanceller canceller;
        // Returns false when cancelled. The work below never ends on its own, so only the cancel
        // press can stop it.
        QVERIFY(!ui::runInBackground(nullptr, {.caption = "学生档案报表打印", .label = "正在生成报表，请稍候……"},
                                     [](ui::WorkProgress &work) {
                                         // The percent wraps through 0 to 98 and never reaches
                                         // 100.
                                         for (int step = 0;; step = (step + 1) % 99) {
                                             work.setPercent(step);
                                             QThread::msleep(1);
                                         }
                                     }));
        QVERIFY(canceller.pressed);
        QCOMPARE(canceller.caption, QString("学生档案报表打印"));
        QCOMPARE(canceller.label, QString("正在生成报表，请稍候……"));
        QCOMPARE(canceller.cancelText, QString("取消"));

        // The error thrown on the worker thread is rethrown to the caller as the same DbError
        // type.
        QVERIFY_THROWS_EXCEPTION(data::DbError, ui::runInBackground(nullptr, {}, [](ui::WorkProgress &) {
            throw data::DbError("报表文件未能写入", "disk full");
        }));
    }

    void cancelledWriteLeavesNoFile_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("rows of a table") << false;
        QTest::newRow("computed header") << true;
    }

    void cancelledWriteLeavesNoFile()
    {
        QFETCH(bool, grid);
        testing::ProgramDir dir;
        addArchiveRows(dir.db());
        // Cancelled before either write starts, so both writers must throw WorkCancelled at their
        // first step and leave no file.
        ui::WorkProgress progress;
        progress.cancel();
        if (grid)
            QVERIFY_THROWS_EXCEPTION(ui::WorkCancelled,
                                     report::writeGridReport(report::GridReportLayout{.title = "成绩", .headers = {"姓名"}, .rows = {{"李梅"}}}, nullptr, &progress));
        else
            QVERIFY_THROWS_EXCEPTION(ui::WorkCancelled,
                                     report::writeReport(archiveLayout(4), data::RecordSet::openTable(dir.db(), "DanganTab"), nullptr, &progress));
        QVERIFY(reportFiles().isEmpty());

        // An uncancelled progress object ends at 100 after a full write.
        ui::WorkProgress followed;
        report::writeReport(archiveLayout(4), data::RecordSet::openTable(dir.db(), "DanganTab"), nullptr, &followed);
        QCOMPARE(followed.percent(), 100);
    }

    // "打 印" while another desk holds the table: the report waits for it on
    // its own thread and connection, the operator cancels, and when the
    // table is free the report stops at its first row: no file, nothing
    // opened, nothing said.
    void cancelledPrintLeavesNoFile()
    {
        testing::ProgramDir dir;
        addArchiveRows(dir.db());
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto rows = data::RecordSet::openTable(dir.db(), "DanganTab");
        // A second connection holds a hold on DanganTab. The canceller's callback drops that
        // connection when cancel is pressed, which frees the table.
        auto other = dir.openAnother();
        testing::holdTable(*other, "DanganTab");
        testing::LongWorkCanceller canceller([&] { other.reset(); });
        // Cancelling returns false with no message.
        QVERIFY(!report::printReport(nullptr, archiveLayout(13), rows, "x"));
        QVERIFY(canceller.pressed);
        QVERIFY(reportFiles().isEmpty());
        QVERIFY(desktop.opened.isEmpty());
        QVERIFY(messages.messages.isEmpty());
        // The screen's own record set still reads through the window's connection.
        QCOMPARE(rows.text(0, "D_Name"), QString("O'Neil"));
    }

    void computedHeaderReport()
    {
        testing::ProgramDir dir;
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        // titleColumns is 7 while there are six headers, so the title merge runs to G rather than
        // F.
        const report::GridReportLayout layout{.appCaption = "学生成绩报表打印",
                                          .title = "2005级计算机1班2005年-2006年上学期成绩报表",
                                          .titleColumns = 7,
                                          .headers = {"年级", "班级", "学期", "姓名", "学号", "数学"},
                                          .rows = {{"2005级", "计算机1班", "2005年-2006年上学期", "李梅", "0013", "90"},
                                                   {"2005级", "计算机1班", "2005年-2006年上学期", "王刚", "0014", "75"}}};
        // The rows are present, so the "没有" refusal is never shown.
        QVERIFY(report::printGridReport(nullptr, layout, "没有"));
        const XlsxSheet s = read(desktop.opened.value(0).toLocalFile());
        QCOMPARE(s.text("A1"), layout.title);
        QCOMPARE(s.merges, QStringList{"A1:G1"});
        QCOMPARE(s.row(2), layout.headers);
        QCOMPARE(s.row(3), layout.rows[0]);
        QCOMPARE(s.row(4), layout.rows[1]);
        QCOMPARE(s.lastRow(), 4);
        // Grid reports set no column widths and only the title row's height.
        QVERIFY(s.columnWidths.isEmpty());
        QCOMPARE(s.rowHeights.keys(), QList<int>{1});
        QVERIFY(s.protection.contains("password"));
        QCOMPARE(s.zoom, 75);

        messages.clear();
        // A layout with a title but no rows is refused with the given text under the print
        // caption.
        QVERIFY(!report::printGridReport(nullptr, report::GridReportLayout{.title = "空"}, "没有可打印的结果！"));
        QCOMPARE(messages.lastCaption(), QStringLiteral("打印提示"));
    }
};

// Supplies main(), which runs every private slot of ReportTest in turn.
QTEST_MAIN(ReportTest)
#include "test_report.moc"
