#include "screens/reportchart.h"

#include <xlsxwriter.h>

namespace report {

namespace {

constexpr const char *kSheetName = "Sheet1";

QByteArray utf8(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.removeIf([](char c) { return c == '\0'; });
    return bytes;
}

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

ChartBeside::ChartBeside(const SheetChart &chart, int firstColumn, int headerRow, int firstRow)
    : m_chart(chart), m_column(firstColumn), m_headerRow(headerRow), m_firstRow(firstRow)
{
}

void ChartBeside::writeHeader(lxw_worksheet *sheet, lxw_format *format) const
{
    worksheet_write_string(sheet, lxw_row_t(m_headerRow), lxw_col_t(m_column), utf8(m_chart.categoryCaption).constData(), format);
    for (size_t s = 0; s < m_chart.series.size(); ++s)
        worksheet_write_string(sheet, lxw_row_t(m_headerRow), lxw_col_t(m_column + 1 + int(s)), utf8(m_chart.series[s].name).constData(),
                               format);
}

void ChartBeside::writeRow(lxw_worksheet *sheet, int sheetRow, lxw_format *format) const
{
    const int i = sheetRow - m_firstRow;
    if (i < 0 || i >= m_chart.categories.size())
        return;
    worksheet_write_string(sheet, lxw_row_t(sheetRow), lxw_col_t(m_column), utf8(m_chart.categories[i]).constData(), format);
    for (size_t s = 0; s < m_chart.series.size(); ++s)
        worksheet_write_number(sheet, lxw_row_t(sheetRow), lxw_col_t(m_column + 1 + int(s)), m_chart.series[s].values.value(i), format);
}

void ChartBeside::writeRest(lxw_worksheet *sheet, int fromRow, lxw_format *format) const
{
    for (int row = std::max(fromRow, m_firstRow); row < m_firstRow + m_chart.categories.size(); ++row)
        writeRow(sheet, row, format);
}

void ChartBeside::insert(lxw_workbook *book, lxw_worksheet *sheet) const
{
    if (m_chart.categories.isEmpty() || m_chart.series.empty())
        return;
    lxw_chart *chart = workbook_add_chart(book, chartType(m_chart.type));
    const lxw_row_t first = lxw_row_t(m_firstRow);
    const lxw_row_t last = lxw_row_t(m_firstRow + m_chart.categories.size() - 1);
    const lxw_col_t categories = lxw_col_t(m_column);
    for (size_t s = 0; s < m_chart.series.size(); ++s) {
        lxw_chart_series *series = chart_add_series(chart, nullptr, nullptr);
        chart_series_set_categories(series, kSheetName, first, categories, last, categories);
        const lxw_col_t values = lxw_col_t(m_column + 1 + int(s));
        chart_series_set_values(series, kSheetName, first, values, last, values);
        chart_series_set_name_range(series, kSheetName, lxw_row_t(m_headerRow), values);
        if (m_chart.type != SheetChart::Type::PercentColumn)
            chart_series_set_labels(series);
    }
    const QByteArray title = utf8(m_chart.title);
    chart_title_set_name(chart, title.constData());
    if (m_chart.type != SheetChart::Type::Pie) {
        const QByteArray x = utf8(m_chart.categoryCaption), y = utf8(m_chart.valueCaption);
        chart_axis_set_name(chart->x_axis, x.constData());
        chart_axis_set_name(chart->y_axis, y.constData());
    }
    if (m_chart.type == SheetChart::Type::Histogram)
        chart_set_series_gap(chart, 0); // bands touch: one scale of scores
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw_chart_options place{};
    place.x_offset = 10;
    place.x_scale = 1.4;
    place.y_scale = 1.4;
    worksheet_insert_chart_opt(sheet, lxw_row_t(m_headerRow), lxw_col_t(m_column + 1 + int(m_chart.series.size()) + 1), chart, &place);
}

} // namespace report
