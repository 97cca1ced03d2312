// The statistics screens over their members: what each kind captions and
// enables, the rows it finds on a small school, the messages and the print.
#include "data/recordmodel.h"
#include "data/recordset.h"
#include "modules/classes/classstatistics.h"
#include "screens/conditionkinds.h"
#include "screens/conditionscreen.h"
#include "screens/describedscreens.h"
#include "screens/screenregistry.h"
#include "screens/termlist.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using StatisticsScreen = ui::ConditionScreen;

namespace {

// Four classes and five students; one grade and class carry a single quote.
void addSchool(data::Database &db)
{
    auto classes = data::RecordSet::openTable(db, "ClassTab");
    // Each class row lists grade, class, classroom, student count and head teacher, inserted below
    // as D_Nj, D_Bj, D_Js, D_Rs and D_Bzr. The count is stored as the text "40" or "38". The last
    // class has an empty classroom and quotes in both grade and class.
    const char *classRows[][5] = {{"2005级", "计算机1班", "A101", "40", "张老师"},
                                  {"2005级", "计算机2班", "A102", "38", "李老师"},
                                  {"2006级", "计算机1班", "B201", "40", "王老师"},
                                  {"2006'级", "O'Neil班", "", "40", "赵老师"}};
    for (const auto &r : classRows)
        classes.insert({{"D_Nj", r[0]}, {"D_Bj", r[1]}, {"D_Js", r[2]}, {"D_Rs", r[3]}, {"D_Bzr", r[4]}});
    auto students = data::RecordSet::openTable(db, "DanganTab");
    // Each student row lists grade, class, number, name and sex, inserted as D_Nj, D_Class, D_Xh,
    // D_Name and D_Sex. Three of the five are in 2005级 and three are 女 (002, 003, 005). All share
    // the birthday that the archive report later prints as 1988-03-07.
    const char *studentRows[][5] = {{"2005级", "计算机1班", "001", "张三", "男"},
                                    {"2005级", "计算机1班", "002", "李梅", "女"},
                                    {"2005级", "计算机2班", "003", "王芳", "女"},
                                    {"2006级", "计算机1班", "004", "赵四", "男"},
                                    {"2006'级", "O'Neil班", "005", "O'Hara", "女"}};
    for (const auto &r : studentRows)
        students.insert({{"D_Nj", r[0]}, {"D_Class", r[1]}, {"D_Xh", r[2]}, {"D_Name", r[3]}, {"D_Sex", r[4]},
                         {"D_Birthday", QDate(1988, 3, 7)}});
}

struct Screen {
    std::unique_ptr<StatisticsScreen> dialog;
    // Declared after the dialog, so it is destroyed first and never outlives the model it watches;
    // in QtTest mode any model inconsistency fails the running test.
    std::unique_ptr<QAbstractItemModelTester> tester;

    explicit Screen(testing::ProgramDir &dir, const QString &className)
    {
        // Registration runs on every construction, before the registry is asked for the class
        // name. The result is cast straight to a condition screen, so the name must be one the
        // registry builds as such.
        modules::registerClassStatisticsScreens();
        dialog.reset(static_cast<StatisticsScreen *>(ui::createScreen(className, dir.context(), nullptr)));
        tester = std::make_unique<QAbstractItemModelTester>(dialog->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    // Returns null when no child has that object name, which the opening test uses to show that
    // ComboBox4 and ComboBox5 do not exist.
    template <typename T> T *find(const QString &name) const { return dialog->findChild<T *>(name); }
    QComboBox *combo(int n) const { return find<QComboBox>(QStringLiteral("ComboBox%1").arg(n)); }
    QLabel *label(int n) const { return find<QLabel>(QStringLiteral("Label%1").arg(n)); }
    QLineEdit *value() const { return find<QLineEdit>("Edit1"); }
    QPushButton *button(int n) const { return find<QPushButton>(QStringLiteral("Button%1").arg(n)); }

    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice;
    // emitting it here makes the screen react as it would to a real pick.
    void pick(QComboBox *box, int index) const
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // findText gives -1 for a text not in the box, so picking an absent or empty text clears the
    // selection instead of choosing an item.
    void pick(QComboBox *box, const QString &text) const { pick(box, box->findText(text)); }
    // Picks a statistics kind by its position in ComboBox1, the first listed kind being 0.
    void kind(int index) const { pick(combo(1), index); }
    // Button1 runs the count and Button2 prints; both are clicked so that the screen's own slots
    // run.
    void count() const { button(1)->click(); }
    void print() const { button(2)->click(); }
    // Captions of the grid's shown columns, left to right.
    QStringList gridCaptions() const
    {
        auto *grid = find<QTableView>("DBGrid1");
        QStringList captions;
        // Walks visual positions and maps each to its logical column, so the list follows the
        // order a user sees even if sections were moved, and hidden columns are left out.
        for (int v = 0; v < grid->horizontalHeader()->count(); ++v) {
            const int logical = grid->horizontalHeader()->logicalIndex(v);
            if (!grid->isColumnHidden(logical))
                captions << grid->model()->headerData(logical, Qt::Horizontal).toString();
        }
        return captions;
    }
};

testing::XlsxSheet readReport(const testing::DesktopRecorder &desktop)
{
    testing::XlsxSheet sheet;
    // With nothing opened the sheet stays empty, so a later cell check fails on its value instead
    // of reading an absent file; otherwise only the most recently opened report is read.
    if (!desktop.opened.isEmpty())
        testing::readXlsx(desktop.opened.last().toLocalFile(), &sheet);
    return sheet;
}

// A screen with a term box and a yes/no box over payments: a term kind, the
// whole table, and arrears within a grade.
ui::ConditionDef paymentsLike()
{
    using namespace ui;
    // Starts from the standard fields over JFTab with its grade and class columns, then adds a
    // fifth box holding a two-item yes/no choice with its own label.
    std::vector<ConditionField> fields = kinds::standardFields("JFTab", "J_Nj", "J_Class", true);
    fields.push_back({.control = "ComboBox5", .label = "Label5", .kind = InputKind::Combo, .items = {"是", "否"}});
    // The kinds are a term condition read from the term box, no condition at all (the whole
    // table), and arrears by ComboBox5 with ZeroOrNot plus the grade. Trace of the third with
    // 2005级 typed: 甲 has J_Ljqf "0.00", which is not the text "0", so the first choice finds it. 乙
    // has "0" and is found by the second. 丙 is in 2006级.
    return ConditionDef{
        .className = "TTestTermFrm",
        .caption = "交费统计",
        .table = "JFTab",
        .role = statisticsRole("没有可统计分析的资料！", "没有可打印的统计结果！"),
        .fields = fields,
        .kinds = {{.text = "按学期统计", .conditions = {{"J_Xq", kinds::kTerm}}},
                  {.text = "按已交费统计"},
                  {.text = "按欠费与否、年级统计",
                   .captions = {{"Label2", "年级："}},
                   .conditions = {{"J_Ljqf", "ComboBox5", Match::ZeroOrNot}, {"J_Nj", kinds::kGrade}}}},
        .grid = {.columns = {{"J_Name", "姓名"}}, .editable = true},
        .report = {.appCaption = "学生交费报表打印", .title = "学生交费报表", .columns = {{"姓名", "J_Name"}}},
    };
}

// Puts the row count into the count message, so a run that finds two rows is expected to say 2.
QString countMessage(int rows) { return QStringLiteral("统计分析满足条件的%1条信息！").arg(rows); }

} // namespace

class StatisticsTest : public QObject {
    Q_OBJECT
private slots:
    void opening_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("grades");
        // Both screens list each grade once, drawn from their own table. The expected order puts
        // 2006'级 before 2006级, the apostrophe being a lower code unit than the last character.
        QTest::newRow("classes") << "TBjtjFrm" << "班级统计分析"
                                 << QStringList{"按年级统计", "按班级统计", "按人数统计", "按人数、年级统计", "按人数、班级统计"}
                                 << QStringList{"2005级", "2006'级", "2006级"};
        QTest::newRow("archives") << "TDangantjFrm" << "学生档案统计分析"
                                  << QStringList{"按年级统计", "按班级统计", "按性别统计", "按性别、年级统计", "按性别、班级统计"}
                                  << QStringList{"2005级", "2006'级", "2006级"};
    }
    void opening()
    {
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, grades);
        testing::ProgramDir dir;
        addSchool(dir.db());
        Screen s(dir, className);
        // The dialog carries the class name as its object name.
        QCOMPARE(s.dialog->objectName(), className);
        QCOMPARE(s.dialog->windowTitle(), caption);
        QStringList items;
        for (int i = 0; i < s.combo(1)->count(); ++i)
            items << s.combo(1)->itemText(i);
        QCOMPARE(items, kinds);
        // No kind is chosen on opening, so nothing can be counted until one is picked.
        QCOMPARE(s.combo(1)->currentIndex(), -1);
        QCOMPARE(s.find<QLabel>("Label6")->text(), QStringLiteral("统计类型："));
        QStringList gradeItems;
        for (int i = 0; i < s.combo(2)->count(); ++i)
            gradeItems << s.combo(2)->itemText(i);
        QCOMPARE(gradeItems, grades);
        // The grade box opens with its list filled but no current text.
        QCOMPARE(s.combo(2)->currentText(), QString());
        // All three condition captions show the neutral text and are disabled. Label1's buddy is
        // the value edit; Label2 and Label3 are buddies of the grade and class boxes.
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(s.label(n)->text(), QStringLiteral("条件："));
            QVERIFY(!s.label(n)->isEnabled());
            QCOMPARE(s.label(n)->buddy(), n == 1 ? static_cast<QWidget *>(s.value()) : s.combo(n));
        }
        QVERIFY(!s.value()->isEnabled() && !s.combo(2)->isEnabled() && !s.combo(3)->isEnabled());
        QVERIFY(!s.combo(4) && !s.combo(5)); // no term box on these screens
        QCOMPARE(s.button(1)->text(), QStringLiteral("统 计"));
        // Printing stays disabled until a count has been run.
        QVERIFY(!s.button(2)->isEnabled());
        QCOMPARE(s.button(3)->text(), QStringLiteral("退 出"));
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("captions"); // Label1..Label3 after the pick
        QTest::addColumn<QString>("enabled");      // v, g, c: the boxes the kind enables
        QTest::addColumn<QStringList>("inputs");   // value, grade, class
        QTest::addColumn<QStringList>("found");    // the rows' first columns (grade + class or student number)
        const QString none = "条件：";
        // Kind 0 of the class screen reads a grade from the value edit, and 2005级 holds 计算机1班 and
        // 计算机2班.
        QTest::newRow("class 0 by grade") << "TBjtjFrm" << 0 << QStringList{"年级：", none, none} << "v"
                                          << QStringList{"2005级", "", ""} << QStringList{"计算机1班", "计算机2班"};
        // By class alone both 计算机1班 rows match: the 2005级 one and the 2006级 one.
        QTest::newRow("class 1 by class, every grade") << "TBjtjFrm" << 1 << QStringList{"班级：", none, none} << "v"
                                                       << QStringList{"计算机1班", "", ""} << QStringList{"计算机1班", "计算机1班"};
        // Three classes store the count as "40", yet " 40" with a leading blank finds none, so the
        // value is compared as the text typed.
        QTest::newRow("class 2 by number, as text") << "TBjtjFrm" << 2 << QStringList{"人数：", none, none} << "v"
                                                    << QStringList{" 40", "", ""} << QStringList{};
        // With 40 and 2005级, 计算机2班 drops out on its count of 38.
        QTest::newRow("class 3 by number and grade") << "TBjtjFrm" << 3 << QStringList{"人数：", "年级：", none} << "vg"
                                                     << QStringList{"40", "2005级", ""} << QStringList{"计算机1班"};
        // The quoted grade and class reach the query intact and find the one class holding them.
        QTest::newRow("class 4 by number and class, quoted") << "TBjtjFrm" << 4 << QStringList{"人数：", "年级：", "班级："} << "vgc"
                                                             << QStringList{"40", "2006'级", "O'Neil班"} << QStringList{"O'Neil班"};
        QTest::newRow("archive 0 by grade, quoted") << "TDangantjFrm" << 0 << QStringList{"年级：", none, none} << "v"
                                                    << QStringList{"2006'级", "", ""} << QStringList{"005"};
        QTest::newRow("archive 1 by class, every grade") << "TDangantjFrm" << 1 << QStringList{"班级：", none, none} << "v"
                                                         << QStringList{"计算机1班", "", ""} << QStringList{"001", "002", "004"};
        // An empty value finds no student with an empty sex. The typed grade is ignored because
        // kind 2 leaves the grade box disabled, and the archive screen's empty-result text differs
        // from the class screen's.
        QTest::newRow("archive 2 by an empty sex") << "TDangantjFrm" << 2 << QStringList{"性别：", none, none} << "v"
                                                   << QStringList{"", "2005级", ""} << QStringList{};
        // The class box is off for kind 3, so 计算机2班 has no effect and both girls of 2005级, 002 and
        // 003, are found.
        QTest::newRow("archive 3 by sex and grade") << "TDangantjFrm" << 3 << QStringList{"性别：", "年级：", none} << "vg"
                                                    << QStringList{"女", "2005级", "计算机2班"} << QStringList{"002", "003"};
        // With the class also set, only 002 of the two 2005级 girls remains.
        QTest::newRow("archive 4 girls of one class") << "TDangantjFrm" << 4 << QStringList{"性别：", "年级：", "班级："} << "vgc"
                                                      << QStringList{"女", "2005级", "计算机1班"} << QStringList{"002"};
    }
    void kinds()
    {
        QFETCH(QString, className);
        QFETCH(int, kind);
        QFETCH(QStringList, captions);
        QFETCH(QString, enabled);
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, found);
        testing::ProgramDir dir;
        addSchool(dir.db());
        testing::MessageRecorder messages;
        Screen s(dir, className);
        s.kind(kind);
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(s.label(n)->text(), captions[n - 1]);
            // The letters v, g and c stand for the value edit, the grade box and the class box; a
            // kind enables a caption exactly when it enables that caption's box.
            const bool on = enabled.contains("vgc"[n - 1]);
            QCOMPARE(s.label(n)->isEnabled(), on);
            QCOMPARE((n == 1 ? static_cast<QWidget *>(s.value()) : s.combo(n))->isEnabled(), on);
        }
        s.value()->setText(inputs[0]);
        // The grade is picked first because picking a grade refills the class box and clears its
        // text, so a class set earlier would be lost.
        s.pick(s.combo(2), inputs[1]);
        s.combo(2)->setEditText(inputs[1]); // a grade may be typed as well
        s.combo(3)->setEditText(inputs[2]);
        s.count();

        const bool isClass = className == "TBjtjFrm";
        // Every count shows exactly one information message under the statistics caption, whether
        // or not rows were found.
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.last().kind, ui::MessageKind::Information);
        QCOMPARE(messages.lastCaption(), QStringLiteral("统计提示"));
        // An empty result is reported with the screen's own text, which differs between the two
        // screens; otherwise the message carries the number of rows found.
        if (found.isEmpty())
            QCOMPARE(messages.lastText(), isClass ? QStringLiteral("没有可统计分析的资料！") : QStringLiteral("没有可统计分析的信息！"));
        else
            QCOMPARE(messages.lastText(), QStringLiteral("统计分析满足条件的%1条信息！").arg(found.size()));
        QStringList rows;
        // Rows are read from the record set behind the grid model: by class name for classes, by
        // student number for archives.
        auto &set = s.dialog->model()->recordSet();
        for (int r = 0; r < set.size(); ++r)
            rows << set.text(r, isClass ? "D_Bj" : "D_Xh");
        QCOMPARE(rows, found);
        // Printing is enabled after any count, even one that found nothing; the print itself then
        // refuses.
        QVERIFY(s.button(2)->isEnabled());
    }

    void classCascadeReadsTheScreensOwnTable_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QStringList>("classes");
        QTest::newRow("classes") << "TBjtjFrm" << "2005级" << QStringList{"计算机1班", "计算机2班"};
        // The archive screen takes its class list from the students' table, so the quoted grade
        // yields the quoted class of its one student.
        QTest::newRow("archives, quoted grade") << "TDangantjFrm" << "2006'级" << QStringList{"O'Neil班"};
    }
    void classCascadeReadsTheScreensOwnTable()
    {
        QFETCH(QString, className);
        QFETCH(QString, grade);
        QFETCH(QStringList, classes);
        testing::ProgramDir dir;
        addSchool(dir.db());
        testing::MessageRecorder messages;
        Screen s(dir, className);
        // Kind 4 enables the class box that the cascade fills.
        s.kind(4);
        s.combo(3)->setEditText("typed");
        for (int twice = 0; twice < 2; ++twice) { // picking again refills without duplicates
            s.pick(s.combo(2), grade);
            QStringList items;
            for (int i = 0; i < s.combo(3)->count(); ++i)
                items << s.combo(3)->itemText(i);
            QCOMPARE(items, classes);
            // Each pick clears whatever was typed in the class box, including the text set before
            // the loop.
            QCOMPARE(s.combo(3)->currentText(), QString());
        }
        // Refilling the box shows no message, so the quoted grade raises no error.
        QVERIFY(messages.messages.isEmpty());
    }

    void switchingKindsKeepsTextsAndUsesOnlyTheKindsBoxes()
    {
        testing::ProgramDir dir;
        addSchool(dir.db());
        testing::MessageRecorder messages;
        Screen s(dir, "TDangantjFrm");
        // Kind 4 enables all three boxes so their texts can be set.
        s.kind(4);
        s.value()->setText("女");
        s.combo(2)->setEditText("2006级"); // would find nobody together with 女
        s.combo(3)->setEditText("计算机1班");
        // Kind 2 counts by sex alone. It disables the grade and class boxes but leaves their texts
        // and the captions in place.
        s.kind(2);
        QVERIFY(!s.combo(2)->isEnabled() && !s.combo(3)->isEnabled());
        QCOMPARE(s.combo(2)->currentText(), QStringLiteral("2006级"));
        QCOMPARE(s.label(2)->text(), QStringLiteral("年级：")); // captions stay as the last kind left them
        // Only the value is read: 女 finds 002, 003 and 005, three rows, while the kept 2006级 would
        // have found none.
        s.count();
        QCOMPARE(messages.lastText(), QStringLiteral("统计分析满足条件的3条信息！"));
    }

    void gridShowsTheScreensColumns_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("captions");
        // The class grid leaves out the classroom column, which the printed report includes.
        QTest::newRow("classes, no classroom") << "TBjtjFrm" << QStringList{"年级", "班级", "人数", "班主任", "备注"};
        QTest::newRow("archives") << "TDangantjFrm"
                                  << QStringList{"年级", "班级", "学号", "姓名", "性别", "出生年月", "民族", "籍贯",
                                                 "家庭地址", "邮政编码", "联系电话", "入学时间", "备注"};
    }
    void gridShowsTheScreensColumns()
    {
        QFETCH(QString, className);
        QFETCH(QStringList, captions);
        testing::ProgramDir dir;
        addSchool(dir.db());
        testing::MessageRecorder messages;
        Screen s(dir, className);
        QCOMPARE(s.gridCaptions(), captions); // titled over no rows before the first count
        QCOMPARE(s.dialog->model()->rowCount(), 0);
        // The grid's base colour is set by the screen and checked exactly.
        QCOMPARE(s.find<QTableView>("DBGrid1")->palette().color(QPalette::Base), QColor(0xff, 0xff, 0xe1));
        s.kind(0);
        s.value()->setText("2005级");
        s.count();
        // Running a count replaces the rows but leaves the shown columns and their captions as
        // they were.
        QCOMPARE(s.gridCaptions(), captions);
    }

    void editedCellIsStoredWhenTheRowIsLeft()
    {
        testing::ProgramDir dir;
        addSchool(dir.db());
        testing::MessageRecorder messages;
        Screen s(dir, "TBjtjFrm");
        // Kind 0 with 2005级 gives two rows, so there is a second row to move to.
        s.kind(0);
        s.value()->setText("2005级");
        s.count();
        auto *grid = s.find<QTableView>("DBGrid1");
        auto *model = s.dialog->model();
        const int bzr = model->recordSet().columnIndex("D_Bzr");
        // setData changes only the model; the database sees the new head teacher once the current
        // index moves to another row.
        QVERIFY(model->setData(model->index(0, bzr), "孙老师"));
        grid->setCurrentIndex(model->index(1, bzr));
        // Exactly one ClassTab row now holds the new name.
        QCOMPARE(dir.db().count("ClassTab", "D_Bzr=?", {"孙老师"}), 1);
    }

    void termAndChoiceBoxes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value"); // typed into Edit1, which no kind here reads
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("found"); // names, "-" when nothing runs and nothing is said
        // The term kind finds 甲 and 乙 in the typed term; 丙 is in another term.
        QTest::newRow("term kind reads the term box") << 0 << "2005级" << "2005年-2006年上学期" << "" << "甲乙";
        // Kind 1 has no conditions and returns all three rows.
        QTest::newRow("no condition: the whole table") << 1 << "" << "" << "" << "甲乙丙";
        QTest::newRow("in arrears: not the text 0") << 2 << "" << "" << "是" << "甲";
        QTest::newRow("not in arrears") << 2 << "" << "" << "否" << "乙";
        // With no choice in ComboBox5 the count runs nothing and says nothing.
        QTest::newRow("no arrears choice runs nothing") << 2 << "" << "" << "" << "-";
    }
    void termAndChoiceBoxes()
    {
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QString, term);
        QFETCH(QString, choice);
        QFETCH(QString, found);
        testing::ProgramDir dir;
        auto pay = data::RecordSet::openTable(dir.db(), "JFTab");
        pay.insert({{"J_Nj", "2005级"}, {"J_Name", "甲"}, {"J_Xq", "2005年-2006年上学期"}, {"J_Ljqf", "0.00"}});
        pay.insert({{"J_Nj", "2005级"}, {"J_Name", "乙"}, {"J_Xq", "2005年-2006年上学期"}, {"J_Ljqf", "0"}});
        pay.insert({{"J_Nj", "2006级"}, {"J_Name", "丙"}, {"J_Xq", "2006年-2007年上学期"}, {"J_Ljqf", "300"}});
        testing::MessageRecorder messages;
        ui::registerScreen(paymentsLike());
        Screen s(dir, "TTestTermFrm");
        // The term box is filled with the office's term list, one item per term.
        QCOMPARE(s.combo(4)->count(), ui::officeTerms().size());
        QCOMPARE(s.label(4)->text(), QStringLiteral("学期："));
        s.kind(kind);
        QCOMPARE(s.label(1)->text(), QStringLiteral("条件：")); // these kinds leave the value caption alone
        // Only the term kind enables the term box and its caption. Only the arrears kind enables
        // the choice and grade boxes, and no kind here enables the value edit.
        QCOMPARE(s.combo(4)->isEnabled(), kind == 0);
        QCOMPARE(s.label(4)->isEnabled(), kind == 0);
        QCOMPARE(s.combo(5)->isEnabled(), kind == 2);
        QCOMPARE(s.combo(2)->isEnabled(), kind == 2);
        QVERIFY(!s.value()->isEnabled());
        s.value()->setText(value);
        // Grade, term and choice are typed for every row; only a kind that enables a box reads it.
        s.combo(2)->setEditText("2005级");
        s.combo(4)->setEditText(term);
        s.combo(5)->setEditText(choice);
        s.count();
        // Print is enabled after the count even when nothing ran.
        QVERIFY(s.button(2)->isEnabled());
        if (found == "-") {
            QVERIFY(messages.messages.isEmpty());
            QVERIFY(!s.dialog->hasResult());
            return;
        }
        QString names;
        // Each name is one character, so the joined names have as many characters as there are
        // rows, which is the count the message must carry.
        for (int r = 0; r < s.dialog->model()->rowCount(); ++r)
            names += s.dialog->model()->recordSet().text(r, "J_Name");
        QCOMPARE(names, found);
        QCOMPARE(messages.lastText(), countMessage(int(found.size())));
    }

    void printRefusesWhatItCannotPrint_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("countFirst"); // "统 计" with no kind, or a kind that finds nothing
        QTest::addColumn<QString>("refusal");
        // The class screen's refusal text differs from the archive screen's, so each screen is
        // checked both before any count and after an empty one.
        QTest::newRow("classes, before any statistics ran") << "TBjtjFrm" << false << "没有可打印的统计分析结果！";
        QTest::newRow("classes, empty result") << "TBjtjFrm" << true << "没有可打印的统计分析结果！";
        QTest::newRow("archives, before any statistics ran") << "TDangantjFrm" << false << "没有可打印的统计结果！";
        QTest::newRow("archives, empty result") << "TDangantjFrm" << true << "没有可打印的统计结果！";
    }
    void printRefusesWhatItCannotPrint()
    {
        QFETCH(QString, className);
        QFETCH(bool, countFirst);
        QFETCH(QString, refusal);
        testing::ProgramDir dir;
        addSchool(dir.db());
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        Screen s(dir, className);
        if (countFirst) {
            // A grade that no class or student has makes the count find nothing and say so once.
            s.kind(0);
            s.value()->setText("没有这个年级");
        }
        s.count(); // without a kind: nothing runs, nothing is said, "打 印" is enabled
        // Without a kind no message appears; with one, only the empty-result message appears.
        QCOMPARE(messages.messages.size(), countFirst ? 1 : 0);
        QVERIFY(s.button(2)->isEnabled());
        s.print();
        // Print refuses with an information message under the print caption and opens no report
        // file.
        QCOMPARE(messages.last().kind, ui::MessageKind::Information);
        QCOMPARE(messages.lastText(), refusal);
        QCOMPARE(messages.lastCaption(), QStringLiteral("打印提示"));
        QVERIFY(desktop.opened.isEmpty());
    }

    void printWritesEveryRowOfTheResult_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("firstRow");
        // Printed columns differ from the grid's: the class report adds the classroom, and the
        // archive report has its own eleven columns in its own order.
        QTest::newRow("class report with the classroom")
            << "TBjtjFrm" << "2005级" << QStringList{"年级", "班级", "教室", "人数", "班主任", "备注"}
            << QStringList{"2005级", "计算机1班", "A101", "40", "张老师"};
        QTest::newRow("eleven-column archive report")
            << "TDangantjFrm" << "2005级"
            << QStringList{"学号", "姓名", "性别", "年级", "班级", "出生年月", "家庭地址", "邮政编码", "联系电话", "入学时间", "备注"}
            << QStringList{"001", "张三", "男", "2005级", "计算机1班", "1988-03-07"};
    }
    void printWritesEveryRowOfTheResult()
    {
        QFETCH(QString, className);
        QFETCH(QString, value);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, firstRow);
        testing::ProgramDir dir;
        addSchool(dir.db());
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        Screen s(dir, className);
        s.kind(0);
        s.value()->setText(value);
        s.count();
        // 2005级 gives two class rows or three student rows.
        const int rows = s.dialog->model()->rowCount();
        auto *grid = s.find<QTableView>("DBGrid1");
        for (int pass = 0; pass < 2; ++pass) { // the second after moving the selection
            // The selection is moved to the last row before each print, yet every row of the
            // result must still be written.
            grid->setCurrentIndex(s.dialog->model()->index(rows - 1, 0));
            s.print();
            QCOMPARE(desktop.opened.size(), pass + 1);
            const testing::XlsxSheet sheet = readReport(desktop);
            // The title sits in A1 and is merged across as many columns as there are headers.
            QCOMPARE(sheet.text("A1"), className == "TBjtjFrm" ? QStringLiteral("班级信息报表") : QStringLiteral("学生档案报表"));
            QCOMPARE(sheet.merges.first(), "A1:" + report::columnLetters(int(headers.size())).toUpper() + "1");
            // Headers are on row 2 and the first data row on row 4, so the last row is 3 plus the
            // row count; for 2005级 that is 5 for classes and 6 for archives.
            QCOMPARE(sheet.row(2), headers);
            QCOMPARE(sheet.row(4), firstRow);
            QCOMPARE(sheet.lastRow(), 3 + rows);
        }
        // A successful print adds no message, and each pass opens one more file.
        QCOMPARE(messages.messages.size(), 1); // only the count message
    }
};

QTEST_MAIN(StatisticsTest)
#include "test_statistics.moc"
