#pragma once
// Charts as data: what a statistics screen draws beside its grid. Each chart
// is one grouped count or sum of the screen's result, worked out by the
// store (data::tally), never by walking the grid's rows.
#include "data/query.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace charts {

enum class Shape {
    Bars,      // one bar per category
    Lines,     // one point per category, joined (terms in order)
    Pie,       // each category's share of the whole
    Shares,    // per category: the units passing a test against the others, as shares of 100 %
    Histogram, // scores in bands, with mean and median marked
};

struct ChartDef {
    QString title;                // "各班欠费金额"
    Shape shape = Shape::Bars;
    QStringList groupBy = {};     // the columns naming one category; their texts joined by a blank
    QString categoryCaption = {}; // the category axis: "班级"
    QString valueCaption = {};    // the value axis and the series: "欠费金额（元）"
    QString sumColumn = {};       // summed as numbers; empty: rows counted
    bool largestFirst = false;    // categories by value, largest first (ties in their order)

    // Shares: the distinct units (students) of each category, split by
    // whether their own sum of sumColumn is above 0.
    QStringList unitColumns = {};
    QString markedCaption = {};   // "有欠费的学生"
    QString otherCaption = {};    // "无欠费的学生"

    // Histogram: the numbers of `scoreColumn` on the rows whose `nameColumn`
    // holds `name`, or the text of the box `nameControl` when the kind
    // picked compares that box; in bands of bandWidth.
    QString scoreColumn = {};
    QString nameColumn = {};
    QString name = {};
    QString nameControl = {};
    int bandWidth = 10;
};

// The usual pair for a table of records per term and class: counts per
// term (lines) and per class (bars); with an amount column also the sums.
// `what` names the records in the titles ("奖励", "奖学金").
std::vector<ChartDef> perTermAndClass(const QString &what, const QString &termColumn, const QString &gradeColumn,
                                      const QString &classColumn, const QString &amountColumn = {});

} // namespace charts
