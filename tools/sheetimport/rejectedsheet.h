#pragma once
// The rejected rows of a spreadsheet written to a spreadsheet of their own:
// per row its number, the columns at fault and the reasons, then the row's
// cells as they were read under the sheet's own headers, so the office can
// mend them and read the file in again.
#include "tools/sheetimport/rowchecks.h"

namespace sheetimport {

// Writes an .xlsx only its owner can read, replacing the file at path.
// Throws sheets::SheetError with the operator's sentence.
void saveRejected(const QString &path, const sheets::Sheet &sheet, const std::vector<Rejection> &rejections);

} // namespace sheetimport
