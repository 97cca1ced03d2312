#include "data/file/filestore.h"

#include "data/file/collation.h"
#include "data/file/pagesize.h"
#include "data/privatefiles.h"
#include "data/schema.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <sqlite3.h>

namespace data {

namespace {

QString lastError(sqlite3 *db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }

// The import tool may write to the live database while the main program has
// it open (and the other way round): a statement meeting the other's lock
// waits for it a while instead of failing at once with "database is locked".
void waitForOtherPrograms(sqlite3 *db) { sqlite3_busy_timeout(db, otherProgramWaitMs()); }

bool lockedByOther(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// A folder where the file should be is told as such, not as a missing file.
void requireFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw DbError(QStringLiteral("数据库路径是一个文件夹，不是数据库文件：%1").arg(path), QStringLiteral("is a directory"));
    if (!info.exists())
        throw DbError(QStringLiteral("数据库文件不存在：%1").arg(path), QStringLiteral("no such file"));
    if (!info.isFile())
        throw DbError(QStringLiteral("数据库路径不是一个普通文件：%1").arg(path), QStringLiteral("not a regular file"));
}

void bindSqlite(const FileDatabase &db, sqlite3_stmt *stmt, int index, const QVariant &value)
{
    switch (boundKind(value)) {
    case BoundKind::Null:
        sqlite3_bind_null(stmt, index);
        return;
    case BoundKind::Integer:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case BoundKind::Real:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case BoundKind::Text: {
        const QByteArray t = boundText(value);
        if (sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            db.fail(QStringLiteral("数据库语句有误，操作未能完成。"));
        return;
    }
    }
}

// A statement of the file store.
class FileStatement final : public Statement {
public:
    FileStatement(const FileDatabase &db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}
    ~FileStatement() override { sqlite3_finalize(m_stmt); }

    bool next() override
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            m_db.fail(QStringLiteral("读取数据库失败。"));
        return false;
    }
    int run() override
    {
        int rc;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            m_db.fail(QStringLiteral("数据库操作失败，数据未作更改。"));
        return sqlite3_changes(m_db.handle());
    }
    void reset() override { sqlite3_reset(m_stmt); }
    void bind(int index, const QVariant &value) override { bindSqlite(m_db, m_stmt, index, value); }
    void bindText(int index, const char *utf8, int bytes) override
    {
        sqlite3_bind_text(m_stmt, index, utf8 ? utf8 : "", bytes, SQLITE_STATIC);
    }
    void bindNull(int index) override { sqlite3_bind_null(m_stmt, index); }
    int columnCount() const override { return sqlite3_column_count(m_stmt); }
    QString columnName(int column) const override { return QString::fromUtf8(sqlite3_column_name(m_stmt, column)); }
    QVariant value(int column) const override
    {
        switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_stmt, column));
        default: {
            const char *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
            return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(m_stmt, column)));
        }
        }
    }
    qint64 integer(int column) const override { return sqlite3_column_int64(m_stmt, column); }
    RawCell raw(int column) const override
    {
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return {t ? t : "", sqlite3_column_bytes(m_stmt, column), sqlite3_column_type(m_stmt, column) == SQLITE_NULL};
    }

private:
    const FileDatabase &m_db;
    sqlite3_stmt *m_stmt;
};

} // namespace

QByteArray boundText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(Qt::ISODate).toUtf8();
    default: {
        const QString text = value.toString();
        // Half of a surrogate pair has no UTF-8 form: it would be stored as
        // "?" while the operator is told the text was saved.
        if (!QStringView(text).isValidUtf16())
            throw DbError(QStringLiteral("内容中有无法保存的字符（不完整的 Unicode 字符），数据未作更改。"),
                          QStringLiteral("lone surrogate in text"));
        return text.toUtf8();
    }
    }
}

FileDatabase *asFile(Database &db) { return db.kind() == StoreKind::File ? static_cast<FileDatabase *>(&db) : nullptr; }

FileDatabase::FileDatabase(const QString &path, const QString &key) : Database(StoreKind::File, path), m_key(key) {}

std::unique_ptr<FileDatabase> FileDatabase::openFile(const QString &path, const QString &key)
{
    requireFile(path);
    std::unique_ptr<FileDatabase> db(new FileDatabase(path, key));
    db->reopen();
    return db;
}

std::unique_ptr<Database> FileDatabase::openAnother() const { return openFile(path(), m_key); }

void FileDatabase::reopen()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    requireFile(path());
    const QByteArray p = path().toUtf8();
    if (sqlite3_open_v2(p.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(QStringLiteral("无法打开数据库文件：%1").arg(path()));
    // The first read below already meets another program's lock: it waits
    // like every later statement instead of reading the lock as a wrong key.
    waitForOtherPrograms(m_db);
    // A wrong key or a file that is no database shows only at the first read.
    QString reason;
    const int rc = keyExistingFile(m_db, m_key, &reason);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        if (lockedByOther(rc))
            throw DbError(QStringLiteral("无法打开数据库：%1\n另一个程序正在写入数据库，请等它结束后再试。").arg(path()), reason);
        throw DbError(QStringLiteral("无法打开数据库：%1\n数据库密码不对，或该文件不是本系统的数据库。").arg(path()), reason);
    }
    // Every page read is decrypted; a larger page cache keeps repeated reads
    // of a big table (grids, trees, counts) from paying that again.
    sqlite3_exec(m_db, "pragma cache_size = -65536", nullptr, nullptr, nullptr);
    registerChineseCollation(m_db);
}

std::unique_ptr<FileDatabase> FileDatabase::createFile(const QString &path, const QString &key)
{
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("文件已存在：%1").arg(path), QStringLiteral("file exists"));
    // Made here first, so the store fills a file only its owner can read
    // (its journals take the same mode).
    createPrivateFile(path);
    return fillNewFile(path, key);
}

std::unique_ptr<FileDatabase> FileDatabase::fillNewFile(const QString &path, const QString &key)
{
    std::unique_ptr<FileDatabase> db(new FileDatabase(path, key));
    const QByteArray p = path.toUtf8();
    if (sqlite3_open_v2(p.constData(), &db->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        db->fail(QStringLiteral("无法创建数据库文件：%1").arg(path));
    keyNewFile(db->m_db, key);
    waitForOtherPrograms(db->m_db);
    registerChineseCollation(db->m_db);
    // Writes the first page now, so the file carries its key from the start.
    db->exec(QStringLiteral("pragma user_version = 1"));
    return db;
}

FileDatabase::~FileDatabase()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

void FileDatabase::fail(const QString &userMessage) const
{
    const QString reason = lastError(m_db);
    if (m_db && lockedByOther(sqlite3_errcode(m_db)))
        throw DbError(otherProgramWritingText(), reason);
    throw DbError(schema::explainCheckFailure(reason, userMessage), reason);
}

std::unique_ptr<Statement> FileDatabase::prepare(const QString &sql, const QVariantList &params)
{
    if (!m_db)
        throw DbError(QStringLiteral("数据库没有打开：%1").arg(path()), QStringLiteral("connection closed"));
    sqlite3_stmt *stmt = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, s.constData(), int(s.size()), &stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("数据库语句有误，操作未能完成。"));
    auto out = std::make_unique<FileStatement>(*this, stmt);
    out->bindAll(params);
    return out;
}

bool FileDatabase::hasTable(const QString &table)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?1 collate nocase"), {table})
               .toLongLong() > 0;
}

QStringList FileDatabase::columnsOf(const QString &table)
{
    QStringList names;
    const auto stmt = prepare(QStringLiteral("pragma table_info(\"%1\")").arg(QString(table).remove(QLatin1Char('"'))));
    while (stmt->next())
        names << stmt->value(1).toString();
    return names;
}

qint64 FileDatabase::lastInsertRowid() { return sqlite3_last_insert_rowid(m_db); }

void FileDatabase::begin() { exec(QStringLiteral("begin immediate")); }
// A read transaction holds the file's shared lock from its first read on.
void FileDatabase::beginSnapshot() { exec(QStringLiteral("begin")); }
void FileDatabase::commit() { exec(QStringLiteral("commit")); }
void FileDatabase::rollback()
{
    if (inTransaction())
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
}
bool FileDatabase::inTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

QString FileDatabase::numberOf(const QString &expression) const { return QStringLiteral("cast(%1 as real)").arg(expression); }
QString FileDatabase::sumOfNumbers(const QString &expression) const { return QStringLiteral("total(cast(%1 as real))").arg(expression); }
QString FileDatabase::exactTextCollation() const { return QStringLiteral(" collate binary"); }
void FileDatabase::createTable(const TableDef &table) { exec(schema::createStatement(table)); }

} // namespace data
