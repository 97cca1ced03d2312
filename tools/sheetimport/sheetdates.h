#pragma once
// Dates as spreadsheets from other offices hold them: a cell the workbook
// formats as a date, a date serial number (38596 is 2005-09-01), or a text
// such as 2005-9-1, 2005/09/01, 2005.9.1, 2005年9月1日, 20050901, with or
// without a time of day after it. A year and month alone (2005-09,
// 2005年9月, 200509), as "出生年月" is often written, stands for the first
// of that month.
#include "tools/sheets/sheet.h"

#include <QDate>

namespace sheetimport {

// The day a cell names; an invalid date when it names none.
QDate dateOf(const sheets::SheetCell &cell);

} // namespace sheetimport
