// The terms the term boxes offer: the school years computed from today, the
// office's list kept in 系统设置 (SystemSet.ini), and every kind of term box
// (entry, condition and hand-made screens) offering that list.
#include "screens/termlist.h"
#include "tests/support/screendriver.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using testing::child;
using testing::MessageRecorder;
using testing::ProgramDir;

namespace {

QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class TermsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8()); }

    // A school year starts in August: until then the office is in the one that began the autumn before.
    void schoolYearsFromToday_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("firstYear");
        QTest::newRow("December") << QDate(2026, 12, 13) << 2026;
        QTest::newRow("spring term") << QDate(2027, 3, 1) << 2026;
        QTest::newRow("last day of July") << QDate(2027, 7, 31) << 2026;
        QTest::newRow("first day of August") << QDate(2027, 8, 1) << 2027;
        QTest::newRow("New Year's Day") << QDate(2030, 1, 1) << 2029;
    }
    void schoolYearsFromToday()
    {
        QFETCH(QDate, today);
        QFETCH(int, firstYear);
        const QString y0 = QString::number(firstYear), y1 = QString::number(firstYear + 1), y2 = QString::number(firstYear + 2);
        QCOMPARE(ui::schoolYearTerms(today), (QStringList{y0 + "年-" + y1 + "年上学期", y0 + "年-" + y1 + "年下学期",
                                                          y1 + "年-" + y2 + "年上学期", y1 + "年-" + y2 + "年下学期"}));
    }

    // The eight terms come first; a school year among them is not offered twice.
    void defaultListIsTheEightThenTheSchoolYears()
    {
        QCOMPARE(ui::standardTerms().size(), 8);
        QCOMPARE(ui::defaultOfficeTerms(QDate(2026, 12, 13)), ui::standardTerms() + ui::schoolYearTerms(QDate(2026, 12, 13)));
        QCOMPARE(ui::defaultOfficeTerms(QDate(2005, 9, 1)), ui::standardTerms());
        QCOMPARE(ui::defaultOfficeTerms(QDate(2006, 9, 1)), (ui::standardTerms() + QStringList{"2007年-2008年上学期", "2007年-2008年下学期"}));
    }

    // Unsaved, a desk offers the default for today; once saved, exactly the
    // saved list in its order, an emptied list included.
    void savedListIsTheOneOffered()
    {
        ProgramDir dir;
        QCOMPARE(ui::officeTerms(), ui::defaultOfficeTerms(QDate::currentDate()));
        const QStringList own{"2031年-2032年下学期", "暑期小学期", "2031年-2032年上学期"};
        QVERIFY(ui::saveOfficeTerms(own));
        QCOMPARE(ui::officeTerms(), own);
        QVERIFY(ui::saveOfficeTerms({}));
        QCOMPARE(ui::officeTerms(), QStringList());
    }

    void termRefusal_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("new term") << "2031年-2032年上学期" << "";
        QTest::newRow("blank") << "  " << "请先输入要增加的学期。";
        QTest::newRow("already listed, with blanks") << " 2003年-2004年上学期 " << "学期列表中已有“2003年-2004年上学期”。";
        QTest::newRow("separator") << "上|下" << "学期中不能含有“|”。";
        QTest::newRow("control character") << QString("上学期") + QChar(0x07) << "学期中不能含有控制字符。";
    }
    void termRefusal()
    {
        QFETCH(QString, term);
        QFETCH(QString, refusal);
        QCOMPARE(ui::termRefusal(term, ui::standardTerms()), refusal);
    }

    // 系统设置: add after the chosen term, remove, move, and "应 用" saves
    // the list with the other settings; a refused term is told and not added.
    void settingsScreenKeepsTheList()
    {
        ProgramDir dir;
        MessageRecorder messages;
        QVERIFY(ui::saveOfficeTerms({"甲", "乙", "丙"}));
        auto screen = testing::openScreen(dir, "TXtszFrm");
        auto *list = child<QListWidget>(screen.get(), "ListBox1");
        auto *term = child<QLineEdit>(screen.get(), "Edit2");
        QCOMPARE(items(list), (QStringList{"甲", "乙", "丙"}));

        list->setCurrentRow(0);
        term->setText("丁");
        testing::press(screen.get(), "Button3"); // 增 加
        QCOMPARE(items(list), (QStringList{"甲", "丁", "乙", "丙"}));
        QVERIFY(term->text().isEmpty());
        term->setText("乙");
        testing::press(screen.get(), "Button3");
        QCOMPARE(messages.lastText(), QString("学期列表中已有“乙”。"));
        QCOMPARE(list->count(), 4);

        testing::press(screen.get(), "Button6"); // 下 移: 丁 after 乙
        QCOMPARE(items(list), (QStringList{"甲", "乙", "丁", "丙"}));
        list->setCurrentRow(0);
        testing::press(screen.get(), "Button5"); // 上 移 at the top: nothing moves
        testing::press(screen.get(), "Button4"); // 删 除
        QCOMPARE(items(list), (QStringList{"乙", "丁", "丙"}));
        QCOMPARE(ui::officeTerms(), (QStringList{"甲", "乙", "丙"})); // nothing saved before "应 用"

        testing::press(screen.get(), "Button1");
        QCOMPARE(ui::officeTerms(), (QStringList{"乙", "丁", "丙"}));
    }

    // Entry, condition and hand-made screens alike offer the saved list and
    // stay editable, so a term not in it can still be typed.
    void everyTermBoxOffersTheList_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("box");
        QTest::newRow("reward entry") << "TJlzjFrm" << "ComboBox3";
        QTest::newRow("payment entry") << "TJfzjFrm" << "ComboBox1";
        QTest::newRow("reward statistics") << "TJctjFrm" << "ComboBox4";
        QTest::newRow("grade query") << "TCjcxFrm" << "ComboBox4";
        QTest::newRow("class fees") << "TBjfyszFrm" << "ComboBox3";
        QTest::newRow("fee standard") << "TXfzjFrm" << "ComboBox3";
        QTest::newRow("grade sheet") << "TCjzjFrm" << "ComboBox3";
    }
    void everyTermBoxOffersTheList()
    {
        QFETCH(QString, screen);
        QFETCH(QString, box);
        ProgramDir dir;
        MessageRecorder messages;
        const QStringList own{"2031年-2032年上学期", "暑期小学期"};
        QVERIFY(ui::saveOfficeTerms(own));
        auto s = testing::openScreen(dir, screen);
        auto *terms = child<QComboBox>(s.get(), box);
        QCOMPARE(items(terms), own);
        QVERIFY(terms->isEditable());
        QVERIFY(terms->currentText().isEmpty());
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(TermsTest)
#include "test_terms.moc"
