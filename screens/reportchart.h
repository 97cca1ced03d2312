#pragma once
// The native chart of a report (report::SheetChart): its small table of
// numbers to the right of the report's rows and the chart drawing from those
// cells. The writer calls it row by row, as the workbook is written in row
// order.
#include "screens/report.h"

#include <QByteArray>
#include <QList>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace report {

class ChartBeside {
public:
    // firstColumn: the table's first column (0-based); headerRow and firstRow: its caption row and first number row.
    ChartBeside(const SheetChart &chart, int firstColumn, int headerRow, int firstRow);

    int headerRow() const { return m_headerRow; }
    // The table's captions, in the header row.
    void writeHeader(lxw_worksheet *sheet, lxw_format *format) const;
    // The table's row that falls on the given sheet row, if any.
    void writeRow(lxw_worksheet *sheet, int sheetRow, lxw_format *format) const;
    // The table's rows from the given sheet row on (after the report's last row).
    void writeRest(lxw_worksheet *sheet, int fromRow, lxw_format *format) const;
    // Adds the chart to the sheet, to the right of its table.
    void insert(lxw_workbook *book, lxw_worksheet *sheet) const;

private:
    const SheetChart &m_chart;
    int m_column;
    int m_headerRow;
    int m_firstRow;
};

} // namespace report
