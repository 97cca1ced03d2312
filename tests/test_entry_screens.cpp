// The entry screens of classes and archives: what opening shows, what "增 加"
// stores and says, how "删 除" asks and recounts, how a refused row is handled,
// and the grade/class cascade with texts holding a single quote.
#include "data/database.h"
#include "data/recordset.h"
#include "modules/registermodules.h"
#include "screens/screenregistry.h"
#include "tests/support/testsupport.h"
#include "tests/support/screendriver.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

using testing::child;

// Inserts a ClassTab row with only grade and class name set, so other columns keep whatever the
// table gives unlisted columns; the same pair may be inserted twice, as the cascade test does on
// purpose.
void addClass(data::Database &db, const QString &grade, const QString &name)
{
    db.exec("insert into ClassTab (D_Nj, D_Bj) values (?,?)", {grade, name});
}

// Inserts a DanganTab row with grade, class and number only; the delete test uses the number as
// the key it reads back.
void addStudent(data::Database &db, const QString &grade, const QString &klass, const QString &number)
{
    db.exec("insert into DanganTab (D_Nj, D_Class, D_Xh) values (?,?,?)", {grade, klass, number});
}



// setCurrentIndex alone does not emit QComboBox::activated, which Qt sends only for user choices,
// so the signal is emitted by hand to drive whatever the screen hangs on a real pick.
void pick(QComboBox *box, const QString &text)
{
    // findText returns -1 when the text is not listed; the check reports the missing text by name.
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// Returns every entry text in list order, empty entries included, so a list holding one empty
// class name comes back as {""}.
QStringList items(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Walks the header in visual order and maps each position to its logical column, so the titles
// come out as the user sees them left to right; hidden model columns are left out.
QStringList headers(QTableView *grid)
{
    QStringList titles;
    const QHeaderView *h = grid->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (!h->isSectionHidden(logical))
            titles << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return titles;
}

} // namespace

class EntryScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Registers the module screens once before any slot runs, since each test opens its screen by
    // name through testing::openScreen.
    void initTestCase() { modules::registerModuleScreens(); }

    // Each entry screen as declared: buttons by name, grid columns, count label.
    void opening_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("buttons"); // 增 加, 打 印, 删 除, 退 出
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("countLabel");
        QTest::addColumn<QString>("countText");
        // For classes the captions sit on Button1, Button4, Button3, Button2 in that order; for
        // archives on Button1 to Button4. "2  个班级" matches the two classes the test inserts, with
        // two spaces before the unit.
        QTest::newRow("classes") << "TAddClassFrm" << QStringList{"Button1", "Button4", "Button3", "Button2"}
                                 << QStringList{"年级", "班级", "人数", "班主任", "备注"} << "Label8" << "2  个班级";
        // Thirteen visible archive columns; the count text "3  个学生" matches the three students
        // inserted.
        QTest::newRow("archives") << "TDanganzjFrm" << QStringList{"Button1", "Button2", "Button3", "Button4"}
                                  << QStringList{"年级", "班级", "学号", "姓名", "性别", "出生年月", "民族", "籍贯", "家庭地址",
                                                 "邮政编码", "联系电话", "入学时间", "备注"}
                                  << "Label13" << "3  个学生";
    }
    void opening()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, columns);
        QFETCH(QString, countLabel);
        QFETCH(QString, countText);
        // Each test gets its own ProgramDir and database, so rows from one case never reach
        // another.
        ProgramDir dir;
        addClass(dir.db(), "2003级", "一班");
        addClass(dir.db(), "2003级", "二班");
        for (const QString n : {"01", "02", "03"})
            addStudent(dir.db(), "2003级", "一班", n);
        auto s = testing::openScreen(dir, screen);
        const QStringList captions{"增 加", "打 印", "删 除", "退 出"};
        // buttons[i] is paired with captions[i], so the data row's button order must follow 增 加, 打
        // 印, 删 除, 退 出.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(child<QPushButton>(s.get(), buttons[i])->text(), captions[i]);
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        // The tester watches the grid's model for the rest of the scope and fails the test through
        // QtTest on any inconsistency the screen's model reports.
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(headers(grid), columns);
        // No edit triggers: the grid is read-only and every change goes through the input boxes
        // and buttons.
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(child<QLabel>(s.get(), countLabel)->text(), countText);
    }

    // A register larger than the grid reads at once still counts every class
    // once its rows are in.
    void countOfALargeTable()
    {
        ProgramDir dir;
        {
            // One transaction around the 3000 inserts, committed before the screen opens, so the
            // screen sees them all at once.
            data::Transaction tx(dir.db());
            // Names "0班" to "2999班" are all distinct, so each insert adds one class to the count.
            for (int i = 0; i < 3000; ++i)
                addClass(dir.db(), "2003级", QString("%1班").arg(i));
            tx.commit();
        }
        auto s = testing::openScreen(dir, "TAddClassFrm");
        // QTRY_COMPARE polls until its timeout, since the label only reaches 3000 once all rows
        // have been read into the grid.
        QTRY_COMPARE(child<QLabel>(s.get(), "Label8")->text(), QString("3000  个班级"));
        // Once the label reads 3000, the model holds every row, not only a first batch.
        QCOMPARE(child<QTableView>(s.get(), "DBGrid1")->model()->rowCount(), 3000);
    }

    // Empty inputs still give a row: empty texts and the pickers' dates.
    void addWithEmptyInputs()
    {
        ProgramDir dir;
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TDanganzjFrm");
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(child<QLabel>(s.get(), "Label13")->text(), QString("0  个学生"));
        // Adding with every box untouched still counts as one add.
        child<QPushButton>(s.get(), "Button1")->click();
        // Exactly one message: the success notice, with no warning before it.
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.lastText(), QString("学生档案增加成功！"));
        QCOMPARE(messages.lastCaption(), QString("成功提示"));
        QCOMPARE(child<QLabel>(s.get(), "Label13")->text(), QString("1  个学生"));
        const data::RecordSet rows = data::RecordSet::openTable(dir.db(), "DanganTab");
        QCOMPARE(rows.size(), 1);
        // Empty line boxes are stored as empty texts, not refused.
        QCOMPARE(rows.text(0, "D_Xh"), QString());
        QCOMPARE(rows.text(0, "D_Nj"), QString());
        // Untouched date pickers store today's date in ISO form, for both birthday and entry date.
        QCOMPARE(rows.text(0, "D_Birthday"), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(rows.text(0, "D_Rsdate"), QDate::currentDate().toString(Qt::ISODate));
        // The newly added row becomes the grid's current row.
        QCOMPARE(grid->currentIndex().row(), 0);
    }

    // Every input reaches its column; afterwards texts are empty, lists and dates stay.
    void addStoresEveryInput()
    {
        ProgramDir dir;
        MessageRecorder messages;
        addClass(dir.db(), "2003级", "一班");
        // A student in a grade that has no ClassTab row: the grade list below still shows only
        // 2003级, so the list is read from ClassTab and not from the archives.
        addStudent(dir.db(), "2002级", "甲班", "old");
        auto s = testing::openScreen(dir, "TDanganzjFrm");
        auto *grade = child<QComboBox>(s.get(), "ComboBox1");
        pick(grade, "2003级");
        pick(child<QComboBox>(s.get(), "ComboBox2"), "一班");
        // Edit1 to Edit8 in order; the column list further down follows the same order.
        const QStringList texts{"2003010101", "张三", "男", "汉族", "江苏", "南京市中山路1号", "210000", "025-8300"};
        for (int i = 0; i < texts.size(); ++i)
            child<QLineEdit>(s.get(), QString("Edit%1").arg(i + 1))->setText(texts[i]);
        child<QDateEdit>(s.get(), "DateTimePicker1")->setDate(QDate(1985, 3, 2));
        child<QDateEdit>(s.get(), "DateTimePicker2")->setDate(QDate(2003, 9, 1));
        child<QPlainTextEdit>(s.get(), "Memo1")->setPlainText("班长");
        child<QPushButton>(s.get(), "Button1")->click();

        const data::RecordSet rows = data::RecordSet::openTable(dir.db(), "DanganTab");
        // Two rows: the earlier student at index 0 and the new one at index 1, in insertion order.
        QCOMPARE(rows.size(), 2);
        const QStringList columns{"D_Xh", "D_Name", "D_Sex", "D_Mz", "D_Jg", "D_Addr", "D_Yzbm", "D_Telphone"};
        for (int i = 0; i < columns.size(); ++i)
            QCOMPARE(rows.text(1, columns[i]), texts[i]);
        QCOMPARE(rows.text(1, "D_Nj"), QString("2003级"));
        QCOMPARE(rows.text(1, "D_Class"), QString("一班"));
        QCOMPARE(rows.text(1, "D_Birthday"), QString("1985-03-02"));
        QCOMPARE(rows.text(1, "D_Rsdate"), QString("2003-09-01"));
        QCOMPARE(rows.text(1, "D_Bz"), QString("班长"));

        QCOMPARE(child<QTableView>(s.get(), "DBGrid1")->currentIndex().row(), 1);
        // After a successful add the line boxes and the memo are emptied, but the combo entries
        // and the picker dates stay, as the checks below show.
        QCOMPARE(child<QLineEdit>(s.get(), "Edit1")->text(), QString());
        QCOMPARE(child<QPlainTextEdit>(s.get(), "Memo1")->toPlainText(), QString());
        // The grade box shows no current text although its single entry is still listed.
        QCOMPARE(grade->currentText(), QString());
        QCOMPARE(items(grade), QStringList{"2003级"});
        QCOMPARE(items(child<QComboBox>(s.get(), "ComboBox2")), QStringList{"一班"});
        QCOMPARE(child<QDateEdit>(s.get(), "DateTimePicker1")->date(), QDate(1985, 3, 2));
    }

    // The class entry writes grade, class, number, teacher and remark; no classroom.
    void addClassRow()
    {
        ProgramDir dir;
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TAddClassFrm");
        child<QLineEdit>(s.get(), "Edit1")->setText("2003级");
        child<QLineEdit>(s.get(), "Edit2")->setText("计算机1班");
        // Edit4 goes to D_Rs; Edit3 is left alone, and D_Js reads back as an empty text.
        child<QLineEdit>(s.get(), "Edit4")->setText("40");
        child<QLineEdit>(s.get(), "Edit5")->setText("王老师");
        child<QPlainTextEdit>(s.get(), "Memo1")->setPlainText("新班");
        child<QPushButton>(s.get(), "Button1")->click();
        QCOMPARE(messages.lastText(), QString("班级信息增加成功！"));
        QCOMPARE(messages.lastCaption(), QString("成功提示"));
        QCOMPARE(child<QLabel>(s.get(), "Label8")->text(), QString("1  个班级"));
        const data::RecordSet rows = data::RecordSet::openTable(dir.db(), "ClassTab");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(QStringList({rows.text(0, "D_Nj"), rows.text(0, "D_Bj"), rows.text(0, "D_Js"), rows.text(0, "D_Rs"),
                              rows.text(0, "D_Bzr"), rows.text(0, "D_Memo")}),
                 QStringList({"2003级", "计算机1班", "", "40", "王老师", "新班"}));
        // All four line boxes are emptied after the add.
        for (const QString name : {"Edit1", "Edit2", "Edit4", "Edit5"})
            QCOMPARE(child<QLineEdit>(s.get(), name)->text(), QString());
    }

    // A value longer than its column: the reason is shown, the inputs stay, nothing is stored.
    void refusedRowLeavesNoTrace()
    {
        ProgramDir dir;
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TDanganzjFrm");
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        child<QLineEdit>(s.get(), "Edit2")->setText("张三");
        // Eleven characters against the column's ten, so this box alone refuses the whole row.
        child<QLineEdit>(s.get(), "Edit1")->setText("20030101011"); // 学号 holds 10 characters
        child<QPushButton>(s.get(), "Button1")->click();
        QCOMPARE(messages.messages.size(), 1);
        // The refusal is reported as an error, in one message.
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        // Named by its caption alone, never by the column behind it.
        QCOMPARE(messages.lastText(), QString("“学号”的内容过长，最多 10 个字符，未能保存。"));
        // Both boxes keep what was typed, so the user can shorten the number and press again.
        QCOMPARE(child<QLineEdit>(s.get(), "Edit1")->text(), QString("20030101011"));
        QCOMPARE(child<QLineEdit>(s.get(), "Edit2")->text(), QString("张三"));
        // Neither the table, the grid's model nor the count label gains a row.
        QCOMPARE(dir.db().count("DanganTab"), 0);
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(child<QLabel>(s.get(), "Label13")->text(), QString("0  个学生"));
    }

    // A NUL or another control character is refused at the input, naming the
    // box; only a memo may hold line breaks.
    void controlCharactersRefused_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // empty: stored as typed
        // The NUL is joined in through QChar(0), because a C string literal would end at it.
        QTest::newRow("NUL in a line box") << "Edit2" << QString("张") + QChar(0) + "三" << "“姓名”中含有空字符，不能保存，请重新输入。";
        // A tab counts as a control character; only a NUL is reported with the 空字符 wording.
        QTest::newRow("tab in a line box") << "Edit1" << "2003\t01" << "“学号”中含有控制字符，不能保存，请重新输入。";
        QTest::newRow("escape in a combo box") << "ComboBox1" << "2003\x1b级" << "“年级”中含有控制字符，不能保存，请重新输入。";
        // An empty refusal means the text must be stored unchanged, line break included.
        QTest::newRow("line breaks in a memo") << "Memo1" << "第一行\n第二行" << "";
        QTest::newRow("NUL in a memo") << "Memo1" << QString("备") + QChar(0) << "“备注”中含有空字符，不能保存，请重新输入。";
    }
    void controlCharactersRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        ProgramDir dir;
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TDanganzjFrm");
        // Every case starts from a valid ten-character number; the tab case then overwrites it.
        child<QLineEdit>(s.get(), "Edit1")->setText("2003010101");
        // Finds the named widget as a memo, then as a combo whose edit text is set, and otherwise
        // as a line box.
        if (auto *memo = s->findChild<QPlainTextEdit *>(box))
            memo->setPlainText(text);
        else if (auto *combo = s->findChild<QComboBox *>(box))
            combo->setEditText(text);
        else
            child<QLineEdit>(s.get(), box)->setText(text);
        child<QPushButton>(s.get(), "Button1")->click();
        if (refusal.isEmpty()) {
            QCOMPARE(dir.db().count("DanganTab"), 1);
            // Only the memo case is accepted, so the stored D_Bz must equal the typed text
            // exactly.
            QCOMPARE(data::RecordSet::openTable(dir.db(), "DanganTab").text(0, "D_Bz"), text);
        } else {
            QCOMPARE(messages.lastText(), refusal);
            QCOMPARE(dir.db().count("DanganTab"), 0);
        }
    }

    // "删 除" asks first; Yes removes the selected row, No keeps it; the count is read again either way.
    void deleteAsksAndRecounts_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("countLabel");
        QTest::addColumn<QString>("suffix");
        // The suffix starts with two spaces and is appended to the number read back from the
        // table.
        QTest::newRow("classes") << "TAddClassFrm" << "您真的要删除这个班级的信息吗？" << "Label8" << "  个班级";
        QTest::newRow("archives") << "TDanganzjFrm" << "您真的要删除这个学生的档案吗？" << "Label13" << "  个学生";
    }
    void deleteAsksAndRecounts()
    {
        QFETCH(QString, screen);
        QFETCH(QString, question);
        QFETCH(QString, countLabel);
        QFETCH(QString, suffix);
        ProgramDir dir;
        MessageRecorder messages;
        const bool classes = screen == "TAddClassFrm";
        const QString table = classes ? "ClassTab" : "DanganTab";
        // Rows are told apart by class name for classes and by student number for archives, both
        // under grade 2003级.
        auto add = [&](const QString &key) { classes ? addClass(dir.db(), "2003级", key) : addStudent(dir.db(), "2003级", "一班", key); };
        add("A");
        add("B");
        add("C");
        auto s = testing::openScreen(dir, screen);
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto *count = child<QLabel>(s.get(), countLabel);
        auto *del = child<QPushButton>(s.get(), "Button3");

        // No: nothing deleted, but a row added behind the screen's back now shows in the count.
        add("D");
        // The recorder answers the next question with No.
        messages.answers = {false};
        // Row 1 of the grid is B.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        del->click();
        QCOMPARE(messages.last().kind, ui::MessageKind::Question);
        QCOMPARE(messages.lastText(), question);
        QCOMPARE(dir.db().count(table), 4);
        // The label shows 4 while the grid shows three rows: on No the count is read again from
        // the table.
        QCOMPARE(count->text(), "4" + suffix);

        // Yes: the selected row goes, the next one becomes current.
        messages.answers = {true};
        // The current row is still B, so Yes deletes B.
        del->click();
        const QString keyColumn = classes ? "D_Bj" : "D_Xh";
        const data::RecordSet rows = data::RecordSet::openTable(dir.db(), table);
        QStringList keys;
        for (int i = 0; i < rows.size(); ++i)
            keys << rows.text(i, keyColumn);
        QCOMPARE(keys, QStringList({"A", "C", "D"}));
        QCOMPARE(count->text(), "3" + suffix);
        // The grid keeps the rows it loaded on opening: A, B and C less the deleted B, and never
        // D.
        QCOMPARE(grid->model()->rowCount(), 2); // the grid shows the rows of its opening
        // The key column is found by its header caption, since its position differs between the
        // two screens.
        int keyCol = 0;
        while (grid->model()->headerData(keyCol, Qt::Horizontal).toString() != (classes ? "班级" : "学号"))
            ++keyCol;
        // After the deletion the current row holds C, the row that followed B.
        QCOMPARE(grid->model()->index(grid->currentIndex().row(), keyCol).data().toString(), QString("C"));
    }

    // With nothing to delete, "删 除" asks nothing and reports no error.
    void deleteOnEmptyGrid()
    {
        ProgramDir dir;
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TDanganzjFrm");
        // Clicking with no rows must neither ask nor report anything.
        child<QPushButton>(s.get(), "Button3")->click();
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(child<QLabel>(s.get(), "Label13")->text(), QString("0  个学生"));
    }

    // The grade list from ClassTab, ascending; picking a grade refills the class box,
    // single quotes and all; a grade without classes leaves it empty.
    void gradeAndClassCascade()
    {
        ProgramDir dir;
        MessageRecorder messages;
        addClass(dir.db(), "2004级", "会计1班");
        addClass(dir.db(), "O'Neil级", "A'班");
        addClass(dir.db(), "O'Neil级", "B班");
        addClass(dir.db(), "2003级", "一班");
        addClass(dir.db(), "2003级", "一班"); // the same class twice is listed once
        // A grade whose only class has an empty name.
        addClass(dir.db(), "空级", "");
        auto s = testing::openScreen(dir, "TDanganzjFrm");
        auto *grade = child<QComboBox>(s.get(), "ComboBox1");
        auto *klass = child<QComboBox>(s.get(), "ComboBox2");
        QCOMPARE(items(grade), QStringList({"2003级", "2004级", "空级", "O'Neil级"})); // pinyin order, Chinese before Latin
        // No grade is chosen when the screen opens.
        QCOMPARE(grade->currentText(), QString());

        pick(grade, "O'Neil级");
        QCOMPARE(items(klass), QStringList({"A'班", "B班"}));
        // Text typed into the class box is dropped when the grade is picked again.
        klass->setEditText("typed");
        pick(grade, "O'Neil级");
        QCOMPARE(items(klass), QStringList({"A'班", "B班"}));
        QCOMPARE(klass->currentText(), QString());
        pick(grade, "2003级");
        QCOMPARE(items(klass), QStringList{"一班"});
        pick(grade, "空级");
        // The empty class name is listed as one empty entry.
        QCOMPARE(items(klass), QStringList{""});
        // The single quotes in grade and class names cause no error message.
        QVERIFY(messages.messages.isEmpty());

        // Typing a grade fires no cascade.
        grade->setEditText("2004级");
        QCOMPARE(items(klass), QStringList{""});
    }
};

// Creates the application object and runs every private slot, feeding each test from its _data
// slot.
QTEST_MAIN(EntryScreensTest)
#include "test_entry_screens.moc"
