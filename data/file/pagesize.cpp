#include "data/file/pagesize.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>
#include <sqlite3.h>

namespace data {

namespace {

void setPageSize(sqlite3 *db, const char *schemaName, int size)
{
    const QByteArray sql = QByteArray("pragma ") + schemaName + ".cipher_page_size = " + QByteArray::number(size);
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

// The first column of the first row of a statement without parameters (0 when none).
int intOf(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    int value = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

// The page size a journal beside the file names in its plain header, or 0
// when there is no journal. A journal is there while a write is under way,
// or after a program was killed in the middle of one: then the first read
// plays it back, and it must do so with the file's own page size (playing
// it back with another size crashes the store).
int journalPageSize(const QString &file)
{
    QFile journal(file + QStringLiteral("-journal"));
    if (!journal.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = journal.read(28);
    static const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    if (header.size() < 28 || std::memcmp(header.constData(), magic, sizeof magic) != 0)
        return 0;
    const quint32 size = qFromBigEndian<quint32>(header.constData() + 24);
    return size == kPageSize || size == kEarlierPageSize ? int(size) : 0;
}

bool lockedByOther(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Runs one statement with bound texts; returns the store's result.
int run(sqlite3 *db, const char *sql, const QList<QByteArray> &texts, QString *reason)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    for (int i = 0; rc == SQLITE_OK && i < texts.size(); ++i)
        rc = sqlite3_bind_text(stmt, i + 1, texts.at(i).constData(), int(texts.at(i).size()), SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK && reason)
        *reason = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return rc;
}

} // namespace

void keyNewFile(sqlite3 *db, const QString &key)
{
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), int(k.size()));
    setPageSize(db, "main", kPageSize);
}

int keyExistingFile(sqlite3 *db, const QString &key, QString *reason)
{
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), int(k.size()));
    const QString file = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    const int journal = journalPageSize(file);
    const int first = journal ? journal : QFileInfo(file).size() % kPageSize == 0 ? kPageSize : kEarlierPageSize;
    const int second = journal ? 0 : first == kPageSize ? kEarlierPageSize : kPageSize;
    int rc = SQLITE_OK;
    for (const int size : {first, second}) {
        if (size == 0)
            break;
        setPageSize(db, "main", size);
        char *err = nullptr;
        rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, &err);
        if (reason)
            *reason = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        if (rc == SQLITE_OK || lockedByOther(rc))
            break;
    }
    return rc;
}

int pageSizeOf(sqlite3 *db) { return intOf(db, "pragma main.cipher_page_size"); }

int attachCopy(sqlite3 *db, const QString &path, const char *schemaName, QString *reason)
{
    // The attached file takes the default page size before it can be told
    // its own, and the schema is read at once: the default is the copy's
    // size for the one statement.
    const int size = pageSizeOf(db);
    const int before = intOf(db, "pragma cipher_default_page_size");
    const QByteArray previous = QByteArray::number(before > 0 ? before : kEarlierPageSize); // the library's own default
    sqlite3_exec(db, ("pragma cipher_default_page_size = " + QByteArray::number(size)).constData(), nullptr, nullptr, nullptr);
    const int rc = run(db, QByteArray("attach database ?1 as ").append(schemaName).constData(), {path.toUtf8()}, reason);
    sqlite3_exec(db, ("pragma cipher_default_page_size = " + previous).constData(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        setPageSize(db, schemaName, size);
    return rc;
}

int copyWithPageSize(sqlite3 *db, const QString &target, const QString &key, int pageSize, QString *reason)
{
    int rc = run(db, "attach database ?1 as pagecopy key ?2", {target.toUtf8(), key.toUtf8()}, reason);
    if (rc != SQLITE_OK)
        return rc;
    setPageSize(db, "pagecopy", pageSize);
    rc = run(db, "select sqlcipher_export('pagecopy')", {}, reason);
    // The export copies schema and rows but not the file's version number.
    if (rc == SQLITE_OK)
        rc = run(db, ("pragma pagecopy.user_version = " + QByteArray::number(intOf(db, "pragma main.user_version"))).constData(), {},
                 reason);
    const int detached = run(db, "detach database pagecopy", {}, rc == SQLITE_OK ? reason : nullptr);
    return rc == SQLITE_OK ? detached : rc;
}

} // namespace data
