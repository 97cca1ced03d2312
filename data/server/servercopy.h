#pragma once
// Rows appended to a table on the server in batches through the server's
// bulk load (copy ... from stdin): one trip carries thousands of rows where
// an insert a row would take one trip each.
#include "data/rowappender.h"

#include <QByteArray>
#include <QString>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace data {

// copySql: the server's "copy <table> (<columns>) from stdin" for those columns.
std::unique_ptr<RowAppender> copyAppender(PGconn *conn, const QByteArray &copySql, int columns);

// The operator's sentence for a result the server refused (with the server
// store, which knows its refusals).
[[noreturn]] void failServerResult(const PGconn *conn, const PGresult *result, const QString &userMessage);

} // namespace data
