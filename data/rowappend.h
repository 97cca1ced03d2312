#pragma once
// Appending rows that arrive as texts (from a spreadsheet) to one table,
// skipping every row whose key the table already holds, as the transfer
// between database files does. Used inside a transaction of the caller's or
// in one of its own: all rows are written or none.
#include "data/dberror.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace data {

class Database;

struct AppendPlan {
    QString table;
    QStringList columns; // the columns every row gives, in this order
    QStringList key;     // columns (among columns) telling one row from another
    // Columns written as null when their text is empty (the dates).
    QStringList nullWhenEmpty;
};

struct AppendResult {
    qint64 added = 0;
    qint64 skipped = 0; // rows whose key the table held, or an earlier row of the same run held
};

// Told after every so many rows (done of total); returning false stops the
// run with AppendCancelled, and the transaction is rolled back.
using AppendProgress = std::function<bool(qint64 done, qint64 total)>;
class AppendCancelled : public std::exception {};

// Appends the rows (texts in plan.columns order) whose key is new. A key's
// texts compare exactly; an empty text and a null count as the same. Throws
// DbError (nothing written) or AppendCancelled.
AppendResult appendNewRows(Database &db, const AppendPlan &plan, const std::vector<std::vector<QString>> &rows,
                           const AppendProgress &progress = {});

} // namespace data
