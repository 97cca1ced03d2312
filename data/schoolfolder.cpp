/*
 * Lays down a new school under dir and refuses a folder whose live database already exists. It
 * makes the database, NullDataBase and backupdata folders, builds the live database under a
 * working name and lets the caller fill it. It adds the template only where none exists and
 * renames the working file into place last. Undo records each folder and file before it is made
 * and unwinds them on any exception unless done() follows the rename. A DbError is rethrown with
 * kFailed appended and its reason kept.
 */
#include "data/schoolfolder.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/privatefiles.h"
#include "data/setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace data {

namespace {

const QString kFailed = QStringLiteral("新建学校失败，没有留下任何文件。");

// Folders and files made so far, undone in reverse unless the school is complete.
class Undo {
public:
    // Files go before folders because rmdir only removes an empty folder, and each file's
    // "-journal" sibling goes with it.
    ~Undo()
    {
        if (m_done)
            return;
        for (auto it = m_files.crbegin(); it != m_files.crend(); ++it) {
            QFile::remove(*it);
            QFile::remove(*it + QStringLiteral("-journal"));
        }
        for (auto it = m_dirs.crbegin(); it != m_dirs.crend(); ++it)
            QDir().rmdir(*it);
    }
    void makeDirs(const QString &dir)
    {
        QStringList missing;
        // Walks up from the absolute path to the first existing ancestor, prepending each missing
        // one. For /a/b/c with only /a present, missing is [/a/b, /a/b/c], and the reverse undo
        // removes c before b.
        for (QString d = QDir::cleanPath(QFileInfo(dir).absoluteFilePath()); !QFileInfo::exists(d); d = QFileInfo(d).path()) {
            missing.prepend(d);
            // At the root, path() returns the path itself, which ends the walk even when the root
            // is missing.
            if (QFileInfo(d).path() == d)
                break;
        }
        // Recorded before they are made, so a chain that is only partly created is still removed.
        m_dirs << missing;
        try {
            makePrivateDirs(dir);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("无法在此文件夹中建立学校：%1\n请确认该文件夹可以写入。").arg(QDir::toNativeSeparators(dir))
                              + QLatin1Char('\n') + kFailed,
                          e.reason());
        }
    }
    void madeFile(const QString &path) { m_files << path; }
    void done() { m_done = true; }

private:
    QStringList m_dirs;
    QStringList m_files;
    bool m_done = false;
};

} // namespace

void createSchoolFolder(const QString &dir, const QString &adminName, const QString &adminPassword,
                        const std::function<void(Database &)> &fill)
{
    const QString root = QDir::cleanPath(QFileInfo(dir).absoluteFilePath()) + QLatin1Char('/');
    const QString live = root + QStringLiteral("database/Kolvane.mdb");
    const QString templ = root + QStringLiteral("NullDataBase/Kolvane.mdb");
    if (QFileInfo::exists(live))
        throw DbError(QStringLiteral("此文件夹中已有学校数据库，未作更改：%1").arg(QDir::toNativeSeparators(live)), QStringLiteral("file exists"));

    Undo undo;
    undo.makeDirs(root + QStringLiteral("database"));
    undo.makeDirs(root + QStringLiteral("NullDataBase"));
    undo.makeDirs(root + QStringLiteral("backupdata"));
    try {
        // The database is built under another name and renamed into place
        // last, so that a half-made school is never taken for a school.
        const QString work = root + QStringLiteral("database/.Kolvane-new-%1.mdb").arg(QCoreApplication::applicationPid());
        undo.madeFile(work);
        createLiveDatabase(work, adminName, adminPassword, true);
        if (fill) {
            auto db = Database::open(work);
            fill(*db);
        }
        // An existing template is kept and never recorded, so a failure cannot remove it.
        if (!QFileInfo::exists(templ)) {
            undo.madeFile(templ);
            createTemplateDatabase(templ, false);
        }
        if (!QFile::rename(work, live))
            throw DbError(QStringLiteral("无法建立学校数据库：%1").arg(QDir::toNativeSeparators(live)), QStringLiteral("rename failed"));
    } catch (const DbError &e) {
        throw DbError(e.userMessage() + QLatin1Char('\n') + kFailed, e.reason());
    }
    undo.done();
}

} // namespace data
