// "打 印" on the class and archive entry and query screens: the whole table
// from an entry screen (even when empty), the current result from a query
// screen, in the report's column order.
#include "data/database.h"
#include "modules/registermodules.h"
#include "screens/screenregistry.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using testing::ProgramDir;

namespace {

// Two classes and two archive rows; the first of each carries the values that the first data row
// is compared against, and the second class leaves its classroom and memo unset.
void fillSchool(data::Database &db)
{
    db.exec("insert into ClassTab (D_Nj, D_Bj, D_Js, D_Rs, D_Bzr, D_Memo) values ('2003级','一班','A101','40','王老师','')");
    db.exec("insert into ClassTab (D_Nj, D_Bj, D_Rs, D_Bzr) values ('2004级','二班','38','李老师')");
    db.exec("insert into DanganTab (D_Nj, D_Class, D_Xh, D_Name, D_Sex, D_Birthday, D_Rsdate) "
            "values ('2003级','一班','001','张三','男','1985-03-02','2003-09-01')");
    db.exec("insert into DanganTab (D_Nj, D_Class, D_Xh, D_Name, D_Sex) values ('2004级','二班','002','李梅','女')");
}

// Reads the last file the desktop recorder saw opened; if there is none or it cannot be read, it
// warns and returns an empty sheet, so the comparisons that follow fail rather than crash.
testing::XlsxSheet openedSheet(const testing::DesktopRecorder &desktop)
{
    testing::XlsxSheet sheet;
    QString error;
    if (desktop.opened.isEmpty() || !testing::readXlsx(desktop.opened.last().toLocalFile(), &sheet, &error))
        qWarning("no report read: %s", qPrintable(error));
    return sheet;
}

} // namespace

class ClassReportsTest : public QObject {
    Q_OBJECT
private slots:
    // Without registration createScreen would find none of the screen names used below.
    void initTestCase() { modules::registerModuleScreens(); }

    void entryPrintsWholeTable_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("printButton");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("firstRow");
        // The report's column order, which the header row of the sheet must match cell by cell.
        const QStringList classHeader{"年级", "班级", "教室", "人数", "班主任", "备注"};
        const QStringList archiveHeader{"学号", "姓名", "性别", "年级", "班级", "出生年月", "民族",
                                        "籍贯", "家庭地址", "邮政编码", "联系电话", "入学时间", "备注"};
        QTest::newRow("classes") << "TAddClassFrm" << "Button4" << false << "班级信息报表" << classHeader
                                 << QStringList{"2003级", "一班", "A101", "40", "王老师"};
        QTest::newRow("archives") << "TDanganzjFrm" << "Button2" << false << "学生档案报表" << archiveHeader
                                  << QStringList{"001", "张三", "男", "2003级", "一班", "1985-03-02", "", "", "", "", "", "2003-09-01"};
        QTest::newRow("empty archive") << "TDanganzjFrm" << "Button2" << true << "学生档案报表" << archiveHeader << QStringList{};
    }
    void entryPrintsWholeTable()
    {
        QFETCH(QString, screen);
        QFETCH(QString, printButton);
        QFETCH(bool, empty);
        QFETCH(QString, title);
        QFETCH(QStringList, header);
        QFETCH(QStringList, firstRow);
        ProgramDir dir;
        if (!empty)
            fillSchool(dir.db());
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        std::unique_ptr<QDialog> s(ui::createScreen(screen, dir.context(), nullptr));
        s->findChild<QPushButton *>(printButton)->click();
        // Printing must not raise any message box, even when the table is empty.
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.lastText()));
        QCOMPARE(desktop.opened.size(), 1);
        const testing::XlsxSheet sheet = openedSheet(desktop);
        QCOMPARE(sheet.text("A1"), title);
        QCOMPARE(sheet.row(2), header);
        // Title in row 1, header in row 2, data from row 4 on: two stored rows end at row 5, while
        // an empty table still yields title and header and ends at row 3.
        QCOMPARE(sheet.lastRow(), empty ? 3 : 5);
        if (!empty)
            QCOMPARE(sheet.row(4).mid(0, firstRow.size()), firstRow);
    }

    // The query screen prints its result, all of it, however often and wherever the selection is.
    void queryPrintsResult()
    {
        ProgramDir dir;
        fillSchool(dir.db());
        // Adds a third student, so two of the three rows (001 and 003) are male.
        dir.db().exec("insert into DanganTab (D_Nj, D_Class, D_Xh, D_Name, D_Sex) values ('2005级','三班','003','王强','男')");
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        std::unique_ptr<QDialog> s(ui::createScreen("TDangancxFrm", dir.context(), nullptr));
        auto *kinds = s->findChild<QComboBox *>("ComboBox1");
        kinds->setCurrentIndex(2);
        // setCurrentIndex alone does not emit activated, which the screen appears to react to, so
        // the signal is sent by hand.
        emit kinds->activated(2);
        s->findChild<QLineEdit *>("Edit1")->setText("男");
        s->findChild<QPushButton *>("Button1")->click();
        auto *grid = s->findChild<QTableView *>("DBGrid1");
        // Selecting the second result row shows that printing is not limited to the current
        // selection.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        // Printing twice must give the same two rows each time, so repeated printing neither loses
        // nor adds rows.
        for (int i = 0; i < 2; ++i) {
            s->findChild<QPushButton *>("Button3")->click();
            const testing::XlsxSheet sheet = openedSheet(desktop);
            QCOMPARE(sheet.lastRow(), 5);
            QCOMPARE(sheet.row(4).value(0), QString("001"));
            QCOMPARE(sheet.row(5).value(0), QString("003"));
        }
        QCOMPARE(desktop.opened.size(), 2);

        // A result without rows is refused and nothing is written.
        s->findChild<QLineEdit *>("Edit1")->setText("无");
        // The test expects the value "无" to match no student, leaving an empty result.
        s->findChild<QPushButton *>("Button1")->click();
        s->findChild<QPushButton *>("Button3")->click();
        QCOMPARE(messages.lastText(), QString("没有可打印的查询结果！"));
        QCOMPARE(messages.lastCaption(), QString("打印提示"));
        QCOMPARE(desktop.opened.size(), 2);
    }
};

QTEST_MAIN(ClassReportsTest)
#include "test_classes_reports.moc"
