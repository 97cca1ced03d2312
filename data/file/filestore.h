#pragma once
// The school in one keyed SQLCipher file on this desk.
#include "data/database.h"

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class FileDatabase final : public Database {
public:
    static std::unique_ptr<FileDatabase> openFile(const QString &path, const QString &key);
    static std::unique_ptr<FileDatabase> createFile(const QString &path, const QString &key);
    // Makes a new database in an empty file that exists already (a private
    // temporary file that a finished copy is renamed from).
    static std::unique_ptr<FileDatabase> fillNewFile(const QString &path, const QString &key);
    ~FileDatabase() override;

    void reopen() override;
    std::unique_ptr<Database> openAnother() const override;
    std::unique_ptr<Statement> prepare(const QString &sql, const QVariantList &params = {}) override;
    bool hasTable(const QString &table) override;
    QStringList columnsOf(const QString &table) override;
    qint64 lastInsertRowid() override;
    void begin() override;
    void beginSnapshot() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    QString numberOf(const QString &expression) const override;
    QString sumOfNumbers(const QString &expression) const override;
    QString exactTextCollation() const override;
    void createTable(const TableDef &table) override;

    // Turns the connection's last error into a DbError with the operator's sentence.
    [[noreturn]] void fail(const QString &userMessage) const;
    // The connection itself, for the file's own copies (backup and restore).
    sqlite3 *handle() const { return m_db; }

private:
    FileDatabase(const QString &path, const QString &key);
    sqlite3 *m_db = nullptr;
    QString m_key;
};

// A bound value as the text the stores keep: a date as yyyy-MM-dd; text
// that has no UTF-8 form is refused.
QByteArray boundText(const QVariant &value);

// How long a statement waits for another program's lock, in milliseconds.
int otherProgramWaitMs();

// The file store behind a database, or null when it is kept on a server.
FileDatabase *asFile(Database &db);

} // namespace data
