/*
 * Adds a native chart to a report workbook: the chart's categories and series values are written
 * as a table on a new worksheet, which is then sealed by the caller's protect function. One chart
 * series is added per SheetChart series, each drawing its categories, values and name from that
 * table. The chart is inserted on the report sheet at the given cell. When there are no categories
 * or no series, nothing is added.
 */
#include "screens/reportchart.h"

#include <xlsxwriter.h>

namespace report {

namespace {

constexpr double kCategoryWidth = 24;

// The library takes NUL-terminated C strings, so an embedded NUL would cut the text short; NULs
// are dropped and the rest is kept.
QByteArray utf8(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.removeIf([](char c) { return c == '\0'; });
    return bytes;
}

// Column and Histogram both map to a plain column chart; a histogram differs only by the zero
// series gap set later.
uint8_t chartType(SheetChart::Type type)
{
    switch (type) {
    case SheetChart::Type::Line: return LXW_CHART_LINE;
    case SheetChart::Type::Pie: return LXW_CHART_PIE;
    case SheetChart::Type::PercentColumn: return LXW_CHART_COLUMN_STACKED_PERCENT;
    case SheetChart::Type::Column:
    case SheetChart::Type::Histogram: break;
    }
    return LXW_CHART_COLUMN;
}

} // namespace

void addSheetChart(lxw_workbook *book, lxw_worksheet *sheet, const SheetChart &chart, int row, int column,
                   lxw_format *headerFormat, lxw_format *cellFormat, const std::function<void(lxw_worksheet *)> &protect)
{
    if (chart.categories.isEmpty() || chart.series.empty())
        return;
    // The table: captions in row 1, one category per row from row 2.
    lxw_worksheet *table = workbook_add_worksheet(book, kChartSheetName);
    worksheet_set_column(table, 0, 0, kCategoryWidth, nullptr);
    worksheet_write_string(table, 0, 0, utf8(chart.categoryCaption).constData(), headerFormat);
    for (size_t s = 0; s < chart.series.size(); ++s)
        worksheet_write_string(table, 0, lxw_col_t(1 + s), utf8(chart.series[s].name).constData(), headerFormat);
    for (int i = 0; i < chart.categories.size(); ++i) {
        worksheet_write_string(table, lxw_row_t(1 + i), 0, utf8(chart.categories[i]).constData(), cellFormat);
        for (size_t s = 0; s < chart.series.size(); ++s)
            worksheet_write_number(table, lxw_row_t(1 + i), lxw_col_t(1 + s), chart.series[s].values.value(i), cellFormat);
    }
    protect(table);

    lxw_chart *drawn = workbook_add_chart(book, chartType(chart.type));
    // Data occupies 0-based rows 1 through the category count; for example, three categories span
    // rows 1 to 3.
    const lxw_row_t last = lxw_row_t(chart.categories.size());
    for (size_t s = 0; s < chart.series.size(); ++s) {
        lxw_chart_series *series = chart_add_series(drawn, nullptr, nullptr);
        chart_series_set_categories(series, kChartSheetName, 1, 0, last, 0);
        // The workbook is written in constant-memory mode, so the library
        // cannot look at the cells it refers to; the categories are texts.
        series->categories->has_string_cache = LXW_TRUE;
        chart_series_set_values(series, kChartSheetName, 1, lxw_col_t(1 + s), last, lxw_col_t(1 + s));
        // The series name is read from its header cell in row 0, which also makes it the legend
        // entry.
        chart_series_set_name_range(series, kChartSheetName, 0, lxw_col_t(1 + s));
        // Value labels are left off only for percent-stacked columns.
        if (chart.type != SheetChart::Type::PercentColumn)
            chart_series_set_labels(series);
    }
    const QByteArray title = utf8(chart.title);
    chart_title_set_name(drawn, title.constData());
    if (chart.type != SheetChart::Type::Pie) {
        const QByteArray x = utf8(chart.categoryCaption), y = utf8(chart.valueCaption);
        chart_axis_set_name(drawn->x_axis, x.constData());
        chart_axis_set_name(drawn->y_axis, y.constData());
    }
    if (chart.type == SheetChart::Type::Histogram)
        chart_set_series_gap(drawn, 0); // bands touch: one scale of scores
    chart_legend_set_position(drawn, LXW_CHART_LEGEND_BOTTOM);
    // The chart is shifted 10 pixels right of its anchor cell and enlarged 1.4 times in both
    // directions.
    lxw_chart_options place{};
    place.x_offset = 10;
    place.x_scale = 1.4;
    place.y_scale = 1.4;
    worksheet_insert_chart_opt(sheet, lxw_row_t(row), lxw_col_t(column), drawn, &place);
}

} // namespace report
