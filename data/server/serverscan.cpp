/*
 * Presents a select as a Statement read through a named cursor. The first next(), columnCount or
 * columnName declares the cursor and fetches kScanStep rows into m_fetch. next() walks that step
 * and fetches another only after a full one. At the end, the cursor is closed in its own
 * transaction. The destructor and reset close a cursor left open early, guarding any transaction
 * that is open. A counter keeps the cursor names apart.
 */
#include "data/server/serverscan.h"

#include "data/database.h"

#include <atomic>

namespace data {

namespace {

class CursorScan final : public Statement {
public:
    CursorScan(Database &db, const QString &sql, const QVariantList &params, int number)
        : m_db(db), m_sql(sql), m_params(params), m_name(QStringLiteral("tuvarin_scan_%1").arg(number)) {}
    ~CursorScan() override { closeAbandoned(); }

    bool next() override
    {
        if (!m_fetch)
            start();
        if (m_fetch->next()) {
            ++m_inStep;
            return true;
        }
        // A short step was the last one.
        if (m_inStep < kScanStep || m_closed) {
            finish();
            return false;
        }
        fetchStep();
        if (m_fetch->next()) {
            ++m_inStep;
            return true;
        }
        finish();
        return false;
    }
    int run() override
    {
        while (next()) {
        }
        return 0;
    }
    void reset() override
    {
        closeAbandoned();
        m_fetch.reset();
        m_closed = false;
    }
    void bind(int index, const QVariant &value) override
    {
        // Indexes are 1-based. Binding index 3 on an empty list grows it to three entries, the
        // first two left empty.
        if (index > m_params.size())
            m_params.resize(index);
        m_params[index - 1] = value;
    }
    void bindText(int index, const char *utf8, int bytes) override { bind(index, QString::fromUtf8(utf8, bytes)); }
    void bindNull(int index) override { bind(index, QVariant()); }

    int columnCount() const override { return started().columnCount(); }
    QString columnName(int column) const override { return started().columnName(column); }
    // These read the current row of the current step and need next() to have started the scan.
    QVariant value(int column) const override { return m_fetch->value(column); }
    qint64 integer(int column) const override { return m_fetch->integer(column); }
    RawCell raw(int column) const override { return m_fetch->raw(column); }

private:
    const Statement &started() const
    {
        // Lets columnCount and columnName work before the first next() by declaring the cursor and
        // fetching its first step.
        if (!m_fetch)
            const_cast<CursorScan *>(this)->start();
        return *m_fetch;
    }

    void start()
    {
        // Outside a transaction, the cursor is declared with hold so it outlives its own declare
        // statement.
        m_held = !m_db.inTransaction();
        m_db.exec(QStringLiteral("declare %1 no scroll cursor %2 for %3").arg(m_name, m_held ? QStringLiteral("with hold") : QString(), m_sql),
                  m_params);
        m_open = true;
        fetchStep();
    }

    void fetchStep()
    {
        m_fetch = m_db.prepare(QStringLiteral("fetch forward %1 from %2").arg(kScanStep).arg(m_name));
        m_inStep = 0;
    }

    // Read to its end: the cursor is closed at once, in the transaction it belongs to.
    void finish()
    {
        if (m_open) {
            m_open = false;
            m_db.exec(QStringLiteral("close %1").arg(m_name));
        }
        m_closed = true;
    }

    // A scan left before its end (a failure on the way): its cursor is
    // closed where it still exists, without disturbing a transaction that
    // is not its own.
    void closeAbandoned() noexcept
    {
        if (!m_open)
            return;
        m_open = false;
        try {
            // Outside a transaction, a cursor declared without hold already ended with its
            // transaction, so only a held one is closed.
            if (!m_db.inTransaction()) {
                if (m_held)
                    m_db.exec(QStringLiteral("close %1").arg(m_name));
                return;
            }
            // If the close fails, rolling back to this savepoint keeps the caller's transaction
            // usable.
            m_db.exec(QStringLiteral("savepoint tuvarin_scan_close"));
            try {
                m_db.exec(QStringLiteral("close %1").arg(m_name));
            } catch (const DbError &) {
                m_db.exec(QStringLiteral("rollback to savepoint tuvarin_scan_close"));
            }
            m_db.exec(QStringLiteral("release savepoint tuvarin_scan_close"));
        } catch (const DbError &) {
            // A transaction already failed, or the connection is gone: the cursor went with it.
        }
    }

    Database &m_db;
    QString m_sql;
    QVariantList m_params;
    QString m_name;
    std::unique_ptr<Statement> m_fetch;
    int m_inStep = 0;
    bool m_held = false;
    bool m_open = false;
    bool m_closed = false;
};

} // namespace

std::unique_ptr<Statement> scanInSteps(Database &db, const QString &sql, const QVariantList &params)
{
    // Atomic, so scans started on different threads still get distinct cursor names.
    static std::atomic<int> scans = 0;
    return std::make_unique<CursorScan>(db, sql, params, ++scans);
}

} // namespace data
