// The generic shapes behind fee standards, payments and score sheets: the
// term grid (pivot) as a table of cases and on a query and browse screen,
// the groups a query finds, the slot form whose captions come from the store,
// and the computed inputs of an entry screen.
#include "data/query.h"
#include "screens/browsescreen.h"
#include "screens/conditionscreen.h"
#include "screens/entryscreen.h"
#include "screens/pivot.h"
#include "screens/slotform.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using testing::MessageRecorder;
using testing::ProgramDir;

using Entries = std::vector<ui::PivotEntry>;
using Rows = QVector<QStringList>;
Q_DECLARE_METATYPE(Entries)

namespace {

const QStringList kKeys{"班级", "学期"};

void addStandards(data::Database &db, const QList<QStringList> &rows)
{
    std::vector<QVariantMap> out;
    for (const QStringList &r : rows)
        out.push_back({{"X_Nj", r[0]}, {"X_Class", r[1]}, {"X_Xq", r[2]}, {"X_Fylx", r[3]}, {"X_Xf", r[4]}});
    data::appendRows(db, "XueFeiTab", out);
}

// Two standards of one class and one of another; the second class's holds 800 and a quote.
const QList<QStringList> kStandards{
    {"2005级", "一班", "上", "学费", "3000"}, {"2005级", "一班", "上", "合计", "3000"},
    {"2005级", "一班", "下", "住宿费", "800"}, {"2005级", "一班", "下", "学费", "3100"},
    {"2005级", "一班", "下", "合计", "3900"},  {"2005级", "O'二班", "上", "书费", "800"},
    {"2005级", "O'二班", "上", "合计", "800"},
};

const ui::PivotDef kStandardGrid{.keyColumns = {"X_Nj", "X_Class", "X_Xq"},
                                 .keyCaptions = {"年级", "班级", "学期"},
                                 .nameColumn = "X_Fylx",
                                 .valueColumn = "X_Xf",
                                 .lastNames = {"合计"},
                                 .reportCaption = "费用报表打印",
                                 .reportTitle = "{kind}{ComboBox2}费用报表"};

QStringList gridRow(const QTableWidget *grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c)
        texts << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return texts;
}

QStringList gridHeaders(const QTableWidget *grid)
{
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c)
        texts << grid->horizontalHeaderItem(c)->text();
    return texts;
}

} // namespace

class ScreenShapesTest : public QObject {
    Q_OBJECT
private slots:
    void pivotTable_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QStringList>("last");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("nothing") << Entries{} << QStringList{"合计"} << kKeys << Rows{};
        QTest::newRow("one standard, total last")
            << Entries{{{"一班", "上"}, "合计", "3800"}, {{"一班", "上"}, "学费", "3000"}, {{"一班", "上"}, "书费", "800"}}
            << QStringList{"合计"} << QStringList{"班级", "学期", "学费", "书费", "合计"} << Rows{{"一班", "上", "3000", "800", "3800"}};
        // Each amount under its own fee type, whatever the last term's types are.
        QTest::newRow("terms with other types")
            << Entries{{{"一班", "上"}, "学费", "3000"}, {{"一班", "上"}, "合计", "3000"},
                       {{"一班", "下"}, "住宿费", "800"}, {{"一班", "下"}, "学费", "3100"}, {{"一班", "下"}, "合计", "3900"}}
            << QStringList{"合计"} << QStringList{"班级", "学期", "学费", "住宿费", "合计"}
            << Rows{{"一班", "上", "3000", "", "3000"}, {"一班", "下", "3100", "800", "3900"}};
        // A type set twice for one term keeps both amounts in two columns.
        QTest::newRow("repeated type")
            << Entries{{{"一班", "上"}, "学费", "1"}, {{"一班", "上"}, "学费", "2"}, {{"一班", "下"}, "学费", "3"}}
            << QStringList{} << QStringList{"班级", "学期", "学费", "学费"} << Rows{{"一班", "上", "1", "2"}, {"一班", "下", "3", ""}};
        QTest::newRow("several last names in their order")
            << Entries{{{"甲", "上"}, "平均分", "80"}, {{"甲", "上"}, "总分", "160"}, {{"甲", "上"}, "数学", "90"},
                       {{"乙", "上"}, "英语", "70"}}
            << QStringList{"总分", "平均分"} << QStringList{"班级", "学期", "数学", "英语", "总分", "平均分"}
            << Rows{{"甲", "上", "90", "", "160", "80"}, {"乙", "上", "", "70", "", ""}};
        Entries many;
        Rows manyRows;
        for (int i = 0; i < 9; ++i) {
            many.push_back({{"一班", QString::number(i)}, "学费", QString::number(i)});
            manyRows << QStringList{"一班", QString::number(i), QString::number(i)};
        }
        QTest::newRow("more than seven terms") << many << QStringList{"合计"} << QStringList{"班级", "学期", "学费"} << manyRows;
    }
    void pivotTable()
    {
        QFETCH(Entries, entries);
        QFETCH(QStringList, last);
        QFETCH(QStringList, headers);
        QFETCH(Rows, rows);
        const ui::PivotTable t = ui::pivot(entries, kKeys, last);
        QCOMPARE(t.headers, headers);
        QCOMPARE(t.rows, rows);
    }

    // A query finds whole standards through any of their rows; quotes are plain characters.
    void groupsOfMatchingRows()
    {
        ProgramDir dir;
        addStandards(dir.db(), kStandards);
        const data::RecordSet rows =
            data::openGroupsOf(dir.db(), {.table = "XueFeiTab", .filters = {{.column = "X_Xf", .value = "800"}}}, kStandardGrid.keyColumns);
        const ui::PivotTable t = ui::pivot(rows, kStandardGrid);
        QCOMPARE(t.headers, QStringList({"年级", "班级", "学期", "住宿费", "学费", "书费", "合计"}));
        QCOMPARE(t.rows, Rows({{"2005级", "一班", "下", "800", "3100", "", "3900"}, {"2005级", "O'二班", "上", "", "", "800", "800"}}));
        const data::RecordSet none = data::openGroupsOf(
            dir.db(), {.table = "XueFeiTab", .filters = {{.column = "X_Class", .value = "O'"}}}, kStandardGrid.keyColumns);
        QCOMPARE(none.size(), 0);
    }

    // A condition screen with a term grid: counts standards, prints the grid
    // with the title made of the kind and a box.
    void pivotQueryScreen()
    {
        ProgramDir dir;
        addStandards(dir.db(), kStandards);
        MessageRecorder messages;
        testing::DesktopRecorder desktop;
        ui::ConditionDef def{
            .className = "TShapeQueryFrm",
            .caption = "费用查询",
            .table = "XueFeiTab",
            .fields = {{.control = "Edit1", .label = "Label1"},
                       {.control = "ComboBox2", .label = "Label2", .kind = ui::InputKind::Combo,
                        .source = ui::gradeList("XueFeiTab", "X_Nj")}},
            .kinds = {{.text = "按学费、年级查询", .conditions = {{"X_Xf", "Edit1"}, {"X_Nj", "ComboBox2"}}}},
            .pivot = kStandardGrid,
        };
        ui::ConditionScreen screen(def, dir.context(), nullptr);
        auto *grid = screen.findChild<QTableWidget *>("StringGrid1");
        QVERIFY(grid && !screen.findChild<QWidget *>("DBGrid1"));
        QCOMPARE(gridHeaders(grid), QStringList({"年级", "班级", "学期"}));
        screen.pickKind(0);
        screen.findChild<QLineEdit *>("Edit1")->setText("800");
        screen.findChild<QComboBox *>("ComboBox2")->setEditText("2005级");
        screen.run();
        QCOMPARE(messages.lastText(), QString("查到满足条件的2条信息！"));
        QCOMPARE(screen.found(), 2);
        QCOMPARE(gridRow(grid, 1), QStringList({"2005级", "O'二班", "上", "", "", "800", "800"}));
        screen.printResult();
        QCOMPARE(desktop.opened.size(), 1);
        testing::XlsxSheet sheet;
        QVERIFY(testing::readXlsx(desktop.opened.last().toLocalFile(), &sheet));
        QCOMPARE(sheet.text("A1"), QString("按学费、年级查询2005级费用报表"));
        QCOMPARE(sheet.row(2), gridHeaders(grid));
        QCOMPARE(sheet.row(4), gridRow(grid, 1));
    }

    // A browse tree with a term grid: a class lists its terms, a term its standard.
    void pivotBrowseScreen()
    {
        ProgramDir dir;
        addStandards(dir.db(), kStandards);
        MessageRecorder messages;
        ui::BrowseScreen screen({.className = "TShapeBrowseFrm", .caption = "学费设置浏览", .table = "XueFeiTab", .clientSize = {600, 400},
                                 .levels = {"X_Nj", "X_Class", "X_Xq"}, .firstListedLevel = 1, .pivot = kStandardGrid},
                                dir.context(), nullptr);
        auto *grid = screen.findChild<QTableWidget *>("StringGrid1");
        QVERIFY(grid);
        QTreeWidgetItem *grade = screen.tree()->topLevelItem(0);
        screen.showNode(grade);
        QCOMPARE(grid->rowCount(), 0);
        QTreeWidgetItem *firstClass = grade->child(0); // pinyin order: 一班 before O'二班, Chinese before Latin
        QCOMPARE(firstClass->text(0), QString("一班"));
        screen.showNode(firstClass);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(gridHeaders(grid), QStringList({"年级", "班级", "学期", "学费", "住宿费", "合计"}));
        screen.showNode(firstClass->child(0));
        QCOMPARE(gridRow(grid, 0), QStringList({"2005级", "一班", "上", "3000", "3000"}));
        QVERIFY(messages.messages.isEmpty());
    }

    // Captions read from the store in stored order, repeats kept; the pairs
    // beyond them disabled; more captions than pairs are reported.
    void slotFormCaptions()
    {
        ProgramDir dir;
        std::vector<QVariantMap> settings;
        for (const char *fee : {"学费", "书费", "学费"})
            settings.push_back({{"F_Nj", "2005级"}, {"F_Class", "一班"}, {"F_Xq", "上"}, {"F_Fy", fee}});
        for (int i = 0; i < 12; ++i)
            settings.push_back({{"F_Nj", "2005级"}, {"F_Class", "一班"}, {"F_Xq", "下"}, {"F_Fy", QString("费%1").arg(i)}});
        data::appendRows(dir.db(), "FYTab", settings);
        QWidget screen;
        ui::SlotForm form({.count = 10, .caption = "费用：", .table = "FYTab", .column = "F_Fy",
                           .filters = {{"F_Nj", "ComboBox1"}, {"F_Class", "ComboBox2"}, {"F_Xq", "ComboBox3"}}},
                          &screen);
        QCOMPARE(form.label(1)->text(), QString("费用："));
        QVERIFY(!form.box(1)->isEnabled());
        form.box(4)->setText("kept");
        QCOMPARE(form.readCaptions(dir.db(), {{"ComboBox1", "2005级"}, {"ComboBox2", "一班"}, {"ComboBox3", "上"}}), 3);
        QCOMPARE(form.captions(), QStringList({"学费", "书费", "学费"}));
        QVERIFY(form.box(3)->isEnabled() && form.label(3)->isEnabled());
        QVERIFY(!form.box(4)->isEnabled() && !form.label(4)->isEnabled());
        QCOMPARE(form.box(4)->text(), QString("kept"));
        QCOMPARE(form.box(2)->accessibleName(), QString("书费"));
        QCOMPARE(screen.findChild<QLineEdit *>("Edit2"), form.box(2));
        QCOMPARE(form.readCaptions(dir.db(), {{"ComboBox1", "2005级"}, {"ComboBox2", "一班"}, {"ComboBox3", "下"}}), 12);
        QCOMPARE(form.used(), 10);
        QCOMPARE(form.readCaptions(dir.db(), {{"ComboBox1", "2005级"}, {"ComboBox2", "一班"}, {"ComboBox3", "无"}}), 0);
        QVERIFY(!form.box(1)->isEnabled());
    }

    // Starting texts, the operator's name, a look-up enabling the amount
    // boxes, a value recomputed on every change, the unit label, the refusal
    // of a box that is not a number, and the opening state after "增 加".
    void computedInputs()
    {
        ProgramDir dir;
        addStandards(dir.db(), kStandards);
        MessageRecorder messages;
        auto difference = [](const QStringList &t, data::Database &) {
            bool a = false, b = false;
            const double v = t[0].toDouble(&a) - t[1].toDouble(&b);
            return a && b ? QString::number(v, 'g', 15) : QString();
        };
        const QStringList amounts{"Edit4", "Edit5", "Edit6"};
        ui::EntryDef def{
            .className = "TShapeEntryFrm",
            .caption = "交费",
            .table = "JFTab",
            .clientSize = {600, 400},
            .inputs = {
                {.control = "ComboBox1", .caption = "学期：", .column = "J_Xq", .kind = ui::InputKind::Combo, .items = {"上", "下"}},
                {.control = "ComboBox2", .caption = "班级：", .column = "J_Class", .kind = ui::InputKind::Combo,
                 .items = {"一班", "O'二班"}, .resetOn = {"ComboBox1"}},
                {.control = "Edit3", .caption = "操作员：", .column = "J_Czy", .currentUser = true, .readOnly = true},
                {.control = "Edit4", .caption = "应交：", .column = "J_Bcjf", .startText = "0.00", .startsDisabled = true,
                 .unit = "元", .resetOn = {"ComboBox1", "ComboBox2"},
                 .lookUp = {.on = "ComboBox2", .table = "XueFeiTab", .column = "X_Xf",
                            .filters = {{"X_Xq", "ComboBox1"}, {"X_Class", "ComboBox2"}}, .fixed = {{"X_Fylx", "合计"}},
                            .missingText = "没有标准！", .enables = amounts},
                 .number = true},
                {.control = "Edit5", .caption = "实交：", .startText = "0.00", .startsDisabled = true, .number = true},
                {.control = "Edit6", .caption = "欠费：", .column = "J_Bcqf", .startText = "0.00", .startsDisabled = true,
                 .computed = {.from = {"Edit4", "Edit5"}, .rule = difference}, .number = true},
            },
            .successText = "增加成功！",
        };
        ui::EntryScreen screen(def, dir.context("老王"), nullptr);
        auto edit = [&](const QString &name) { return screen.findChild<QLineEdit *>(name); };
        auto pick = [&](const QString &name, const QString &text) {
            auto *box = screen.findChild<QComboBox *>(name);
            box->setCurrentIndex(box->findText(text));
            emit box->activated(box->currentIndex());
        };
        QCOMPARE(edit("Edit3")->text(), QString("老王"));
        QVERIFY(edit("Edit3")->isReadOnly() && edit("Edit6")->isReadOnly() && !edit("Edit5")->isReadOnly());
        QCOMPARE(screen.findChild<QLabel *>("Edit4Unit")->text(), QString("元"));
        QCOMPARE(edit("Edit4")->text(), QString("0.00"));
        QVERIFY(!edit("Edit4")->isEnabled());

        pick("ComboBox1", "下");
        pick("ComboBox2", "O'二班");
        QCOMPARE(messages.lastText(), QString("没有标准！"));
        QCOMPARE(messages.lastCaption(), QString("错误提示"));
        QVERIFY(!edit("Edit4")->isEnabled());
        pick("ComboBox2", "一班");
        QCOMPARE(edit("Edit4")->text(), QString("3900"));
        QVERIFY(edit("Edit5")->isEnabled());
        QCOMPARE(edit("Edit6")->text(), QString("3900"));
        edit("Edit5")->setText("4000.5");
        QCOMPARE(edit("Edit6")->text(), QString("-100.5"));
        pick("ComboBox1", "上"); // the class and the due amount go back
        QCOMPARE(screen.findChild<QComboBox *>("ComboBox2")->currentText(), QString());
        QCOMPARE(edit("Edit4")->text(), QString("0.00"));
        QCOMPARE(edit("Edit6")->text(), QString("-4000.5"));

        edit("Edit5")->setText("12a");
        QCOMPARE(edit("Edit6")->text(), QString());
        screen.addRecord();
        QCOMPARE(messages.lastText(), QString("“实交”不是一个数，请重新输入。"));
        QCOMPARE(dir.db().count("JFTab"), qint64(0));

        pick("ComboBox2", "一班");
        edit("Edit5")->setText("3000");
        screen.addRecord();
        QCOMPARE(messages.lastText(), QString("增加成功！"));
        const data::RecordSet stored = data::openRows(dir.db(), {.table = "JFTab"});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.text(0, "J_Bcjf"), QString("3000"));
        QCOMPARE(stored.text(0, "J_Bcqf"), QString("0"));
        QCOMPARE(stored.text(0, "J_Czy"), QString("老王"));
        for (const QString &name : amounts) {
            QCOMPARE(edit(name)->text(), QString("0.00"));
            QVERIFY(!edit(name)->isEnabled());
        }
        QCOMPARE(edit("Edit3")->text(), QString("老王"));
    }
};

QTEST_MAIN(ScreenShapesTest)
#include "test_screen_shapes.moc"
