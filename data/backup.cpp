#include "data/backup.h"

#include "data/database.h"
#include "data/paths.h"
#include "data/schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

namespace data {

namespace {

QString sqliteText(sqlite3 *db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

// The destination connection of one copy: a fresh keyed file that is removed
// again unless the copy is handed over to its target.
class CopyTarget {
public:
    explicit CopyTarget(const QString &target) : m_target(target)
    {
        const QFileInfo info(target);
        if (info.isDir())
            throw DbError(QStringLiteral("数据备份失败：目标是一个文件夹：%1").arg(target), QStringLiteral("target is a directory"));
        if (!QDir().mkpath(info.absolutePath()))
            throw DbError(QStringLiteral("数据备份失败：无法建立文件夹：%1").arg(info.absolutePath()), QStringLiteral("mkpath failed"));
        // The copy is made beside the target, so the final rename stays on one file system.
        QTemporaryFile reserve(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            throw DbError(QStringLiteral("数据备份失败：无法写入目标位置：%1").arg(info.absolutePath()), reserve.errorString());
        m_temp = reserve.fileName();
        reserve.close();
        const QByteArray p = QFile::encodeName(m_temp);
        const int rc = sqlite3_open_v2(p.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            fail(QStringLiteral("数据备份失败：无法建立备份文件：%1").arg(target), rc);
        // An unkeyed destination would receive a readable plain copy.
        const QByteArray key = databasePassword().toUtf8();
        sqlite3_key(m_db, key.constData(), key.size());
    }
    ~CopyTarget()
    {
        if (m_db)
            sqlite3_close_v2(m_db);
        if (!m_temp.isEmpty())
            QFile::remove(m_temp);
    }
    CopyTarget(const CopyTarget &) = delete;
    CopyTarget &operator=(const CopyTarget &) = delete;

    sqlite3 *handle() const { return m_db; }

    [[noreturn]] void fail(const QString &userMessage, int rc) const { throw DbError(userMessage, sqliteText(m_db, rc)); }

    // Closes the copy and renames it over the target in one step.
    void commit()
    {
        const int rc = sqlite3_close(m_db);
        m_db = nullptr;
        if (rc != SQLITE_OK)
            throw DbError(QStringLiteral("数据备份失败：备份文件未能写完：%1").arg(m_target), QString::fromUtf8(sqlite3_errstr(rc)));
        // The temporary file is private to its owner; the copy takes the mode of
        // the file it replaces (a restored live database stays readable by
        // whoever could read it before), or that of any newly made file.
        const QByteArray temp = QFile::encodeName(m_temp);
        struct stat existing;
        mode_t mode;
        if (::stat(QFile::encodeName(m_target).constData(), &existing) == 0) {
            mode = existing.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        if (::chmod(temp.constData(), mode) != 0)
            throw DbError(QStringLiteral("数据备份失败：无法设置备份文件的权限：%1").arg(m_target), QString::fromLocal8Bit(std::strerror(errno)));
        if (std::rename(temp.constData(), QFile::encodeName(m_target).constData()) != 0)
            throw DbError(QStringLiteral("数据备份失败：无法替换目标文件：%1").arg(m_target), QString::fromLocal8Bit(std::strerror(errno)));
        m_temp.clear();
    }

private:
    QString m_target;
    QString m_temp;
    sqlite3 *m_db = nullptr;
};

} // namespace

void backupDatabase(Database &db, const QString &target, const BackupProgress &progress)
{
    if (!db.handle())
        throw DbError(QStringLiteral("数据备份失败：数据库没有打开：%1").arg(db.path()), QStringLiteral("connection closed"));
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(db.path()).absoluteFilePath()
        || (QFileInfo::exists(target) && QFileInfo(target).canonicalFilePath() == QFileInfo(db.path()).canonicalFilePath()))
        throw DbError(QStringLiteral("数据备份失败：不能备份到正在使用的数据库文件本身：%1").arg(target), QStringLiteral("target is the source"));
    CopyTarget copy(target);
    sqlite3_backup *backup = sqlite3_backup_init(copy.handle(), "main", db.handle(), "main");
    if (!backup)
        copy.fail(QStringLiteral("数据备份失败：%1").arg(target), SQLITE_ERROR);
    if (progress)
        progress(0);
    // A first step of no pages only learns the size, so that the copy runs in
    // about ten steps whatever the size of the file.
    int rc = sqlite3_backup_step(backup, 0);
    int perStep = 1;
    while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (rc != SQLITE_OK)
            QThread::msleep(20);
        const int total = sqlite3_backup_pagecount(backup);
        perStep = qMax(1, (total + 9) / 10);
        rc = sqlite3_backup_step(backup, perStep);
        if (progress && total > 0 && (rc == SQLITE_OK || rc == SQLITE_DONE))
            progress(int(100LL * (total - sqlite3_backup_remaining(backup)) / total));
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const QString why = rc == SQLITE_FULL ? QStringLiteral("数据备份失败：磁盘已满：%1") : QStringLiteral("数据备份失败：%1");
        copy.fail(why.arg(target), rc);
    }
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
        throw DbError(QStringLiteral("所选文件不是本系统的数据库，或数据库密码不对，未作恢复：%1").arg(path), e.reason());
    }
    for (const TableDef &table : schema::tables()) {
        if (!db->hasTable(table.name))
            throw DbError(QStringLiteral("所选文件不是本系统的数据库（缺少数据表 %1），未作恢复：%2").arg(table.name, path),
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

QString restoreDatabase(Database &live, const QString &source, const BackupProgress &progress)
{
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(live.path()).canonicalFilePath())
        throw DbError(QStringLiteral("所选文件就是正在使用的数据库，未作恢复：%1").arg(source), QStringLiteral("source is the live file"));
    verifyDatabaseFile(source);
    const QString kept = datedBackupPath();
    backupDatabase(live, kept);
    {
        auto from = Database::open(source);
        // Written beside the live file and renamed over it; the open
        // connection keeps reading the old file until it is reopened.
        backupDatabase(*from, live.path(), progress);
    }
    try {
        live.reopen();
    } catch (const DbError &) {
        // The restored file was checked, so this is rare; put the kept copy back.
        auto saved = Database::open(kept);
        backupDatabase(*saved, live.path());
        saved.reset();
        live.reopen();
        throw;
    }
    return kept;
}

} // namespace data
