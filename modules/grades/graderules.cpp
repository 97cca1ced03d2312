/*
 * Turns one student's typed scores for a term into the rows of a score sheet. Each text is checked
 * with scoreOf, and rows are built only when all of them pass: one row per course in the given
 * order, then the total row and the rounded average row.
 */
#include "modules/grades/graderules.h"

#include "modules/wholenumber.h"

#include <numeric>

namespace grades {

std::optional<int> scoreOf(const QString &text)
{
    const std::optional<qint64> score = modules::wholeNumberOf(text, kHighestScore);
    if (!score)
        return std::nullopt;
    // The number is bounded by kHighestScore, so it fits an int.
    return int(*score);
}

qint64 totalOf(const std::vector<int> &scores) { return std::accumulate(scores.begin(), scores.end(), qint64(0)); }

int averageOf(const std::vector<int> &scores)
{
    if (scores.empty())
        return 0;
    // Example: 85 and 90 give (350 + 2) / 4 = 88, so 87.5 rounds up.
    const int n = int(scores.size());
    // Half up in whole numbers: (2·sum + n) / 2n.
    return int((2 * totalOf(scores) + n) / (2 * qint64(n)));
}

QString badScoreText(const QString &course)
{
    return QStringLiteral("“%1”的成绩必须是0到%2之间的整数，请重新输入！").arg(course).arg(kHighestScore);
}

SheetRows sheetRows(const Student &student, const QString &term, const QStringList &courses, const QStringList &scoreTexts)
{
    SheetRows sheet;
    std::vector<int> scores;
    for (int i = 0; i < courses.size(); ++i) {
        // The first refused score ends the loop with only the refusal set, so no rows are
        // returned.
        const std::optional<int> score = scoreOf(scoreTexts.value(i));
        if (!score) {
            sheet.refusal = badScoreText(courses[i]);
            return sheet;
        }
        scores.push_back(*score);
    }
    auto row = [&](const QString &course, qint64 score) {
        sheet.rows.push_back({{QStringLiteral("C_Nj"), student.grade},
                              {QStringLiteral("C_Class"), student.klass},
                              {QStringLiteral("C_Name"), student.name},
                              {QStringLiteral("C_Xh"), student.number},
                              {QStringLiteral("C_Xq"), term},
                              {QStringLiteral("C_Kcmc"), course},
                              {QStringLiteral("C_Fs"), score}});
    };
    for (int i = 0; i < courses.size(); ++i)
        row(courses[i], scores[size_t(i)]);
    // The total and average rows come after all course rows; with no courses, both hold 0.
    row(kTotalName, totalOf(scores));
    row(kAverageName, averageOf(scores));
    return sheet;
}

} // namespace grades
