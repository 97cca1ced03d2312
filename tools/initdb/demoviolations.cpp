/*
 * Adds exam violations to the sample school. It lists the distinct grade, class and term
 * combinations of the course settings and takes every fourth. For each one it writes a single
 * violation naming a student of that class from the archive table and a course of that term.
 * Student, course, kind, remark and exam day all come from the loop index, not from chance.
 */
#include "tools/initdb/demoviolations.h"

#include "data/database.h"
#include "data/query.h"
#include "data/recordset.h"

#include <QDate>
#include <QStringList>

namespace demo {

namespace {

// The examination weeks at the end of a term.
QDate examDay(const QString &term, int offset)
{
    const int year = term.left(4).toInt();
    // First-term exams count from 5 January of the next year, second-term ones from 25 June; the
    // offset n % 6 keeps the day within 0–5 days of that start.
    const QDate start = term.endsWith(QStringLiteral("上学期")) ? QDate(year + 1, 1, 5) : QDate(year + 1, 6, 25);
    return start.addDays(offset);
}

} // namespace

void addExamViolations(data::Database &db)
{
    const QStringList kinds{QStringLiteral("夹带"), QStringLiteral("偷看他人试卷"), QStringLiteral("使用通讯工具"),
                            QStringLiteral("交头接耳"), QStringLiteral("提前离场未交卷")};
    // Some remarks run over two lines, as operators type them.
    const QStringList remarks{QStringLiteral("监考教师当场发现"), QStringLiteral("监考教师当场发现\n已通知辅导员"),
                              QStringLiteral("本人承认违规"), QStringLiteral("巡考人员发现\n本科目成绩记为零分")};

    const std::vector<QStringList> classTerms = data::distinctPaths(
        db, QStringLiteral("BaseKCTab"), {QStringLiteral("B_Nj"), QStringLiteral("B_Class"), QStringLiteral("B_Xq")});
    data::RecordSet violations = data::openRows(db, {.table = QStringLiteral("WGTab"), .noRows = true});
    for (size_t i = 0; i < classTerms.size(); i += 4) {
        // Each path holds the three requested columns in the order they were asked for.
        const QString &grade = classTerms[i][0], &klass = classTerms[i][1], &term = classTerms[i][2];
        const data::RecordSet students = data::openRows(
            db, {.table = QStringLiteral("DanganTab"),
                 .filters = {{.column = QStringLiteral("D_Nj"), .value = grade}, {.column = QStringLiteral("D_Class"), .value = klass}}});
        const data::RecordSet courses = data::openRows(
            db, {.table = QStringLiteral("BaseKCTab"),
                 .filters = {{.column = QStringLiteral("B_Nj"), .value = grade},
                             {.column = QStringLiteral("B_Class"), .value = klass},
                             {.column = QStringLiteral("B_Xq"), .value = term}}});
        // A class without students or courses gets no violation; this skip also keeps the modulo
        // below from dividing by zero.
        if (students.size() == 0 || courses.size() == 0)
            continue;
        const int n = int(i);
        // With i = 8 and 40 students: student (8·7+3) % 40 = 19, course 2 % the course count, kind
        // 使用通讯工具, remark 本人承认违规, exam day offset 2.
        const int student = (n * 7 + 3) % students.size(), course = (n / 4) % courses.size();
        violations.insert({{QStringLiteral("W_Nj"), grade},
                           {QStringLiteral("W_Class"), klass},
                           {QStringLiteral("W_Xq"), term},
                           {QStringLiteral("W_Name"), students.text(student, QStringLiteral("D_Name"))},
                           {QStringLiteral("W_Xh"), students.text(student, QStringLiteral("D_Xh"))},
                           {QStringLiteral("W_KsDateTime"), examDay(term, n % 6)},
                           {QStringLiteral("W_Kskm"), courses.text(course, QStringLiteral("B_Kcmc"))},
                           {QStringLiteral("W_Ksdd"), courses.text(course, QStringLiteral("B_Js"))},
                           {QStringLiteral("W_Wglx"), kinds[n / 4 % kinds.size()]},
                           {QStringLiteral("W_Memo"), remarks[n / 4 % remarks.size()]}});
    }
}

} // namespace demo
