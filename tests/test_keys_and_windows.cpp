// What an operator's hands and eyes meet all day: grid cells that change
// only on purpose, Enter and Escape in the screens, screens with grids that
// grow, and windows that open where their operator left them.
#include "data/query.h"
#include "data/recordset.h"
#include "screens/windowplaces.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest>

using testing::child;
using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

// Two rewards: student numbers 001 and 002.
void addRewards(data::Database &db)
{
    std::vector<QVariantMap> rows;
    for (const char *number : {"001", "002"})
        rows.push_back({{"L_Nj", "2003级"}, {"L_Class", "一班"}, {"L_Xq", "2003年-2004年上学期"}, {"L_Name", "张三"},
                        {"L_Xh", number}, {"L_Date", QDate(2004, 1, 5)}, {"L_Nx", "甲等"}});
    data::appendRows(db, "JLTab", rows);
}

QString storedNumber(data::Database &db, int row)
{
    return data::openRows(db, {.table = "JLTab", .orderBy = {"L_Xh"}}).text(row, "L_Xh");
}

std::unique_ptr<QDialog> shownScreen(ProgramDir &dir, const QString &className, const QString &user = QStringLiteral("admin"))
{
    auto s = testing::openScreen(dir, className, user);
    s->show();
    s->activateWindow();
    if (!QTest::qWaitForWindowActive(s.get()))
        qWarning("the screen did not become active");
    return s;
}

QModelIndex cell(QTableView *grid, int row, const QString &title)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
            return grid->model()->index(row, c);
    return {};
}

// The open cell editor, or nullptr (closed editors linger hidden until deleted).
QLineEdit *openEditor(QTableView *grid)
{
    for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Types the text into the open cell editor and strikes Enter; the cell takes
// it once the editor has handled the key.
void typeIntoCell(QTableView *grid, const QString &text)
{
    QLineEdit *editor = openEditor(grid);
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!openEditor(grid));
}

QString rowMark(QTableView *grid, int row) { return grid->model()->headerData(row, Qt::Vertical).toString(); }

} // namespace

class KeysAndWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ui::setWindowOperator({}); }

    // A stray key on a grid cell changes nothing; editing starts only by
    // F2, Enter or a double click.
    void editStartsOnlyOnPurpose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a digit") << "9" << false;
        QTest::newRow("a letter") << "a" << false;
        QTest::newRow("F2") << "F2" << true;
        QTest::newRow("Enter") << "Enter" << true;
        QTest::newRow("double click") << "double click" << true;
    }
    void editStartsOnlyOnPurpose()
    {
        QFETCH(QString, how);
        QFETCH(bool, opens);
        ProgramDir dir;
        addRewards(dir.db());
        MessageRecorder messages;
        auto s = shownScreen(dir, "TJlzjFrm");
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        const QModelIndex number = cell(grid, 0, "学号");
        grid->setFocus();
        grid->setCurrentIndex(number);
        if (how == "F2")
            QTest::keyClick(grid, Qt::Key_F2);
        else if (how == "Enter")
            QTest::keyClick(grid, Qt::Key_Return);
        else if (how == "double click") {
            const QPoint at = grid->visualRect(number).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        }
        else
            QTest::keyClicks(grid, how);
        QCOMPARE(openEditor(grid) != nullptr, opens);
        QCOMPARE(number.data().toString(), QString("001"));
        QVERIFY(s->isVisible()); // Enter did not press a button of the screen either
        QVERIFY(messages.messages.isEmpty());
    }

    // The edited row shows "*" until it is stored; Escape puts it back;
    // leaving the row stores it.
    void editedRowIsMarkedUntilStored()
    {
        ProgramDir dir;
        addRewards(dir.db());
        MessageRecorder messages;
        auto s = shownScreen(dir, "TJlzjFrm");
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        const QModelIndex number = cell(grid, 0, "学号");
        auto edit = [&](const QString &text) {
            grid->setFocus();
            grid->setCurrentIndex(number);
            QTest::keyClick(grid, Qt::Key_F2);
            typeIntoCell(grid, text);
        };
        QCOMPARE(rowMark(grid, 0), QString("1"));
        edit("009");
        QCOMPARE(number.data().toString(), QString("009"));
        QCOMPARE(rowMark(grid, 0), QString("*1"));
        QVERIFY(number.data(Qt::BackgroundRole).isValid());
        QCOMPARE(storedNumber(dir.db(), 0), QString("001")); // Enter closed the cell, the row is not stored yet

        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(number.data().toString(), QString("001"));
        QCOMPARE(rowMark(grid, 0), QString("1"));
        QVERIFY(s->isVisible()); // that Escape undid the row and did not close the screen

        edit("000");
        grid->setCurrentIndex(cell(grid, 1, "学号"));
        QCOMPARE(storedNumber(dir.db(), 0), QString("000"));
        QCOMPARE(rowMark(grid, 0), QString("1"));
        QVERIFY(messages.messages.isEmpty());
    }

    // A cell takes only what the screen's box for its column takes.
    void cellRefusesWhatTheBoxRefuses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("not a number") << "十二" << "“本学期应交费用”不是一个数，请重新输入。";
        QTest::newRow("a number") << "1200.50" << "";
    }
    void cellRefusesWhatTheBoxRefuses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        ProgramDir dir;
        data::appendRows(dir.db(), "JFTab", {{{"J_Xh", "001"}, {"J_Bcjf", "1000.00"}, {"J_Datetime", QDate(2005, 10, 1)}}});
        MessageRecorder messages;
        auto s = shownScreen(dir, "TJfzjFrm");
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        const QModelIndex due = cell(grid, 0, "本次交费");
        QVERIFY(due.isValid());
        grid->setFocus();
        grid->setCurrentIndex(due);
        QTest::keyClick(grid, Qt::Key_F2);
        typeIntoCell(grid, typed);
        QCOMPARE(messages.messages.isEmpty(), refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QCOMPARE(messages.lastText(), refusal);
            QCOMPARE(messages.messages.size(), 1);
        }
        QCOMPARE(due.data().toString(), refusal.isEmpty() ? typed : QString("1000.00"));
        QCOMPARE(rowMark(grid, 0), refusal.isEmpty() ? QString("*1") : QString("1"));
    }

    // Browse grids and read-only query results: no key or click edits them.
    void readOnlyGridsNeverEdit_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("reward browse") << "TJlllFrm";
        QTest::newRow("course query") << "TKccxFrm";
    }
    void readOnlyGridsNeverEdit()
    {
        QFETCH(QString, screen);
        ProgramDir dir;
        MessageRecorder messages;
        auto s = testing::openScreen(dir, screen);
        QCOMPARE(child<QTableView>(s.get(), "DBGrid1")->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // Enter in a condition box runs the query, as "查 询" does.
    void enterInAConditionBoxRunsTheQuery()
    {
        ProgramDir dir;
        addRewards(dir.db());
        MessageRecorder messages;
        auto s = shownScreen(dir, "TJlcxFrm");
        auto *kinds = child<QComboBox>(s.get(), "ComboBox1");
        kinds->setCurrentIndex(1); // 按学号查询
        emit kinds->activated(1);
        auto *value = child<QLineEdit>(s.get(), "Edit1");
        value->setText("002");
        QTest::keyClick(value, Qt::Key_Return);
        QCOMPARE(messages.lastText(), QString("查到满足条件的1条信息！"));
        QCOMPARE(child<QTableView>(s.get(), "DBGrid1")->model()->rowCount(), 1);
    }

    // Enter in an entry box moves to the next box that takes input (a
    // read-only or disabled box is passed over); from the last, to "增 加",
    // which a further Enter presses.
    void enterMovesThroughTheEntryBoxes()
    {
        ProgramDir dir;
        MessageRecorder messages;
        auto s = shownScreen(dir, "TJfzjFrm");
        const QStringList order{"ComboBox1", "ComboBox2", "ComboBox3", "Edit1", "Edit2", "DateTimePicker1", "Button1"};
        child<QWidget>(s.get(), order.first())->setFocus();
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), order.at(i));
        }
        QVERIFY(messages.messages.isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(messages.lastText(), QString("学生交费信息增加成功！"));
    }

    // In a memo Enter starts a new line; Ctrl+Enter moves on.
    void memoKeepsEnterForItsLines()
    {
        ProgramDir dir;
        MessageRecorder messages;
        auto s = shownScreen(dir, "TJlzjFrm");
        auto *memo = child<QPlainTextEdit>(s.get(), "Memo1");
        child<QLineEdit>(s.get(), "Edit3")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), memo);
        QTest::keyClicks(memo, "a");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "b");
        QCOMPARE(memo->toPlainText(), QString("a\nb"));
        QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Button1"));
        QVERIFY(messages.messages.isEmpty());
    }

    // Escape closes a screen at once unless typed input would be lost; then
    // it asks, and "否" keeps the screen open with the input.
    void escapeAsksBeforeLosingInput_data()
    {
        QTest::addColumn<QString>("typed");   // the 姓名 box; "grid" edits a grid cell instead
        QTest::addColumn<bool>("added");      // "增 加" pressed after typing
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::newRow("nothing typed") << "" << false << true << false << true;
        QTest::newRow("typed, keep it") << "赵六" << false << false << true << false;
        QTest::newRow("typed, give it up") << "赵六" << false << true << true << true;
        QTest::newRow("typed and added") << "赵六" << true << true << false << true;
        QTest::newRow("grid row not stored") << "grid" << false << false << true << false;
    }
    void escapeAsksBeforeLosingInput()
    {
        QFETCH(QString, typed);
        QFETCH(bool, added);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        ProgramDir dir;
        addRewards(dir.db());
        MessageRecorder messages;
        auto s = shownScreen(dir, "TJlzjFrm");
        auto *name = child<QLineEdit>(s.get(), "Edit1");
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        if (typed == "grid")
            grid->model()->setData(cell(grid, 0, "姓名"), "李四");
        else
            name->setText(typed);
        if (added)
            testing::press(s.get(), "Button1");
        messages.clear();
        messages.answers << answer;
        QTest::keyClick(name, Qt::Key_Escape);
        QCOMPARE(!messages.messages.isEmpty(), asked);
        if (asked)
            QCOMPARE(messages.lastText(), QString("放弃尚未保存的输入吗？"));
        QCOMPARE(s->isVisible(), !closed);
        if (!closed && typed != "grid")
            QCOMPARE(name->text(), typed);
    }

    // A screen with a grid opens at its design size and can be made larger;
    // one without stays as designed.
    void screensWithGridsGrow_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("grows");
        QTest::newRow("entry") << "TJlzjFrm" << true;
        QTest::newRow("query") << "TJlcxFrm" << true;
        QTest::newRow("browse") << "TJlllFrm" << true;
        QTest::newRow("change password") << "TXgmmFrm" << false;
    }
    void screensWithGridsGrow()
    {
        QFETCH(QString, screen);
        QFETCH(bool, grows);
        ProgramDir dir;
        MessageRecorder messages;
        auto s = testing::openScreen(dir, screen);
        const QSize design = s->size();
        s->show();
        QCOMPARE(s->size(), design);
        QCOMPARE(s->minimumSize(), design);
        QCOMPARE(s->maximumSize() != design, grows);
    }

    // Each operator gets back the place and size the screen last had for
    // them; another operator, or a desk before login, the design.
    void screenPlaceIsKeptPerOperator()
    {
        ProgramDir dir;
        MessageRecorder messages;
        ui::setWindowOperator("甲");
        auto s = testing::openScreen(dir, "TJlzjFrm");
        const QSize design = s->size();
        s->show();
        const QSize larger = design + QSize(60, 40);
        s->resize(larger);
        s->move(30, 20);
        const QPoint left = s->pos();
        s->reject();

        s = testing::openScreen(dir, "TJlzjFrm");
        s->show();
        QCOMPARE(s->size(), larger);
        QCOMPARE(s->pos(), left);
        s->reject();

        for (const QString &other : {QString("乙"), QString()}) {
            ui::setWindowOperator(other);
            s = testing::openScreen(dir, "TJlzjFrm");
            s->show();
            QCOMPARE(s->size(), design);
            s->reject();
        }
    }
};

QTEST_MAIN(KeysAndWindowsTest)
#include "test_keys_and_windows.moc"
