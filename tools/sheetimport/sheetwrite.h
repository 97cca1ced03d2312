#pragma once
// Writing the checked rows of a spreadsheet into the school: the classes to
// add to the class register first, then the rows, all in one transaction;
// rows whose key the school already holds are skipped and counted.
#include "data/rowappend.h"
#include "tools/sheetimport/rowchecks.h"

namespace data {
class Database;
}

namespace sheetimport {

// The class register's grades and classes, for the checks.
QSet<QString> registeredClasses(data::Database &db);

struct WriteResult {
    qint64 added = 0;
    qint64 skipped = 0;
    qint64 classesAdded = 0;
};

// Throws data::DbError or data::AppendCancelled; either way nothing of the
// run is kept.
WriteResult writeRows(data::Database &db, const SheetTarget &target, const CheckedRows &rows,
                      const data::AppendProgress &progress = {});

} // namespace sheetimport
