// Grades: what is the module's own beyond the generic screens. The score
// sheet rules (whole scores, total and rounded average), the add screen's
// checks and its one-transaction write, the student-by-course grid, the
// statistics kinds with their operator and course rows, and the reports.
#include "modules/grades/graderules.h"

#include <QtTest>

class GradesTest : public QObject {
    Q_OBJECT
private slots:
    void scoresAreWholeNumbersNotBelowZero()
    {
        const struct {
            const char *text;
            int expected; // -1: refused
        } cases[] = {{"0", 0}, {"100", 100}, {" 85 ", 85}, {"", -1}, {"  ", -1}, {"-1", -1}, {"85.5", -1},
                     {"8x", -1}, {"+5", -1}, {"1e2", -1}, {"８５", -1}, {"9999999999", -1}};
        for (const auto &c : cases) {
            const std::optional<int> score = grades::scoreOf(QString::fromUtf8(c.text));
            QVERIFY2(score.has_value() == (c.expected >= 0), c.text);
            if (score)
                QCOMPARE(*score, c.expected);
        }
    }

    void averageIsRoundedHalfUp()
    {
        const struct {
            std::vector<int> scores;
            int total, average;
        } cases[] = {{{}, 0, 0}, {{85}, 85, 85}, {{80, 81}, 161, 81}, {{80, 80, 81}, 241, 80},
                     {{90, 85, 77, 60}, 312, 78}, {{0, 1}, 1, 1}, {{100, 99, 99}, 298, 99}};
        for (const auto &c : cases) {
            QCOMPARE(grades::totalOf(c.scores), c.total);
            QCOMPARE(grades::averageOf(c.scores), c.average);
        }
    }

    void sheetHasCourseRowsThenTotalAndAverage()
    {
        const grades::Student st{"2005级", "计算机1班", "张三", "2005001"};
        const grades::SheetRows sheet = grades::sheetRows(st, "2005年-2006年上学期", {"高等数学", "大学英语", "体育"}, {"90", "85", " 78"});
        QVERIFY(sheet.refusal.isEmpty());
        QCOMPARE(int(sheet.rows.size()), 5);
        QStringList courses;
        QList<int> scores;
        for (const QVariantMap &row : sheet.rows) {
            QCOMPARE(row.value("C_Nj").toString(), st.grade);
            QCOMPARE(row.value("C_Class").toString(), st.klass);
            QCOMPARE(row.value("C_Name").toString(), st.name);
            QCOMPARE(row.value("C_Xh").toString(), st.number);
            QCOMPARE(row.value("C_Xq").toString(), QString("2005年-2006年上学期"));
            courses << row.value("C_Kcmc").toString();
            scores << row.value("C_Fs").toInt();
        }
        QCOMPARE(courses, QStringList({"高等数学", "大学英语", "体育", "总分", "平均分"}));
        QCOMPARE(scores, QList<int>({90, 85, 78, 253, 84}));

        // The first bad score names its course and nothing is formed.
        const grades::SheetRows bad = grades::sheetRows(st, "t", {"高等数学", "大学英语", "体育"}, {"90", "八十", "-3"});
        QVERIFY(bad.rows.empty());
        QCOMPARE(bad.refusal, grades::badScoreText("大学英语"));
        QVERIFY(bad.refusal.contains("大学英语"));
    }
};

QTEST_MAIN(GradesTest)
#include "test_grades.moc"
