// Courses: what is their own beyond the generic screens. The course report
// as written by the add, query and statistics screens, the query screen's
// fixed-caption boxes and its class kind taken within the grade, the modify
// screen's wording, the add screen without a count that keeps a refused row's
// inputs, and the two browse trees (grade → class → term, teacher → grade →
// class, a course without teacher under an empty node).
#include "data/database.h"
#include "data/query.h"
#include "modules/registermodules.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using testing::child;
using testing::column;
using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

// Two terms, so that the first fixture class holds one course in each term and the grade tree can
// show a term node that narrows a class's courses.
const QString kTerm1 = "2003年-2004年上学期", kTerm2 = "2003年-2004年下学期";

// grade, class, term, course, textbook, teacher, hours, place, course nature, exam nature
const QList<QStringList> kCourses{
    {"2003级", "一班", kTerm1, "高等数学", "高数教材", "王老师", "64", "教1-101", "必修", "考试"},
    {"2003级", "一班", kTerm2, "大学英语", "英语教材", "李老师", "48", "教1-102", "必修", "考查"},
    {"2004级", "一班", kTerm1, "高等数学", "高数教材", "王老师", "64", "教2-201", "选修", "考试"},
    {"2004级", "二班", kTerm1, "体育", "体育教材", "", "32", "操场", "必修", "考查"},
};
// Stored column names in the same order as the entries of each kCourses row and as kHeader;
// fillCourses, reportsReadBack and the add test pair the three lists by position, so reordering
// one of them without the others misaligns every comparison.
const QStringList kColumns{"B_Nj", "B_Class", "B_Xq", "B_Kcmc", "B_Jc", "B_Techer", "B_Ks", "B_Js", "B_Kcxz", "B_Ksxz"};
// The titles of the report and of the browse grids; the query grid differs in the place column, as
// queryClassWithinGrade checks.
const QStringList kHeader{"年级", "班级", "学期", "课程名称", "教材", "任课教师", "课时", "上课地点", "课程性质", "考试性质"};

// Builds one map per fixture row, keyed by kColumns, and appends all four rows in one call in list
// order. reportsReadBack relies on that stored order when it compares report rows with
// kCourses[i].
void fillCourses(data::Database &db)
{
    std::vector<QVariantMap> rows;
    for (const QStringList &r : kCourses) {
        QVariantMap row;
        // r[i] needs every fixture row to have exactly as many entries as kColumns (ten); a
        // shorter row would index past its end.
        for (int i = 0; i < kColumns.size(); ++i)
            row.insert(kColumns[i], r[i]);
        rows.push_back(row);
    }
    data::appendRows(db, "BaseKCTab", rows);
}

// setCurrentIndex does not emit activated, which Qt emits only for a user's choice; emitting it by
// hand makes the pick look like the user's to a screen that listens for activated.
void pick(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// When the text is not an item, QVERIFY2 records the failure and returns from this helper only;
// the caller goes on, but the test is already marked failed.
void pickText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    pick(box, index);
}

// Every item text in index order, so a comparison also checks the order of the items.
QStringList items(QComboBox *box)
{
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all << box->itemText(i);
    return all;
}

// The titles of the shown columns, left to right.
QStringList titles(QTableView *grid)
{
    QStringList all;
    const QHeaderView *header = grid->horizontalHeader();
    // Walks visual positions so that a moved column is reported where the user sees it, then maps
    // each one to its logical section, because the model and isSectionHidden use logical indexes.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            all << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return all;
}

} // namespace

class CoursesTest : public QObject {
    Q_OBJECT
private slots:
    // Registers the module screens once, before any case opens one by its class name.
    void initTestCase() { modules::registerModuleScreens(); }

    // The add screen prints the whole table; query and statistics their
    // result (the courses of 2003级: query kind 0 by the grade box,
    // statistics kind 0 by the value box).
    void reportsReadBack_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("conditionBox"); // empty: print straight away
        QTest::addColumn<QString>("runButton");
        QTest::addColumn<QString>("printButton");
        QTest::addColumn<int>("rows");
        // The add screen prints straight away and shows the whole table (four rows); query and
        // statistics print only the two 2003级 rows that their run found.
        QTest::newRow("add") << "TJbkcszFrm" << "" << "" << "Button2" << 4;
        QTest::newRow("query") << "TKccxFrm" << "ComboBox2" << "Button1" << "Button3" << 2;
        QTest::newRow("statistics") << "TKctjFrm" << "Edit1" << "Button1" << "Button2" << 2;
    }
    void reportsReadBack()
    {
        QFETCH(QString, screen);
        QFETCH(QString, conditionBox);
        QFETCH(QString, runButton);
        QFETCH(QString, printButton);
        QFETCH(int, rows);
        ProgramDir dir;
        fillCourses(dir.db());
        MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto s = testing::openScreen(dir, screen);
        // Only query and statistics have a run step. Kind 0 is picked first so that its condition
        // box is enabled, then the grade is typed into it.
        if (!runButton.isEmpty()) {
            pick(child<QComboBox>(s.get(), "ComboBox1"), 0);
            QWidget *box = child<QWidget>(s.get(), conditionBox);
            // The query's condition box is a combo and the statistics value box a line edit; the
            // else branch assumes the box is a QLineEdit.
            if (auto *combo = qobject_cast<QComboBox *>(box))
                combo->setEditText("2003级");
            else
                qobject_cast<QLineEdit *>(box)->setText("2003级");
            testing::press(s.get(), runButton);
        }
        testing::press(s.get(), printButton);
        // Exactly one file must have been handed to the desktop; that file is the report read back
        // below.
        QCOMPARE(desktop.opened.size(), 1);
        testing::XlsxSheet sheet;
        QString error;
        QVERIFY2(testing::readXlsx(desktop.opened.last().toLocalFile(), &sheet, &error), qPrintable(error));
        QCOMPARE(sheet.text("A1"), QString("课程报表"));
        // Row 1 is the title merged across the ten columns A to J, and row 2 the header. Data
        // start at row 4, so the last row is 3 + rows: the add case with four rows ends at row 7.
        QVERIFY(sheet.merges.contains("A1:J1"));
        QVERIFY(sheet.coreXml.contains("课程报表打印"));
        QCOMPARE(sheet.row(2), kHeader);
        QCOMPARE(sheet.lastRow(), 3 + rows);
        // Comparing with kCourses[i] works for the filtered cases too, because the two 2003级
        // courses are the first two fixture rows and the results keep stored order.
        for (int i = 0; i < rows; ++i)
            QCOMPARE(sheet.row(4 + i), kCourses[i]);
    }

    // Six condition boxes, all disabled at first; only the value box's
    // caption changes with a kind. "按班级查询" takes the class picked from
    // the cascade within the grade picked: 一班 of 2004级, not that of 2003级.
    void queryClassWithinGrade()
    {
        ProgramDir dir;
        fillCourses(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TKccxFrm");
        // The expected captions of Label1 to Label6, in order; every label is disabled until a
        // kind is picked.
        const QStringList fixed{"条件：", "年级：", "班级：", "学期：", "课程性质：", "考试性质："};
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(child<QLabel>(s.get(), QString("Label%1").arg(i))->text(), fixed[i - 1]);
            QVERIFY(!child<QLabel>(s.get(), QString("Label%1").arg(i))->isEnabled());
        }
        // Both lists are in a fixed order that differs from the order in which the fixture first
        // gives each value.
        QCOMPARE(items(child<QComboBox>(s.get(), "ComboBox5")), QStringList({"选修", "必修"}));
        QCOMPARE(items(child<QComboBox>(s.get(), "ComboBox6")), QStringList({"考试", "考查"}));
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        QCOMPARE(titles(grid), QStringList({"年级", "班级", "学期", "课程名称", "教材", "任课教师", "课时", "教室", "课程性质", "考试性质"}));

        // Kind 1 enables the grade and class combos but leaves the value box Edit1 disabled.
        pick(child<QComboBox>(s.get(), "ComboBox1"), 1);
        QVERIFY(child<QComboBox>(s.get(), "ComboBox2")->isEnabled() && child<QComboBox>(s.get(), "ComboBox3")->isEnabled());
        QVERIFY(!child<QLineEdit>(s.get(), "Edit1")->isEnabled());
        auto *grade = child<QComboBox>(s.get(), "ComboBox2");
        // The grade combo lists each distinct grade once; after 2004级 is picked, the class combo
        // lists only that grade's classes.
        QCOMPARE(items(grade), QStringList({"2003级", "2004级"}));
        pickText(grade, "2004级");
        auto *klass = child<QComboBox>(s.get(), "ComboBox3");
        QCOMPARE(items(klass), QStringList({"一班", "二班"}));
        pickText(klass, "一班");
        testing::press(s.get(), "Button1");
        // One row: 2004级 has a single 一班 course, and the two 2003级 一班 courses are left out even
        // though the class name matches.
        QCOMPARE(messages.lastText(), QString("查到满足条件的1条信息！"));
        QCOMPARE(column(grid, "教室"), QStringList{"教2-201"});

        // The grade picked above stays set. Hours 64 match the 2003级 and the 2004级 一班 courses, and
        // the grade narrows the result to the 2004级 one.
        pick(child<QComboBox>(s.get(), "ComboBox1"), 13); // 按课时、年级查询: hours compared as text
        QCOMPARE(child<QLabel>(s.get(), "Label1")->text(), QString("课时："));
        child<QLineEdit>(s.get(), "Edit1")->setText("64");
        testing::press(s.get(), "Button1");
        QCOMPARE(column(grid, "班级"), QStringList{"一班"});
        QCOMPARE(column(grid, "年级"), QStringList{"2004级"});
    }

    // "修 改" asks in the course module's words and stores the edit.
    void modifyAsksAndStores()
    {
        ProgramDir dir;
        fillCourses(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TKccxFrm");
        // Kind 6 queries by teacher; the fixture has a single course with that teacher, so the run
        // leaves exactly one row to modify.
        pick(child<QComboBox>(s.get(), "ComboBox1"), 6); // 按任课教师查询
        child<QLineEdit>(s.get(), "Edit1")->setText("李老师");
        testing::press(s.get(), "Button1");
        bool seen = false;
        // Pressing Button2 opens the modify dialog and blocks until it closes. The zero-delay
        // timer fires inside that dialog's event loop, so the dialog is driven while press is
        // still running, and seen proves that it ran.
        QTimer::singleShot(0, [&] {
            auto *modify = s->findChild<QDialog *>("TKcxgFrm");
            QVERIFY(modify);
            seen = true;
            QCOMPARE(modify->windowTitle(), QString("课程修改"));
            QCOMPARE(child<QLineEdit>(modify, "DBEdit8")->text(), QString("教1-102"));
            QCOMPARE(child<QLabel>(modify, "DBEdit8Label")->text(), QString("上课地点："));
            // Changes the hours to 54 and saves; reject then closes the dialog so that the press
            // on Button2 can return.
            child<QLineEdit>(modify, "DBEdit7")->setText("54");
            testing::press(modify, "Button1");
            modify->reject();
        });
        testing::press(s.get(), "Button2");
        QVERIFY(seen);
        // Three messages: the query's found count, the confirmation question, and the success
        // notice.
        QCOMPARE(messages.messages.size(), 3);
        QCOMPARE(messages.messages[1].text, QString("您真的要修改课程信息吗？"));
        QCOMPARE(messages.messages[2].text, QString("课程信息修改成功!"));
        QCOMPARE(messages.messages[2].caption, QString("成功提示"));
        // Reads the row back from the database, so the edit is proven stored and not only shown.
        const auto stored = data::openRows(dir.db(), {.table = "BaseKCTab", .filters = {{.column = "B_Techer", .value = "李老师"}}});
        QCOMPARE(stored.text(0, "B_Ks"), QString("54"));
    }

    // No count on the add screen. A class-hours text longer than four
    // characters is refused: the inputs keep what was typed and nothing is
    // stored; corrected, the course is added and is the grid's current row.
    void addWithoutCountKeepsRefusedInputs()
    {
        ProgramDir dir;
        fillCourses(dir.db());
        // Two classes of a grade that no course has, so the class combo must take its items from
        // ClassTab.
        data::appendRows(dir.db(), "ClassTab", {{{"D_Nj", "2005级"}, {"D_Bj", "三班"}}, {{"D_Nj", "2005级"}, {"D_Bj", "四班"}}});
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TJbkcszFrm");
        // A caption starting with 总和 would be a count label; the add screen must have none.
        for (const QLabel *label : s->findChildren<QLabel *>())
            QVERIFY2(!label->text().startsWith("总和"), qPrintable(label->objectName()));
        pickText(child<QComboBox>(s.get(), "ComboBox1"), "2005级");
        QCOMPARE(items(child<QComboBox>(s.get(), "ComboBox2")), QStringList({"三班", "四班"}));
        pickText(child<QComboBox>(s.get(), "ComboBox2"), "四班");
        pickText(child<QComboBox>(s.get(), "ComboBox3"), kTerm2);
        // Edit4 takes the hours; 12345 has five characters, one more than the four allowed.
        const QList<QPair<QString, QString>> typed{{"Edit1", "数据结构"}, {"Edit2", "数据结构教材"}, {"Edit3", "赵老师"},
                                                   {"Edit4", "12345"},   {"Edit5", "实验楼301"}};
        for (const auto &[control, text] : typed)
            child<QLineEdit>(s.get(), control)->setText(text);
        pickText(child<QComboBox>(s.get(), "ComboBox4"), "选修");
        pickText(child<QComboBox>(s.get(), "ComboBox5"), "考查");

        testing::press(s.get(), "Button1");
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QVERIFY2(messages.lastText().contains("课时"), qPrintable(messages.lastText()));
        // Still the four fixture rows: the refused course was not stored.
        QCOMPARE(dir.db().count("BaseKCTab"), qint64(4));
        QCOMPARE(child<QLineEdit>(s.get(), "Edit4")->text(), QString("12345"));
        QCOMPARE(child<QComboBox>(s.get(), "ComboBox2")->currentText(), QString("四班"));

        // Only the hours change; every other input kept its typed value, so the second press
        // submits the same course with two-character hours.
        child<QLineEdit>(s.get(), "Edit4")->setText("54");
        testing::press(s.get(), "Button1");
        QCOMPARE(messages.lastText(), QString("班级课程增加成功！"));
        QCOMPARE(messages.lastCaption(), QString("成功提示"));
        const auto added = data::openRows(dir.db(), {.table = "BaseKCTab", .filters = {{.column = "B_Class", .value = "四班"}}});
        QCOMPARE(added.size(), 1);
        const QStringList expected{"2005级", "四班", kTerm2, "数据结构", "数据结构教材", "赵老师", "54", "实验楼301", "选修", "考查"};
        for (int i = 0; i < kColumns.size(); ++i)
            QCOMPARE(added.text(0, kColumns[i]), expected[i]);
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        // The new course follows the four fixture rows, so row 4 is the appended one and it is the
        // grid's current row.
        QCOMPARE(grid->currentIndex().row(), 4);
        // After a successful add the combo texts are cleared, while the next check shows their
        // items remain.
        for (const char *box : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"})
            QVERIFY2(child<QComboBox>(s.get(), box)->currentText().isEmpty(), box);
        QCOMPARE(items(child<QComboBox>(s.get(), "ComboBox2")), QStringList({"三班", "四班"})); // the items stay
    }

    // A top node lists nothing; the node below it lists its path's courses.
    void browseTrees_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("tops");
        QTest::addColumn<QStringList>("path");       // top node, child, grandchild
        QTest::addColumn<QStringList>("openingRow"); // the opening grid's first column of interest
        QTest::addColumn<QString>("openingTitle");
        QTest::addColumn<QStringList>("childCourses");
        QTest::addColumn<QStringList>("leafCourses");
        // Grade tree: the path 2003级 → 一班 lists both of that class's courses, and the term node
        // below it keeps only the course of that term.
        QTest::newRow("by grade") << "TBjkcszFrm" << QStringList{"2003级", "2004级"} << QStringList{"2003级", "一班", kTerm2}
                                  << QStringList{"2003级", "2004级"} << "年级" << QStringList{"高等数学", "大学英语"}
                                  << QStringList{"大学英语"};
        // Teacher tree: the empty teacher comes first among the tops. The path through 2004级 一班
        // lists one course, leaving out that teacher's 2003级 course.
        QTest::newRow("by teacher") << "TTecherLLFrm" << QStringList{"", "李老师", "王老师"}
                                    << QStringList{"王老师", "2004级", "一班"} << QStringList{"", "李老师", "王老师"}
                                    << "任课教师" << QStringList{"高等数学"} << QStringList{"高等数学"};
    }
    void browseTrees()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, tops);
        QFETCH(QStringList, path);
        QFETCH(QStringList, openingRow);
        QFETCH(QString, openingTitle);
        QFETCH(QStringList, childCourses);
        QFETCH(QStringList, leafCourses);
        ProgramDir dir;
        fillCourses(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, screen);
        auto *tree = child<QTreeWidget>(s.get(), "Tree");
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        QCOMPARE(titles(grid), kHeader);
        QStringList topTexts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            topTexts << tree->topLevelItem(i)->text(0);
        // The opening grid has as many rows as the tree has top nodes, and their values in the
        // titled column match the tops' texts.
        QCOMPARE(topTexts, tops);
        QCOMPARE(column(grid, openingTitle), openingRow);

        auto find = [](QTreeWidgetItem *parent, const QString &text) -> QTreeWidgetItem * {
            for (int i = 0; i < parent->childCount(); ++i)
                if (parent->child(i)->text(0) == text)
                    return parent->child(i);
            return nullptr;
        };
        // Children get a visual rect only once their parents are expanded, and the clicks below
        // aim at those rects.
        tree->expandAll();
        // Setting the current item and also clicking its centre covers a screen that reacts to
        // either the current-item change or the click.
        auto click = [&](QTreeWidgetItem *node) {
            tree->setCurrentItem(node);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        };
        QTreeWidgetItem *top = tree->topLevelItem(int(tops.indexOf(path[0])));
        click(top);
        // Clicking a top node leaves the opening grid as it was.
        QCOMPARE(column(grid, openingTitle), openingRow);
        QTreeWidgetItem *middle = find(top, path[1]);
        QVERIFY(middle);
        click(middle);
        QCOMPARE(column(grid, "课程名称"), childCourses);
        QTreeWidgetItem *leaf = find(middle, path[2]);
        QVERIFY(leaf);
        click(leaf);
        QCOMPARE(column(grid, "课程名称"), leafCourses);
        // Browsing raises no message at any level.
        QVERIFY(messages.messages.isEmpty());
    }

    // The course without a teacher sits under the empty top node of the teacher tree.
    void courseWithoutTeacher()
    {
        ProgramDir dir;
        fillCourses(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TTecherLLFrm");
        auto *tree = child<QTreeWidget>(s.get(), "Tree");
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        tree->expandAll();
        // The first top node is the empty teacher (it sorts first, as browseTrees checks), and its
        // first child is the grade of the course without a teacher.
        QTreeWidgetItem *grade = tree->topLevelItem(0)->child(0);
        QCOMPARE(grade->text(0), QString("2004级"));
        tree->setCurrentItem(grade);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(grade).center());
        QCOMPARE(column(grid, "课程名称"), QStringList{"体育"});
    }
};

QTEST_MAIN(CoursesTest)
#include "test_courses.moc"
