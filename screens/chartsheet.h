#pragma once
// A chart of the "图表" page as the native chart of a report.
#include "charts/chartdata.h"
#include "screens/report.h"

namespace ui {

report::SheetChart sheetChartOf(const charts::ChartData &data);

} // namespace ui
