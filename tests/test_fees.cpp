// Fees and payments: the fee rules as tables of cases, and the fee chain
// on a small school: fee types → a class's fee types for a term → its
// standard with the "合计" row → payments due that total with their arrears
// → the payment statistics and reports.
#include "data/query.h"
#include "modules/fees/feerules.h"
#include "modules/registermodules.h"
#include "screens/conditionscreen.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using testing::child;
using testing::choose;
using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

// Grade and class of the small school; the fee screens are always driven with this pair.
const QString kGrade = "2005级", kClass = "计算机1班";
const QString kTerm1 = "2005年-2006年上学期", kTerm2 = "2005年-2006年下学期";

// Two classes, one student numbered 001, and five fee types whose order gives the list indexes
// setClassFees uses: 0 学费, 1 住宿费, 2 教材费, 3 体检费, 4 保险费.
void addSchool(data::Database &db)
{
    data::appendRows(db, "ClassTab", {{{"D_Nj", kGrade}, {"D_Bj", kClass}}, {{"D_Nj", "2006级"}, {"D_Bj", "会计1班"}}});
    data::appendRows(db, "DanganTab", {{{"D_Nj", kGrade}, {"D_Class", kClass}, {"D_Xh", "001"}, {"D_Name", "张三"}}});
    std::vector<QVariantMap> types;
    for (const char *t : {"学费", "住宿费", "教材费", "体检费", "保险费"})
        types.push_back({{"D_Fylx", QString(t)}});
    data::appendRows(db, "FYLXTab", types);
}

// One column's texts in row order.
QStringList texts(const data::RecordSet &rows, const QString &column)
{
    QStringList all;
    for (int r = 0; r < rows.size(); ++r)
        all << rows.text(r, column);
    return all;
}

// The XueFeiTab rows of one term, across all classes.
data::RecordSet standardOf(data::Database &db, const QString &term)
{
    return data::openRows(db, {.table = "XueFeiTab", .filters = {{.column = "X_Xq", .value = term}}});
}

// A cell without an item reads as an empty text, as an unset fee does in the term grids.
QStringList gridRow(const QTableWidget *grid, int row)
{
    QStringList all;
    for (int c = 0; c < grid->columnCount(); ++c)
        all << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return all;
}

QStringList gridHeaders(const QTableWidget *grid)
{
    QStringList all;
    for (int c = 0; c < grid->columnCount(); ++c)
        all << grid->horizontalHeaderItem(c)->text();
    return all;
}

// The class's fee types for a term, through the class fee screen.
void setClassFees(ProgramDir &dir, const QString &term, const QList<int> &selected)
{
    auto s = testing::openScreen(dir, "TBjfyszFrm");
    choose(s.get(), "ComboBox1", kGrade);
    choose(s.get(), "ComboBox2", kClass);
    choose(s.get(), "ComboBox3", term);
    auto *all = child<QListWidget>(s.get(), "ListBox1");
    for (int i : selected)
        all->item(i)->setSelected(true);
    child<QToolButton>(s.get(), "SpeedButton1")->click();
    testing::press(s.get(), "Button1");
}

// A standard typed into the add screen's boxes.
void enterStandard(ProgramDir &dir, const QString &term, const QStringList &amounts)
{
    auto s = testing::openScreen(dir, "TXfzjFrm");
    choose(s.get(), "ComboBox1", kGrade);
    choose(s.get(), "ComboBox2", kClass);
    choose(s.get(), "ComboBox3", term);
    for (int i = 0; i < amounts.size(); ++i)
        child<QLineEdit>(s.get(), QString("Edit%1").arg(i + 1))->setText(amounts[i]);
    testing::press(s.get(), "Button1");
}

// Each row gives grade, class, number, term, due, own arrears and accumulated arrears; name, date
// and operator are fixed.
void addPayments(data::Database &db, const QList<QStringList> &rows)
{
    // grade, class, number, term, due, own arrears, accumulated
    std::vector<QVariantMap> out;
    for (const QStringList &r : rows)
        out.push_back({{"J_Nj", r[0]}, {"J_Class", r[1]}, {"J_Name", "某"}, {"J_Xh", r[2]}, {"J_Xq", r[3]}, {"J_Bcjf", r[4]},
                       {"J_Bcqf", r[5]}, {"J_Ljqf", r[6]}, {"J_Datetime", QDate(2005, 10, 1)}, {"J_Czy", "admin"}});
    data::appendRows(db, "JFTab", out);
}

} // namespace

class FeesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { modules::registerModuleScreens(); }

    void amountFormat_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 500.0 << "500";
        QTest::newRow("fraction") << 12.5 << "12.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -200.0 << "-200";
        // 0.1 + 0.2 is not exactly 0.3 in binary, yet it prints as 0.3.
        QTest::newRow("binary fraction") << 0.1 + 0.2 << "0.3";
        QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
        // Sixteen digits switch to an exponent with 15 significant digits, so 1234567890123456
        // prints as 1.23456789012346E15.
        QTest::newRow("16 digits") << 1234567890123456.0 << "1.23456789012346E15";
        QTest::newRow("small") << 0.00001 << "0.00001";
        // Below 0.00001 the exponent form is used: 0.0000015 prints as 1.5E-6.
        QTest::newRow("smaller") << 0.0000015 << "1.5E-6";
    }
    void amountFormat()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(fees::amountText(value), text);
    }

    void arrears_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QStringList>("earlier");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("accumulated");
        // Own arrears are due minus paid, here 1000 − 1200 = -200; with no earlier rows the
        // accumulated value equals them.
        QTest::newRow("overpaid") << "1000" << "1200" << QStringList{} << "-200" << "-200";
        // "0.00" texts count as zero, and the result prints as "0".
        QTest::newRow("nothing due") << "0.00" << "0.00" << QStringList{} << "0" << "0";
        QTest::newRow("half yuan") << "100" << "87.5" << QStringList{} << "12.5" << "12.5";
        // Earlier per-payment arrears, of any term, are added once each.
        QTest::newRow("earlier rows") << "3800" << "3770" << QStringList{"100", "50"} << "30" << "180";
        QTest::newRow("earlier zero texts") << "3800" << "3800" << QStringList{"0.00", "0"} << "0" << "0";
        // A paid text that is not a number leaves both results empty.
        QTest::newRow("paid not a number") << "3800" << "3千" << QStringList{} << "" << "";
        // Own arrears are still worked out as 3800 − 3700 = 100, but an earlier text that is not a
        // number empties the accumulated value.
        QTest::newRow("earlier not a number") << "3800" << "3700" << QStringList{"x"} << "100" << "";
    }
    void arrears()
    {
        QFETCH(QString, due);
        QFETCH(QString, paid);
        QFETCH(QStringList, earlier);
        QFETCH(QString, own);
        QFETCH(QString, accumulated);
        QCOMPARE(fees::arrearsText(due, paid), own);
        // The accumulated value is computed from the expected own text, so each function is
        // checked on its own.
        QCOMPARE(fees::accumulatedText(own, earlier), accumulated);
    }

    // A standard's amounts and total must fit the ten characters of a payment's
    // fee due; anything else is refused by its fee type before a row is formed.
    void standardLimits_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("total"); // empty: refused
        QTest::addColumn<QString>("refusedType");
        // The NUL is joined in through QChar(0), since a C literal would end at it.
        const QString nul = QString("1") + QChar(0) + "2";
        const QString int64Max = "9223372036854775807";
        // Spaces around an amount are accepted: 3000 + 800 gives 3800.
        QTest::newRow("ordinary") << QStringList{"3000", " 800 "} << "3800" << "";
        // Ten nines is the largest amount that fits the ten characters.
        QTest::newRow("largest") << QStringList{"9999999999", "0"} << "9999999999" << "";
        QTest::newRow("too long") << QStringList{"3000", "10000000000"} << "" << "住宿费";
        QTest::newRow("64-bit largest") << QStringList{int64Max, "800"} << "" << "学费";
        // Five 64-bit maximums are refused at the first type, 学费, before any sum could overflow.
        QTest::newRow("five of the largest") << QStringList(5, int64Max) << "" << "学费";
        // Each amount fits, but 9999999999 + 1 = 10000000000 has eleven characters, so the total
        // is refused without naming a type.
        QTest::newRow("total too long") << QStringList{"9999999999", "1"} << "" << "";
        QTest::newRow("NUL inside") << QStringList{"3000", nul} << "" << "住宿费";
        QTest::newRow("negative") << QStringList{"-5", "800"} << "" << "学费";
    }
    void standardLimits()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, total);
        QFETCH(QString, refusedType);
        // One fee type for each amount given, taken from the front of the list.
        const QStringList types = QStringList{"学费", "住宿费", "教材费", "体检费", "保险费"}.mid(0, amounts.size());
        const fees::StandardRows standard = fees::standardRows(kGrade, kClass, kTerm1, types, amounts);
        // An empty expected total means refusal: no rows are formed and a reason is given.
        if (total.isEmpty()) {
            QVERIFY(standard.rows.empty());
            QVERIFY(!standard.refusal.isEmpty());
            if (!refusedType.isEmpty())
                QVERIFY2(standard.refusal.startsWith("“" + refusedType + "”"), qPrintable(standard.refusal));
            return;
        }
        QVERIFY(standard.refusal.isEmpty());
        // The last row is the total row, under kTotalName.
        QCOMPARE(standard.rows.back().value("X_Fylx").toString(), fees::kTotalName);
        QCOMPARE(standard.rows.back().value("X_Xf").toString(), total);
    }

    void feeTypes()
    {
        ProgramDir dir;
        addSchool(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TFylxszFrm");
        auto *list = child<QListWidget>(s.get(), "ListBox1");
        auto *name = child<QLineEdit>(s.get(), "Edit1");
        QCOMPARE(list->count(), 5);
        // The name box stays disabled until an add or a modify begins.
        QVERIFY(!name->isEnabled());
        testing::press(s.get(), "Button2");
        // The first press starts the add: Button2 turns into 确 定 and the modify button is
        // disabled.
        QCOMPARE(child<QPushButton>(s.get(), "Button2")->text(), QString("确 定"));
        QVERIFY(!child<QPushButton>(s.get(), "Button1")->isEnabled());
        name->setText("学费");
        testing::press(s.get(), "Button2");
        // A type already listed is refused and the list keeps five entries.
        QCOMPARE(messages.lastText(), QString("已存在该费用类型！"));
        QCOMPARE(list->count(), 5);
        // After the refusal, Button2 is pressed once to start again and once to confirm.
        testing::press(s.get(), "Button2");
        name->setText("O'网费");
        testing::press(s.get(), "Button2");
        QCOMPARE(list->item(5)->text(), QString("O'网费"));

        list->setCurrentRow(0);
        testing::press(s.get(), "Button1");
        name->setText("学'费");
        testing::press(s.get(), "Button1");
        // The renamed type keeps its place at row 0, single quote included.
        QCOMPARE(list->item(0)->text(), QString("学'费"));
        QVERIFY(child<QPushButton>(s.get(), "Button2")->isEnabled());

        list->setCurrentRow(1);
        // Deletes row 1, 住宿费; the table keeps the order of the rest.
        testing::press(s.get(), "Button3");
        QCOMPARE(data::columnValues(dir.db(), {.table = "FYLXTab"}, "D_Fylx"),
                 QStringList({"学'费", "教材费", "体检费", "保险费", "O'网费"}));
    }

    // The transfer appends exactly the selected entries; a term holds at most ten fee types.
    void classFeeSettings()
    {
        ProgramDir dir;
        addSchool(dir.db());
        MessageRecorder messages;
        // Indexes 0 and 2 are 学费 and 教材费.
        setClassFees(dir, kTerm1, {0, 2});
        QCOMPARE(messages.lastText(), QString("增加成功！"));
        const data::RecordSet rows = data::openRows(dir.db(), {.table = "FYTab"});
        QCOMPARE(texts(rows, "F_Fy"), QStringList({"学费", "教材费"}));
        QCOMPARE(texts(rows, "F_Xq"), QStringList({kTerm1, kTerm1}));

        setClassFees(dir, kTerm1, {}); // nothing chosen: nothing written, still told
        QCOMPARE(messages.lastText(), QString("增加成功！"));
        QCOMPARE(dir.db().count("FYTab"), qint64(2));
        // Five more types for the same term bring FYTab to 2 + 5 = 7 rows.
        setClassFees(dir, kTerm1, {0, 1, 2, 3, 4});
        // Another five would make 12, more than 10, so the whole transfer is refused and the count
        // stays 7.
        setClassFees(dir, kTerm1, {0, 1, 2, 3, 4}); // twelve would not fit the ten boxes
        QVERIFY2(messages.lastText().contains("最多只能设置10项"), qPrintable(messages.lastText()));
        QCOMPARE(dir.db().count("FYTab"), qint64(7));
    }

    // Two fee types, 3000 and 800: three rows, the last "合计" 3800, and the
    // term grid; a box that is not a whole number writes nothing; modify
    // replaces the term's rows; the payment screen finds the total.
    void feeChain()
    {
        ProgramDir dir;
        addSchool(dir.db());
        MessageRecorder messages;
        // Term 1 gets 学费 and 住宿费; term 2 gets 学费, 住宿费 and 教材费.
        setClassFees(dir, kTerm1, {0, 1});
        setClassFees(dir, kTerm2, {1, 2, 0});

        {
            auto s = testing::openScreen(dir, "TXfzjFrm");
            choose(s.get(), "ComboBox1", kGrade);
            choose(s.get(), "ComboBox2", kClass);
            choose(s.get(), "ComboBox3", "2006年-2007年上学期");
            // A term without fee settings for the class is reported as soon as it is chosen.
            QCOMPARE(messages.lastText(), QString("请先为该班级设置2006年-2007年上学期的费用！"));
            choose(s.get(), "ComboBox3", kTerm1);
            // With two fee types this term, Label2 names the second one and Edit3 is disabled.
            QCOMPARE(child<QLabel>(s.get(), "Label2")->text(), QString("住宿费"));
            QVERIFY(!child<QLineEdit>(s.get(), "Edit3")->isEnabled());
            child<QLineEdit>(s.get(), "Edit1")->setText("3000");
            // "8OO" uses the letter O, so it is not a whole number and nothing is written.
            child<QLineEdit>(s.get(), "Edit2")->setText("8OO");
            testing::press(s.get(), "Button1");
            QCOMPARE(messages.lastText(), QString("“住宿费”的费用必须是不大于9999999999的整数，请重新输入。"));
            QCOMPARE(dir.db().count("XueFeiTab"), qint64(0));
            child<QLineEdit>(s.get(), "Edit2")->setText("800");
            testing::press(s.get(), "Button1");
            QCOMPARE(messages.lastText(), QString("费用增加成功！"));
            QVERIFY(child<QLineEdit>(s.get(), "Edit1")->text().isEmpty());
            auto *grid = child<QTableWidget>(s.get(), "StringGrid1");
            QCOMPARE(gridHeaders(grid), QStringList({"年级", "班级", "学期", "学费", "住宿费", "合计"}));
            // The term's row in the grid ends with 3000 + 800 = 3800.
            QCOMPARE(gridRow(grid, 0), QStringList({kGrade, kClass, kTerm1, "3000", "800", "3800"}));
        }
        const data::RecordSet first = standardOf(dir.db(), kTerm1);
        QCOMPARE(texts(first, "X_Fylx"), QStringList({"学费", "住宿费", "合计"}));
        QCOMPARE(texts(first, "X_Xf"), QStringList({"3000", "800", "3800"}));

        // The second term has other fee types: each amount stands under its own type.
        enterStandard(dir, kTerm2, {"3100", "600", "150"});
        {
            auto s = testing::openScreen(dir, "TXfzjFrm");
            choose(s.get(), "ComboBox1", kGrade);
            choose(s.get(), "ComboBox2", kClass);
            // The recorder catches the report file the screen opens.
            testing::DesktopRecorder desktop;
            testing::press(s.get(), "Button2");
            testing::XlsxSheet sheet;
            QVERIFY(testing::readXlsx(desktop.opened.value(0).toLocalFile(), &sheet));
            QCOMPARE(sheet.text("A1"), kGrade + kClass + "费用报表");
            // The report's columns join both terms' fee types, so term 1 has an empty 教材费 cell.
            QCOMPARE(sheet.row(2), QStringList({"年级", "班级", "学期", "学费", "住宿费", "教材费", "合计"}));
            QCOMPARE(sheet.row(3), QStringList({kGrade, kClass, kTerm1, "3000", "800", "", "3800"}));
            QCOMPARE(sheet.row(4), QStringList({kGrade, kClass, kTerm2, "3100", "600", "150", "3850"}));
        }

        // Modify: the total row is loaded after the fee types; a bad box changes nothing.
        {
            auto s = testing::openScreen(dir, "TXfxgFrm");
            choose(s.get(), "ComboBox1", kGrade);
            choose(s.get(), "ComboBox2", kClass);
            choose(s.get(), "ComboBox3", kTerm1);
            testing::press(s.get(), "Button1");
            // Loaded in stored order, the total row falls on the third label and box.
            QCOMPARE(child<QLabel>(s.get(), "Label3")->text(), QString("合计"));
            QCOMPARE(child<QLineEdit>(s.get(), "Edit3")->text(), QString("3800"));
            // Load is disabled until the modify is saved.
            QVERIFY(!child<QPushButton>(s.get(), "Button1")->isEnabled());
            // An empty amount is refused like a non-number, and the stored standard stays
            // unchanged.
            child<QLineEdit>(s.get(), "Edit2")->setText("");
            testing::press(s.get(), "Button2");
            QCOMPARE(messages.lastText(), QString("“住宿费”的费用必须是不大于9999999999的整数，请重新输入。"));
            QCOMPARE(texts(standardOf(dir.db(), kTerm1), "X_Xf"), QStringList({"3000", "800", "3800"}));
            child<QLineEdit>(s.get(), "Edit2")->setText("900");
            // The stored total becomes 3000 + 900 = 3900, whatever the total box shows.
            child<QLineEdit>(s.get(), "Edit3")->setText("99999"); // the shown total is recomputed, not stored
            testing::press(s.get(), "Button2");
            QCOMPARE(messages.lastText(), QString("费用修改成功！"));
            QVERIFY(child<QPushButton>(s.get(), "Button1")->isEnabled());
        }
        QCOMPARE(texts(standardOf(dir.db(), kTerm1), "X_Xf"), QStringList({"3000", "900", "3900"}));
        // Term 1's three rows plus term 2's four (three types and 合计) make 7.
        QCOMPARE(dir.db().count("XueFeiTab"), qint64(7));

        // Payments: the due amount is the standard's total; arrears follow every change.
        auto s = testing::openScreen(dir, "TJfzjFrm", "老王");
        auto edit = [&](const char *name) { return child<QLineEdit>(s.get(), name); };
        QCOMPARE(edit("Edit3")->text(), QString("老王"));
        choose(s.get(), "ComboBox1", kTerm1);
        choose(s.get(), "ComboBox2", kGrade);
        choose(s.get(), "ComboBox3", kClass);
        // The due amount is term 1's modified total, 3900.
        QCOMPARE(edit("Edit4")->text(), QString("3900"));
        edit("Edit1")->setText("张三");
        edit("Edit2")->setText("001");
        edit("Edit5")->setText("3800");
        // Own arrears 3900 − 3800 = 100; with no earlier payment the accumulated value is also
        // 100.
        QCOMPARE(edit("Edit6")->text(), QString("100"));
        QCOMPARE(edit("Edit8")->text(), QString("100"));
        testing::press(s.get(), "Button1");
        QCOMPARE(messages.lastText(), QString("学生交费信息增加成功！"));
        QCOMPARE(child<QLabel>(s.get(), "Label14")->text(), QString("1  条信息"));
        choose(s.get(), "ComboBox1", kTerm2);
        choose(s.get(), "ComboBox2", kGrade);
        choose(s.get(), "ComboBox3", kClass);
        edit("Edit2")->setText("001");
        edit("Edit5")->setText("3800");
        // Term 2: own arrears 3850 − 3800 = 50, added to the earlier 100, gives 150.
        QCOMPARE(edit("Edit8")->text(), QString("150"));
        testing::press(s.get(), "Button1");
        const data::RecordSet paid = data::openRows(dir.db(), {.table = "JFTab"});
        QCOMPARE(texts(paid, "J_Bcjf"), QStringList({"3900", "3850"}));
        QCOMPARE(texts(paid, "J_Bcqf"), QStringList({"100", "50"}));
        QCOMPARE(texts(paid, "J_Ljqf"), QStringList({"100", "150"}));
        QCOMPARE(texts(paid, "J_Czy"), QStringList({"老王", "老王"}));

        // A class without a standard for the term.
        choose(s.get(), "ComboBox1", "2006年-2007年下学期");
        choose(s.get(), "ComboBox2", kGrade);
        choose(s.get(), "ComboBox3", kClass);
        QCOMPARE(messages.lastText(), QString("您还没有为该设置学费！"));
        // Without a standard the due box shows 0.00 and is disabled.
        QCOMPARE(edit("Edit4")->text(), QString("0.00"));
        QVERIFY(!edit("Edit4")->isEnabled());

        // An amount longer than its column is refused whole, the boxes keep their texts.
        choose(s.get(), "ComboBox1", kTerm1);
        choose(s.get(), "ComboBox2", kGrade);
        choose(s.get(), "ComboBox3", kClass);
        edit("Edit5")->setText("0.000001");
        // 3900 − 0.000001 = 3899.999999, eleven characters, too long for the own-arrears column.
        QCOMPARE(edit("Edit6")->text(), QString("3899.999999"));
        testing::press(s.get(), "Button1");
        QVERIFY2(messages.lastText().contains("本期欠费"), qPrintable(messages.lastText()));
        QCOMPARE(dir.db().count("JFTab"), qint64(2));
        QCOMPARE(edit("Edit5")->text(), QString("0.000001"));
    }

    // A standard with more fee types than boxes is not loaded, so a save cannot drop any.
    void modifyRefusesMoreFeeTypesThanBoxes()
    {
        ProgramDir dir;
        addSchool(dir.db());
        std::vector<QVariantMap> rows;
        // Eleven fee types plus a total row, one type more than the ten boxes.
        for (int i = 0; i < 11; ++i)
            rows.push_back({{"X_Nj", kGrade}, {"X_Class", kClass}, {"X_Xq", kTerm1}, {"X_Fylx", QString("费%1").arg(i)}, {"X_Xf", "1"}});
        rows.push_back({{"X_Nj", kGrade}, {"X_Class", kClass}, {"X_Xq", kTerm1}, {"X_Fylx", "合计"}, {"X_Xf", "11"}});
        data::appendRows(dir.db(), "XueFeiTab", rows);
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TXfxgFrm");
        choose(s.get(), "ComboBox1", kGrade);
        choose(s.get(), "ComboBox2", kClass);
        choose(s.get(), "ComboBox3", kTerm1);
        testing::press(s.get(), "Button1");
        QCOMPARE(messages.lastText(), QString("该学期的费用多于10项，不能在此修改！"));
        // Save stays disabled because nothing was loaded.
        QVERIFY(!child<QPushButton>(s.get(), "Button2")->isEnabled());
    }

    // The query finds the standards holding an amount and shows them whole;
    // "修 改" opens the modify screen; the browse tree lists a class's terms.
    void standardQueryAndBrowse()
    {
        ProgramDir dir;
        addSchool(dir.db());
        MessageRecorder messages;
        setClassFees(dir, kTerm1, {0, 1});
        setClassFees(dir, kTerm2, {0, 2});
        // Term 1 stores 3000 and 800; term 2 stores 3000 and 150.
        enterStandard(dir, kTerm1, {"3000", "800"});
        enterStandard(dir, kTerm2, {"3000", "150"});
        auto q = testing::openScreen(dir, "TXfcxFrm");
        auto *query = dynamic_cast<ui::ConditionScreen *>(q.get());
        query->pickKind(1);
        QCOMPARE(child<QLabel>(q.get(), "Label1")->text(), QString("学费："));
        QVERIFY(child<QComboBox>(q.get(), "ComboBox3")->isEnabled());
        child<QLineEdit>(q.get(), "Edit1")->setText("800");
        // 800 occurs only in term 1's standard, so one standard is found and shown whole with its
        // total.
        query->run();
        QCOMPARE(messages.lastText(), QString("查到满足条件的1条信息！"));
        QCOMPARE(gridRow(child<QTableWidget>(q.get(), "StringGrid1"), 0), QStringList({kGrade, kClass, kTerm1, "3000", "800", "3800"}));
        // The modify screen opens modally when the button is pressed, so the check is queued
        // first; it runs inside that dialog's event loop and closes it.
        QTimer::singleShot(0, [] {
            if (QWidget *modify = QApplication::activeModalWidget()) {
                QCOMPARE(modify->objectName(), QString("TXfxgFrm"));
                modify->close();
            }
        });
        testing::press(q.get(), "Button2");

        auto b = testing::openScreen(dir, "TXfllFrm");
        auto *tree = child<QTreeWidget>(b.get(), "Tree");
        auto *grid = child<QTableWidget>(b.get(), "StringGrid1");
        tree->expandAll();
        // The first grade's first class.
        QTreeWidgetItem *klass = tree->topLevelItem(0)->child(0);
        tree->setCurrentItem(klass);
        // The click on the class item fills the grid with that class's terms.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(klass).center());
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(gridHeaders(grid), QStringList({"年级", "班级", "学期", "学费", "住宿费", "教材费", "合计"}));
        // Term 2 has no 住宿费, so the cell is empty and the total is 3000 + 150 = 3150.
        QCOMPARE(gridRow(grid, 1), QStringList({kGrade, kClass, kTerm2, "3000", "", "150", "3150"}));
    }

    // Arrears by value: "是" above 0, "否" otherwise, "0.00" and "0" alike;
    // the statistics print the payment report with dates as dates.
    void paymentStatistics_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("boxes"); // control=text
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("0 grade") << 0 << QStringList{"Edit1=2005级"} << QStringList{"001", "002", "003"};
        QTest::newRow("1 class") << 1 << QStringList{"Edit1=二班"} << QStringList{"004"};
        QTest::newRow("2 term") << 2 << QStringList{"ComboBox4=下"} << QStringList{"002"};
        QTest::newRow("3 paid") << 3 << QStringList{} << QStringList{"001", "002", "003", "004"};
        // Own arrears above 0 count as in arrears: 002 with 100 and 004 with 30; 001 with 0 and
        // 003 with "0.00" do not.
        QTest::newRow("4 in arrears") << 4 << QStringList{"ComboBox5=是"} << QStringList{"002", "004"};
        QTest::newRow("4 not in arrears") << 4 << QStringList{"ComboBox5=否"} << QStringList{"001", "003"};
        QTest::newRow("5 term in grade") << 5 << QStringList{"ComboBox4=上", "ComboBox2=2005级"} << QStringList{"001", "003"};
        QTest::newRow("6 term in class") << 6 << QStringList{"ComboBox4=上", "ComboBox2=2005级", "ComboBox3=一班"} << QStringList{"001"};
        QTest::newRow("7 paid in grade") << 7 << QStringList{"ComboBox2=2006级"} << QStringList{"004"};
        QTest::newRow("8 paid in class") << 8 << QStringList{"ComboBox2=2005级", "ComboBox3=一班"} << QStringList{"001", "002"};
        QTest::newRow("9 arrears in grade") << 9 << QStringList{"ComboBox5=否", "ComboBox2=2005级"} << QStringList{"001", "003"};
        QTest::newRow("10 arrears in class") << 10 << QStringList{"ComboBox5=是", "ComboBox2=2005级", "ComboBox3=一班"}
                                            << QStringList{"002"};
    }
    void paymentStatistics()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, numbers);
        ProgramDir dir;
        // Four payments: 001 and 002 in 2005级 一班, 003 in 2005级 三班, 004 in 2006级 二班; 002 is the
        // only one in term 下.
        addPayments(dir.db(), {{"2005级", "一班", "001", "上", "3800", "0", "0"},
                               {"2005级", "一班", "002", "下", "3800", "100", "180"},
                               {"2005级", "三班", "003", "上", "0.00", "0.00", "0.00"},
                               {"2006级", "二班", "004", "上", "3800", "30", "30"}});
        MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto s = testing::openScreen(dir, "TJftjFrm");
        auto *screen = dynamic_cast<ui::ConditionScreen *>(s.get());
        screen->pickKind(kind);
        for (const QString &b : boxes) {
            // Splits at the first '=' only, so the text may itself hold one.
            const QString control = b.section('=', 0, 0), text = b.section('=', 1);
            if (auto *combo = s->findChild<QComboBox *>(control))
                combo->setEditText(text);
            else
                child<QLineEdit>(s.get(), control)->setText(text);
        }
        screen->run();
        QCOMPARE(messages.lastText(), QString("统计分析满足条件的%1条信息！").arg(numbers.size()));
        QCOMPARE(testing::column(child<QTableView>(s.get(), "DBGrid1"), "学号"), numbers);
        testing::press(s.get(), "Button2");
        testing::XlsxSheet sheet;
        QVERIFY(testing::readXlsx(desktop.opened.value(0).toLocalFile(), &sheet));
        QCOMPARE(sheet.text("A1"), QString("学生交费报表"));
        QCOMPARE(sheet.row(2), QStringList({"年级", "班级", "姓名", "学号", "学期", "本次交费", "本次欠费", "累计欠费", "日期", "操作员"}));
        // With the first data row at row 4, the last data row is 3 plus the number found.
        QCOMPARE(sheet.lastRow(), 3 + numbers.size());
        QVERIFY(sheet.numericCells.contains("I4"));
    }

    // A corrected payment is stored by the add screen's rules: its arrears
    // from due and paid, its accumulated arrears over the student's earlier
    // payments, and the accumulated arrears of the later ones, all at once.
    void paymentModifyRecomputesArrears()
    {
        ProgramDir dir;
        // grade, class, number, term, due, own arrears, accumulated
        addPayments(dir.db(), {{kGrade, kClass, "001", kTerm1, "3800", "100", "100"},
                               {kGrade, kClass, "002", kTerm1, "3800", "40", "40"},
                               {kGrade, kClass, "001", kTerm1, "3800", "50", "150"},
                               {kGrade, kClass, "001", kTerm2, "3800", "30", "180"}});
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TJfcxFrm");
        QCOMPARE(child<QComboBox>(s.get(), "ComboBox1")->accessibleName(), QString("查询类型："));
        auto *screen = dynamic_cast<ui::ConditionScreen *>(s.get());
        screen->pickKind(1); // 按学号查询
        child<QLineEdit>(s.get(), "Edit1")->setText("001");
        screen->run();
        // Set inside the queued check, so the test fails if the modify dialog never opened.
        bool ran = false;
        // The modify dialog runs modally under the query screen; the check is queued before the
        // press that opens it.
        QTimer::singleShot(0, s.get(), [&] {
            QDialog *m = s->findChild<QDialog *>("TJfxgFrm");
            QVERIFY(m);
            ran = true;
            // Due, paid and this payment's arrears in "交费情况"; the carried and accumulated ones in "以上欠费".
            for (const auto &[box, group] : {std::pair{"DBEdit8", "交费情况"}, std::pair{"DBEdit9", "交费情况"},
                                             std::pair{"DBEdit10", "交费情况"}, std::pair{"DBEdit11", "以上欠费"},
                                             std::pair{"DBEdit12", "以上欠费"}}) {
                auto *frame = qobject_cast<QGroupBox *>(child<QLineEdit>(m, box)->parentWidget());
                QVERIFY2(frame && frame->title() == group, box);
            }
            // The first of 001's payments is loaded: 3800 due less 100 of arrears gives 3700 paid.
            QCOMPARE(child<QLineEdit>(m, "DBEdit9")->text(), QString("3700")); // paid: due − own arrears
            QCOMPARE(child<QLineEdit>(m, "DBEdit11")->text(), QString("100"));
            // A paid amount that is not a number is refused by its box; nothing changes.
            child<QLineEdit>(m, "DBEdit9")->setText("三千");
            testing::press(m, "Button1");
            QCOMPARE(messages.lastText(), QString("“实际交费”不是一个数，请重新输入。"));
            child<QLineEdit>(m, "DBEdit9")->setText("3800");
            testing::press(m, "Button1");
            QCOMPARE(messages.lastText(), QString("学生交费资料修改成功!"));
            // Paying 3800 of 3800 leaves 0 own and 0 accumulated arrears.
            QCOMPARE(child<QLineEdit>(m, "DBEdit10")->text(), QString("0"));
            QCOMPARE(child<QLineEdit>(m, "DBEdit12")->text(), QString("0"));
            testing::shoot(m, "TJfxgFrm");
            // Rejecting the dialog ends its event loop so the press can return.
            m->reject();
        });
        testing::press(s.get(), "Button2");
        QVERIFY(ran);
        const data::RecordSet rows = data::openRows(dir.db(), {.table = "JFTab"});
        // Only the edited payment's own arrears change, from 100 to 0.
        QCOMPARE(texts(rows, "J_Bcqf"), QStringList({"0", "40", "50", "30"}));
        // 001's later payments are recomputed, to 0 + 50 = 50 and 0 + 50 + 30 = 80.
        QCOMPARE(texts(rows, "J_Ljqf"), QStringList({"0", "40", "50", "80"})); // the other student's row untouched
    }

    // With no arrears choice the arrears kinds run nothing and say nothing.
    void arrearsKindWithoutChoice()
    {
        ProgramDir dir;
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TJftjFrm");
        auto *screen = dynamic_cast<ui::ConditionScreen *>(s.get());
        // Kind 4 filters on the arrears box, which is left without a choice.
        screen->pickKind(4);
        screen->run();
        QVERIFY(messages.messages.isEmpty());
        // The report button stays enabled after the empty run.
        QVERIFY(child<QPushButton>(s.get(), "Button2")->isEnabled());
    }
};

QTEST_MAIN(FeesTest)
#include "test_fees.moc"
