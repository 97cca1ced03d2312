// The condition query screens of classes and archives and their modify
// screens: every kind's captions, enabled fields, rows found and message;
// the enabling of "修 改" and "打 印"; the modify screen storing edits.
#include "data/database.h"
#include "data/recordset.h"
#include "data/recordmodel.h"
#include "modules/registermodules.h"
#include "screens/screenparts.h"
#include "screens/screenregistry.h"
#include "tests/support/testsupport.h"
#include "tests/support/screendriver.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

using testing::column;

using testing::child;

// A small school: classes (grade, class, number of students, head teacher)
// and students (grade, class, number, name, sex), with quotes and a grade
// that equals a class name.
void fillSchool(data::Database &db)
{
    // The two 2003级 classes give the two rows a query by that grade finds; the last row puts
    // quotes into both the grade and the class, and O'Hara carries a quote into a head teacher.
    const QList<QStringList> classes{{"2003级", "一班", "40", "王老师"}, {"2003级", "二班", "38", "李老师"},
                                     {"2004级", "一班", "40", "O'Hara"}, {"O'级", "A'班", "12", "赵老师"}};
    // Values go to exec as a list separate from the statement text, so the quotes need no escaping
    // here; only the screens' own statements are under test.
    for (const auto &c : classes)
        db.exec("insert into ClassTab (D_Nj, D_Bj, D_Rs, D_Bzr) values (?,?,?,?)", {c[0], c[1], c[2], c[3]});
    const QList<QStringList> students{{"2003级", "一班", "001", "张三", "男"}, {"2003级", "一班", "002", "李梅", "女"},
                                      {"2003级", "二班", "001", "王强", "男"}, {"2004级", "一班", "003", "张三", "女"},
                                      {"O'级", "A'班", "004", "O'Neil", "男"}};
    // Every student gets the same birthday literal because no test in this file queries or shows
    // D_Birthday; two students share the name 张三 and two share the number 001, which several kinds
    // below rely on.
    for (const auto &s : students)
        db.exec("insert into DanganTab (D_Nj, D_Class, D_Xh, D_Name, D_Sex, D_Birthday) values (?,?,?,?,?,'1985-03-02')",
                {s[0], s[1], s[2], s[3], s[4]});
}


// Chooses an item the way the operator would, so that screens react as to a real choice.
void pick(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    // setCurrentIndex alone never emits activated, which Qt sends only for user choices, so it is
    // emitted by hand for screens that listen to it.
    emit box->activated(index);
}

// Line edits take the text directly; any other control is taken to be a combo box and gets edit
// text, so the text need not be one of its items.
void setField(QWidget *screen, const QString &control, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(screen->findChild<QWidget *>(control)))
        e->setText(text);
    else
        child<QComboBox>(screen, control)->setEditText(text);
}

// The read-back counterpart of setField, used to check what a field still holds after a query or a
// change of kind.
QString fieldText(QWidget *screen, const QString &control)
{
    QWidget *w = screen->findChild<QWidget *>(control);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return qobject_cast<QComboBox *>(w)->currentText();
}



// Runs steps inside the modify screen that "修 改" opens, then closes it.
void withModifyScreen(QDialog *query, const QString &name, const std::function<void(QDialog *)> &steps)
{
    // Set only after the steps finish; if no modify screen opens, the timer does not fire before
    // click returns, so the check after the click fails. A failed check inside the steps only
    // leaves the lambda, and this flag then fails the test too.
    bool ran = false;
    // Clicking "修 改" runs the modify dialog modally and click does not return until it closes, so
    // the steps are queued to run inside that dialog's event loop.
    QTimer::singleShot(0, query, [&] {
        auto *modify = query->findChild<QDialog *>(name);
        QVERIFY(modify);
        steps(modify);
        ran = true;
        // Closing the dialog lets the modal loop end and the click return.
        modify->reject();
    });
    child<QPushButton>(query, "Button2")->click();
    QVERIFY(ran);
}

using Texts = QMap<QString, QString>;

} // namespace

// Each private slot is a QtTest case, and a slot ending in _data supplies the rows its namesake
// runs once per row.
class QueryScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Registering the module screens before any case lets openScreen build a screen from its class
    // name.
    void initTestCase() { modules::registerModuleScreens(); }

    // The class screen has two condition fields, the archive screen three; the labels pair with
    // the fields in order.
    void freshScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("classes") << "TSearchClassFrm" << QStringList{"Edit1", "Edit2"} << QStringList{"Label1", "Label2"};
        QTest::newRow("archives") << "TDangancxFrm" << QStringList{"Edit1", "ComboBox2", "ComboBox3"}
                                  << QStringList{"Label1", "Label2", "Label3"};
    }
    void freshScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, labels);
        // Each case constructs its own ProgramDir and fills it with fillSchool before opening a
        // screen.
        ProgramDir dir;
        fillSchool(dir.db());
        auto s = testing::openScreen(dir, screen);
        // Before a kind is chosen, every field and every label is disabled and each label shows
        // the neutral caption.
        for (const QString &f : fields)
            QVERIFY(!child<QWidget>(s.get(), f)->isEnabled());
        for (const QString &l : labels) {
            QVERIFY(!child<QLabel>(s.get(), l)->isEnabled());
            QCOMPARE(child<QLabel>(s.get(), l)->text(), QString("条件："));
        }
        // Index -1 means no kind is selected, which queryWithoutKind relies on.
        QCOMPARE(child<QComboBox>(s.get(), "ComboBox1")->currentIndex(), -1);
        const QStringList captions{"查 询", "修 改", "打 印", "退 出"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(child<QPushButton>(s.get(), QString("Button%1").arg(i + 1))->text(), captions[i]);
        // Modify and print stay off until a query has run.
        QVERIFY(!child<QPushButton>(s.get(), "Button2")->isEnabled());
        QVERIFY(!child<QPushButton>(s.get(), "Button3")->isEnabled());
        // The archive holds the grades 2003级, 2004级 and O'级, so three distinct grades; the class
        // grades play no part.
        if (screen == "TDangancxFrm") // grades of the archive itself, ascending
            QCOMPARE(child<QComboBox>(s.get(), "ComboBox2")->count(), 3);
    }

    // Each kind on its own: captions it sets, fields it enables, what it finds and says.
    void kinds_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("kind");
        QTest::addColumn<Texts>("captions");     // label -> caption after picking
        QTest::addColumn<QStringList>("enabled"); // the enabled fields
        QTest::addColumn<Texts>("inputs");        // field -> text typed
        QTest::addColumn<QStringList>("found");   // key column of the rows found
        QTest::addColumn<QString>("message");

        // Two different "nothing found" texts are pinned: the class screen's single-field kinds
        // use noneClass, while class kind 4 and every archive kind use none, which lacks the 的.
        const QString cls = "TSearchClassFrm", arc = "TDangancxFrm";
        const QString noneClass = "没有查找满足条件的信息！", none = "没有查找满足条件信息！";
        // Class screen: key is the head teacher.
        QTest::newRow("class 0 grade") << cls << 0 << Texts{{"Label1", "年级："}, {"Label2", "条件："}} << QStringList{"Edit1"}
                                       << Texts{{"Edit1", "2003级"}} << QStringList{"王老师", "李老师"} << "查到满足条件的2条信息！";
        // No class has grade 2005级, so no rows and the single-field wording.
        QTest::newRow("class 0 none") << cls << 0 << Texts{{"Label1", "年级："}} << QStringList{"Edit1"}
                                      << Texts{{"Edit1", "2005级"}} << QStringList{} << noneClass;
        // The quote in A'班 must reach the statement intact for the O'级 class to be found.
        QTest::newRow("class 1 quote") << cls << 1 << Texts{{"Label1", "班级："}} << QStringList{"Edit1"}
                                       << Texts{{"Edit1", "A'班"}} << QStringList{"赵老师"} << "查到满足条件的1条信息！";
        // The stored number of students is "40"; the row expects "040" to find nothing, so the
        // count is matched as text and not as a number.
        QTest::newRow("class 2 as text") << cls << 2 << Texts{{"Label1", "人数："}} << QStringList{"Edit1"}
                                         << Texts{{"Edit1", "040"}} << QStringList{} << noneClass;
        QTest::newRow("class 3 teacher") << cls << 3 << Texts{{"Label1", "班主任："}} << QStringList{"Edit1"}
                                         << Texts{{"Edit1", "O'Hara"}} << QStringList{"O'Hara"} << "查到满足条件的1条信息！";
        // Two classes are named 一班, but only the 2004级 one belongs to O'Hara.
        QTest::newRow("class 4 grade+class") << cls << 4 << Texts{{"Label1", "年级："}, {"Label2", "班级："}}
                                             << QStringList{"Edit1", "Edit2"} << Texts{{"Edit1", "2004级"}, {"Edit2", "一班"}}
                                             << QStringList{"O'Hara"} << "查到满足条件的1条信息！";
        // 2004级 has no 二班; only Label2 is checked, because Label1 was already checked by the row
        // above.
        QTest::newRow("class 4 none") << cls << 4 << Texts{{"Label2", "班级："}} << QStringList{"Edit1", "Edit2"}
                                      << Texts{{"Edit1", "2004级"}, {"Edit2", "二班"}} << QStringList{} << none;

        // Archive screen: key is the student number.
        const QStringList v{"Edit1"}, vg{"Edit1", "ComboBox2"}, vgc{"Edit1", "ComboBox2", "ComboBox3"};
        // Number 001 belongs to 张三 in 2003级一班 and to 王强 in 2003级二班, so two rows come back.
        QTest::newRow("archive 0 number") << arc << 0 << Texts{{"Label1", "学号："}, {"Label2", "条件："}} << v
                                          << Texts{{"Edit1", "001"}} << QStringList{"001", "001"} << "查到满足条件的2条信息！";
        QTest::newRow("archive 1 name quote") << arc << 1 << Texts{{"Label1", "姓名："}} << v << Texts{{"Edit1", "O'Neil"}}
                                              << QStringList{"004"} << "查到满足条件的1条信息！";
        // An empty sex must find nothing rather than every student.
        QTest::newRow("archive 2 empty sex") << arc << 2 << Texts{{"Label1", "性别："}} << v << Texts{{"Edit1", ""}}
                                             << QStringList{} << none;
        // Both 001 students are in 2003级, so adding the grade still finds two.
        QTest::newRow("archive 3 grade+number") << arc << 3 << Texts{{"Label1", "学号："}, {"Label2", "年级："}} << vg
                                                << Texts{{"Edit1", "001"}, {"ComboBox2", "2003级"}} << QStringList{"001", "001"}
                                                << "查到满足条件的2条信息！";
        // Narrowing to 二班 leaves only 王强; kind 4's Label3 caption ends in an ASCII colon, while
        // kinds 6 and 8 use the full-width one, and both exact texts are pinned.
        QTest::newRow("archive 4 class+number") << arc << 4
                                                << Texts{{"Label1", "学号："}, {"Label2", "年级："}, {"Label3", "班级:"}} << vgc
                                                << Texts{{"Edit1", "001"}, {"ComboBox2", "2003级"}, {"ComboBox3", "二班"}}
                                                << QStringList{"001"} << "查到满足条件的1条信息！";
        // An empty class text must match no class instead of dropping the condition.
        QTest::newRow("archive 4 empty class") << arc << 4 << Texts{{"Label3", "班级:"}} << vgc
                                               << Texts{{"Edit1", "001"}, {"ComboBox2", "2003级"}, {"ComboBox3", ""}}
                                               << QStringList{} << none;
        // Of the two students named 张三, only number 003 is in 2004级.
        QTest::newRow("archive 5 grade+name") << arc << 5 << Texts{{"Label1", "姓名："}, {"Label2", "年级："}} << vg
                                              << Texts{{"Edit1", "张三"}, {"ComboBox2", "2004级"}} << QStringList{"003"}
                                              << "查到满足条件的1条信息！";
        // Every value here carries a quote, so all three conditions must survive it in one
        // statement.
        QTest::newRow("archive 6 class+name") << arc << 6
                                              << Texts{{"Label1", "姓名："}, {"Label2", "年级："}, {"Label3", "班级："}} << vgc
                                              << Texts{{"Edit1", "O'Neil"}, {"ComboBox2", "O'级"}, {"ComboBox3", "A'班"}}
                                              << QStringList{"004"} << "查到满足条件的1条信息！";
        // The two 男 students of 2003级 are 张三 and 王强, both numbered 001.
        QTest::newRow("archive 7 grade+sex") << arc << 7 << Texts{{"Label1", "性别："}, {"Label2", "年级："}} << vg
                                             << Texts{{"Edit1", "男"}, {"ComboBox2", "2003级"}} << QStringList{"001", "001"}
                                             << "查到满足条件的2条信息！";
        // Only 李梅, number 002, is 女 in 2003级一班.
        QTest::newRow("archive 8 class+sex") << arc << 8
                                             << Texts{{"Label1", "性别："}, {"Label2", "年级："}, {"Label3", "班级："}} << vgc
                                             << Texts{{"Edit1", "女"}, {"ComboBox2", "2003级"}, {"ComboBox3", "一班"}}
                                             << QStringList{"002"} << "查到满足条件的1条信息！";
    }
    void kinds()
    {
        QFETCH(QString, screen);
        QFETCH(int, kind);
        QFETCH(Texts, captions);
        QFETCH(QStringList, enabled);
        QFETCH(Texts, inputs);
        QFETCH(QStringList, found);
        QFETCH(QString, message);
        ProgramDir dir;
        fillSchool(dir.db());
        // Records each message box the screen raises, so the case can read its text, caption and
        // kind, and can queue the answers to questions.
        MessageRecorder messages;
        auto s = testing::openScreen(dir, screen);
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        // The tester watches the grid's model for the whole case and turns any inconsistent signal
        // or answer into a QtTest failure.
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The order matters: field i pairs with Label i+1 in the loop below.
        const QStringList all = screen == "TSearchClassFrm" ? QStringList{"Edit1", "Edit2"} : QStringList{"Edit1", "ComboBox2", "ComboBox3"};

        pick(child<QComboBox>(s.get(), "ComboBox1"), kind);
        for (auto it = captions.begin(); it != captions.end(); ++it)
            QCOMPARE(child<QLabel>(s.get(), it.key())->text(), it.value());
        // A field is enabled exactly when the row lists it, and its label follows the same state.
        for (int i = 0; i < all.size(); ++i) {
            const bool on = enabled.contains(all[i]);
            QCOMPARE(child<QWidget>(s.get(), all[i])->isEnabled(), on);
            QCOMPARE(child<QLabel>(s.get(), QString("Label%1").arg(i + 1))->isEnabled(), on);
        }
        // Disabled fields hold text that the statement must not use.
        for (const QString &f : all)
            setField(s.get(), f, "junk");
        // Typed inputs overwrite the junk only in the listed fields; disabled fields keep it, so a
        // statement that used them would find nothing.
        for (auto it = inputs.begin(); it != inputs.end(); ++it)
            setField(s.get(), it.key(), it.value());

        // Any query gives exactly one information box, whether or not rows are found.
        child<QPushButton>(s.get(), "Button1")->click();
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.lastText(), message);
        QCOMPARE(messages.lastCaption(), QString("查询提示"));
        QCOMPARE(messages.last().kind, ui::MessageKind::Information);
        // Rows are read by the key column's title and compared as an ordered list, so the expected
        // rows follow the order they were inserted in.
        QCOMPARE(column(grid, screen == "TSearchClassFrm" ? "班主任" : "学号"), found);
        // Both buttons turn on after any query, even one that found nothing.
        QVERIFY(child<QPushButton>(s.get(), "Button2")->isEnabled());
        QVERIFY(child<QPushButton>(s.get(), "Button3")->isEnabled());
        // The class screen empties both its boxes after every query; the archive screen keeps them.
        for (auto it = inputs.begin(); it != inputs.end(); ++it)
            QCOMPARE(fieldText(s.get(), it.key()), screen == "TSearchClassFrm" ? QString() : it.value());
    }

    // Picking a grade fills the class box from the archive, quotes and all.
    void archiveClassCascade()
    {
        ProgramDir dir;
        fillSchool(dir.db());
        auto s = testing::openScreen(dir, "TDangancxFrm");
        auto *grade = child<QComboBox>(s.get(), "ComboBox2");
        auto *klass = child<QComboBox>(s.get(), "ComboBox3");
        // Grades are sorted ascending, so O'级 comes after the two digit-led grades, at index 2.
        QCOMPARE(grade->itemText(0), QString("2003级"));
        QCOMPARE(grade->itemText(2), QString("O'级"));
        // Only one class has the grade O'级, so the class box is refilled with A'班 alone.
        pick(grade, 2);
        QCOMPARE(klass->count(), 1);
        QCOMPARE(klass->itemText(0), QString("A'班"));
        // 2003级 has students in 一班 and 二班; after the refill no class is chosen and the text is
        // empty.
        pick(grade, 0);
        QCOMPARE(klass->count(), 2);
        QCOMPARE(klass->currentText(), QString());
    }

    // Without a kind "查 询" runs nothing and says nothing, yet enables both buttons;
    // printing then refuses, and so does "修 改": with no record shown no modify
    // screen opens and nothing is said to be saved.
    void queryWithoutKind()
    {
        ProgramDir dir;
        fillSchool(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TDangancxFrm");
        child<QPushButton>(s.get(), "Button1")->click();
        QVERIFY(messages.messages.isEmpty());
        QVERIFY(child<QPushButton>(s.get(), "Button2")->isEnabled());
        QVERIFY(child<QPushButton>(s.get(), "Button3")->isEnabled());
        // With no result shown, print answers with its own refusal and caption.
        child<QPushButton>(s.get(), "Button3")->click();
        QCOMPARE(messages.lastText(), QString("没有可打印的查询结果！"));
        QCOMPARE(messages.lastCaption(), QString("打印提示"));
        // Clearing the recorder leaves only the modify attempt's message for the count below.
        messages.clear();
        bool opened = false;
        // Guards the case: if a modify screen did open modally, it is noted and closed so the
        // click can return.
        QTimer::singleShot(0, s.get(), [&] {
            if (auto *modify = s->findChild<QDialog *>("TDanganXGFrm")) {
                opened = true;
                modify->reject();
            }
        });
        child<QPushButton>(s.get(), "Button2")->click();
        QVERIFY(!opened);
        // Exactly one message: the refusal, with no question and no success box.
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.lastText(), QString("没有可修改的记录，请先查询出要修改的记录！"));
        // Both 001 students are still there, so nothing was written.
        QCOMPARE(dir.db().count("DanganTab", "D_Xh='001'"), 2);
    }

    // Switching to a value-only kind keeps the grade and class texts but leaves them out.
    void switchingKindsKeepsTexts()
    {
        ProgramDir dir;
        fillSchool(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TDangancxFrm");
        auto *kinds = child<QComboBox>(s.get(), "ComboBox1");
        // Kind 4 enables the grade and class boxes so they can be given text.
        pick(kinds, 4);
        setField(s.get(), "ComboBox2", "2004级");
        setField(s.get(), "ComboBox3", "一班");
        // Kind 0 uses the number alone; the boxes keep their texts and Label3 keeps kind 4's
        // caption, only disabled.
        pick(kinds, 0);
        QCOMPARE(fieldText(s.get(), "ComboBox2"), QString("2004级"));
        QCOMPARE(child<QLabel>(s.get(), "Label3")->text(), QString("班级:"));
        QVERIFY(!child<QLabel>(s.get(), "Label3")->isEnabled());
        setField(s.get(), "Edit1", "001");
        // Two rows prove the kept texts were left out; with 2004级 and 一班 applied, number 001 would
        // match nobody.
        child<QPushButton>(s.get(), "Button1")->click();
        QCOMPARE(messages.lastText(), QString("查到满足条件的2条信息！"));
    }

    // The modify screen edits the selected row of the result and stores on Yes.
    void modifyStoresEdits_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("modify");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // The class modify screen edits the head teacher and the archive one the name; each row
        // names the table and column checked in the database.
        QTest::newRow("classes") << "TSearchClassFrm" << "TXGClassFrm" << "班级信息修改" << "您真的要修改班级信息吗？"
                                 << "班级信息修改成功!" << "ClassTab" << "D_Bzr";
        QTest::newRow("archives") << "TDangancxFrm" << "TDanganXGFrm" << "学生档案修改" << "您真的要修改学生档案吗？"
                                  << "学生档案修改成功!" << "DanganTab" << "D_Name";
    }
    void modifyStoresEdits()
    {
        QFETCH(QString, query);
        QFETCH(QString, modify);
        QFETCH(QString, caption);
        QFETCH(QString, question);
        QFETCH(QString, success);
        QFETCH(QString, table);
        QFETCH(QString, column);
        ProgramDir dir;
        fillSchool(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, query);
        // Kind 0 queries by grade on the class screen and by number on the archive screen.
        pick(child<QComboBox>(s.get(), "ComboBox1"), 0); // by grade / by number
        setField(s.get(), "Edit1", query == "TSearchClassFrm" ? "2003级" : "001");
        child<QPushButton>(s.get(), "Button1")->click();
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        // 2003级 has two classes, and 001 has two students.
        QCOMPARE(grid->model()->rowCount(), 2);
        // The second row is 李老师's class or 王强, and the modify screen must open on it.
        grid->setCurrentIndex(grid->model()->index(1, 0)); // the second row is the one to edit
        // DBEdit5 and DBEdit2 are the modify fields that show those two values.
        const QString field = query == "TSearchClassFrm" ? "DBEdit5" : "DBEdit2";
        const QString before = query == "TSearchClassFrm" ? "李老师" : "王强";
        messages.clear();

        withModifyScreen(s.get(), modify, [&](QDialog *m) {
            QCOMPARE(m->windowTitle(), caption);
            auto *edit = child<QLineEdit>(m, field);
            QCOMPARE(edit->text(), before);
            // Nothing changed: the success box, and nothing written.
            messages.answers = {true};
            child<QPushButton>(m, "Button1")->click();
            QCOMPARE(messages.messages.size(), 2);
            QCOMPARE(messages.messages[0].text, question);
            QCOMPARE(messages.lastText(), success);
            QCOMPARE(messages.lastCaption(), QString("成功提示"));
            // No: nothing stored.
            edit->setText("新值");
            // Answering No must leave the table without the new value.
            messages.answers = {false};
            child<QPushButton>(m, "Button1")->click();
            QCOMPARE(dir.db().count(table, column + "=?", {"新值"}), 0);
            // Too long for the column: the reason, the text kept, the row unchanged.
            edit->setText(QString(60, QChar(u'长')));
            messages.answers = {true};
            messages.clear();
            child<QPushButton>(m, "Button1")->click();
            QCOMPARE(messages.last().kind, ui::MessageKind::Error);
            QCOMPARE(edit->text(), QString(60, QChar(u'长')));
            QCOMPARE(dir.db().count(table, column + "=?", {before}), 1);
            // A NUL typed: refused at the box, on either store, the row unchanged.
            edit->setText(QString("新") + QChar(0) + "值");
            messages.clear();
            child<QPushButton>(m, "Button1")->click();
            QVERIFY2(messages.lastText().endsWith("中含有空字符，不能保存，请重新输入。"), qPrintable(messages.lastText()));
            QCOMPARE(dir.db().count(table, column + "=?", {before}), 1);
            // Yes: stored in the selected row only.
            edit->setText("O'新值");
            messages.answers = {true};
            child<QPushButton>(m, "Button1")->click();
            QCOMPARE(messages.lastText(), success);
        });
        // After the dialog closes, exactly one row holds the new value and none still holds the
        // old one, so only the selected row changed.
        QCOMPARE(dir.db().count(table, column + "=?", {"O'新值"}), 1);
        QCOMPARE(dir.db().count(table, column + "=?", {before}), 0);
    }

    // The result grid can be edited in place; a changed row is stored when the operator leaves it.
    void resultGridStoresRowWhenLeft()
    {
        ProgramDir dir;
        fillSchool(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TDangancxFrm");
        pick(child<QComboBox>(s.get(), "ComboBox1"), 0);
        setField(s.get(), "Edit1", "001");
        child<QPushButton>(s.get(), "Button1")->click();
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The result grid must accept edits, or the setData below would not be the operator's
        // path.
        QVERIFY(grid->editTriggers() != QAbstractItemView::NoEditTriggers);
        // The name column is found by its header title instead of a fixed position.
        int nameCol = 0;
        while (grid->model()->headerData(nameCol, Qt::Horizontal).toString() != "姓名")
            ++nameCol;
        grid->setCurrentIndex(grid->model()->index(0, nameCol));
        // setData changes only the model; the next check shows the database is still untouched.
        QVERIFY(grid->model()->setData(grid->model()->index(0, nameCol), "张三丰"));
        QCOMPARE(dir.db().count("DanganTab", "D_Name='张三丰'"), 0);
        // Leaving row 0 is what stores it.
        grid->setCurrentIndex(grid->model()->index(1, nameCol));
        // Row 0 is 张三 in 2003级一班, so the new name lands on that student only.
        QCOMPARE(dir.db().count("DanganTab", "D_Name='张三丰' and D_Nj='2003级' and D_Class='一班'"), 1);
        // Storing on leaving a row raises no message of its own.
        QVERIFY(messages.messages.size() == 1); // only the query's message
    }

    // Moving to another row in the modify screen's grid stores the row being
    // left; back in the query screen that row is the current one.
    void modifyStoresRowWhenLeft()
    {
        ProgramDir dir;
        fillSchool(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TDangancxFrm");
        // Kind 1 queries by name, and 张三 matches the 2003级 and the 2004级 students.
        pick(child<QComboBox>(s.get(), "ComboBox1"), 1);
        setField(s.get(), "Edit1", "张三");
        child<QPushButton>(s.get(), "Button1")->click();
        withModifyScreen(s.get(), "TDanganXGFrm", [&](QDialog *m) {
            auto *grid = child<QTableView>(m, "DBGrid1");
            QCOMPARE(grid->model()->rowCount(), 2);
            // Row 0 is the 2003级 张三, who is 男; this changes the sex in the modify field.
            child<QLineEdit>(m, "DBEdit3")->setText("女");
            // Moving to row 1 in the same column leaves the edited row, which stores it.
            grid->setCurrentIndex(grid->model()->index(1, grid->currentIndex().column()));
            // The fields now show row 1's 2004级, so they follow the current row.
            QCOMPARE(child<QLineEdit>(m, "DBEdit4")->text(), QString("2004级"));
        });
        // The 2004级 张三 was already 女, so a count of two proves row 0 was stored.
        QCOMPARE(dir.db().count("DanganTab", "D_Name='张三' and D_Sex='女'"), 2);
        // The query grid's current row follows the one last chosen in the modify screen.
        QCOMPARE(child<QTableView>(s.get(), "DBGrid1")->currentIndex().row(), 1);
    }

    // A query grid and its modify screen's grid share one result but may title
    // a column differently; neither takes the other's title.
    void gridsOnOneResultKeepTheirOwnTitles()
    {
        ProgramDir dir;
        fillSchool(dir.db());
        // One model feeds all three grids, the way a query screen and its modify screen share a
        // result.
        data::RecordModel model;
        model.setRecordSet(data::RecordSet::openTable(dir.db(), "ClassTab"));
        QWidget parent;
        // Each column spec names a field with an optional title; the query grid titles D_Bzr 教室.
        auto *query = ui::createGrid(&model, "ClassTab", {{{"D_Bj"}, {"D_Bzr", "教室"}}}, &parent);
        auto *modify = ui::createGrid(&model, "ClassTab", {{{"D_Bj"}, {"D_Bzr", "上课地点"}}}, &parent);
        // With no title given, the header falls back to the table's own caption, 班主任.
        auto *other = ui::createGrid(&model, "ClassTab", {{{"D_Bzr"}}}, &parent); // the table's own caption
        // Each grid's model is asked at the record set's own column index for D_Bzr.
        const int col = model.recordSet().columnIndex("D_Bzr");
        QCOMPARE(query->model()->headerData(col, Qt::Horizontal).toString(), QString("教室"));
        QCOMPARE(modify->model()->headerData(col, Qt::Horizontal).toString(), QString("上课地点"));
        QCOMPARE(other->model()->headerData(col, Qt::Horizontal).toString(), QString("班主任"));
        // Replacing the record set on the shared model, as a new query does, must not reset the
        // titles.
        model.setRecordSet(data::RecordSet::openTable(dir.db(), "ClassTab", "D_Nj=?", {"2003级"})); // a new query
        QCOMPARE(query->model()->headerData(col, Qt::Horizontal).toString(), QString("教室"));
        // The new set holds only the two 2003级 classes, read through the custom title.
        QCOMPARE(column(query, "教室"), QStringList({"王老师", "李老师"}));
    }
};

// QTEST_MAIN builds the application and runs every test slot; the moc include is needed because
// Q_OBJECT is declared in this source file.
QTEST_MAIN(QueryScreensTest)
#include "test_query_screens.moc"
