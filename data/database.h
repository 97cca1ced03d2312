#pragma once
// One open school: the keyed SQLCipher file on this desk (the default) or a
// school kept on a PostgreSQL server. Both speak through this interface;
// every value reaches SQL as a bound parameter and nothing in this layer
// pastes text into a statement. The few places where the two stores' SQL
// differs ask the store for its spelling (numberOf, sumOfNumbers, ...).
#include "data/dberror.h"
#include "data/rowappender.h"
#include "data/statement.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace data {

class RecordSet;
struct TableDef;

// The password every database file of the system carries.
QString databasePassword();

// How long a statement waits for another program's lock before it gives up
// (5 s; tests shorten it).
void setOtherProgramWait(int milliseconds);
// The sentence an operator reads when another program held the lock too long.
QString otherProgramWritingText();

enum class StoreKind { File, Server };

class Database {
public:
    // Opens an existing file with the given key. Throws DbError when the file
    // is missing, is a folder, is not a database, was written with another
    // key, or another program kept it locked for longer than the wait.
    static std::unique_ptr<Database> open(const QString &path, const QString &key = databasePassword());
    // Creates a new, empty, keyed file only its owner can read (the file must
    // not exist yet).
    static std::unique_ptr<Database> create(const QString &path, const QString &key = databasePassword());
    virtual ~Database() = default;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    StoreKind kind() const { return m_kind; }
    // The file's path, or the server's connection text without its password.
    const QString &path() const { return m_path; }
    // Closes the connection and opens the same store again (after the file
    // was replaced, e.g. by a restore). Throws DbError; on failure every
    // later call fails with the reason.
    virtual void reopen() = 0;
    // A second connection to the same school, for work on another thread: a
    // connection serves one thread at a time. Throws DbError.
    virtual std::unique_ptr<Database> openAnother() const = 0;

    // Prepares a statement with its values bound.
    virtual std::unique_ptr<Statement> prepare(const QString &sql, const QVariantList &params = {}) = 0;
    // Prepares a select over many rows (a whole table for a transfer, a
    // backup or a report) that the store reads in steps, holding one step of
    // rows at a time. The file store steps every select anyway.
    virtual std::unique_ptr<Statement> prepareScan(const QString &sql, const QVariantList &params = {}) { return prepare(sql, params); }
    // Appends rows to the listed columns of a table, in batches where the
    // store gains by them (see RowAppender).
    virtual std::unique_ptr<RowAppender> appendRows(const QString &table, const QStringList &columns)
    {
        return std::make_unique<InsertingAppender>(*this, table, columns);
    }
    // Runs a statement that returns no rows; returns the number of changed rows.
    int exec(const QString &sql, const QVariantList &params = {});
    // Runs a select and returns its first column of the first row (null when no row).
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // select Count(*) from <table> [where <where>]
    qint64 count(const QString &table, const QString &where = {}, const QVariantList &params = {});
    // Opens a select as a record set (read-only unless opened through RecordSet::openTable).
    RecordSet query(const QString &sql, const QVariantList &params = {});
    virtual bool hasTable(const QString &table) = 0;
    // A table's columns in stored order, spelled as the schema spells them.
    virtual QStringList columnsOf(const QString &table) = 0;
    // The row id the last insert on this connection gave its row.
    virtual qint64 lastInsertRowid() = 0;

    virtual void begin() = 0;
    // Begins a transaction that only reads and sees every table as of one
    // moment, whatever others write meanwhile (for copies of the whole school).
    virtual void beginSnapshot() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Inside a transaction: waits for, then holds until the transaction ends,
    // the lock of one record (data/keylock.h). The file store's transactions
    // already hold the whole file, so it needs none.
    virtual void lockKey(qint64 number) { Q_UNUSED(number); }

    // The store's spelling of: an expression read as a number (text that is
    // no number reads as 0), the sum of such numbers (0 over no rows), and
    // the collation that compares texts byte by byte.
    virtual QString numberOf(const QString &expression) const = 0;
    virtual QString sumOfNumbers(const QString &expression) const = 0;
    virtual QString exactTextCollation() const = 0;
    // An expression that changes whenever a row is written (empty when the
    // store has one operator at a time and needs none).
    virtual QString rowVersion() const { return {}; }
    // Creates one of the school's tables with its width and date checks.
    virtual void createTable(const TableDef &table) = 0;

protected:
    Database(StoreKind kind, const QString &path) : m_kind(kind), m_path(path) {}

private:
    StoreKind m_kind;
    QString m_path;
};

// All-or-nothing scope: commits only when commit() is called, rolls back
// otherwise. Inside a transaction already open it joins that one, which then
// decides for both.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();

private:
    Database &m_db;
    bool m_joined;
    bool m_done = false;
};

} // namespace data
