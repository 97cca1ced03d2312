#include "data/database.h"

#include "data/collation.h"
#include "data/privatefiles.h"
#include "data/recordset.h"
#include "data/schema.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace data {

QString databasePassword() { return QStringLiteral("tralbowemki604"); }

namespace {
int &otherProgramWait()
{
    static int ms = 5000;
    return ms;
}
} // namespace

void setOtherProgramWait(int milliseconds) { otherProgramWait() = milliseconds; }

QString otherProgramWritingText()
{
    return QStringLiteral("另一个程序（例如数据导入）正在写入数据库，请等它结束后再试。这次操作没有更改任何数据。");
}

namespace {

QString lastError(sqlite3 *db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }

// A refused width check names its constraint "len_<column>": turn it into a
// sentence that tells the operator which field is too long.
QString explainConstraint(const QString &reason, const QString &fallback)
{
    // Width and date checks are named "len_<table>_<column>" / "date_<table>_<column>".
    static const QRegularExpression named(QStringLiteral("CHECK constraint failed: (len|date)_([A-Za-z]+)_(\\w+)"));
    const QRegularExpressionMatch m = named.match(reason);
    if (!m.hasMatch())
        return fallback;
    return schema::describeBadValue(m.captured(2), m.captured(3), m.captured(1) == QLatin1String("date"));
}

void applyKey(sqlite3 *db, const QString &key)
{
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), k.size());
}

// The import tool may write to the live database while the main program has
// it open (and the other way round): a statement meeting the other's lock
// waits for it a while instead of failing at once with "database is locked".
void waitForOtherPrograms(sqlite3 *db) { sqlite3_busy_timeout(db, otherProgramWait()); }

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

} // namespace

std::unique_ptr<Database> Database::open(const QString &path, const QString &key)
{
    requireFile(path);
    std::unique_ptr<Database> db(new Database);
    db->m_path = path;
    db->m_key = key;
    db->reopen();
    return db;
}

void Database::reopen()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    requireFile(m_path);
    const QByteArray p = m_path.toUtf8();
    if (sqlite3_open_v2(p.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(QStringLiteral("无法打开数据库文件：%1").arg(m_path));
    // The first read below already meets another program's lock: it waits
    // like every later statement instead of reading the lock as a wrong key.
    waitForOtherPrograms(m_db);
    applyKey(m_db, m_key);
    // A wrong key or a file that is no database shows only at the first read.
    char *err = nullptr;
    const int rc = sqlite3_exec(m_db, "select count(*) from sqlite_master", nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString reason = err ? QString::fromUtf8(err) : lastError(m_db);
        sqlite3_free(err);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        if (lockedByOther(rc))
            throw DbError(QStringLiteral("无法打开数据库：%1\n另一个程序正在写入数据库，请等它结束后再试。").arg(m_path), reason);
        throw DbError(QStringLiteral("无法打开数据库：%1\n数据库密码不对，或该文件不是本系统的数据库。").arg(m_path), reason);
    }
    // Every page read is decrypted; a larger page cache keeps repeated reads
    // of a big table (grids, trees, counts) from paying that again.
    sqlite3_exec(m_db, "pragma cache_size = -65536", nullptr, nullptr, nullptr);
    registerChineseCollation(m_db);
}

std::unique_ptr<Database> Database::create(const QString &path, const QString &key)
{
    if (QFileInfo::exists(path))
        throw DbError(QStringLiteral("文件已存在：%1").arg(path), QStringLiteral("file exists"));
    // Made here first, so the store fills a file only its owner can read
    // (its journals take the same mode).
    createPrivateFile(path);
    std::unique_ptr<Database> db(new Database);
    db->m_path = path;
    db->m_key = key;
    const QByteArray p = path.toUtf8();
    if (sqlite3_open_v2(p.constData(), &db->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        db->fail(QStringLiteral("无法创建数据库文件：%1").arg(path));
    applyKey(db->m_db, key);
    waitForOtherPrograms(db->m_db);
    registerChineseCollation(db->m_db);
    // Writes the first page now, so the file carries its key from the start.
    db->exec(QStringLiteral("pragma user_version = 1"));
    return db;
}

Database::~Database()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

void Database::fail(const QString &userMessage) const
{
    const QString reason = lastError(m_db);
    if (m_db && lockedByOther(sqlite3_errcode(m_db)))
        throw DbError(otherProgramWritingText(), reason);
    throw DbError(explainConstraint(reason, userMessage), reason);
}

void bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QDate: {
        const QByteArray t = value.toDate().toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray t = value.toDateTime().date().toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QString text = value.toString();
        // Half of a surrogate pair has no UTF-8 form: it would be stored as
        // "?" while the operator is told the text was saved.
        if (!QStringView(text).isValidUtf16())
            throw DbError(QStringLiteral("内容中有无法保存的字符（不完整的 Unicode 字符），数据未作更改。"),
                          QStringLiteral("lone surrogate in text"));
        const QByteArray t = text.toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        return;
    }
    }
}

QVariant columnValue(sqlite3_stmt *stmt, int index)
{
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, index));
    default: {
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, index));
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(stmt, index)));
    }
    }
}

sqlite3_stmt *Database::prepare(const QString &sql, const QVariantList &params)
{
    if (!m_db)
        throw DbError(QStringLiteral("数据库没有打开：%1").arg(m_path), QStringLiteral("connection closed"));
    sqlite3_stmt *stmt = nullptr;
    const QByteArray s = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, s.constData(), s.size(), &stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("数据库语句有误，操作未能完成。"));
    try {
        for (int i = 0; i < params.size(); ++i)
            bindValue(stmt, i + 1, params.at(i));
    } catch (...) {
        sqlite3_finalize(stmt);
        throw;
    }
    return stmt;
}

int Database::exec(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepare(sql, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("数据库操作失败，数据未作更改。"));
    return sqlite3_changes(m_db);
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *stmt = prepare(sql, params);
    const int rc = sqlite3_step(stmt);
    QVariant v;
    if (rc == SQLITE_ROW)
        v = columnValue(stmt, 0);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(QStringLiteral("读取数据库失败。"));
    return v;
}

qint64 Database::count(const QString &table, const QString &where, const QVariantList &params)
{
    QString sql = QStringLiteral("select Count(*) as a from \"%1\"").arg(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    return scalar(sql, params).toLongLong();
}

RecordSet Database::query(const QString &sql, const QVariantList &params) { return RecordSet::open(*this, sql, params); }

bool Database::hasTable(const QString &table)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?1 collate nocase"), {table})
               .toLongLong() > 0;
}

QStringList Database::columnsOf(const QString &table)
{
    QStringList names;
    sqlite3_stmt *stmt = prepare(QStringLiteral("pragma table_info(\"%1\")").arg(QString(table).remove(QLatin1Char('"'))));
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
    sqlite3_finalize(stmt);
    return names;
}

qint64 Database::lastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }

void Database::begin() { exec(QStringLiteral("begin immediate")); }
void Database::commit() { exec(QStringLiteral("commit")); }
void Database::rollback()
{
    if (inTransaction())
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
}
bool Database::inTransaction() const { return sqlite3_get_autocommit(m_db) == 0; }

Transaction::Transaction(Database &db) : m_db(db) { m_db.begin(); }
Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}
void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

} // namespace data
