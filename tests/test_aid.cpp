// Scholarships and loans: what is their own beyond the generic screens. The
// reports' titles and columns as written to the .xlsx, amounts matched as
// text, the class count that stays within its grade (the scholarship screen
// tests the class first), each screen's refusal texts and the loan
// statistics' buttons, the add screens' counts and picker date, a class too
// long for the scholarship table, and the modify screens' wording.
#include "data/database.h"
#include "data/query.h"
#include "modules/registermodules.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using testing::child;
using testing::column;
using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

// Grade, class, name, number, term, award, amount, remark. The class "一班"
// is in two grades; the amounts 500 and 500.0 are different texts.
const QStringList kScholarshipColumns{"J_Nj", "J_Class", "J_Name", "J_Xh", "J_Xq", "J_Jx", "J_Je", "J_Memo"};
// Rows 001 and 003 share the class 一班 in different grades. 002 and 003 hold the amounts 500 and
// 500.0. The first prize 一等奖学金 matches 001 and 003, which the report rows expect as found.
const QList<QStringList> kScholarships{
    {"2003级", "一班", "张三", "001", "2003年-2004年上学期", "一等奖学金", "1000", "备注一"},
    {"2003级", "二班", "李梅", "002", "2003年-2004年下学期", "二等奖学金", "500", "备注二"},
    {"2004级", "一班", "王强", "003", "2003年-2004年下学期", "一等奖学金", "500.0", "备注三"},
};
// Grade, class, name, number, date, term, amount, remark.
const QStringList kLoanColumns{"Z_Nj", "Z_Class", "Z_Name", "Z_Xh", "Z_DateTime", "Z_Xq", "Z_Money", "Z_Memo"};
// 001 and 003 both lend 3000, so that amount finds two rows. Only 003 falls in the term
// 2004年-2005年上学期, which the term-limited count relies on.
const QList<QStringList> kLoans{
    {"2003级", "一班", "张三", "001", "2003-09-20", "2003年-2004年上学期", "3000", "备注一"},
    {"2003级", "二班", "李梅", "002", "2004-03-15", "2003年-2004年下学期", "5000", "备注二"},
    {"2004级", "一班", "王强", "003", "2004-09-20", "2004年-2005年上学期", "3000", "备注三"},
};

// Fills both tables afresh for one test. The loan date is stored as a QDate, and every other value
// as the text written here, so amounts go in as strings.
void fill(data::Database &db)
{
    // Each tuple pairs a table with its column names and its records, in matching positions.
    for (const auto &[table, columns, records] :
         {std::tuple{"JxjTab", kScholarshipColumns, kScholarships}, std::tuple{"ZxdkTab", kLoanColumns, kLoans}}) {
        std::vector<QVariantMap> rows;
        for (const QStringList &r : records) {
            QVariantMap row;
            for (int i = 0; i < columns.size(); ++i)
                row.insert(columns[i], columns[i] == "Z_DateTime" ? QVariant(QDate::fromString(r[i], Qt::ISODate)) : QVariant(r[i]));
            rows.push_back(row);
        }
        // Writes all rows of one table in a single appendRows call.
        data::appendRows(db, table, rows);
    }
}

void pick(QDialog *screen, const QString &box, int index)
{
    auto *b = child<QComboBox>(screen, box);
    // setCurrentIndex does not emit activated, which Qt keeps for user choices. The explicit emit
    // imitates an operator's pick, so handlers tied to activated run, for example filling the
    // class box after a grade.
    b->setCurrentIndex(index);
    emit b->activated(index);
}

// Picks the kind and fills its boxes: "ComboBox2" = "2003级" picks the grade
// (so the class box is filled), anything else is typed.
void runKind(QDialog *screen, int kind, const QList<QPair<QString, QString>> &inputs)
{
    // ComboBox1 holds the kind; its index is the kind number used in the test data.
    pick(screen, "ComboBox1", kind);
    for (const auto &[control, text] : inputs) {
        // A control name with no line edit of that name is taken to be a drop-down box.
        if (auto *edit = screen->findChild<QLineEdit *>(control)) {
            edit->setText(text);
            continue;
        }
        auto *box = child<QComboBox>(screen, control);
        // Text found in the list is picked, so activated fires and dependent boxes fill. Text not
        // in the list is typed as edit text, which fires no activated.
        const int index = box->findText(text);
        if (index >= 0)
            pick(screen, control, index);
        else
            box->setEditText(text);
    }
    // Button1 runs the chosen kind with the inputs set above.
    testing::press(screen, "Button1");
}

// The expected row 2 of each report. The loan header has a date column where the scholarship
// header has its term first.
const QStringList kScholarshipHeader{"年级", "班级", "姓名", "学号", "学期", "奖项", "金额", "备注"};
const QStringList kLoanHeader{"年级", "班级", "姓名", "学号", "贷款时间", "学期", "金额", "备注"};
using Inputs = QList<QPair<QString, QString>>;

} // namespace

class AidTest : public QObject {
    Q_OBJECT
private slots:
    // Registers the module screens, so openScreen can create them by class name.
    void initTestCase() { modules::registerModuleScreens(); }

    // The add screen prints the whole table; query and statistics print their
    // result (here the records of 001 and 003).
    void reportsReadBack_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("kind"); // -1: print straight away
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QString>("printButton");
        QTest::addColumn<QString>("appCaption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("numbers");
        // all is the whole table, as the add screens print it; found is the two records that the
        // first prize or the amount 3000 selects.
        const QStringList all{"001", "002", "003"}, found{"001", "003"};
        const QString jxj = "学生奖学金报表", jxjApp = "学生奖学金报表打印";
        const QString zxdk = "学生助学贷款报表", zxdkApp = "学生助学贷款报表打印";
        const Inputs firstAward{{"ComboBox5", "一等奖学金"}}, loanOf3000{{"Edit1", "3000"}};
        // Rows with kind -1 skip runKind and press the print button on a freshly opened screen.
        QTest::newRow("scholarship add") << "TJxjzjFrm" << -1 << Inputs{} << "Button2" << jxjApp << jxj << kScholarshipHeader
                                         << kScholarships[0] << all;
        QTest::newRow("scholarship query") << "TJxjcxFrm" << 5 << firstAward << "Button3" << jxjApp << jxj << kScholarshipHeader
                                           << kScholarships[0] << found;
        QTest::newRow("scholarship statistics") << "TJxjtjFrm" << 3 << firstAward << "Button2" << jxjApp << jxj
                                                << kScholarshipHeader << kScholarships[0] << found;
        QTest::newRow("loan add") << "TZxdkzjFrm" << -1 << Inputs{} << "Button2" << zxdkApp << zxdk << kLoanHeader << kLoans[0]
                                  << all;
        QTest::newRow("loan query") << "TZxdkcxFrm" << 5 << loanOf3000 << "Button3" << zxdkApp << zxdk << kLoanHeader
                                    << kLoans[0] << found;
        QTest::newRow("loan statistics") << "TZxdktjFrm" << 3 << loanOf3000 << "Button2" << zxdkApp << zxdk << kLoanHeader
                                         << kLoans[0] << found;
    }
    void reportsReadBack()
    {
        QFETCH(QString, screen);
        QFETCH(int, kind);
        QFETCH(Inputs, inputs);
        QFETCH(QString, printButton);
        QFETCH(QString, appCaption);
        QFETCH(QString, title);
        QFETCH(QStringList, header);
        QFETCH(QStringList, first);
        QFETCH(QStringList, numbers);
        ProgramDir dir;
        // Each data row gets its own program directory and filled tables, so no test sees
        // another's changes.
        fill(dir.db());
        MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto s = testing::openScreen(dir, screen);
        // Kind -1 means no query is run before printing.
        if (kind >= 0)
            runKind(s.get(), kind, inputs);
        testing::press(s.get(), printButton);
        // Printing must open exactly one file through the desktop seam. Its local path is the
        // workbook read back below.
        QCOMPARE(desktop.opened.size(), 1);
        testing::XlsxSheet sheet;
        QString error;
        QVERIFY2(testing::readXlsx(desktop.opened.last().toLocalFile(), &sheet, &error), qPrintable(error));
        QCOMPARE(sheet.text("A1"), title);
        // The title in A1 is merged across the eight columns A to H.
        QVERIFY(sheet.merges.contains("A1:H1"));
        // The application caption is expected among the document properties written to
        // docProps/core.xml.
        QVERIFY(sheet.coreXml.contains(appCaption));
        QCOMPARE(sheet.row(2), header);
        // Records start at row 4, so three records end at row 6 and two at row 5.
        QCOMPARE(sheet.lastRow(), 3 + numbers.size());
        // The first record in full (a loan's date as text), then the others by number.
        QCOMPARE(sheet.row(4), first);
        // Index 3 is the 学号 column, the fourth entry of both headers.
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(sheet.row(4 + i).value(3), numbers[i]);
    }

    // Amounts are texts: 500 and 500.0 are different amounts, and the
    // amount kinds name the value box "金额：".
    void amountsMatchAsText_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("kind");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("numbers");
        // The next three rows show that the query compares text: 500 finds only 002, 500.0 only
        // 003, and 500.00 matches neither.
        QTest::newRow("scholarship query 500") << "TJxjcxFrm" << 6 << Inputs{{"Edit1", "500"}} << "查到满足条件的1条信息！"
                                               << QStringList{"002"};
        QTest::newRow("scholarship query 500.0") << "TJxjcxFrm" << 6 << Inputs{{"Edit1", "500.0"}} << "查到满足条件的1条信息！"
                                                 << QStringList{"003"};
        QTest::newRow("scholarship query 500.00") << "TJxjcxFrm" << 6 << Inputs{{"Edit1", "500.00"}} << "没有查找满足条件信息！"
                                                  << QStringList{};
        // 002 and 003 are both in 下学期, but only 002's amount is the text "500", so the count is 1.
        QTest::newRow("scholarship amount in term")
            << "TJxjtjFrm" << 12 << Inputs{{"Edit1", "500"}, {"ComboBox4", "2003年-2004年下学期"}} << "统计分析满足条件的1条信息！"
            << QStringList{"002"};
        QTest::newRow("loan query 3000") << "TZxdkcxFrm" << 5 << Inputs{{"Edit1", "3000"}} << "查到满足条件的2条信息！"
                                         << QStringList{"001", "003"};
        // 001 also lends 3000 but in 2003年-2004年上学期, so only 003 is counted.
        QTest::newRow("loan amount in term")
            << "TZxdktjFrm" << 8 << Inputs{{"Edit1", "3000"}, {"ComboBox4", "2004年-2005年上学期"}} << "统计分析满足条件的1条信息！"
            << QStringList{"003"};
    }
    void amountsMatchAsText()
    {
        QFETCH(QString, screen);
        QFETCH(int, kind);
        QFETCH(Inputs, inputs);
        QFETCH(QString, message);
        QFETCH(QStringList, numbers);
        ProgramDir dir;
        fill(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, screen);
        runKind(s.get(), kind, inputs);
        // The value box of an amount kind must carry this caption once the kind is run.
        QCOMPARE(child<QLabel>(s.get(), "Label1")->text(), QString("金额："));
        QCOMPARE(messages.lastText(), message);
        // The grid's 学号 column is compared as a whole list, so both the rows and their order must
        // match.
        QCOMPARE(column(child<QTableView>(s.get(), "DBGrid1"), "学号"), numbers);
    }

    // "按班级统计" takes the class within the picked grade (the scholarship
    // screen tests the class first): the same class name in another grade
    // is not counted.
    void classCountStaysInItsGrade_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("scholarships") << "TJxjtjFrm";
        QTest::newRow("loans") << "TZxdktjFrm";
    }
    void classCountStaysInItsGrade()
    {
        QFETCH(QString, screen);
        ProgramDir dir;
        fill(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, screen);
        // Kind 1 with the grade 2003级 picked, which fills the class box, and then 一班. Row 003 is
        // also 一班, but in 2004级, so only 001 may be counted.
        runKind(s.get(), 1, {{"ComboBox2", "2003级"}, {"ComboBox3", "一班"}});
        // 2003级 has 一班 and 二班 in the table, which gives two entries.
        QCOMPARE(child<QComboBox>(s.get(), "ComboBox3")->count(), 2); // the classes of 2003级 in the table
        QCOMPARE(messages.lastText(), QString("统计分析满足条件的1条信息！"));
        QCOMPARE(column(child<QTableView>(s.get(), "DBGrid1"), "学号"), QStringList{"001"});
    }

    // Nothing found, then nothing to print: each screen in its own words,
    // with "打 印" (and "修 改") enabled after the run. The kind lists carry
    // their own captions, and the loan statistics' "退 出" is Button4.
    void refusals_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("termKind");
        QTest::addColumn<QString>("kindCaption");
        QTest::addColumn<QString>("nothingFound");
        QTest::addColumn<QString>("foundCaption");
        QTest::addColumn<QString>("nothingToPrint");
        QTest::addColumn<QString>("printButton");
        QTest::addColumn<QString>("exitButton");
        QTest::newRow("scholarship query") << "TJxjcxFrm" << 4 << "查询类别：" << "没有查找满足条件信息！" << "查询提示"
                                           << "没有可打印的查询结果！" << "Button3" << "Button4";
        QTest::newRow("loan query") << "TZxdkcxFrm" << 4 << "查询类别：" << "没有查找满足条件信息！" << "查询提示"
                                    << "没有可打印的查询结果！" << "Button3" << "Button4";
        QTest::newRow("scholarship statistics") << "TJxjtjFrm" << 2 << "统计类别：" << "没有可以统计分析的资料！" << "统计提示"
                                                << "没有可打印的统计结果！" << "Button2" << "Button3";
        QTest::newRow("loan statistics") << "TZxdktjFrm" << 2 << "查询类别：" << "没有可以统计分析的信息！" << "统计提示"
                                         << "没有可打印的统计分析结果！" << "Button2" << "Button4";
    }
    void refusals()
    {
        QFETCH(QString, screen);
        QFETCH(int, termKind);
        QFETCH(QString, kindCaption);
        QFETCH(QString, nothingFound);
        QFETCH(QString, foundCaption);
        QFETCH(QString, nothingToPrint);
        QFETCH(QString, printButton);
        QFETCH(QString, exitButton);
        ProgramDir dir;
        fill(dir.db());
        MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto s = testing::openScreen(dir, screen);
        // The kind caption and the exit caption are checked before any run.
        QCOMPARE(child<QLabel>(s.get(), "Label6")->text(), kindCaption);
        QCOMPARE(child<QPushButton>(s.get(), exitButton)->text(), QString("退 出"));
        // The loan statistics screen has no Button3; its exit is Button4.
        if (screen == "TZxdktjFrm")
            QVERIFY(!s->findChild<QPushButton *>("Button3"));
        // Printing stays disabled until a run has been made.
        QVERIFY(!child<QPushButton>(s.get(), printButton)->isEnabled());
        // No record of either table lies in 2006年-2007年下学期, so every screen finds nothing.
        runKind(s.get(), termKind, {{"ComboBox4", "2006年-2007年下学期"}});
        QCOMPARE(messages.lastText(), nothingFound);
        QCOMPARE(messages.lastCaption(), foundCaption);
        // The print button is enabled even after an empty result, so pressing it must give the
        // refusal message rather than do nothing.
        QVERIFY(child<QPushButton>(s.get(), printButton)->isEnabled());
        if (printButton == "Button3")
            QVERIFY(child<QPushButton>(s.get(), "Button2")->isEnabled()); // "修 改"
        // The refusal shows under the caption 打印提示 on every screen, and no file may be opened.
        testing::press(s.get(), printButton);
        QCOMPARE(messages.lastText(), nothingToPrint);
        QCOMPARE(messages.lastCaption(), QString("打印提示"));
        QVERIFY(desktop.opened.isEmpty());
    }

    // "增 加" stores the inputs as typed (a loan's date alone), empties them
    // (the picker keeps its date) and counts the rows; the other table is
    // untouched.
    void addStoresAndCounts_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("countLabel");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("success");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QStringList>("stored"); // in the table's column order
        // "1e3" must be stored exactly as typed, which shows the amount is not parsed as a number.
        // The memo keeps its line break.
        QTest::newRow("scholarship") << "TJxjzjFrm" << "JxjTab" << "Label9" << "  个学生获奖学金" << "学生奖学金增加成功！"
                                     << Inputs{{"ComboBox1", "2005级"}, {"ComboBox2", "三班"}, {"Edit1", "赵六"},
                                               {"Edit2", "009"}, {"ComboBox3", "三等奖学金"}, {"Edit3", "1e3"},
                                               {"ComboBox4", "2005年-2006年上学期"}}
                                     << QStringList{"2005级", "三班", "赵六", "009", "2005年-2006年上学期", "三等奖学金", "1e3",
                                                    "第一行\n第二行"};
        QTest::newRow("loan") << "TZxdkzjFrm" << "ZxdkTab" << "Label10" << "  个助学贷款学生" << "学生助学贷款增加成功！"
                              << Inputs{{"ComboBox1", "2005级"}, {"ComboBox2", "三班"}, {"Edit1", "赵六"}, {"Edit2", "009"},
                                        {"Edit3", "6000"}, {"ComboBox3", "2005年-2006年上学期"}}
                              << QStringList{"2005级", "三班", "赵六", "009", QDate::currentDate().toString(Qt::ISODate), "2005年-2006年上学期", "6000",
                                             "第一行\n第二行"};
    }
    void addStoresAndCounts()
    {
        QFETCH(QString, screen);
        QFETCH(QString, table);
        QFETCH(QString, countLabel);
        QFETCH(QString, suffix);
        QFETCH(QString, success);
        QFETCH(Inputs, inputs);
        QFETCH(QStringList, stored);
        ProgramDir dir;
        fill(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, screen);
        // The count label starts at the three rows that fill wrote.
        QCOMPARE(child<QLabel>(s.get(), countLabel)->text(), "3" + suffix);
        // findChild is used rather than child because the scholarship screen may have no picker;
        // the date checks run only where one exists.
        auto *picker = s->findChild<QDateEdit *>("DateTimePicker1");
        if (picker)
            QCOMPARE(picker->date(), QDate::currentDate());
        // Drop-down boxes are typed into rather than picked, so values that are not in their lists
        // are accepted as typed.
        for (const auto &[control, text] : inputs) {
            if (auto *box = s->findChild<QComboBox *>(control))
                box->setEditText(text);
            else
                child<QLineEdit>(s.get(), control)->setText(text);
        }
        child<QPlainTextEdit>(s.get(), "Memo1")->setPlainText("第一行\n第二行");
        testing::press(s.get(), "Button1");
        QCOMPARE(messages.lastText(), success);
        QCOMPARE(messages.lastCaption(), QString("成功提示"));
        QCOMPARE(child<QLabel>(s.get(), countLabel)->text(), "4" + suffix);
        // The other table still has exactly its three filled rows.
        QCOMPARE(dir.db().count(table == "JxjTab" ? "ZxdkTab" : "JxjTab"), qint64(3));

        const QStringList &columns = table == "JxjTab" ? kScholarshipColumns : kLoanColumns;
        // The new row is found by its number column (index 3 of both column lists), equal to 009.
        const data::RecordSet added = data::openRows(dir.db(), {.table = table, .filters = {{.column = columns[3], .value = "009"}}});
        QCOMPARE(added.size(), 1);
        // Each column is compared as text, in the order of the column list; the stored list is
        // aligned to that order.
        for (int i = 0; i < columns.size(); ++i)
            QCOMPARE(added.text(0, columns[i]), stored[i]);
        // After success every input named in the data row must be empty again.
        for (const auto &[control, text] : inputs) {
            if (auto *box = s->findChild<QComboBox *>(control))
                QVERIFY2(box->currentText().isEmpty(), qPrintable(control));
            else
                QVERIFY2(child<QLineEdit>(s.get(), control)->text().isEmpty(), qPrintable(control));
        }
        // The picker keeps today's date, unlike the boxes it sits among.
        if (picker)
            QCOMPARE(picker->date(), QDate::currentDate());
    }

    // A scholarship's class holds five characters while the class register
    // allows longer names: such a class is refused with the reason, the
    // inputs stay for correcting and nothing is stored.
    void tooLongClassIsRefused()
    {
        ProgramDir dir;
        fill(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TJxjzjFrm");
        // Seven characters, two more than the five a scholarship's class can hold.
        child<QComboBox>(s.get(), "ComboBox2")->setEditText("计算机科学1班");
        child<QLineEdit>(s.get(), "Edit1")->setText("赵六");
        testing::press(s.get(), "Button1");
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        // The error must give the reason: it names the class field and the limit of 5.
        QVERIFY2(messages.lastText().contains("班级") && messages.lastText().contains("5"), qPrintable(messages.lastText()));
        QCOMPARE(dir.db().count("JxjTab"), qint64(3));
        QCOMPARE(child<QComboBox>(s.get(), "ComboBox2")->currentText(), QString("计算机科学1班"));
        QCOMPARE(child<QLineEdit>(s.get(), "Edit1")->text(), QString("赵六"));
        // The count label stays at 3, because nothing was added.
        QCOMPARE(child<QLabel>(s.get(), "Label9")->text(), QString("3  个学生获奖学金"));
    }

    // The class list offers only classes whose names a scholarship can hold,
    // and says under the boxes why the others are missing.
    void classListOffersWhatFits()
    {
        ProgramDir dir;
        // Two classes of 2003级, one of them seven characters long.
        data::appendRows(dir.db(), "ClassTab", {{{"D_Nj", "2003级"}, {"D_Bj", "计算机科学1班"}}, {{"D_Nj", "2003级"}, {"D_Bj", "一班"}}});
        auto s = testing::openScreen(dir, "TJxjzjFrm");
        auto *note = child<QLabel>(s.get(), "ListNote");
        // The note stays hidden until a grade is picked.
        QVERIFY(note->isHidden());
        // Picking the first grade fills the class box, which leaves out the long name.
        pick(s.get(), "ComboBox1", 0);
        auto *classes = child<QComboBox>(s.get(), "ComboBox2");
        QCOMPARE(classes->count(), 1);
        QCOMPARE(classes->itemText(0), QString("一班"));
        QVERIFY(!note->isHidden());
        // The note gives how many classes were left out, here 1, and the limit.
        QCOMPARE(note->text(), QString("注意：“班级”列表中有1项超过 5 个字符，这里保存不下，未列出。"));
        // The picture is saved only when TUVARIN_SHOTS names a folder.
        testing::shoot(s.get(), "TJxjzjFrm-classes");
    }

    // The modify screen opened on a query result asks and reports in its own
    // words and stores the edited amount.
    void modifyStoresInItsWords_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("modify");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("amountColumn");
        QTest::newRow("scholarship") << "TJxjcxFrm" << "TJxjxgFrm" << "奖学金修改" << "您真的要修改奖学金信息吗？"
                                     << "奖学金信息修改成功!" << "JxjTab" << "J_Je";
        QTest::newRow("loan") << "TZxdkcxFrm" << "TZxdkxgFrm" << "助学贷款修改" << "您真的要修改助学贷款信息吗？"
                              << "助学贷款信息修改成功!" << "ZxdkTab" << "Z_Money";
    }
    void modifyStoresInItsWords()
    {
        QFETCH(QString, query);
        QFETCH(QString, modify);
        QFETCH(QString, caption);
        QFETCH(QString, question);
        QFETCH(QString, success);
        QFETCH(QString, table);
        QFETCH(QString, amountColumn);
        ProgramDir dir;
        fill(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, query);
        // Kind 3 with the number 002 must find exactly one row for the modify screen to open on.
        runKind(s.get(), 3, {{"Edit1", "002"}}); // by number
        QCOMPARE(messages.lastText(), QString("查到满足条件的1条信息！"));
        // Clears the recorder, so that only the modify screen's messages are counted below.
        messages.clear();
        bool ran = false;
        // The lambda runs only once an event loop spins after Button2 is pressed, which is how it
        // reaches the modify dialog while it is open. If no loop spins, the lambda never runs and
        // the check on ran fails.
        QTimer::singleShot(0, s.get(), [&] {
            auto *m = s->findChild<QDialog *>(modify);
            QVERIFY(m);
            QCOMPARE(m->windowTitle(), caption);
            auto *amount = child<QLineEdit>(m, "DBEdit6");
            amount->setText("800");
            // The confirmation question takes this queued Yes.
            messages.answers = {true};
            testing::press(m, "Button1");
            ran = true;
            // Closing the modify dialog lets the press of Button2 return.
            m->reject();
        });
        testing::press(s.get(), "Button2");
        QVERIFY(ran);
        // Exactly two messages are expected: the question first, then the success message.
        QCOMPARE(messages.messages.size(), 2);
        QCOMPARE(messages.messages[0].text, question);
        QCOMPARE(messages.lastText(), success);
        QCOMPARE(messages.lastCaption(), QString("成功提示"));
        // The edited amount is stored as the text "800" in the amount column of the table.
        QCOMPARE(dir.db().count(table, amountColumn + "=?", {"800"}), 1);
    }
};

QTEST_MAIN(AidTest)
#include "test_aid.moc"
