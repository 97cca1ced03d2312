// Grades: what is the module's own beyond the generic screens. The score
// sheet rules (whole scores, total and rounded average), the add screen's
// checks and its one-transaction write, the student-by-course grid, the
// statistics kinds with their operator and course rows, and the reports.
#include "data/database.h"
#include "data/query.h"
#include "modules/grades/graderules.h"
#include "screens/browsescreen.h"
#include "screens/conditionscreen.h"
#include "screens/pivot.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using testing::child;
using testing::MessageRecorder;
using testing::ProgramDir;
using testing::shoot;

namespace {

// Two terms of one school year; a student with a sheet in each term, such as 001 below, has two
// separate sheets.
const QString T1 = QStringLiteral("2005年-2006年上学期");
const QString T2 = QStringLiteral("2005年-2006年下学期");

// One student's scores for one term, courses and scores paired by position and kept as typed text
// so they go through the same parsing as the screens' score boxes.
struct Sheet {
    grades::Student student;
    QString term;
    QStringList courses, scores;
};

// Five sheets of four students in three classes: totals 170 180 125 154 140,
// averages 85 90 63 77 70.
const QList<Sheet> kSheets{
    {{"2005级", "计算机1班", "张三", "001"}, T1, {"高等数学", "大学英语"}, {"90", "80"}},
    {{"2005级", "计算机1班", "李四", "002"}, T1, {"高等数学", "大学英语"}, {"55", "70"}},
    {{"2005级", "计算机1班", "张三", "001"}, T2, {"数据结构", "体育"}, {"88", "92"}},
    {{"2005级", "会计1班", "王五", "101"}, T1, {"基础会计", "高等数学"}, {"59", "95"}},
    {{"2006级", "计算机1班", "赵六", "201"}, T2, {"高等数学", "大学英语"}, {"40", "100"}},
};

// Rows come from grades::sheetRows, so a sheet of two courses stores four rows, the two course
// rows followed by 总分 and 平均分; the refusal is not checked because every sheet in kSheets has valid
// scores.
void writeSheet(data::Database &db, const Sheet &s)
{
    data::appendRows(db, "CJTab", grades::sheetRows(s.student, s.term, s.courses, s.scores).rows);
}

// The five sheets of two courses each leave 20 rows in CJTab, the count the modify test expects
// afterwards.
void fillSheets(data::Database &db)
{
    for (const Sheet &s : kSheets)
        writeSheet(db, s);
}

// The courses of 2005级 计算机1班 in T1 and two students in its archive.
void fillClass(data::Database &db)
{
    // Three course settings for the class and term, so the add screen captions three score boxes
    // and leaves the fourth disabled.
    for (const char *course : {"高等数学", "大学英语", "体育"})
        data::appendRows(db, "BaseKCTab", {{{"B_Nj", "2005级"}, {"B_Class", "计算机1班"}, {"B_Xq", T1}, {"B_Kcmc", course}}});
    // The archive rows fill the student-number box and supply the name the screens show once a
    // number is chosen.
    for (const auto &[number, name] : {std::pair{"001", "张三"}, std::pair{"002", "李四"}})
        data::appendRows(db, "DanganTab", {{{"D_Nj", "2005级"}, {"D_Class", "计算机1班"}, {"D_Xh", number}, {"D_Name", name}}});
}

// Picks an entry the way an operator would: setCurrentIndex alone does not emit activated, so the
// signal is emitted by hand to run the screen's reaction to the choice.
void choose(QDialog *screen, const QString &box, const QString &text)
{
    auto *b = child<QComboBox>(screen, box);
    const int i = b->findText(text);
    // A text that is not in the list is only typed into the edit field, and no activated signal is
    // sent.
    if (i < 0) {
        b->setEditText(text);
        return;
    }
    b->setCurrentIndex(i);
    emit b->activated(i);
}

// Lets a data row name either kind of control: a line edit gets the text, otherwise the editable
// combo box with that name does.
void setText(QDialog *screen, const QString &box, const QString &text)
{
    if (auto *e = screen->findChild<QLineEdit *>(box))
        e->setText(text);
    else
        child<QComboBox>(screen, box)->setEditText(text);
}

// Cells without an item read as empty strings, so a course a sheet does not have compares as "".
QList<QStringList> gridRows(QTableWidget *grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c)
            row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows << row;
    }
    return rows;
}

QStringList headers(QTableWidget *grid)
{
    QStringList all;
    for (int c = 0; c < grid->columnCount(); ++c)
        all << grid->horizontalHeaderItem(c)->text();
    return all;
}

// The student numbers of the grid rows, in order (column 学号).
QStringList numbers(QTableWidget *grid)
{
    // If there is no 学号 column, indexOf gives -1 and value(-1) returns an empty string, so each
    // row still yields one entry.
    const int c = int(headers(grid).indexOf("学号"));
    QStringList all;
    for (const QStringList &row : gridRows(grid))
        all << row.value(c);
    return all;
}

// Counts stored rows, not sheets; a sheet of three courses adds five rows. An empty number counts
// the whole table.
qint64 count(data::Database &db, const QString &number = {})
{
    data::Query q{.table = "CJTab"};
    if (!number.isEmpty())
        q.filters.push_back({.column = "C_Xh", .value = number});
    return data::countRows(db, q);
}

} // namespace

class GradesTest : public QObject {
    Q_OBJECT
private slots:
    // Surrounding spaces are trimmed and leading zeros accepted; signs, decimals, exponents,
    // full-width digits and anything above 1000 are refused.
    void scoresAreWholeNumbersNotBelowZero()
    {
        const struct {
            const char *text;
            int expected; // -1: refused
        } cases[] = {{"0", 0}, {"100", 100}, {" 85 ", 85}, {"", -1}, {"  ", -1}, {"-1", -1}, {"85.5", -1},
                     {"8x", -1}, {"+5", -1}, {"1e2", -1}, {"８５", -1}, {"9999999999", -1}, {"1000", 1000},
                     {"1001", -1}, {"999999999", -1}, {"0001", 1}};
        for (const auto &c : cases) {
            const std::optional<int> score = grades::scoreOf(QString::fromUtf8(c.text));
            QVERIFY2(score.has_value() == (c.expected >= 0), c.text);
            if (score)
                QCOMPARE(*score, c.expected);
        }
        // A NUL between digits makes the whole text refused, not read as 85.
        QVERIFY(!grades::scoreOf(QString("8") + QChar(0) + "5"));
    }

    // Worked cases: 161/2 = 80.5 rounds up to 81, 241/3 = 80.33 rounds to 80, 1/2 = 0.5 gives 1,
    // and an empty list gives a total and average of 0.
    void averageIsRoundedHalfUp()
    {
        const struct {
            std::vector<int> scores;
            qint64 total;
            int average;
        } cases[] = {{{}, 0, 0}, {{85}, 85, 85}, {{80, 81}, 161, 81}, {{80, 80, 81}, 241, 80},
                     {{90, 85, 77, 60}, 312, 78}, {{0, 1}, 1, 1}, {{100, 99, 99}, 298, 99},
                     {std::vector<int>(grades::kCourseBoxes, grades::kHighestScore), 12000, 1000}};
        // The last case fills every course box with the highest score: a total of 12000 and an
        // average of 1000.
        for (const auto &c : cases) {
            QCOMPARE(grades::totalOf(c.scores), c.total);
            QCOMPARE(grades::averageOf(c.scores), c.average);
        }
    }

    void sheetHasCourseRowsThenTotalAndAverage()
    {
        const grades::Student st{"2005级", "计算机1班", "张三", "2005001"};
        // The leading space in " 78" is trimmed; the total is 90+85+78 = 253 and the average is
        // 253/3 = 84.33, rounded to 84.
        const grades::SheetRows sheet = grades::sheetRows(st, "2005年-2006年上学期", {"高等数学", "大学英语", "体育"}, {"90", "85", " 78"});
        QVERIFY(sheet.refusal.isEmpty());
        QCOMPARE(int(sheet.rows.size()), 5);
        QStringList courses;
        QList<int> scores;
        for (const QVariantMap &row : sheet.rows) {
            QCOMPARE(row.value("C_Nj").toString(), st.grade);
            QCOMPARE(row.value("C_Class").toString(), st.klass);
            QCOMPARE(row.value("C_Name").toString(), st.name);
            QCOMPARE(row.value("C_Xh").toString(), st.number);
            QCOMPARE(row.value("C_Xq").toString(), QString("2005年-2006年上学期"));
            courses << row.value("C_Kcmc").toString();
            scores << row.value("C_Fs").toInt();
        }
        QCOMPARE(courses, QStringList({"高等数学", "大学英语", "体育", "总分", "平均分"}));
        QCOMPARE(scores, QList<int>({90, 85, 78, 253, 84}));

        // The first bad score names its course and nothing is formed.
        const grades::SheetRows bad = grades::sheetRows(st, "t", {"高等数学", "大学英语", "体育"}, {"90", "八十", "-3"});
        // Both 八十 and -3 are bad, but only the first, under 大学英语, is named.
        QVERIFY(bad.rows.empty());
        QCOMPARE(bad.refusal, grades::badScoreText("大学英语"));
        QVERIFY(bad.refusal.contains("大学英语"));

        // Scores so large that their total would not fit are refused, not summed.
        const grades::SheetRows huge = grades::sheetRows(st, "t", {"高等数学", "大学英语", "体育"}, {"999999999", "999999999", "999999999"});
        QVERIFY(huge.rows.empty());
        // Each of these values is already above the accepted score range, so the first course,
        // 高等数学, is the one named.
        QCOMPARE(huge.refusal, grades::badScoreText("高等数学"));
    }

    // The add screen: courses captioned from the course settings, the name
    // from the archive, a bad score naming its course, one sheet per student
    // and term written whole, the class grid and its count, and delete.
    void addScreenWritesOneWholeSheet()
    {
        ProgramDir dir;
        fillClass(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TCjzjFrm");
        // Before any choice the class grid is empty, so the count reads zero.
        QCOMPARE(child<QLabel>(s.get(), "Label19")->text(), QString("0个学生的成绩"));
        // Grade, class and term are chosen in this order; the course captions appear only after
        // the term is chosen.
        choose(s.get(), "ComboBox1", "2005级");
        choose(s.get(), "ComboBox2", "计算机1班");
        choose(s.get(), "ComboBox3", T1);
        QCOMPARE(child<QLabel>(s.get(), "Label1")->text(), QString("高等数学"));
        QCOMPARE(child<QLabel>(s.get(), "Label3")->text(), QString("体育"));
        QVERIFY(child<QLineEdit>(s.get(), "Edit3")->isEnabled());
        QVERIFY(!child<QLineEdit>(s.get(), "Edit4")->isEnabled());
        // With three course settings, the fourth box keeps its plain caption and stays disabled.
        QCOMPARE(child<QLabel>(s.get(), "Label4")->text(), QString("课程："));
        // Choosing a number fills the name from DanganTab.
        choose(s.get(), "ComboBox4", "001");
        QCOMPARE(child<QLineEdit>(s.get(), "Edit13")->text(), QString("张三"));

        // A bad score names its course; nothing is written.
        setText(s.get(), "Edit1", "90");
        // 85.5 is not a whole number, so pressing Button1 must be refused with the course of Edit2
        // named.
        setText(s.get(), "Edit2", "85.5");
        setText(s.get(), "Edit3", "70");
        testing::press(s.get(), "Button1");
        QCOMPARE(messages.lastText(), grades::badScoreText("大学英语"));
        // Zero rows shows that the valid 90 and 70 were not written either.
        QCOMPARE(count(dir.db()), 0);

        setText(s.get(), "Edit2", "85");
        testing::press(s.get(), "Button1");
        QCOMPARE(messages.lastText(), QString("学生成绩增加成功！"));
        QCOMPARE(messages.lastCaption(), QString("成功提示"));
        auto *grid = child<QTableWidget>(s.get(), "StringGrid1");
        QCOMPARE(headers(grid), QStringList({"学号", "姓名", "高等数学", "大学英语", "体育", "总分", "平均分"}));
        // Total 90+85+70 = 245, and the average 245/3 = 81.67 rounds to 82.
        QCOMPARE(gridRows(grid), QList<QStringList>({{"001", "张三", "90", "85", "70", "245", "82"}}));
        QCOMPARE(child<QLabel>(s.get(), "Label19")->text(), QString("1个学生的成绩"));
        // The score boxes are emptied after a successful add.
        QCOMPARE(child<QLineEdit>(s.get(), "Edit1")->text(), QString());
        shoot(s.get(), "TCjzjFrm-added");

        // A second sheet of the same student and term is refused, pointing to the modify screen.
        choose(s.get(), "ComboBox4", "001");
        for (const char *box : {"Edit1", "Edit2", "Edit3"})
            setText(s.get(), box, "60");
        testing::press(s.get(), "Button1");
        QVERIFY2(messages.lastText().contains("修改"), qPrintable(messages.lastText()));
        // Five rows are the first sheet's three courses plus 总分 and 平均分, so no second sheet was
        // added.
        QCOMPARE(count(dir.db()), 5);

        // A store that fails on the average row keeps none of the sheet.
        if (testing::onServer()) {
            dir.db().exec("create function refuse() returns trigger language plpgsql as $$ begin "
                          "if new.c_kcmc = '平均分' then raise exception 'refused'; end if; return new; end $$");
            dir.db().exec("create trigger refuse before insert on CJTab for each row execute function refuse()");
        } else {
            dir.db().exec("create trigger refuse before insert on CJTab when new.C_Kcmc = '平均分' "
                          "begin select raise(abort, 'refused'); end");
        }
        choose(s.get(), "ComboBox4", "002");
        testing::press(s.get(), "Button1");
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        // 002 keeps no rows, so the course and 总分 rows inserted before the failing row were rolled
        // back too.
        QCOMPARE(count(dir.db(), "002"), 0);
        // Dropping the trigger keeps later writes in this database unaffected.
        dir.db().exec(testing::onServer() ? "drop trigger refuse on CJTab" : "drop trigger refuse");

        // Delete asks first; No keeps the sheet, Yes removes all its rows.
        grid->selectRow(0);
        // The recorder answers the two confirmations in turn: No for the first press, Yes for the
        // second.
        messages.answers = {false, true};
        testing::press(s.get(), "Button3");
        QCOMPARE(count(dir.db()), 5);
        testing::press(s.get(), "Button3");
        // Yes removes all five rows of the selected sheet, and the count label falls back to zero.
        QCOMPARE(count(dir.db()), 0);
        QCOMPARE(child<QLabel>(s.get(), "Label19")->text(), QString("0个学生的成绩"));
    }

    // The modify screen loads a sheet and replaces it with a new total and average.
    void modifyScreenReplacesTheSheet()
    {
        ProgramDir dir;
        fillSheets(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TCjxgFrm");
        auto *save = child<QPushButton>(s.get(), "Button2");
        // Save stays disabled until a sheet has been loaded with Button1.
        QVERIFY(!save->isEnabled());
        choose(s.get(), "ComboBox1", "2005级");
        choose(s.get(), "ComboBox2", "计算机1班");
        choose(s.get(), "ComboBox4", "001");
        QCOMPARE(child<QLineEdit>(s.get(), "Edit13")->text(), QString("张三"));
        choose(s.get(), "ComboBox3", T2);
        testing::press(s.get(), "Button1");
        QVERIFY(save->isEnabled());
        // The loaded courses keep the sheet's order: 数据结构 in the first box with 88, 体育 in the
        // second.
        QCOMPARE(child<QLabel>(s.get(), "Label2")->text(), QString("体育"));
        QCOMPARE(child<QLineEdit>(s.get(), "Edit1")->text(), QString("88"));
        shoot(s.get(), "TCjxgFrm-loaded");

        setText(s.get(), "Edit2", "x");
        testing::press(s.get(), "Button2");
        QCOMPARE(messages.lastText(), grades::badScoreText("体育"));
        // The new total is 88+71 = 159, and the average 79.5 rounds half up to 80.
        setText(s.get(), "Edit2", "71");
        testing::press(s.get(), "Button2");
        QCOMPARE(messages.lastText(), QString("学生成绩修改成功！"));
        QMap<QString, int> scores;
        const data::RecordSet rows = data::openRows(dir.db(), {.table = "CJTab", .filters = {{.column = "C_Xh", .value = "001"}, {.column = "C_Xq", .value = T2}}});
        for (int r = 0; r < rows.size(); ++r)
            scores.insert(rows.text(r, "C_Kcmc"), rows.text(r, "C_Fs").toInt());
        QCOMPARE(scores, (QMap<QString, int>{{"数据结构", 88}, {"体育", 71}, {"总分", 159}, {"平均分", 80}}));
        // The replaced sheet still has four rows, and the other 16 rows are unchanged.
        QCOMPARE(count(dir.db()), 20); // the other sheets untouched

        // Started from a query row, the screen loads that sheet.
        auto again = testing::openScreen(dir, "TCjxgFrm");
        // A screen opened for a query row takes the row's column names and values and loads that
        // sheet without Button1.
        auto *taker = dynamic_cast<ui::PivotRowTaker *>(again.get());
        QVERIFY(taker);
        taker->takeRow({"C_Nj", "C_Class", "C_Name", "C_Xh", "C_Xq"}, {"2005级", "会计1班", "王五", "101", T1});
        QCOMPARE(child<QLabel>(again.get(), "Label1")->text(), QString("基础会计"));
        // 王五's sheet lists 基础会计 (59) first, so the second box holds his 高等数学 score.
        QCOMPARE(child<QLineEdit>(again.get(), "Edit2")->text(), QString("95"));
        QVERIFY(child<QPushButton>(again.get(), "Button2")->isEnabled());

        // A sheet that is not there is told.
        choose(s.get(), "ComboBox4", "002");
        testing::press(s.get(), "Button1");
        QVERIFY(messages.lastText().startsWith("没有找到"));
    }

    // Opened from a query row, the sheet stays loaded while the operator moves
    // through the boxes (each box that loses the focus finishes its editing).
    void sheetFromQueryStaysLoadedAsFocusMoves()
    {
        ProgramDir dir;
        fillSheets(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TCjxgFrm");
        dynamic_cast<ui::PivotRowTaker *>(s.get())->takeRow({"C_Nj", "C_Class", "C_Name", "C_Xh", "C_Xq"},
                                                            {"2005级", "计算机1班", "张三", "001", T2});
        // Emitting editingFinished on each box's line edit is what moving the focus through them
        // does; the boxes must keep the values taken from the row, and the sheet must stay loaded.
        for (const char *box : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"})
            emit child<QComboBox>(s.get(), box)->lineEdit()->editingFinished();
        QCOMPARE(child<QComboBox>(s.get(), "ComboBox2")->currentText(), QString("计算机1班"));
        QCOMPARE(child<QComboBox>(s.get(), "ComboBox4")->currentText(), QString("001"));
        QCOMPARE(child<QLineEdit>(s.get(), "Edit13")->text(), QString("张三"));
        shoot(s.get(), "TCjxgFrm-from-query");
        auto *score = child<QLineEdit>(s.get(), "Edit2");
        QVERIFY(score->isEnabled());
        // Edit2 is 体育 on 001's T2 sheet, so the total becomes 88+60 = 148.
        score->setText("60");
        testing::press(s.get(), "Button2");
        QCOMPARE(messages.lastText(), QString("学生成绩修改成功！"));
        const data::RecordSet rows = data::openRows(
            dir.db(), {.table = "CJTab", .filters = {{.column = "C_Xh", .value = "001"}, {.column = "C_Kcmc", .value = "总分"},
                                                     {.column = "C_Xq", .value = T2}}});
        QCOMPARE(rows.text(0, "C_Fs"), QString("148"));

        // Choosing another student on purpose still lets the sheet go.
        dynamic_cast<ui::PivotRowTaker *>(s.get())->takeRow({"C_Nj", "C_Class", "C_Name", "C_Xh", "C_Xq"},
                                                            {"2005级", "计算机1班", "张三", "001", T2});
        // A deliberate choice of another student drops the loaded sheet, and save turns disabled
        // again.
        choose(s.get(), "ComboBox4", "002");
        QVERIFY(!child<QPushButton>(s.get(), "Button2")->isEnabled());
    }

    // Browse: grade → class → term from CJTab; a term node shows the class's sheets of the term.
    void browseShowsTheClassGrid()
    {
        ProgramDir dir;
        fillSheets(dir.db());
        auto s = testing::openScreen(dir, "TCjllFrm");
        auto *tree = child<QTreeWidget>(s.get(), "Tree");
        // One top-level node for each grade in CJTab: 2005级 and 2006级.
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem *klass = tree->topLevelItem(0)->child(1); // 2005级 计算机1班 (after 会计1班)
        QCOMPARE(klass->text(0), QString("计算机1班"));
        // 001 and 002 have sheets in T1, and 001 also in T2, so the class has two term nodes.
        QCOMPARE(klass->childCount(), 2);
        auto *browse = dynamic_cast<ui::BrowseScreen *>(s.get());
        auto *grid = child<QTableWidget>(s.get(), "StringGrid1");
        // The first term node shows the two T1 sheets; the course columns are only those on these
        // sheets.
        browse->showNode(klass->child(0));
        QCOMPARE(numbers(grid), QStringList({"001", "002"}));
        QCOMPARE(headers(grid), QStringList({"年级", "班级", "姓名", "学号", "学期", "高等数学", "大学英语", "总分", "平均分"}));
        browse->showNode(klass);
        // The class node shows all three of the class's sheets across both terms.
        QCOMPARE(numbers(grid), QStringList({"001", "002", "001"}));
        shoot(s.get(), "TCjllFrm-class");
    }

    // The statistics kinds on the five sheets: the start (term, total,
    // average or one course, whatever the course box holds for the first
    // two) with its operator, narrowed as listed; each selected student with
    // every sheet of every term.
    void statisticsKinds_data()
    {
        // kind is the index passed to pickKind, value goes into Edit1 and op into ComboBox5.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("boxes"); // grade, class, term, course
        QTest::addColumn<QStringList>("found"); // student numbers of the grid rows
        const QStringList none{"", "", "", ""};
        // Every T1 sheet is found, and 001 also brings his T2 sheet, so his number appears twice.
        QTest::newRow("term") << 0 << "" << "" << QStringList{"", "", T1, ""} << QStringList{"001", "002", "001", "101"};
        QTest::newRow("total >= 170") << 1 << "170" << ">=" << QStringList{"", "", "", "高等数学"} << QStringList{"001", "001"};
        // 95 is 王五's 高等数学 score, but no total is 95, so the total kind finds nothing.
        QTest::newRow("total = 95 is not a course") << 1 << "95" << "=" << QStringList{"", "", "", "高等数学"} << QStringList{};
        QTest::newRow("average >= 85") << 2 << "85" << ">=" << none << QStringList{"001", "001"};
        // Only 002's average of 63 (125/2 rounded up) is below 65.
        QTest::newRow("average < 65") << 2 << "65" << "<" << none << QStringList{"002"};
        // 55 and 40 are the 高等数学 scores below 60; 王五's 59 is in 基础会计 and is left out.
        QTest::newRow("course < 60") << 3 << "60" << "<" << QStringList{"", "", "", "高等数学"} << QStringList{"002", "201"};
        QTest::newRow("course = 95") << 3 << "95" << "=" << QStringList{"", "", "", "高等数学"} << QStringList{"101"};
        // The only 基础会计 score is 59, so nothing differs from it.
        QTest::newRow("course <> 59") << 3 << "59" << "<>" << QStringList{"", "", "", "基础会计"} << QStringList{};
        QTest::newRow("term, class") << 5 << "" << "" << QStringList{"2005级", "会计1班", T1, ""} << QStringList{"101"};
        // Totals 170, 180, 154 and 140 qualify; 125 does not.
        QTest::newRow("total >= 140") << 1 << "140" << ">=" << none << QStringList{"001", "001", "101", "201"};
        QTest::newRow("total >= 140, grade") << 6 << "140" << ">=" << QStringList{"2005级", "", "", ""} << QStringList{"001", "001", "101"};
        // Only 001's T2 total of 180 is above 150 in T2, and his T1 sheet comes along with it.
        QTest::newRow("total > 150, term") << 8 << "150" << ">" << QStringList{"", "", T2, ""} << QStringList{"001", "001"};
        // In T1 only 001's total of 170 reaches 140 (002 has 125), and both of his sheets are
        // listed.
        QTest::newRow("total, term, class") << 10 << "140" << ">=" << QStringList{"2005级", "计算机1班", T1, ""} << QStringList{"001", "001"};
        QTest::newRow("average <= 77, grade, class") << 12 << "77" << "<=" << QStringList{"2005级", "计算机1班", "", ""} << QStringList{"002"};
        QTest::newRow("average, term, grade") << 14 << "70" << ">=" << QStringList{"2006级", "", T2, ""} << QStringList{"201"};
        QTest::newRow("course, class") << 17 << "60" << "<" << QStringList{"2005级", "计算机1班", "", "高等数学"} << QStringList{"002"};
        QTest::newRow("course, term") << 18 << "60" << "<" << QStringList{"", "", T2, "高等数学"} << QStringList{"201"};
        // 001's 体育 score of 92 is above 90, which brings in both of his sheets.
        QTest::newRow("course, term, class") << 20 << "90" << ">" << QStringList{"2005级", "计算机1班", T2, "体育"} << QStringList{"001", "001"};
    }
    void statisticsKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QString, op);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, found);
        ProgramDir dir;
        fillSheets(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TCjtjFrm");
        auto *screen = dynamic_cast<ui::ConditionScreen *>(s.get());
        screen->pickKind(kind);
        setText(s.get(), "Edit1", value);
        setText(s.get(), "ComboBox5", op);
        // The four box columns map to these controls in order: grade, class, term, course.
        const QStringList controls{"ComboBox2", "ComboBox3", "ComboBox4", "ComboBox6"};
        for (int i = 0; i < controls.size(); ++i)
            setText(s.get(), controls[i], boxes[i]);
        screen->run();
        QCOMPARE(numbers(screen->pivotGrid()), found);
        if (found.isEmpty()) {
            QCOMPARE(messages.lastText(), QString("没有可统计的学生成绩！"));
            QCOMPARE(messages.lastCaption(), QString("统计提示"));
        } else {
            // A non-empty result shows the grid without any message.
            QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.lastText())); // no count is told
        }
    }

    // A score kind without an operator, or with a value that is not a whole
    // number, is told plainly and runs nothing.
    void statisticsRefusesIncompleteScores()
    {
        ProgramDir dir;
        fillSheets(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TCjtjFrm");
        auto *screen = dynamic_cast<ui::ConditionScreen *>(s.get());
        screen->pickKind(2);
        // Picking the average kind captions the value box, and that caption prefixes the
        // whole-number message below.
        QCOMPARE(child<QLabel>(s.get(), "Label1")->text(), QString("平均分："));
        setText(s.get(), "Edit1", "85");
        screen->run();
        QVERIFY(messages.lastText().contains("比较运算符"));
        setText(s.get(), "ComboBox5", ">=");
        setText(s.get(), "Edit1", "85.5");
        screen->run();
        QCOMPARE(messages.lastText(), QString("平均分：请输入一个整数。"));
        // Neither refused run fills the grid.
        QCOMPARE(screen->pivotGrid()->rowCount(), 0);
    }

    // The grid: one row per sheet, each score under its own course, 总分 and
    // 平均分 last; more than seven students all listed; the report is the grid.
    void statisticsGridAndReport()
    {
        ProgramDir dir;
        fillSheets(dir.db());
        for (int i = 0; i < 8; ++i)
            writeSheet(dir.db(), {{"2005级", "英语1班", QStringLiteral("学生%1").arg(i), QStringLiteral("30%1").arg(i)}, T1, {"综合英语"}, {"75"}});
        MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto s = testing::openScreen(dir, "TCjtjFrm");
        auto *screen = dynamic_cast<ui::ConditionScreen *>(s.get());
        screen->pickKind(0);
        setText(s.get(), "ComboBox4", T1);
        screen->run();
        auto *grid = screen->pivotGrid();
        QCOMPARE(grid->rowCount(), 12);
        const QStringList head{"年级", "班级", "姓名", "学号", "学期", "高等数学", "大学英语", "数据结构", "体育", "基础会计", "综合英语", "总分", "平均分"};
        QCOMPARE(headers(grid), head);
        // Row 2 is 001's T2 sheet, with empty cells under the courses it does not have.
        QCOMPARE(gridRows(grid).at(2), QStringList({"2005级", "计算机1班", "张三", "001", T2, "", "", "88", "92", "", "", "180", "90"}));
        QCOMPARE(gridRows(grid).at(3), QStringList({"2005级", "会计1班", "王五", "101", T1, "95", "", "", "", "59", "", "154", "77"}));
        shoot(s.get(), "TCjtjFrm-term");

        // The grade box gives the report its title; the grid is not run again, so the report still
        // holds all 12 rows.
        setText(s.get(), "ComboBox2", "2005级");
        testing::press(s.get(), "Button2");
        QCOMPARE(desktop.opened.size(), 1);
        testing::XlsxSheet sheet;
        QString error;
        QVERIFY2(testing::readXlsx(desktop.opened.last().toLocalFile(), &sheet, &error), qPrintable(error));
        QCOMPARE(sheet.text("A1"), "2005级" + T1 + "成绩报表");
        QVERIFY(sheet.coreXml.contains("学生成绩报表打印"));
        // The report puts the term before the student, unlike the grid.
        QCOMPARE(sheet.row(2), QStringList({"年级", "班级", "学期", "姓名", "学号"}) + head.mid(5));
        // A title row, a header row and one row for each of the 12 grid rows.
        QCOMPARE(sheet.lastRow(), 2 + 12);
        // Row 6 is the fourth grid row, 王五's sheet, with the term moved ahead of the name.
        QCOMPARE(sheet.row(6), QStringList({"2005级", "会计1班", T1, "王五", "101", "95", "", "", "", "59", "", "154", "77"}));

        // An empty selection prints its title and header only.
        setText(s.get(), "ComboBox4", "2003年-2004年上学期");
        screen->run();
        QCOMPARE(messages.lastText(), QString("没有可统计的学生成绩！"));
        testing::press(s.get(), "Button2");
        QCOMPARE(desktop.opened.size(), 2);
        QVERIFY(testing::readXlsx(desktop.opened.last().toLocalFile(), &sheet, &error));
        // The empty report holds only its title and header rows.
        QCOMPARE(sheet.lastRow(), 2);
    }

    // The query finds sheets by equal scores; "修 改" starts the modify screen on the current row.
    void queryFindsSheetsAndOpensTheModifyScreen()
    {
        ProgramDir dir;
        fillSheets(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TCjcxFrm");
        auto *screen = dynamic_cast<ui::ConditionScreen *>(s.get());
        screen->pickKind(3); // 按总分查询
        setText(s.get(), "Edit1", "154");
        screen->run();
        // 154 is the total of 王五's sheet alone; the query compares for equality.
        QCOMPARE(numbers(screen->pivotGrid()), QStringList({"101"}));
        QCOMPARE(messages.lastText(), QString("查到满足条件的1条信息！"));
        screen->pickKind(5); // 按各课成绩查询
        setText(s.get(), "Edit1", "90");
        // On this query kind, ComboBox5 holds the course, not an operator.
        setText(s.get(), "ComboBox5", "高等数学");
        screen->run();
        // Only 001 has 90 in 高等数学.
        QCOMPARE(numbers(screen->pivotGrid()), QStringList({"001"}));
        shoot(s.get(), "TCjcxFrm-found");

        // A result without a sheet has nothing to modify: told, and no sheet screen opens.
        setText(s.get(), "Edit1", "1");
        screen->run();
        QVERIFY(numbers(screen->pivotGrid()).isEmpty());
        bool opened = false;
        // The timer runs inside any modal loop the click starts; if a modify dialog opened, it is
        // recorded and rejected so the click returns.
        QTimer::singleShot(0, s.get(), [&] {
            if (auto *modify = s->findChild<QDialog *>("TCjxgFrm")) {
                opened = true;
                modify->reject();
            }
        });
        // The modify button is found by its caption.
        for (QPushButton *b : s->findChildren<QPushButton *>())
            if (b->text() == "修 改")
                b->click();
        QVERIFY(!opened);
        QCOMPARE(messages.lastText(), QString("没有可修改的记录，请先查询出要修改的记录！"));
    }
};

QTEST_MAIN(GradesTest)
#include "test_grades.moc"
