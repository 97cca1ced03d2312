// What a Chinese operator reads besides the screens' own words: lists in
// pinyin order with numbers by value, error reasons as Chinese sentences, and
// the toolkit's own dialogs, menus and buttons in Chinese.
#include "data/file/collation.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "screens/translations.h"
#include "tests/support/testsupport.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {

// Matches two or more ASCII letters in a row, so leftover English words are caught while a lone
// letter such as the "a" in "a班", digits and punctuation pass.
const QRegularExpression kLatinWord(QStringLiteral("[A-Za-z]{2,}"));
// Matches any single Han character; a toolkit text counts as translated if it holds at least one.
const QRegularExpression kChinese(QStringLiteral("\\p{Han}"));

} // namespace

// Each row of data is checked through the store, the file system's reasons and real toolkit
// widgets, not through stand-alone string tables.
class ChineseDesktopTest : public QObject {
    Q_OBJECT
private slots:
    // Installs the Chinese toolkit texts once, before any test runs; the menu, file dialog and
    // message box checks in the last test rely on it.
    void initTestCase() { QVERIFY(ui::useChineseToolkitTexts(*QCoreApplication::instance())); }

    // Stored in a scrambled order; read back as an ascending list of the store.
    void listsComeInPinyinOrder_data()
    {
        // Each row already holds the expected ascending order; the test scrambles it before
        // storing.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("majors by pinyin") << QStringList{"会计1班", "机电1班", "计算机1班", "英语1班"};
        // Plain character comparison would put "10班" before "9班" because '1' sorts before '9'; the
        // order here needs numbers compared by value.
        QTest::newRow("numbers by value") << QStringList{"1班", "2班", "9班", "10班", "21班"};
        QTest::newRow("grades") << QStringList{"2003级", "2004级", "2010级"};
        // In code-point order "B班" would come before "a班" ('B' is 66, 'a' is 97), so this row also
        // shows Latin letters are not ordered by code point.
        QTest::newRow("empty, Chinese, then Latin") << QStringList{"", "会计", "a班", "B班"};
        QTest::newRow("same major, numbered") << QStringList{"计算机1班", "计算机2班", "计算机10班"};
    }
    void listsComeInPinyinOrder()
    {
        QFETCH(QStringList, expected);
        testing::ProgramDir dir;
        auto classes = data::RecordSet::openTable(dir.db(), "ClassTab");
        // Reverse, then rotate left by one: [A,B,C,D] becomes [D,C,B,A], then [C,B,A,D], which is
        // neither ascending nor descending; every row has at least three items, so rotating by one
        // is valid.
        QStringList stored = expected;
        std::reverse(stored.begin(), stored.end());
        std::rotate(stored.begin(), stored.begin() + 1, stored.end());
        for (const QString &name : stored)
            classes.insert({{"D_Nj", "2004级"}, {"D_Bj", name}});
        const QStringList listed = data::distinctValues(dir.db(), {.table = "ClassTab", .orderBy = {"D_Bj"}}, "D_Bj");
        QCOMPARE(listed, expected);
        QStringList tree;
        // Each path is [grade, class], and the last element is the class name shown as a leaf.
        for (const QStringList &path : data::distinctPaths(dir.db(), "ClassTab", {"D_Nj", "D_Bj"}))
            tree << path.last();
        QCOMPARE(tree, expected);
        // compareChinese must agree with the listed order for every adjacent pair, returning a
        // negative value each time.
        for (int i = 1; i < expected.size(); ++i)
            QVERIFY2(data::compareChinese(expected[i - 1], expected[i]) < 0, qPrintable(expected[i - 1] + " / " + expected[i]));
    }

    // The store's and the file system's English reasons become Chinese
    // sentences; a reason the message already says adds nothing.
    void reasonsAreChineseSentences_data()
    {
        QTest::addColumn<QString>("reason");
        // An empty expectation means fullText must equal the message exactly, as for a reason with
        // no known translation.
        QTest::addColumn<QString>("said"); // part of the sentence shown; empty: no reason line
        QTest::newRow("wrong key") << "file is encrypted or is not a database" << "不是本系统的数据库";
        QTest::newRow("locked") << "database is locked" << "另一个程序正在写入";
        QTest::newRow("damaged") << "database disk image is malformed" << "已损坏";
        QTest::newRow("disk full") << "No space left on device" << "磁盘空间已满";
        QTest::newRow("permission") << "Permission denied" << "权限";
        QTest::newRow("folder") << "mkpath failed" << "无法建立文件夹";
        QTest::newRow("missing file") << "no such file" << "不存在";
        QTest::newRow("report file") << "Error creating output xlsx file. Usually a permissions error." << "无法建立报表文件";
        QTest::newRow("too long, said already") << "value too long for D_Bz" << "";
        QTest::newRow("unknown") << "something went sideways" << "";
    }
    void reasonsAreChineseSentences()
    {
        QFETCH(QString, reason);
        QFETCH(QString, said);
        const QString message = QStringLiteral("数据保存失败，原有数据未作更改。");
        const QString shown = data::DbError(message, reason).fullText();
        QVERIFY(shown.startsWith(message));
        // Whatever fullText appends after the message; only this part is checked for English
        // words.
        const QString added = shown.mid(message.size());
        QVERIFY2(!added.contains(kLatinWord), qPrintable(shown));
        // With nothing expected, even an unknown English reason must be dropped rather than shown
        // as is.
        if (said.isEmpty())
            QCOMPARE(shown, message);
        else
            QVERIFY2(added.contains(said), qPrintable(shown));
    }

    // Real errors of the store, as the operator sees them.
    void storeErrorsNameWhatFailedInChinese()
    {
        testing::ProgramDir dir;
        // 4096 bytes of 'x' under a database-like name, so opening must fail on content, not on a
        // missing file.
        const QString notADatabase = dir.path() + "notes.mdb";
        QFile f(notADatabase);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        try {
            data::Database::open(notADatabase);
            QFAIL("a file that is no database opened");
        } catch (const data::DbError &e) {
            QVERIFY2(e.fullText().contains(notADatabase), qPrintable(e.fullText()));
            // The path is removed first because it may itself contain Latin letters; whatever
            // remains must be free of English words.
            QVERIFY2(!e.fullText().remove(notADatabase).contains(kLatinWord), qPrintable(e.fullText()));
        }
        try {
            // 500 copies of one character, which the test expects to exceed the remark column.
            data::RecordSet::openTable(dir.db(), "DanganTab").insert({{"D_Nj", "2004级"}, {"D_Bz", QString(500, u'长')}});
            QFAIL("a remark longer than its column was stored");
        } catch (const data::DbError &e) {
            const data::ColumnDef *remark = data::schema::findColumn("DanganTab", "D_Bz");
            QVERIFY(remark);
            // The operator should see the column's caption from the schema, not the store's raw
            // "too long" text or the column name.
            QVERIFY2(e.fullText().contains(remark->caption), qPrintable(e.fullText()));
            QVERIFY2(!e.fullText().contains(QStringLiteral("too long")), qPrintable(e.fullText()));
        }
    }

    void toolkitDialogsMenusAndButtonsSpeakChinese()
    {
        QLineEdit edit;
        edit.setText(QStringLiteral("会计1班"));
        // createStandardContextMenu hands the menu to the caller; the unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        // Counts entries that carry words, so an empty or all-separator menu cannot pass.
        int worded = 0;
        for (const QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            ++worded;
            QVERIFY2(a->text().contains(kChinese), qPrintable(a->text()));
        }
        QVERIFY(worded > 0);

        QFileDialog dialog(nullptr, QStringLiteral("选择备份文件"));
        // The labels are looked up by object name, which needs Qt's own dialog widgets rather than
        // the platform's native dialog.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            const auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(label, name);
            QVERIFY2(label->text().contains(kChinese) && !label->text().contains(kLatinWord), qPrintable(label->text()));
        }
        const auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        for (const QAbstractButton *b : buttons->buttons())
            QVERIFY2(b->text().contains(kChinese), qPrintable(b->text()));

        // Ok and Cancel are standard buttons whose texts come from the toolkit's translations, not
        // from this program.
        QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), QStringLiteral("继续吗？"), QMessageBox::Ok | QMessageBox::Cancel);
        for (const QAbstractButton *b : box.buttons())
            QVERIFY2(b->text().contains(kChinese), qPrintable(b->text()));
    }
};

QTEST_MAIN(ChineseDesktopTest)
#include "test_chinese_desktop.moc"
