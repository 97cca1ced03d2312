// The browse trees of classes and archives: the tree of grades and classes,
// the grade list the grid shows first, and the records of a clicked node,
// selected by the node's own grade and class (quotes included).
#include "data/database.h"
#include "modules/registermodules.h"
#include "screens/screenregistry.h"
#include "tests/support/testsupport.h"
#include "tests/support/screendriver.h"

#include <QAbstractItemModelTester>
#include <QDialog>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using testing::ProgramDir;

namespace {

using testing::column;

struct Screen {
    QString name;
    QString table;
    QString classColumn;
};

Screen screenFor(const QString &name)
{
    return name == "TLLClassFrm" ? Screen{name, "ClassTab", "D_Bj"} : Screen{name, "DanganTab", "D_Class"};
}

// Rows (grade, class, key); the key goes into D_Bzr / D_Xh so that a listing can be read back.
void fill(data::Database &db, const Screen &s, const QList<QStringList> &rows)
{
    const QString key = s.table == "ClassTab" ? "D_Bzr" : "D_Xh";
    for (const auto &r : rows)
        db.exec(QString("insert into %1 (D_Nj, %2, %3) values (?,?,?)").arg(s.table, s.classColumn, key), {r[0], r[1], r[2]});
}

QStringList treeText(QTreeWidget *tree)
{
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        QStringList children;
        for (int j = 0; j < top->childCount(); ++j)
            children << top->child(j)->text(0);
        lines << top->text(0) + ":" + children.join(",");
    }
    return lines;
}


void clickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->expandAll();
    tree->setCurrentItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

} // namespace

class BrowseScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { modules::registerModuleScreens(); }

    void clickedNodeListsItsPath_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("keyTitle");
        QTest::newRow("classes") << "TLLClassFrm" << "班主任";
        QTest::newRow("archives") << "TDanganllFrm" << "学号";
    }
    void clickedNodeListsItsPath()
    {
        QFETCH(QString, screen);
        QFETCH(QString, keyTitle);
        const Screen s = screenFor(screen);
        ProgramDir dir;
        testing::MessageRecorder messages;
        // "一班" is also the grade of row k5: it must not turn up under class 一班 of 2003级.
        fill(dir.db(), s,
             {{"2004级", "一班", "k1"}, {"2003级", "一班", "k2"}, {"2003级", "二班", "k3"}, {"O'Neil级", "A'班", "k4"},
              {"一班", "三班", "k5"}, {"2003级", "一班", "k6"}, {"2003级", "", "k7"}});
        std::unique_ptr<QDialog> dlg(ui::createScreen(screen, dir.context(), nullptr));
        auto *tree = dlg->findChild<QTreeWidget *>("Tree");
        auto *grid = dlg->findChild<QTableView *>("DBGrid1");
        QVERIFY(tree && grid);
        QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        // Pinyin order: 二 (er) before 一 (yi), Chinese before Latin.
        QCOMPARE(treeText(tree), QStringList({"2003级:,二班,一班", "2004级:一班", "一班:三班", "O'Neil级:A'班"}));
        QCOMPARE(tree->indentation(), 19);

        // Before any click: one row per grade, only the grade filled, the last one current.
        QCOMPARE(column(grid, "年级"), QStringList({"2003级", "2004级", "一班", "O'Neil级"}));
        QCOMPARE(column(grid, "班级"), QStringList({"", "", "", ""}));
        QCOMPARE(grid->currentIndex().row(), 3);

        clickNode(tree, tree->topLevelItem(0));
        QCOMPARE(column(grid, keyTitle), QStringList({"k2", "k3", "k6", "k7"}));
        clickNode(tree, tree->topLevelItem(0)->child(2));
        QCOMPARE(column(grid, keyTitle), QStringList({"k2", "k6"}));
        clickNode(tree, tree->topLevelItem(0)->child(0)); // a class with empty name
        QCOMPARE(column(grid, keyTitle), QStringList{"k7"});
        clickNode(tree, tree->topLevelItem(1)->child(0));
        QCOMPARE(column(grid, keyTitle), QStringList{"k1"});
        clickNode(tree, tree->topLevelItem(3)->child(0));
        QCOMPARE(column(grid, keyTitle), QStringList{"k4"});
        clickNode(tree, tree->topLevelItem(3));
        QCOMPARE(column(grid, keyTitle), QStringList{"k4"});
        QVERIFY(messages.messages.isEmpty());
    }

    void emptyTable()
    {
        ProgramDir dir;
        testing::MessageRecorder messages;
        std::unique_ptr<QDialog> dlg(ui::createScreen("TDanganllFrm", dir.context(), nullptr));
        auto *tree = dlg->findChild<QTreeWidget *>("Tree");
        QCOMPARE(tree->topLevelItemCount(), 0);
        QCOMPARE(dlg->findChild<QTableView *>("DBGrid1")->model()->rowCount(), 0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(dlg->findChild<QTableView *>("DBGrid1")->model()->rowCount(), 0);
        QVERIFY(messages.messages.isEmpty());
    }
};

QTEST_MAIN(BrowseScreensTest)
#include "test_browse_screens.moc"
