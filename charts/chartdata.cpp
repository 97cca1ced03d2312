/*
 * Turns a chart definition and the statement a screen ran into the numbers of one chart, by asking
 * the store for grouped counts or sums through data::tally. chartData picks a builder by shape.
 * shares splits each category's units into a marked and an other series. histogram counts each
 * distinct score, puts the counts into bands and adds mean and median marks. Bars, lines and pies
 * all go through grouped. Every builder starts from framed, which copies the captions, and names
 * its categories with categoryOf. numberText formats every number written into titles, captions
 * and marks.
 */
#include "charts/chartdata.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <QRegularExpression>

namespace charts {

namespace {

// Joins the non-empty key texts with a blank. When every key is empty, the category gets a fixed
// placeholder text, so rows with no grouping value still form one visible category.
QString categoryOf(const QStringList &keys)
{
    QStringList parts;
    for (const QString &k : keys)
        if (!k.isEmpty())
            parts << k;
    return parts.isEmpty() ? QStringLiteral("（空）") : parts.join(QLatin1Char(' '));
}

ChartData framed(const ChartDef &def)
{
    return ChartData{.title = def.title, .shape = def.shape, .categoryCaption = def.categoryCaption, .valueCaption = def.valueCaption};
}

// Builds one series with one value per tally row: the row count when no sum column is set, else
// the row's sum. The statement is passed as within only when the screen has sameGroup columns;
// with none, within stays empty.
ChartData grouped(data::Database &db, const ChartDef &def, const ChartSource &source)
{
    ChartData out = framed(def);
    const auto rows = data::tally(db, {.rows = source.query, .groupBy = def.groupBy, .sumColumn = def.sumColumn,
                                       .within = source.sameGroup.isEmpty() ? std::nullopt : std::optional(source.query),
                                       .sameGroup = source.sameGroup});
    std::vector<std::pair<QString, double>> points;
    for (const data::TallyRow &r : rows)
        points.emplace_back(categoryOf(r.keys), def.sumColumn.isEmpty() ? double(r.count) : r.sum);
    // stable_sort keeps tied categories in the store's order. For example, A=3, B=5, C=3 become B,
    // A, C.
    if (def.largestFirst)
        std::stable_sort(points.begin(), points.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    Series series{.name = def.valueCaption};
    for (const auto &[category, value] : points) {
        out.categories << category;
        series.values << value;
    }
    out.series.push_back(std::move(series));
    return out;
}

// For each category, marked becomes one series and count - marked the other. The two therefore add
// up to the category's count, which the percent bars draw as 100 %.
ChartData shares(data::Database &db, const ChartDef &def, const ChartSource &source)
{
    ChartData out = framed(def);
    const auto rows = data::tally(db, {.rows = source.query, .groupBy = def.groupBy, .sumColumn = def.sumColumn, .unitColumns = def.unitColumns});
    Series marked{.name = def.markedCaption}, other{.name = def.otherCaption};
    for (const data::TallyRow &r : rows) {
        out.categories << categoryOf(r.keys);
        marked.values << double(r.marked);
        other.values << double(r.count - r.marked);
    }
    out.series.push_back(std::move(marked));
    out.series.push_back(std::move(other));
    return out;
}

ChartData histogram(data::Database &db, const ChartDef &def, const ChartSource &source)
{
    // The name comes from the condition box only when the picked kind compares that box; otherwise
    // def.name is used. An empty name keeps the definition's title.
    const bool byBox = !def.nameControl.isEmpty() && source.kindControls.contains(def.nameControl);
    const QString name = byBox ? source.boxTexts.value(def.nameControl) : def.name;
    ChartData out = framed(def);
    if (!name.isEmpty())
        out.title = QStringLiteral("%1分布").arg(name);
    // A band width of 0 or less is raised to 1, so the divisions below never divide by zero.
    out.bandWidth = std::max(1, def.bandWidth);
    // One count per distinct score; bands, mean and median follow from these exactly.
    data::Query scores{.table = source.query.table, .filters = {{.column = def.nameColumn, .value = name}}};
    // The score rows are filtered by name only. The screen's statement takes part only as within,
    // and only when sameGroup is non-empty.
    const auto rows = data::tally(db, {.rows = scores, .groupBy = {def.scoreColumn},
                                       .within = source.sameGroup.isEmpty() ? std::nullopt : std::optional(source.query),
                                       .sameGroup = source.sameGroup});
    std::map<double, qint64> counts; // a score written "85" and " 85" is one value
    for (const data::TallyRow &r : rows) {
        bool number = false;
        // Keys that do not parse as a number after trimming, and infinite or NaN values, are
        // dropped. They count in neither the bands, the mean nor the median.
        const double v = r.keys.value(0).trimmed().toDouble(&number);
        if (number && std::isfinite(v))
            counts[v] += r.count;
    }
    // With no numeric score, the result has no categories. isEmpty then reports it, and the panel
    // shows a message instead.
    if (counts.empty())
        return out;
    const double width = out.bandWidth;
    // With width 10 and scores from 47 to 93: first = floor(4.7)*10 = 40, and bands =
    // floor(53/10)+1 = 6, starting at 40, 50, …, 90.
    const double first = std::floor(counts.begin()->first / width) * width;
    const int bands = int(std::floor((counts.rbegin()->first - first) / width)) + 1;
    out.bandStart = first;
    Series series{.name = def.valueCaption, .values = QVector<double>(bands, 0)};
    qint64 total = 0;
    double weighted = 0;
    for (const auto &[score, n] : counts) {
        // Clamping to bands - 1 keeps a score that floating rounding pushes one band past the end
        // inside the last band.
        series.values[std::min(bands - 1, int(std::floor((score - first) / width)))] += double(n);
        total += n;
        weighted += score * double(n);
    }
    // Each band by its lowest score, so that twenty bands still read across the axis.
    for (int b = 0; b < bands; ++b)
        out.categories << numberText(first + b * width);
    out.categoryCaption = QStringLiteral("%1（每段%2分）").arg(def.categoryCaption, numberText(width));
    out.series.push_back(std::move(series));
    // The median: the middle score, or the mean of the two middle ones.
    auto nth = [&](qint64 k) {
        for (const auto &[score, n] : counts) {
            if (k < n)
                return score;
            k -= n;
        }
        return counts.rbegin()->first;
    };
    const double median = total % 2 ? nth(total / 2) : (nth(total / 2 - 1) + nth(total / 2)) / 2;
    const double mean = weighted / double(total);
    // The mean is pushed before the median. The panel treats the first mark as the mean when it
    // picks the pen.
    out.marks.push_back({QStringLiteral("平均分 %1").arg(numberText(mean)), mean});
    out.marks.push_back({QStringLiteral("中位数 %1").arg(numberText(median)), median});
    return out;
}

} // namespace

// Rounds to two decimals; a whole result prints without decimals. 78.456 gives "78.46", 78.5 gives
// "78.50" and then "78.5", and 2.999 rounds to 3 and prints "3".
QString numberText(double value)
{
    const double rounded = std::round(value * 100) / 100;
    if (rounded == std::floor(rounded))
        return QString::number(qint64(rounded));
    return QString::number(rounded, 'f', 2).remove(QRegularExpression(QStringLiteral("0+$")));
}

ChartData chartData(data::Database &db, const ChartDef &def, const ChartSource &source)
{
    // Shares and Histogram have their own builders. Bars, Lines and Pie leave the switch and fall
    // to grouped. Listing every enumerator lets the compiler flag a new shape left unhandled.
    switch (def.shape) {
    case Shape::Shares: return shares(db, def, source);
    case Shape::Histogram: return histogram(db, def, source);
    case Shape::Bars:
    case Shape::Lines:
    case Shape::Pie: break;
    }
    return grouped(db, def, source);
}

std::vector<ChartDef> perTermAndClass(const QString &what, const QString &termColumn, const QString &gradeColumn,
                                      const QString &classColumn, const QString &amountColumn)
{
    // The two count charts are always made: per term as lines, and per class, grouped by grade and
    // class, as bars. The two amount charts follow only when an amount column is given, so the
    // result holds two or four definitions.
    std::vector<ChartDef> defs{
        {.title = QStringLiteral("各学期%1人次").arg(what), .shape = Shape::Lines, .groupBy = {termColumn},
         .categoryCaption = QStringLiteral("学期"), .valueCaption = QStringLiteral("人次")},
        {.title = QStringLiteral("各班%1人次").arg(what), .shape = Shape::Bars, .groupBy = {gradeColumn, classColumn},
         .categoryCaption = QStringLiteral("班级"), .valueCaption = QStringLiteral("人次")},
    };
    if (!amountColumn.isEmpty()) {
        defs.push_back({.title = QStringLiteral("各学期%1金额").arg(what), .shape = Shape::Lines, .groupBy = {termColumn},
                        .categoryCaption = QStringLiteral("学期"), .valueCaption = QStringLiteral("金额（元）"), .sumColumn = amountColumn});
        defs.push_back({.title = QStringLiteral("各班%1金额").arg(what), .shape = Shape::Bars, .groupBy = {gradeColumn, classColumn},
                        .categoryCaption = QStringLiteral("班级"), .valueCaption = QStringLiteral("金额（元）"), .sumColumn = amountColumn});
    }
    return defs;
}

} // namespace charts
