#pragma once
// The native chart of a report (report::SheetChart): its numbers go to a
// second worksheet, "图表数据", and the chart, drawing from those cells, is
// placed on the report's sheet to the right of its rows. The report's own
// sheet keeps exactly its cells.
#include "screens/report.h"

#include <functional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace report {

inline constexpr const char *kChartSheetName = "图表数据";

// Writes the chart's table into a new worksheet of the book and puts the
// chart on `sheet` at the given row and column (0-based). `format` is the
// cell format of the table; `protect` seals the new sheet as the report's.
void addSheetChart(lxw_workbook *book, lxw_worksheet *sheet, const SheetChart &chart, int row, int column,
                   lxw_format *headerFormat, lxw_format *cellFormat, const std::function<void(lxw_worksheet *)> &protect);

} // namespace report
