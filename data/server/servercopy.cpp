/*
 * Loads rows into a server table in batches. setText and setNull only point at the caller's bytes,
 * so they must stay valid until add(). add() escapes the row into one text line of m_batch. Once
 * m_batch holds kBatchBytes, flush() runs a whole copy: it starts it, sends the batch, ends it and
 * reads the outcome. Each flush is its own copy, so rows added after the last flush are not sent
 * until flush() is called again. A refusal throws through failServerResult.
 */
#include "data/server/servercopy.h"

#include "data/dberror.h"
#include "data/statement.h"

#include <libpq-fe.h>
#include <vector>

namespace data {

namespace {

// Rows are sent once this much text has gathered.
constexpr qsizetype kBatchBytes = 1 << 20;

const QString kWriteFailed = QStringLiteral("数据库操作失败，数据未作更改。");

// A cell in the bulk load's text form: backslash, tab, newline and carriage
// return escaped; null is \N.
void appendCell(QByteArray &out, const char *text, int bytes)
{
    // Example: a cell a<tab>b is sent as a, backslash, t, b, so a tab inside a text cannot split
    // the cell.
    for (int i = 0; i < bytes; ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
            out.append("\\\\", 2);
            break;
        case '\t':
            out.append("\\t", 2);
            break;
        case '\n':
            out.append("\\n", 2);
            break;
        case '\r':
            out.append("\\r", 2);
            break;
        default:
            out.append(c);
        }
    }
}

class CopyAppender final : public RowAppender {
public:
    CopyAppender(PGconn *conn, const QByteArray &copySql, int columns)
        : m_conn(conn), m_sql(copySql), m_cells(size_t(columns))
    {
        // The extra 64 KiB spares a regrowth when the row that crosses the threshold is appended.
        m_batch.reserve(kBatchBytes + (64 << 10));
    }

    void setText(int column, const char *utf8, int bytes) override
    {
        // A null pointer gives an empty text, not a null cell.
        m_cells[size_t(column)] = {utf8, utf8 ? bytes : 0, false};
    }
    void setNull(int column) override { m_cells[size_t(column)] = {}; }

    void add() override
    {
        for (size_t c = 0; c < m_cells.size(); ++c) {
            if (c)
                m_batch.append('\t');
            if (m_cells[c].null)
                m_batch.append("\\N", 2);
            else
                appendCell(m_batch, m_cells[c].text, m_cells[c].bytes);
        }
        m_batch.append('\n');
        // Checked only after the whole row, so a batch may pass kBatchBytes by one row.
        if (m_batch.size() >= kBatchBytes)
            flush();
    }

    void flush() override
    {
        if (m_batch.isEmpty())
            return;
        PGresult *started = PQexec(m_conn, m_sql.constData());
        if (PQresultStatus(started) != PGRES_COPY_IN) {
            const Holder held{started};
            failServerResult(m_conn, started, kWriteFailed);
        }
        PQclear(started);
        const bool sent = PQputCopyData(m_conn, m_batch.constData(), int(m_batch.size())) == 1;
        // Emptied before the outcome is read, so a refused batch is not sent again by the next
        // flush.
        m_batch.resize(0); // keeps the buffer for the next batch
        // Given an error text, the server abandons this copy, so a batch that was not fully sent
        // loads none of its rows.
        PQputCopyEnd(m_conn, sent ? nullptr : "the rows could not be sent");
        // The load's outcome, then nothing more (the connection is free again).
        Holder outcome{PQgetResult(m_conn)};
        while (PGresult *more = PQgetResult(m_conn))
            PQclear(more);
        if (PQresultStatus(outcome.result) != PGRES_COMMAND_OK)
            failServerResult(m_conn, outcome.result, kWriteFailed);
    }

private:
    // Clears the result when the scope ends, including when failServerResult throws.
    struct Holder {
        PGresult *result;
        ~Holder() { PQclear(result); }
    };

    PGconn *m_conn;
    QByteArray m_sql;
    std::vector<RawCell> m_cells; // the row being built, without copies
    QByteArray m_batch;
};

} // namespace

std::unique_ptr<RowAppender> copyAppender(PGconn *conn, const QByteArray &copySql, int columns)
{
    return std::make_unique<CopyAppender>(conn, copySql, columns);
}

} // namespace data
