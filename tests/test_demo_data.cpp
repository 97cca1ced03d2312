// The sample school of tuvarin-initdb --demo: the same every time, and its
// records hang together the way the screens expect (fee totals, arrears,
// grade totals, students that exist, terms from the term list).
#include "data/database.h"
#include "data/paths.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/setup.h"
#include "tests/support/testsupport.h"
#include "tools/initdb/demoschool.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QtTest>

using testing::ProgramDir;

namespace {

// Hashes every cell of the ten listed tables, in the order the select returns rows and columns, as
// display text followed by a unit separator so adjacent cells cannot run together; equal digests
// mean the two databases read out the same text in the same order.
QByteArray digest(data::Database &db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The list fixes the hash order, and a table left off it is not checked for repeatability.
    for (const char *table : {"DanganTab", "ClassTab", "XueFeiTab", "JFTab", "CJTab", "JLTab", "CFTab", "JxjTab", "ZxdkTab", "WGTab"}) {
        const data::RecordSet rows = data::RecordSet::open(db, QStringLiteral("select * from %1").arg(QLatin1String(table)));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.columnCount(); ++c)
                hash.addData(data::displayText(rows.value(r, c)).toUtf8() + '\x1f');
    }
    return hash.result();
}

// Builds the eight term names the sample uses, two per school year from 2003-2004 to 2006-2007,
// with the upper term before the lower one; for example, y = 2003 yields both 2003-2004 terms.
QStringList terms()
{
    QStringList all;
    for (int y = 2003; y <= 2006; ++y)
        all << QStringLiteral("%1年-%2年上学期").arg(y).arg(y + 1) << QStringLiteral("%1年-%2年下学期").arg(y).arg(y + 1);
    return all;
}

} // namespace

class DemoDataTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameEveryTime();
    void sizes();
    void feeStandardsHaveTheirTotal();
    void paymentsFollowTheArrearsRule();
    void gradeTotalsAndAverages();
    void recordsNameExistingStudentsAndKnownTerms();
    void violationsAreAtCoursesOfTheirClass();

private:
    // Owns the program directory holding the filled sample for the whole test case; m_db points
    // into it and is valid only while m_dir lives.
    std::unique_ptr<ProgramDir> m_dir;
    data::Database *m_db = nullptr;
};

void DemoDataTest::initTestCase()
{
    // Runs once before the slots, so every check below reads the same filled sample.
    m_dir = std::make_unique<ProgramDir>();
    m_db = &m_dir->db();
    demo::fillDemoData(*m_db);
}

void DemoDataTest::sameEveryTime()
{
    // Builds a second, independent database in a temporary directory, creates every table the
    // schema lists, fills it again and demands the same digest as the first fill.
    QTemporaryDir other;
    auto db = data::Database::create(other.filePath(QStringLiteral("again.mdb")));
    data::schema::createTables(*db, [] {
        QStringList names;
        for (const auto &t : data::schema::tables())
            names << t.name;
        return names;
    }());
    demo::fillDemoData(*db);
    QCOMPARE(digest(*db), digest(*m_db));
}

void DemoDataTest::sizes()
{
    const qint64 students = m_db->count(QStringLiteral("DanganTab"));
    // The student count must lie within 200 to 500 inclusive, and a failure shows the actual
    // count.
    QVERIFY2(students >= 200 && students <= 500, qPrintable(QString::number(students)));
    QVERIFY(m_db->count(QStringLiteral("ClassTab")) >= 6);
    for (const char *table : {"FYLXTab", "FYTab", "BaseKCTab", "JLTab", "CFTab", "WGTab", "JxjTab", "ZxdkTab"})
        QVERIFY2(m_db->count(QString::fromLatin1(table)) > 0, table);
    // Some students owe money, most do not.
    const qint64 owing = m_db->count(QStringLiteral("JFTab"), QStringLiteral("J_Ljqf<>'0'"));
    // Owing rows are those whose accumulated arrears text is not '0'; there must be at least one,
    // but fewer than half of all payment rows, with integer division, so 101 rows allow at most
    // 49.
    QVERIFY(owing > 0);
    QVERIFY(owing < m_db->count(QStringLiteral("JFTab")) / 2);
}

void DemoDataTest::feeStandardsHaveTheirTotal()
{
    const data::RecordSet rows = data::RecordSet::open(*m_db, QStringLiteral("select * from XueFeiTab"));
    QHash<QString, int> sums;
    QHash<QString, int> totals;
    for (int r = 0; r < rows.size(); ++r) {
        // Fee standards are grouped by grade, class and term joined with '|'. The row whose fee
        // type is the total is kept apart from the item rows, which are summed per key.
        const QString key = rows.text(r, QStringLiteral("X_Nj")) + '|' + rows.text(r, QStringLiteral("X_Class")) + '|' +
                            rows.text(r, QStringLiteral("X_Xq"));
        const int amount = rows.text(r, QStringLiteral("X_Xf")).toInt();
        if (rows.text(r, QStringLiteral("X_Fylx")) == QStringLiteral("合计")) {
            // Each key may carry only one total row, and a second one fails here.
            QVERIFY(!totals.contains(key));
            totals[key] = amount;
        } else {
            sums[key] += amount;
        }
    }
    QVERIFY(!totals.isEmpty());
    // QHash equality also demands the same key set, so a group with items but no total, or a total
    // with no items, fails too.
    QCOMPARE(totals, sums);
    // Payments are due the total of their class and term.
    const data::RecordSet paid = data::RecordSet::open(*m_db, QStringLiteral("select * from JFTab"));
    for (int r = 0; r < paid.size(); ++r) {
        const QString key = paid.text(r, QStringLiteral("J_Nj")) + '|' + paid.text(r, QStringLiteral("J_Class")) + '|' +
                            paid.text(r, QStringLiteral("J_Xq"));
        // Every payment's due amount must equal the total for its grade, class and term; a payment
        // with no fee standard looks up -1 and fails.
        QCOMPARE(paid.text(r, QStringLiteral("J_Bcjf")).toInt(), totals.value(key, -1));
    }
}

void DemoDataTest::paymentsFollowTheArrearsRule()
{
    // Accumulated arrears = this payment's arrears + the per-payment arrears
    // of the student's earlier rows.
    const data::RecordSet rows = data::RecordSet::open(*m_db, QStringLiteral("select * from JFTab order by rowid"));
    // Running sum of per-payment arrears for each student seen so far, keyed by grade, class and
    // number; rows are read in rowid order so "earlier" means inserted earlier.
    QHash<QString, double> earlier;
    for (int r = 0; r < rows.size(); ++r) {
        const QString student = rows.text(r, QStringLiteral("J_Nj")) + '|' + rows.text(r, QStringLiteral("J_Class")) + '|' +
                                rows.text(r, QStringLiteral("J_Xh"));
        const double own = rows.text(r, QStringLiteral("J_Bcqf")).toDouble();
        const double accumulated = rows.text(r, QStringLiteral("J_Ljqf")).toDouble();
        QVERIFY(own >= 0);
        // For example, a student's rows with own arrears 30 then 20 must show accumulated 30 then
        // 50; value() gives 0.0 on the student's first row.
        QCOMPARE(accumulated, own + earlier.value(student));
        earlier[student] += own;
    }
}

void DemoDataTest::gradeTotalsAndAverages()
{
    const data::RecordSet rows = data::RecordSet::open(*m_db, QStringLiteral("select * from CJTab"));
    struct Sheet {
        // Total and average start at -1, so a sheet without a total row fails the total check,
        // because course scores of 0 to 100 can never sum to -1.
        int sum = 0, courses = 0, total = -1, average = -1;
    };
    QHash<QString, Sheet> sheets;
    for (int r = 0; r < rows.size(); ++r) {
        // Sheets are keyed by student number and term only, not by grade or class.
        Sheet &s = sheets[rows.text(r, QStringLiteral("C_Xh")) + '|' + rows.text(r, QStringLiteral("C_Xq"))];
        const QString course = rows.text(r, QStringLiteral("C_Kcmc"));
        bool whole = false;
        // The ok flag rejects fractional or non-numeric scores, and this applies to the total and
        // average rows as well.
        const int score = rows.text(r, QStringLiteral("C_Fs")).toInt(&whole);
        QVERIFY(whole);
        if (course == QStringLiteral("总分"))
            s.total = score;
        else if (course == QStringLiteral("平均分"))
            s.average = score;
        else {
            QVERIFY(score >= 0 && score <= 100);
            s.sum += score;
            ++s.courses;
        }
    }
    QVERIFY(!sheets.isEmpty());
    for (const Sheet &s : sheets) {
        QCOMPARE(s.total, s.sum);
        // Allows for a rounded average: 3 courses summing 250 with average 83 give |249 - 250| =
        // 1, within 3/2 + 1 = 2.
        QVERIFY(qAbs(s.average * s.courses - s.sum) <= s.courses / 2 + 1);
    }
}

void DemoDataTest::recordsNameExistingStudentsAndKnownTerms()
{
    QSet<QString> students;
    const data::RecordSet archive = data::RecordSet::open(*m_db, QStringLiteral("select * from DanganTab"));
    for (int r = 0; r < archive.size(); ++r) {
        const QString key = archive.text(r, QStringLiteral("D_Nj")) + '|' + archive.text(r, QStringLiteral("D_Class")) + '|' +
                            archive.text(r, QStringLiteral("D_Xh"));
        // Archive keys (grade, class, number) must be unique so the other tables can refer to a
        // student by them.
        QVERIFY2(!students.contains(key), qPrintable(key));
        students.insert(key);
    }
    const QStringList known = terms();
    struct Source {
        const char *table, *grade, *klass, *number, *term;
    };
    // Each entry names the table and its own column names for grade, class, student number and
    // term; CJTab and CFTab both use the C_ prefix.
    const Source sources[] = {{"JFTab", "J_Nj", "J_Class", "J_Xh", "J_Xq"}, {"CJTab", "C_Nj", "C_Class", "C_Xh", "C_Xq"},
                              {"JLTab", "L_Nj", "L_Class", "L_Xh", "L_Xq"}, {"CFTab", "C_Nj", "C_Class", "C_Xh", "C_Xq"},
                              {"JxjTab", "J_Nj", "J_Class", "J_Xh", "J_Xq"}, {"ZxdkTab", "Z_Nj", "Z_Class", "Z_Xh", "Z_Xq"},
                              {"WGTab", "W_Nj", "W_Class", "W_Xh", "W_Xq"}};
    for (const Source &s : sources) {
        const data::RecordSet rows = data::RecordSet::open(*m_db, QStringLiteral("select * from %1").arg(QLatin1String(s.table)));
        for (int r = 0; r < rows.size(); ++r) {
            const QString key = rows.text(r, QLatin1String(s.grade)) + '|' + rows.text(r, QLatin1String(s.klass)) + '|' +
                                rows.text(r, QLatin1String(s.number));
            // Each row must name an archived student and use one of the eight known terms.
            QVERIFY2(students.contains(key), qPrintable(QLatin1String(s.table) + ' ' + key));
            QVERIFY2(known.contains(rows.text(r, QLatin1String(s.term))), s.table);
        }
    }
    // Course settings name no student, so only their terms are checked.
    const data::RecordSet courses = data::RecordSet::open(*m_db, QStringLiteral("select distinct B_Xq from BaseKCTab"));
    for (int r = 0; r < courses.size(); ++r)
        QVERIFY(known.contains(courses.text(r, QStringLiteral("B_Xq"))));
}

// The violation screen offers the class's courses of the term as subjects:
// the sample's violations are at such examinations, some with a remark of two lines.
void DemoDataTest::violationsAreAtCoursesOfTheirClass()
{
    // Keys of grade, class, term and course name from the course settings; each violation's
    // examination subject must match one of them.
    QSet<QString> courses;
    const data::RecordSet settings = data::RecordSet::open(*m_db, QStringLiteral("select * from BaseKCTab"));
    for (int r = 0; r < settings.size(); ++r)
        courses.insert(QStringList{settings.text(r, QStringLiteral("B_Nj")), settings.text(r, QStringLiteral("B_Class")),
                                   settings.text(r, QStringLiteral("B_Xq")), settings.text(r, QStringLiteral("B_Kcmc"))}
                           .join('|'));
    const data::RecordSet violations = data::RecordSet::open(*m_db, QStringLiteral("select * from WGTab"));
    // At least ten violations are required, and at least one of their memos must hold a line
    // break.
    QVERIFY(violations.size() >= 10);
    int twoLines = 0;
    for (int r = 0; r < violations.size(); ++r) {
        const QString key = QStringList{violations.text(r, QStringLiteral("W_Nj")), violations.text(r, QStringLiteral("W_Class")),
                                        violations.text(r, QStringLiteral("W_Xq")), violations.text(r, QStringLiteral("W_Kskm"))}
                                .join('|');
        QVERIFY2(courses.contains(key), qPrintable(key));
        twoLines += violations.text(r, QStringLiteral("W_Memo")).contains('\n') ? 1 : 0;
    }
    QVERIFY(twoLines > 0);
}

QTEST_MAIN(DemoDataTest)
#include "test_demo_data.moc"
