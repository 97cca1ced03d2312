#include "data/backup.h"

#include "data/database.h"
#include "data/file/filestore.h"
#include "data/file/pagesize.h"
#include "data/paths.h"
#include "data/privatefiles.h"
#include "data/schema.h"
#include "data/storecopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <optional>
#include <vector>

namespace data {

namespace {

const QString kBackupFailed = QStringLiteral("数据备份失败");
const QString kRestoreFailed = QStringLiteral("数据恢复失败");

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

bool lockedByOther(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// The store's first complaint about a database of an open connection
// ("main" or an attached one), or an empty text when it is sound: pages and
// b-tree structure, one read of every page.
QString damageOf(sqlite3 *db, const char *schemaName = "main")
{
    QString complaint;
    char *err = nullptr;
    const int rc = sqlite3_exec(
        db, QByteArray("pragma ").append(schemaName).append(".quick_check(1)").constData(),
        [](void *out, int, char **values, char **) {
            const QString row = values[0] ? QString::fromUtf8(values[0]) : QString();
            if (row != QLatin1String("ok"))
                *static_cast<QString *>(out) = row;
            return 0;
        },
        &complaint, &err);
    if (rc != SQLITE_OK) {
        complaint = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        if (complaint.isEmpty())
            complaint = QStringLiteral("integrity check failed");
    }
    sqlite3_free(err);
    return complaint;
}

// Reads the finished copy of db's file through db's own connection (the
// copy has its key and page size, so the key is not derived again) and
// returns the store's complaint about it (empty when the copy is sound).
QString damageOfCopy(sqlite3 *db, const QString &path)
{
    QString complaint;
    if (attachCopy(db, path, "backupcopy", &complaint) != SQLITE_OK)
        return complaint.isEmpty() ? QStringLiteral("copy unreadable") : complaint;
    complaint = damageOf(db, "backupcopy");
    sqlite3_exec(db, "detach database backupcopy", nullptr, nullptr, nullptr);
    return complaint;
}

// Copies the bytes of db's main file into out, through the store's own file
// handle (a second handle of our own on the same file would drop the store's
// locks when it is closed). The caller holds a lock that keeps writers out.
void copyFileBytes(sqlite3 *db, PrivateTemp &out, const QString &failedWhat, const BackupProgress &progress, int from, int to)
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        throw DbError(QStringLiteral("%1：无法读取数据库文件。").arg(failedWhat), QStringLiteral("no file handle"));
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        throw DbError(QStringLiteral("%1：无法读取数据库文件。").arg(failedWhat), QStringLiteral("file size unknown"));
    constexpr sqlite3_int64 kChunk = 1 << 20;
    std::vector<char> buffer(size_t(qMin(size, kChunk)) + 1);
    for (sqlite3_int64 done = 0; done < size;) {
        const int n = int(qMin(kChunk, size - done));
        const int rc = file->pMethods->xRead(file, buffer.data(), n, done);
        if (rc != SQLITE_OK)
            throw DbError(QStringLiteral("%1：读取数据库文件时出错，数据库文件可能已损坏。").arg(failedWhat),
                          QString::fromUtf8(sqlite3_errstr(rc)));
        out.write(buffer.data(), n);
        done += n;
        if (progress)
            progress(from + int((to - from) * done / size));
    }
}

// A read transaction on db for the life of the scope: no other program can
// write to the file meanwhile.
class ReadSnapshot {
public:
    ReadSnapshot(sqlite3 *db, const QString &path, const QString &failedWhat = kBackupFailed) : m_db(db)
    {
        char *err = nullptr;
        const int rc = sqlite3_exec(db, "begin; select count(*) from sqlite_master", nullptr, nullptr, &err);
        const QString reason = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        if (rc != SQLITE_OK) {
            sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
            if (lockedByOther(rc))
                throw DbError(QStringLiteral("%1：%2").arg(failedWhat, otherProgramWritingText()), reason);
            throw DbError(QStringLiteral("%1：无法读取数据库：%2").arg(failedWhat, native(path)), reason);
        }
    }
    ~ReadSnapshot() { sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr); }
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

private:
    sqlite3 *m_db;
};

// Finishes a store backup on every way out; a backup not run to its end
// rolls the destination back.
struct BackupHandle {
    sqlite3_backup *backup;
    ~BackupHandle()
    {
        if (backup)
            sqlite3_backup_finish(backup);
    }
};

QString damagedBackupText(const QString &target)
{
    const bool replacing = QFileInfo(target).isFile();
    return QStringLiteral("%1：数据库文件已损坏，不能得到完好的备份。\n%2\n请用“数据库恢复”从一份完好的备份恢复数据。")
        .arg(kBackupFailed,
             replacing ? QStringLiteral("原来的备份文件没有被替换，仍然完好：%1").arg(native(target))
                       : QStringLiteral("没有写入备份文件：%1").arg(native(target)));
}

// A live file with a damaged page cannot take the restored pages through the
// store (it would have to read the damaged page to journal it). It is
// replaced whole instead: the checked source's bytes go into a temporary
// file beside it, which is renamed over it while the live database's
// exclusive lock keeps every other program out; the connection then opens
// the restored file.
void replaceDamagedLive(Database &live, sqlite3 *liveHandle, Database &source, sqlite3 *sourceHandle)
{
    PrivateTemp copy(live.path(), kRestoreFailed);
    {
        ReadSnapshot snapshot(sourceHandle, source.path(), kRestoreFailed);
        copyFileBytes(sourceHandle, copy, kRestoreFailed, {}, 0, 0);
    }
    copy.sync();
    char *err = nullptr;
    const int rc = sqlite3_exec(liveHandle, "begin exclusive", nullptr, nullptr, &err);
    const QString reason = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(err);
    if (rc != SQLITE_OK) {
        sqlite3_exec(liveHandle, "rollback", nullptr, nullptr, nullptr);
        throw DbError(QStringLiteral("%1：另一个程序（例如数据导入）正在使用数据库，请等它结束后再试。\n未作恢复。").arg(kRestoreFailed), reason);
    }
    try {
        copy.commit();
    } catch (...) {
        sqlite3_exec(liveHandle, "rollback", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_exec(liveHandle, "rollback", nullptr, nullptr, nullptr);
    live.reopen();
}

// Refuses a folder as target and a store in the middle of a write; makes the
// target's folders.
void prepareBackupTarget(Database &db, const QFileInfo &target)
{
    if (target.isDir())
        throw DbError(QStringLiteral("%1：目标是一个文件夹：%2").arg(kBackupFailed, native(target.filePath())),
                      QStringLiteral("target is a directory"));
    if (db.inTransaction())
        throw DbError(QStringLiteral("%1：数据库正在写入，请稍后再试。").arg(kBackupFailed), QStringLiteral("transaction open"));
    try {
        makePrivateDirs(target.absolutePath());
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("%1：%2").arg(kBackupFailed, e.userMessage()), e.reason());
    }
}

// A school on a server is backed up into the same encrypted file a file
// school makes: a new file with every table, filled with the server's rows as
// of one moment, synced, checked and only then renamed over the target.
void backupServer(Database &server, const QString &target, const BackupProgress &progress)
{
    const QFileInfo info(target);
    prepareBackupTarget(server, info);
    if (progress)
        progress(0);
    PrivateTemp copy(info.absoluteFilePath(), kBackupFailed);
    QString complaint;
    try {
        auto file = FileDatabase::fillNewFile(copy.path(), databasePassword());
        QStringList tables;
        for (const TableDef &t : schema::tables())
            tables << t.name;
        Transaction tx(*file);
        schema::createTables(*file, tables);
        copyTables(server, *file, tables, [&](int percent) {
            if (progress)
                progress(percent * 80 / 100);
        });
        tx.commit();
        complaint = damageOf(file->handle(), "main");
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("%1：%2").arg(kBackupFailed, e.userMessage()), e.reason());
    }
    copy.sync();
    if (!complaint.isEmpty())
        throw DbError(damagedBackupText(info.absoluteFilePath()), complaint);
    copy.commit();
    if (progress)
        progress(100);
}

// A backup file restored into a school on a server: the file is checked, the
// server's rows are kept first as a dated backup file, then every table's
// rows are replaced in one transaction of the server.
QString restoreServer(Database &server, const QString &source, const BackupProgress &progress)
{
    verifyDatabaseFile(source);
    if (server.inTransaction())
        throw DbError(QStringLiteral("%1：数据库正在写入，请稍后再试。").arg(kRestoreFailed), QStringLiteral("transaction open"));
    makePrivateDirs(backupDir());
    const QString kept = datedBackupPath();
    backupServer(server, kept, [&](int percent) {
        if (progress)
            progress(percent * 30 / 100);
    });
    auto from = FileDatabase::openFile(source, databasePassword());
    QStringList tables;
    for (const TableDef &t : schema::tables())
        tables << t.name;
    try {
        copyTables(*from, server, tables, [&](int percent) {
            if (progress)
                progress(30 + percent * 70 / 100);
        });
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("%1：%2\n未作恢复，正在使用的数据保持不变。").arg(kRestoreFailed, e.userMessage()), e.reason());
    }
    return kept;
}

// The file behind a store; a school on a server has no file to copy.
FileDatabase &fileStoreOf(Database &store, const QString &failedWhat)
{
    if (FileDatabase *file = asFile(store))
        return *file;
    throw DbError(QStringLiteral("%1：服务器上的数据库不能按文件复制。").arg(failedWhat), QStringLiteral("store is on a server"));
}

} // namespace

void backupDatabase(Database &store, const QString &target, const BackupProgress &progress)
{
    if (store.kind() == StoreKind::Server) {
        backupServer(store, target, progress);
        return;
    }
    FileDatabase &db = fileStoreOf(store, kBackupFailed);
    if (!db.handle())
        throw DbError(QStringLiteral("%1：数据库没有打开：%2").arg(kBackupFailed, native(db.path())), QStringLiteral("connection closed"));
    const QFileInfo info(target);
    if (info.absoluteFilePath() == QFileInfo(db.path()).absoluteFilePath()
        || (info.exists() && info.canonicalFilePath() == QFileInfo(db.path()).canonicalFilePath()))
        throw DbError(QStringLiteral("%1：不能备份到正在使用的数据库文件本身：%2").arg(kBackupFailed, native(target)),
                      QStringLiteral("target is the source"));
    prepareBackupTarget(db, info);

    if (progress)
        progress(0);
    PrivateTemp copy(info.absoluteFilePath(), kBackupFailed);
    {
        ReadSnapshot snapshot(db.handle(), db.path());
        copyFileBytes(db.handle(), copy, kBackupFailed, progress, 0, 60);
    }
    copy.sync();
    if (progress)
        progress(70);
    // The copy is checked before it replaces anything: a damaged database
    // must not take the place of a good earlier backup.
    const QString complaint = damageOfCopy(db.handle(), copy.path());
    if (!complaint.isEmpty())
        throw DbError(damagedBackupText(info.absoluteFilePath()), complaint);
    copy.commit();
    if (progress)
        progress(100);
}

void verifyDatabaseFile(const QString &path)
{
    std::unique_ptr<Database> db;
    try {
        db = Database::open(path);
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("所选文件不是本系统的数据库，或数据库密码不对，未作恢复：%1").arg(native(path)), e.reason());
    }
    QString complaint;
    try {
        const QString answer = db->scalar(QStringLiteral("pragma integrity_check(1)")).toString();
        if (answer != QLatin1String("ok"))
            complaint = answer.isEmpty() ? QStringLiteral("integrity check failed") : answer;
    } catch (const DbError &e) {
        complaint = e.reason();
    }
    if (!complaint.isEmpty())
        throw DbError(QStringLiteral("所选的数据库文件已损坏，未作恢复，正在使用的数据保持不变：%1").arg(native(path)), complaint);
    for (const TableDef &table : schema::tables()) {
        if (!db->hasTable(table.name))
            throw DbError(QStringLiteral("所选文件不是本系统的数据库（缺少数据表 %1），未作恢复：%2").arg(table.name, native(path)),
                          QStringLiteral("missing table %1").arg(table.name));
    }
}

QString datedBackupPath()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = backupDir() + QStringLiteral("Kolvane-%1.mdb").arg(stamp);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = backupDir() + QStringLiteral("Kolvane-%1-%2.mdb").arg(stamp).arg(n);
    return path;
}

QString restoreDatabase(Database &liveStore, const QString &source, const BackupProgress &progress)
{
    if (liveStore.kind() == StoreKind::Server)
        return restoreServer(liveStore, source, progress);
    FileDatabase &live = fileStoreOf(liveStore, kRestoreFailed);
    if (!live.handle())
        throw DbError(QStringLiteral("%1：数据库没有打开：%2").arg(kRestoreFailed, native(live.path())), QStringLiteral("connection closed"));
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(live.path()).canonicalFilePath())
        throw DbError(QStringLiteral("所选文件就是正在使用的数据库，未作恢复：%1").arg(native(source)), QStringLiteral("source is the live file"));
    verifyDatabaseFile(source);
    if (live.inTransaction())
        throw DbError(QStringLiteral("%1：数据库正在写入，请稍后再试。").arg(kRestoreFailed), QStringLiteral("transaction open"));
    makePrivateDirs(backupDir());
    const auto unchanged = [](const QString &why) {
        return QStringLiteral("%1：%2\n未作恢复，正在使用的数据保持不变。").arg(kRestoreFailed, why);
    };
    std::optional<PrivateTemp> rewritten; // outlives the connection to it
    auto from = FileDatabase::openFile(source, databasePassword());
    // The store copies pages only between files of one page size (a backup
    // of the earlier version into a newer live database, or the other way
    // round): such a source is first rewritten with the live database's page
    // size into a temporary file, which is then restored from.
    const int livePageSize = pageSizeOf(live.handle());
    if (pageSizeOf(from->handle()) != livePageSize) {
        rewritten.emplace(backupDir() + QStringLiteral("Kolvane-restore.mdb"), kRestoreFailed);
        QString reason;
        if (copyWithPageSize(from->handle(), rewritten->path(), databasePassword(), livePageSize, &reason) != SQLITE_OK)
            throw DbError(unchanged(QStringLiteral("整理所选的数据库文件时出错。")), reason);
        from = FileDatabase::openFile(rewritten->path(), databasePassword());
    }
    if (progress)
        progress(0);

    BackupHandle restore{sqlite3_backup_init(live.handle(), "main", from->handle(), "main")};
    if (!restore.backup)
        throw DbError(unchanged(QStringLiteral("数据库此刻正在被读取。")), QString::fromUtf8(sqlite3_errmsg(live.handle())));
    const auto failed = [&](int rc) {
        const QString reason = QString::fromUtf8(sqlite3_errstr(rc));
        if (lockedByOther(rc))
            return DbError(unchanged(QStringLiteral("另一个程序（例如数据导入）正在使用数据库，请等它结束后再试。")), reason);
        if ((rc & 0xff) == SQLITE_FULL)
            return DbError(unchanged(QStringLiteral("磁盘空间不足。")), reason);
        return DbError(unchanged(QStringLiteral("写入数据库时出错。")), reason);
    };

    // A step of no pages takes the live database's write lock and keeps it
    // to the end: another program's write either landed before (and is in
    // the kept copy) or waits until the restore is done.
    int rc = sqlite3_backup_step(restore.backup, 0);
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw failed(rc);

    const QString kept = datedBackupPath();
    {
        PrivateTemp copy(kept, kRestoreFailed, QStringLiteral("Kolvane-kept.mdb"));
        copyFileBytes(live.handle(), copy, kRestoreFailed, {}, 0, 0);
        copy.sync();
        copy.commit();
    }

    // About ten steps, so that the progress bar moves as the copy advances;
    // any answer but "go on" or "done" ends the restore (no retry loop).
    const int total = qMax(1, sqlite3_backup_pagecount(restore.backup));
    const int perStep = qMax(1, (total + 9) / 10);
    while (rc == SQLITE_OK) {
        rc = sqlite3_backup_step(restore.backup, perStep);
        if (rc == SQLITE_OK && progress)
            progress(int(100LL * (total - sqlite3_backup_remaining(restore.backup)) / total));
    }
    if (rc != SQLITE_DONE && !lockedByOther(rc) && (rc & 0xff) != SQLITE_FULL) {
        sqlite3_backup_finish(restore.backup);
        restore.backup = nullptr;
        if (!damageOf(live.handle()).isEmpty()) {
            replaceDamagedLive(live, live.handle(), *from, from->handle());
            if (progress)
                progress(100);
            return kept;
        }
    }
    if (rc != SQLITE_DONE)
        throw failed(rc);
    rc = sqlite3_backup_finish(restore.backup);
    restore.backup = nullptr;
    if (rc != SQLITE_OK)
        throw failed(rc);
    if (progress)
        progress(100);
    return kept;
}

} // namespace data
