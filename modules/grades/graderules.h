#pragma once
// What a score sheet is: one row per course, then the "总分" row holding the
// sum and the "平均分" row holding the average rounded to a whole number.
// The add and modify screens, the statistics (which select students by these
// two rows) and the sample school all go through these functions, so a sheet
// is formed the same way wherever it is written.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace grades {

inline const QString kTotalName = QStringLiteral("总分");
inline const QString kAverageName = QStringLiteral("平均分");
// Score boxes of the add and modify screens: at most this many courses per student and term.
constexpr int kCourseBoxes = 12;

// The highest score a course can give.
constexpr int kHighestScore = 1000;

// A score as typed: a whole number from 0 to kHighestScore (blanks around it allowed); nothing otherwise.
std::optional<int> scoreOf(const QString &text);

// Summed wide: a total of scores in range never overflows.
qint64 totalOf(const std::vector<int> &scores);
// The average rounded half up to a whole number; 0 for no scores.
int averageOf(const std::vector<int> &scores);

// Who a sheet belongs to, copied into every row.
struct Student {
    QString grade, klass, name, number;
};

// The rows of one student's sheet for a term, or the refusal naming the first
// course whose score is not a whole number from 0 to kHighestScore (then no rows).
struct SheetRows {
    QString refusal;
    std::vector<QVariantMap> rows;
};
SheetRows sheetRows(const Student &student, const QString &term, const QStringList &courses, const QStringList &scoreTexts);

// The refusal for a score that is not a whole number from 0 to kHighestScore.
QString badScoreText(const QString &course);

} // namespace grades
