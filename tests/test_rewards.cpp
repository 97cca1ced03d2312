// Rewards and penalties: what is their own beyond the generic screens. The
// reports' titles and columns as written to the .xlsx, the penalty screens'
// wording on the reward screens' shape (kind names that still speak of 奖励),
// the type kind that leaves the class caption as it was, the two statistics
// screens' refusal texts, the add screens' picker date and counts, and the
// grade → class → term trees.
#include "data/database.h"
#include "data/query.h"
#include "modules/registermodules.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using testing::child;
using testing::column;
using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

// The same three records in JLTab and in CFTab (the tables share their shape):
// grade, class, term, name, number, sex, date, type, reason.
const QList<QStringList> kRecords{
    {"2003级", "一班", "2003年-2004年上学期", "张三", "001", "男", "2003-10-20", "甲等", "原因一"},
    {"2003级", "一班", "2003年-2004年下学期", "李梅", "002", "女", "2004-04-02", "乙等", "原因二"},
    {"2004级", "二班", "2004年-2005年上学期", "王强", "003", "男", "2004-11-11", "甲等", "原因三"},
};

void fillBoth(data::Database &db)
{
    const QStringList suffixes{"Nj", "Class", "Xq", "Name", "Xh", "Sex", "Date", "Nx", "Yy"};
    for (const auto &[table, prefix] : {std::pair{"JLTab", "L_"}, std::pair{"CFTab", "C_"}}) {
        std::vector<QVariantMap> rows;
        for (const QStringList &r : kRecords) {
            QVariantMap row;
            for (int i = 0; i < suffixes.size(); ++i)
                row.insert(prefix + suffixes[i], i == 6 ? QVariant(QDate::fromString(r[i], Qt::ISODate)) : QVariant(r[i]));
            rows.push_back(row);
        }
        data::appendRows(db, table, rows);
    }
}

void pick(QDialog *screen, int kind)
{
    auto *kinds = child<QComboBox>(screen, "ComboBox1");
    kinds->setCurrentIndex(kind);
    emit kinds->activated(kind);
}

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
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            all << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return all;
}

const QStringList kRewardHeader{"年级", "班级", "学期", "姓名", "学号", "性别", "奖励时间", "奖励类型", "奖励原因"};
const QStringList kPenaltyHeader{"年级", "班级", "学期", "姓名", "学号", "性别", "处罚时间", "处罚类型", "处罚原因"};

} // namespace

class RewardsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { modules::registerModuleScreens(); }

    // The add screen prints the whole table; query and statistics print their
    // result (here the two records of boys, kind 2 on both).
    void reportsReadBack_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("runButton"); // empty: print straight away
        QTest::addColumn<QString>("printButton");
        QTest::addColumn<QString>("appCaption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("numbers");
        const QStringList all{"001", "002", "003"}, boys{"001", "003"};
        const QString rewards = "学生奖励报表", penalties = "学生处罚报表";
        const QString rewardApp = "学生奖励报表打印", penaltyApp = "学生处罚报表打印";
        QTest::newRow("reward add") << "TJlzjFrm" << "" << "Button2" << rewardApp << rewards << kRewardHeader << all;
        QTest::newRow("reward query") << "TJlcxFrm" << "Button1" << "Button3" << rewardApp << rewards << kRewardHeader << boys;
        QTest::newRow("reward statistics") << "TJctjFrm" << "Button1" << "Button2" << rewardApp << rewards << kRewardHeader << boys;
        QTest::newRow("penalty add") << "TCfzjFrm" << "" << "Button2" << penaltyApp << penalties << kPenaltyHeader << all;
        QTest::newRow("penalty query") << "TCfcxFrm" << "Button1" << "Button3" << penaltyApp << penalties << kPenaltyHeader << boys;
        QTest::newRow("penalty statistics") << "TCftjFrm" << "Button1" << "Button2" << penaltyApp << penalties << kPenaltyHeader
                                            << boys;
    }
    void reportsReadBack()
    {
        QFETCH(QString, screen);
        QFETCH(QString, runButton);
        QFETCH(QString, printButton);
        QFETCH(QString, appCaption);
        QFETCH(QString, title);
        QFETCH(QStringList, header);
        QFETCH(QStringList, numbers);
        ProgramDir dir;
        fillBoth(dir.db());
        MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto s = testing::openScreen(dir, screen);
        if (!runButton.isEmpty()) {
            pick(s.get(), 2); // by sex
            child<QLineEdit>(s.get(), "Edit1")->setText("男");
            testing::press(s.get(), runButton);
        }
        testing::press(s.get(), printButton);
        QCOMPARE(desktop.opened.size(), 1);
        testing::XlsxSheet sheet;
        QString error;
        QVERIFY2(testing::readXlsx(desktop.opened.last().toLocalFile(), &sheet, &error), qPrintable(error));
        QCOMPARE(sheet.text("A1"), title);
        QVERIFY(sheet.merges.contains("A1:I1"));
        QVERIFY(sheet.coreXml.contains(appCaption));
        QCOMPARE(sheet.row(2), header);
        QCOMPARE(sheet.lastRow(), 3 + numbers.size());
        // The first record in full, the date as text; then the others by number.
        QCOMPARE(sheet.row(4), kRecords[0]);
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(sheet.row(4 + i).value(4), numbers[i]);
    }

    // The penalty query keeps the reward query's kind names word for word;
    // its type kinds set "处罚类型：" and search the penalty type.
    void penaltyQuerySpeaksOfRewardKinds()
    {
        ProgramDir dir;
        fillBoth(dir.db());
        MessageRecorder messages;
        auto rewards = testing::openScreen(dir, "TJlcxFrm");
        auto penalties = testing::openScreen(dir, "TCfcxFrm");
        const QStringList kinds = items(child<QComboBox>(penalties.get(), "ComboBox1"));
        QCOMPARE(kinds, items(child<QComboBox>(rewards.get(), "ComboBox1")));
        QCOMPARE(kinds.value(3), QString("按奖励类型查询"));
        QCOMPARE(titles(child<QTableView>(penalties.get(), "DBGrid1")), kPenaltyHeader);

        for (const auto &[screen, caption] : {std::pair{rewards.get(), "奖励类型："}, std::pair{penalties.get(), "处罚类型："}}) {
            for (int kind : {3, 10, 11}) {
                pick(screen, kind);
                QCOMPARE(child<QLabel>(screen, "Label1")->text(), QString(caption));
            }
            pick(screen, 3);
            child<QLineEdit>(screen, "Edit1")->setText("甲等");
            testing::press(screen, "Button1");
            QCOMPARE(messages.lastText(), QString("查到满足条件的2条信息！"));
            QCOMPARE(column(child<QTableView>(screen, "DBGrid1"), "学号"), QStringList({"001", "003"}));
        }
    }

    // "按奖励类型、班级查询" enables the class box but leaves its caption as it was.
    void typeInClassKeepsClassCaption_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("rewards") << "TJlcxFrm";
        QTest::newRow("penalties") << "TCfcxFrm";
    }
    void typeInClassKeepsClassCaption()
    {
        QFETCH(QString, screen);
        ProgramDir dir;
        auto s = testing::openScreen(dir, screen);
        auto *classCaption = child<QLabel>(s.get(), "Label3");
        pick(s.get(), 11);
        QCOMPARE(classCaption->text(), QString("条件："));
        QVERIFY(classCaption->isEnabled() && child<QComboBox>(s.get(), "ComboBox3")->isEnabled());
        pick(s.get(), 5);
        pick(s.get(), 11);
        QCOMPARE(classCaption->text(), QString("班级："));
    }

    // Nothing counted, then nothing to print: each screen in its own words.
    void statisticsRefusals_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("rewards") << "TJctjFrm" << "没有可打印的统计结果！";
        QTest::newRow("penalties") << "TCftjFrm" << "没有可打印的查询结果！";
    }
    void statisticsRefusals()
    {
        QFETCH(QString, screen);
        QFETCH(QString, refusal);
        ProgramDir dir;
        fillBoth(dir.db());
        MessageRecorder messages;
        testing::DesktopRecorder desktop;
        auto s = testing::openScreen(dir, screen);
        pick(s.get(), 3); // by term
        child<QComboBox>(s.get(), "ComboBox4")->setEditText("2006年-2007年下学期");
        testing::press(s.get(), "Button1");
        QCOMPARE(messages.lastText(), QString("没有可统计分析的资料！"));
        QCOMPARE(messages.lastCaption(), QString("统计提示"));
        testing::press(s.get(), "Button2");
        QCOMPARE(messages.lastText(), refusal);
        QCOMPARE(messages.lastCaption(), QString("打印提示"));
        QVERIFY(desktop.opened.isEmpty());
    }

    // "增 加" stores the inputs with the picker's date (today unless
    // changed), empties the inputs and counts the table's rows; the other
    // table is untouched.
    void addStoresAndCounts_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("otherTable");
        QTest::newRow("reward") << "TJlzjFrm" << "JLTab" << "L_" << "学生奖励信息增加成功！" << "  个受奖励学生" << "CFTab";
        QTest::newRow("penalty") << "TCfzjFrm" << "CFTab" << "C_" << "学生处罚信息增加成功！" << "  个受处罚学生" << "JLTab";
    }
    void addStoresAndCounts()
    {
        QFETCH(QString, screen);
        QFETCH(QString, table);
        QFETCH(QString, prefix);
        QFETCH(QString, success);
        QFETCH(QString, suffix);
        QFETCH(QString, otherTable);
        ProgramDir dir;
        fillBoth(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, screen);
        QCOMPARE(child<QLabel>(s.get(), "Label11")->text(), "3" + suffix);
        QCOMPARE(child<QDateEdit>(s.get(), "DateTimePicker1")->date(), QDate::currentDate());
        const QList<QPair<QString, QString>> inputs{{"ComboBox1", "2005级"}, {"ComboBox2", "三班"},
                                                    {"ComboBox3", "2005年-2006年上学期"}, {"Edit1", "赵六"},
                                                    {"Edit2", "009"}, {"ComboBox4", "女"}, {"Edit3", "丙等"}};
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
        QCOMPARE(child<QLabel>(s.get(), "Label11")->text(), "4" + suffix);
        QCOMPARE(dir.db().count(otherTable), qint64(3));

        const data::RecordSet added = data::openRows(dir.db(), {.table = table, .filters = {{.column = prefix + "Xh", .value = "009"}}});
        QCOMPARE(added.size(), 1);
        const QList<QPair<QString, QString>> stored{{"Nj", "2005级"}, {"Class", "三班"}, {"Xq", "2005年-2006年上学期"},
                                                    {"Name", "赵六"}, {"Sex", "女"},   {"Nx", "丙等"},
                                                    {"Yy", "第一行\n第二行"}};
        for (const auto &[suffixOfColumn, text] : stored)
            QCOMPARE(added.text(0, prefix + suffixOfColumn), text);
        QCOMPARE(added.date(prefix + "Date"), QDate::currentDate());

        for (const auto &[control, text] : inputs) {
            if (auto *box = s->findChild<QComboBox *>(control))
                QVERIFY2(box->currentText().isEmpty(), qPrintable(control));
            else
                QVERIFY2(child<QLineEdit>(s.get(), control)->text().isEmpty(), qPrintable(control));
        }
        QVERIFY(child<QPlainTextEdit>(s.get(), "Memo1")->toPlainText().isEmpty());
        QCOMPARE(child<QDateEdit>(s.get(), "DateTimePicker1")->date(), QDate::currentDate());
    }

    // At its opening size the add screen shows every column of its grid
    // without scrolling sideways.
    void everyGridColumnShows_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("reward") << "TJlzjFrm";
        QTest::newRow("penalty") << "TCfzjFrm";
    }
    void everyGridColumnShows()
    {
        // The screen grows to the desktop's width; on a narrower desktop
        // (800 pixels here) the columns share what it leaves.
        QFETCH(QString, screen);
        ProgramDir dir;
        fillBoth(dir.db());
        auto s = testing::openScreen(dir, screen);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        testing::shoot(s.get(), qPrintable(screen));
        const QHeaderView *h = grid->horizontalHeader();
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c))
                QVERIFY2(h->sectionViewportPosition(c) + h->sectionSize(c) <= grid->viewport()->width(),
                         qPrintable(grid->model()->headerData(c, Qt::Horizontal).toString()));
    }

    // Grade → class → term of the table itself; a grade node lists nothing,
    // a class node its records of every term, a term leaf those of the term.
    // The grid titles the date "时间" and shows the reason before the type.
    void browseTree_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("gridTitles");
        QTest::newRow("rewards") << "TJlllFrm"
                                 << QStringList{"年级", "班级", "学期", "姓名", "学号", "性别", "时间", "奖励原因", "奖励类型"};
        QTest::newRow("penalties") << "TCfllFrm"
                                   << QStringList{"年级", "班级", "学期", "姓名", "学号", "性别", "时间", "处罚原因", "处罚类型"};
    }
    void browseTree()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, gridTitles);
        ProgramDir dir;
        fillBoth(dir.db());
        MessageRecorder messages;
        auto s = testing::openScreen(dir, screen);
        auto *tree = child<QTreeWidget>(s.get(), "Tree");
        auto *grid = child<QTableView>(s.get(), "DBGrid1");
        QCOMPARE(titles(grid), gridTitles);
        tree->expandAll();
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem *classNode = tree->topLevelItem(0)->child(0);
        QCOMPARE(classNode->text(0), QString("一班"));
        QCOMPARE(classNode->childCount(), 2);

        auto click = [&](QTreeWidgetItem *node) {
            tree->setCurrentItem(node);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        };
        click(tree->topLevelItem(0));
        QCOMPARE(column(grid, "年级"), QStringList({"2003级", "2004级"})); // still the grade list
        click(classNode);
        QCOMPARE(column(grid, "学号"), QStringList({"001", "002"}));
        click(classNode->child(1));
        QCOMPARE(column(grid, "学号"), QStringList{"002"});
        QVERIFY(messages.messages.isEmpty());
    }
};

QTEST_MAIN(RewardsTest)
#include "test_rewards.moc"
