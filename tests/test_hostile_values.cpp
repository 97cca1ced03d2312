// Values the operator or a hand-edited file may bring that once went wrong
// quietly: each is stored whole, or refused with a plain sentence.
#include "data/database.h"
#include "data/password.h"
#include "data/paths.h"
#include "data/recordset.h"
#include "data/userstore.h"
#include "screens/report.h"
#include "shell/settingsautostart.h"
#include "shell/systemsettings.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using data::Database;
using data::DbError;

namespace {

// n characters outside the basic plane (two UTF-16 units each).
QString emoji(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QString::fromUcs4(U"\U0001F600");
    return s;
}

// Returns an empty string when the file cannot be opened, so a missing file compares as empty.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

qint64 storedGrades(Database &db) { return db.count(QStringLiteral("DanganTab")); }

// Writes one DanganTab row with only D_Nj set, which is enough to test how a text value is stored.
void insertGrade(Database &db, const QString &grade)
{
    auto set = data::RecordSet::openTable(db, QStringLiteral("DanganTab"));
    set.insert({{QStringLiteral("D_Nj"), grade}});
}

} // namespace

class HostileValuesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Points the XDG configuration home into the temporary directory, which Qt's standard
        // configuration locations follow on Linux.
        qputenv("XDG_CONFIG_HOME", (m_config.path() + QStringLiteral("/config")).toUtf8());
    }

    void smallCases_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("six emoji fill a column eight characters wide") << "emoji fit";
        QTest::newRow("nine characters do not") << "emoji overflow";
        QTest::newRow("half a surrogate pair is refused, not stored as ?") << "lone surrogate";
        QTest::newRow("a NUL inside a report cell keeps the rest of the text") << "nul in report";
        QTest::newRow("a NUL inside a stored text is refused by either store") << "nul in store";
        QTest::newRow("a folder where the database should be") << "folder";
        QTest::newRow("a line break in a setting or the autostart entry") << "line break";
        QTest::newRow("a plain-text password is hashed at its first login") << "plain password";
    }
    void smallCases()
    {
        QFETCH(QString, kind);
        // Each case gets a fresh program directory.
        testing::ProgramDir dir;
        Database &db = dir.db();
        if (kind == QLatin1String("emoji fit")) {
            insertGrade(db, emoji(6));
            // The stored text reads back whole, every surrogate pair intact.
            QCOMPARE(db.scalar(QStringLiteral("select D_Nj from DanganTab")).toString(), emoji(6));
        } else if (kind == QLatin1String("emoji overflow")) {
            QVERIFY_THROWS_EXCEPTION(DbError, insertGrade(db, emoji(9)));
            // The refused insert leaves no row behind.
            QCOMPARE(storedGrades(db), 0);
        } else if (kind == QLatin1String("lone surrogate")) {
            // 0xD83D is a high surrogate with no low surrogate after it.
            const QString broken = QStringLiteral("张") + QChar(0xD83D) + QStringLiteral("三");
            try {
                insertGrade(db, broken);
                QFAIL("stored");
            } catch (const DbError &e) {
                QVERIFY2(e.userMessage().contains(QStringLiteral("无法保存")), qPrintable(e.userMessage()));
            }
            // A plain SQL insert with the same value is refused as well, not only the record-set
            // insert.
            QVERIFY_THROWS_EXCEPTION(DbError, db.exec(QStringLiteral("insert into FYLXTab values (?)"), {broken}));
            QCOMPARE(storedGrades(db), 0);
            QCOMPARE(db.count(QStringLiteral("FYLXTab")), 0);
        } else if (kind == QLatin1String("nul in report")) {
            const QString cell = QStringLiteral("前") + QChar(0) + QStringLiteral("后");
            const QString path = report::writeGridReport(QStringLiteral("Tuvarin"), QStringLiteral("报表"), {QStringLiteral("列")},
                                                         {QStringList{cell}});
            testing::XlsxSheet sheet;
            QString error;
            QVERIFY2(testing::readXlsx(path, &sheet, &error), qPrintable(error));
            // A3 is the first data row after the title and header; the NUL is dropped, and the
            // text on both sides of it stays.
            QCOMPARE(sheet.text(QStringLiteral("A3")), QStringLiteral("前后"));
        } else if (kind == QLatin1String("nul in store")) {
            try {
                insertGrade(db, QStringLiteral("1") + QChar(0) + QStringLiteral("2"));
                QFAIL("stored");
            } catch (const DbError &e) {
                // The message names the column by its caption, 年级.
                QCOMPARE(e.userMessage(), QStringLiteral("“年级”中含有空字符，未能保存。"));
            }
            QCOMPARE(storedGrades(db), 0);
        } else if (kind == QLatin1String("folder")) {
            try {
                Database::open(dir.path() + QStringLiteral("database"));
                QFAIL("opened");
            } catch (const DbError &e) {
                // The message must speak of a folder and must not claim that the database is
                // missing.
                QVERIFY2(e.userMessage().contains(QStringLiteral("文件夹")) && !e.userMessage().contains(QStringLiteral("不存在")),
                         qPrintable(e.userMessage()));
            }
        } else if (kind == QLatin1String("line break")) {
            // A valid write first, so there is a settings file to compare against.
            QVERIFY(shell::writeSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("TPXZ"), QStringLiteral("2")));
            const QString before = readAll(data::settingsIniPath());
            QVERIFY(!shell::writeSystemSetting(QStringLiteral("SETSCREEN"), QStringLiteral("JPEGFILEPATH"),
                                               QStringLiteral("/图片/a.jpg\n[SYSTEMSET]\nZQDZX=2")));
            // The refused value leaves the settings file byte for byte as it was.
            QCOMPARE(readAll(data::settingsIniPath()), before);
            QVERIFY(!shell::writeAutostartEntry(true, QStringLiteral("/opt/tuvarin\nExec=/bin/sh")));
            QVERIFY(!readAll(shell::autostartEntryPath()).contains(QStringLiteral("/bin/sh")));
        } else if (kind == QLatin1String("plain password")) {
            // Stores a plain-text password directly, as a hand edit of the table would.
            db.exec(QStringLiteral("update UserTab set D_PassWord=? where D_UserName=?"), {QStringLiteral("秘密"), QStringLiteral("admin")});
            data::UserStore users(db);
            QVERIFY(!users.verify(QStringLiteral("admin"), QStringLiteral("别的")));
            // A failed login leaves the plain text in place.
            QCOMPARE(db.scalar(QStringLiteral("select D_PassWord from UserTab")).toString(), QStringLiteral("秘密"));
            QVERIFY(users.verify(QStringLiteral("admin"), QStringLiteral("秘密")));
            const QString stored = db.scalar(QStringLiteral("select D_PassWord from UserTab")).toString();
            // A successful login replaces the plain text with a hash, and the same password still
            // verifies against that hash.
            QVERIFY(data::isPasswordHash(stored));
            QVERIFY(!stored.contains(QStringLiteral("秘密")));
            QVERIFY(users.verify(QStringLiteral("admin"), QStringLiteral("秘密")));
        }
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(HostileValuesTest)
#include "test_hostile_values.moc"
