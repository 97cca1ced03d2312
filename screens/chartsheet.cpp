/*
 * Converts the data of a chart page into a spreadsheet chart for a report. The shape picks the
 * chart type, and the captions and categories are copied across. Each series becomes a chart
 * series, and the names of the marks are appended to the title.
 */
#include "screens/chartsheet.h"

namespace ui {

namespace {

report::SheetChart::Type typeOf(charts::Shape shape)
{
    using Type = report::SheetChart::Type;
    switch (shape) {
    case charts::Shape::Lines: return Type::Line;
    case charts::Shape::Pie: return Type::Pie;
    case charts::Shape::Shares: return Type::PercentColumn;
    case charts::Shape::Histogram: return Type::Histogram;
    // Bars, and any shape value that no case matches, fall through to a plain column chart.
    case charts::Shape::Bars: break;
    }
    return Type::Column;
}

} // namespace

report::SheetChart sheetChartOf(const charts::ChartData &data)
{
    report::SheetChart chart{.type = typeOf(data.shape), .title = data.title, .categoryCaption = data.categoryCaption,
                             .valueCaption = data.valueCaption, .categories = data.categories};
    // The spreadsheet chart names its marks in the title (mean, median).
    QStringList marks;
    for (const charts::Mark &m : data.marks)
        marks << m.name;
    // With no marks the title stays as it is, so no empty brackets are added.
    if (!marks.isEmpty())
        chart.title += QStringLiteral("（%1）").arg(marks.join(QStringLiteral("，")));
    for (const charts::Series &s : data.series)
        chart.series.push_back({.name = s.name, .values = s.values});
    return chart;
}

} // namespace ui
