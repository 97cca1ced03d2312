// Exam violations: the screen's own cascades (grade → class → student
// numbers → name from the class register and the archives; term → the
// class's subjects from the course settings), the add that keeps a remark's
// line breaks, the count after a delete answered No, the editable grid, and
// the report with the examination date as text.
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
#include <QTableView>
#include <QtTest>

using testing::child;
using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

const QString kTerm1 = "2003年-2004年上学期", kTerm2 = "2003年-2004年下学期", kTerm3 = "2004年-2005年上学期";

// Two grades with a class of the same name, and the courses of 2003级 一班.
void fillSchool(data::Database &db)
{
    std::vector<QVariantMap> classes, students, courses;
    for (const auto &[grade, klass] : {std::pair{"2003级", "一班"}, std::pair{"2003级", "二班"}, std::pair{"2004级", "一班"}})
        classes.push_back({{"D_Nj", grade}, {"D_Bj", klass}});
    for (const QStringList &s : QList<QStringList>{{"2003级", "一班", "001", "张三"},
                                                   {"2003级", "一班", "002", "李梅"},
                                                   {"2003级", "二班", "003", "王强"},
                                                   {"2004级", "一班", "004", "赵六"}})
        students.push_back({{"D_Nj", s[0]}, {"D_Class", s[1]}, {"D_Xh", s[2]}, {"D_Name", s[3]}});
    for (const QStringList &c : QList<QStringList>{{"2003级", "一班", kTerm1, "高等数学"},
                                                   {"2003级", "一班", kTerm1, "大学英语"},
                                                   {"2003级", "一班", kTerm2, "体育"},
                                                   {"2003级", "二班", kTerm1, "会计学"},
                                                   {"2004级", "一班", kTerm1, "线性代数"}})
        courses.push_back({{"B_Nj", c[0]}, {"B_Class", c[1]}, {"B_Xq", c[2]}, {"B_Kcmc", c[3]}});
    data::appendRows(db, "ClassTab", classes);
    data::appendRows(db, "DanganTab", students);
    data::appendRows(db, "BaseKCTab", courses);
}

// One violation: grade, class, term, name, number, date, subject, place, kind, remark.
const QStringList kViolation{"2003级", "一班", kTerm1, "张三", "001", "2004-01-08", "高等数学", "教1-101", "夹带", "第一行\n第二行"};
const QStringList kColumns{"W_Nj", "W_Class", "W_Xq", "W_Name", "W_Xh", "W_KsDateTime", "W_Kskm", "W_Ksdd", "W_Wglx", "W_Memo"};

void addViolation(data::Database &db)
{
    QVariantMap row;
    for (int i = 0; i < kColumns.size(); ++i)
        row.insert(kColumns[i], i == 5 ? QVariant(QDate::fromString(kViolation[i], Qt::ISODate)) : QVariant(kViolation[i]));
    data::appendRows(db, "WGTab", {row});
}

void pickText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QStringList items(QComboBox *box)
{
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all << box->itemText(i);
    return all;
}

} // namespace

class ViolationsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { modules::registerModuleScreens(); }

    // Grade → classes of the register; class → the numbers of that class in
    // that grade only; number → its name; term → the subjects the class takes
    // in it (none for a term without course settings).
    void cascades()
    {
        ProgramDir dir;
        fillSchool(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TKslxszFrm");
        auto *grade = child<QComboBox>(s.get(), "ComboBox1");
        auto *klass = child<QComboBox>(s.get(), "ComboBox2");
        auto *term = child<QComboBox>(s.get(), "ComboBox3");
        auto *number = child<QComboBox>(s.get(), "ComboBox4");
        auto *name = child<QLineEdit>(s.get(), "Edit1");
        auto *subject = child<QComboBox>(s.get(), "ComboBox5");
        QCOMPARE(items(grade), QStringList({"2003级", "2004级"}));
        pickText(grade, "2003级");
        QCOMPARE(items(klass), QStringList({"一班", "二班"}));
        pickText(klass, "一班");
        QCOMPARE(items(number), QStringList({"001", "002"}));
        pickText(number, "002");
        QCOMPARE(name->text(), QString("李梅"));
        QVERIFY(!name->isReadOnly());

        const QList<QPair<QString, QStringList>> subjects{
            {kTerm1, {"高等数学", "大学英语"}}, {kTerm2, {"体育"}}, {kTerm3, {}}};
        for (const auto &[picked, expected] : subjects) {
            pickText(term, picked);
            QCOMPARE(items(subject), expected);
        }
        pickText(klass, "二班");
        QCOMPARE(items(number), QStringList{"003"});
        pickText(term, kTerm1);
        QCOMPARE(items(subject), QStringList{"会计学"});
        QVERIFY(messages.messages.isEmpty());
    }

    // "增 加" stores every box as shown (a typed subject, a remark of two
    // lines, the picker's date), empties the inputs but keeps their lists,
    // and counts one more.
    void addKeepsRemarkLines()
    {
        ProgramDir dir;
        fillSchool(dir.db());
        addViolation(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TKslxszFrm");
        auto *count = child<QLabel>(s.get(), "Label12");
        QCOMPARE(count->text(), QString("1  个考试违规学生"));
        pickText(child<QComboBox>(s.get(), "ComboBox1"), "2003级");
        pickText(child<QComboBox>(s.get(), "ComboBox2"), "一班");
        pickText(child<QComboBox>(s.get(), "ComboBox4"), "002");
        pickText(child<QComboBox>(s.get(), "ComboBox3"), kTerm2);
        child<QComboBox>(s.get(), "ComboBox5")->setEditText("补考数学");
        child<QDateEdit>(s.get(), "DateTimePicker1")->setDate(QDate(2004, 6, 28));
        child<QLineEdit>(s.get(), "Edit2")->setText("教3-201");
        child<QLineEdit>(s.get(), "Edit3")->setText("替考");
        child<QPlainTextEdit>(s.get(), "Memo1")->setPlainText("监考教师发现\n已通知辅导员");
        testing::press(s.get(), "Button1");
        QCOMPARE(messages.lastText(), QString("违规学生资料增加成功！"));
        QCOMPARE(messages.lastCaption(), QString("成功提示"));
        QCOMPARE(count->text(), QString("2  个考试违规学生"));

        const auto added = data::openRows(dir.db(), {.table = "WGTab", .filters = {{.column = "W_Xh", .value = "002"}}});
        QCOMPARE(added.size(), 1);
        const QStringList expected{"2003级", "一班", kTerm2, "李梅", "002", "", "补考数学", "教3-201", "替考", "监考教师发现\n已通知辅导员"};
        for (int i = 0; i < kColumns.size(); ++i)
            if (i != 5)
                QCOMPARE(added.text(0, kColumns[i]), expected[i]);
        QCOMPARE(added.date("W_KsDateTime"), QDate(2004, 6, 28));

        for (const char *box : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"})
            QVERIFY2(child<QComboBox>(s.get(), box)->currentText().isEmpty(), box);
        for (const char *edit : {"Edit1", "Edit2", "Edit3"})
            QVERIFY2(child<QLineEdit>(s.get(), edit)->text().isEmpty(), edit);
        QVERIFY(child<QPlainTextEdit>(s.get(), "Memo1")->toPlainText().isEmpty());
        QCOMPARE(items(child<QComboBox>(s.get(), "ComboBox4")), QStringList({"001", "002"}));
    }

    // No keeps the row and still counts afresh (a row added meanwhile shows);
    // on an empty table "删 除" asks nothing and reports no error.
    void deleteCounts()
    {
        ProgramDir dir;
        addViolation(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TKslxszFrm");
        auto *count = child<QLabel>(s.get(), "Label12");
        addViolation(dir.db());
        messages.answers << false;
        testing::press(s.get(), "Button3");
        QCOMPARE(messages.lastText(), QString("您真的要删除这个学生考试违规信息吗？"));
        QCOMPARE(dir.db().count("WGTab"), qint64(2));
        QCOMPARE(count->text(), QString("2  个考试违规学生"));

        data::deleteRows(dir.db(), {.table = "WGTab"});
        auto empty = testing::openScreen(dir, "TKslxszFrm");
        messages.clear();
        testing::press(empty.get(), "Button3");
        QVERIFY(messages.messages.isEmpty());
        QCOMPARE(child<QLabel>(empty.get(), "Label12")->text(), QString("0  个考试违规学生"));
    }

    // A cell changed in the grid is stored when the row is left; the remark's
    // line breaks survive an edit of the row, and of the remark cell itself.
    void gridEditKeepsRemark()
    {
        ProgramDir dir;
        addViolation(dir.db());
        addViolation(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, "TKslxszFrm");
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        auto cell = [&](int row, const QString &title) {
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
                    return grid->model()->index(row, c);
            return QModelIndex();
        };
        s->show();
        for (const QString title : {"考试地点", "备注"}) {
            const QModelIndex index = cell(0, title);
            grid->setCurrentIndex(index);
            grid->edit(index);
            QList<QLineEdit *> editors = grid->viewport()->findChildren<QLineEdit *>();
            editors.removeIf([](const QLineEdit *e) { return !e->isVisible(); }); // closed ones wait to be deleted
            QCOMPARE(editors.size(), 1);
            if (title == "考试地点")
                editors.first()->setText("教9-999");
            QTest::keyClick(editors.first(), Qt::Key_Return);
        }
        grid->setCurrentIndex(cell(1, "考试地点")); // leaving the row stores it
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.lastText()));
        const auto rows = data::openRows(dir.db(), {.table = "WGTab"});
        QCOMPARE(rows.text(0, "W_Ksdd"), QString("教9-999"));
        QCOMPARE(rows.text(0, "W_Memo"), QString("第一行\n第二行"));
    }

    // The whole table, ten columns, the date in the text the grid shows.
    void reportReadBack()
    {
        ProgramDir dir;
        addViolation(dir.db());
        MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto s = testing::openScreen(dir, "TKslxszFrm");
        testing::press(s.get(), "Button2");
        QCOMPARE(desktop.opened.size(), 1);
        testing::XlsxSheet sheet;
        QString error;
        QVERIFY2(testing::readXlsx(desktop.opened.last().toLocalFile(), &sheet, &error), qPrintable(error));
        QCOMPARE(sheet.text("A1"), QString("学生考试违规报表"));
        QVERIFY(sheet.merges.contains("A1:J1"));
        QVERIFY(sheet.coreXml.contains("学生考试违规报表打印"));
        QCOMPARE(sheet.row(2), QStringList({"年级", "班级", "学期", "姓名", "学号", "考试时间", "考试科目", "考试地点", "违规类型", "备注"}));
        QCOMPARE(sheet.lastRow(), 4);
        QCOMPARE(sheet.row(4), kViolation);
        QVERIFY(!sheet.numericCells.contains("F4"));
    }
};

QTEST_MAIN(ViolationsTest)
#include "test_violations.moc"
