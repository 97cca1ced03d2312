#pragma once
// One open, keyed SQLCipher database file. Every value reaches SQL as a
// bound parameter; nothing in this layer pastes text into a statement.
#include "data/dberror.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class RecordSet;

// The password every database file of the system carries.
QString databasePassword();

// How long a statement waits for another program's lock before it gives up
// (5 s; tests shorten it).
void setOtherProgramWait(int milliseconds);
// The sentence an operator reads when another program held the lock too long.
QString otherProgramWritingText();

class Database {
public:
    // Opens an existing file with the given key. Throws DbError when the file
    // is missing, is a folder, is not a database, was written with another
    // key, or another program kept it locked for longer than the wait.
    static std::unique_ptr<Database> open(const QString &path, const QString &key = databasePassword());
    // Creates a new, empty, keyed file only its owner can read (the file must
    // not exist yet).
    static std::unique_ptr<Database> create(const QString &path, const QString &key = databasePassword());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return m_path; }
    // Closes the file and opens the same path again with the same key (after
    // the file was replaced, e.g. by a restore). Throws DbError; on failure the
    // connection is closed and every later call fails with the reason.
    void reopen();

    // Runs a statement that returns no rows; returns the number of changed rows.
    int exec(const QString &sql, const QVariantList &params = {});
    // Runs a select and returns its first column of the first row (null when no row).
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // select Count(*) from <table> [where <where>]
    qint64 count(const QString &table, const QString &where = {}, const QVariantList &params = {});
    // Opens a select as a record set (read-only unless opened through RecordSet::openTable).
    RecordSet query(const QString &sql, const QVariantList &params = {});
    bool hasTable(const QString &table);
    QStringList columnsOf(const QString &table);
    qint64 lastInsertRowid() const;

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Prepares a statement and binds the parameters; the caller owns the
    // statement. For the data layer's own classes; the benchmarks use it too.
    sqlite3_stmt *prepare(const QString &sql, const QVariantList &params = {});
    // Turns the connection's last error into a DbError with the operator's sentence.
    [[noreturn]] void fail(const QString &userMessage) const;

private:
    // The connection itself stays inside the data layer: only the snapshot
    // copy works on it directly.
    friend void backupDatabase(Database &db, const QString &target, const std::function<void(int)> &progress);
    friend QString restoreDatabase(Database &live, const QString &source, const std::function<void(int)> &progress);
    sqlite3 *handle() const { return m_db; }

    Database() = default;
    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_key;
};

// All-or-nothing scope: commits only when commit() is called, rolls back otherwise.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

// Binds one value to a prepared statement (QDate as yyyy-MM-dd, null as NULL).
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);
// Reads one column of the current step as a QVariant (text, integer, real, null).
QVariant columnValue(sqlite3_stmt *stmt, int index);

} // namespace data
