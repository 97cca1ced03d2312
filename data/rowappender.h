#pragma once
// Rows appended to one table in bulk (a transfer, a restore). Each row's
// cells are set one by one as UTF-8 text or null, then added; the store may
// keep added rows back and send them in batches, so flush() comes before
// anything reads the table again and before the transaction commits. Rows
// not flushed are dropped, as the transaction they belong to would be.
#include <QStringList>
#include <memory>

namespace data {

class Database;
class Statement;

class RowAppender {
public:
    virtual ~RowAppender() = default;
    // Cell `column` (from 0, in the order the appender was given) of the
    // row being built; the text need stay valid only until add().
    virtual void setText(int column, const char *utf8, int bytes) = 0;
    virtual void setNull(int column) = 0;
    // Appends the row built so far.
    virtual void add() = 0;
    // Sends every row added and not sent yet. Throws DbError.
    virtual void flush() = 0;
};

// One prepared insert per row: for a store whose inserts cost no trip.
class InsertingAppender final : public RowAppender {
public:
    InsertingAppender(Database &db, const QString &table, const QStringList &columns);
    ~InsertingAppender() override;
    void setText(int column, const char *utf8, int bytes) override;
    void setNull(int column) override;
    void add() override;
    void flush() override {}

private:
    std::unique_ptr<Statement> m_insert;
};

} // namespace data
