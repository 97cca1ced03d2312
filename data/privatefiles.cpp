/*
 * Creates owner-only folders and files with POSIX calls, and implements PrivateTemp, which is
 * written, synced and then committed by renaming over its target. removeLeftoverTemps and
 * PrivateTemp share the ".<stem>.XXXXXX" name and an flock convention: a live temporary file is
 * held locked, so a later run deletes only unlocked ones. Destroying a PrivateTemp that was not
 * committed deletes its file and journal.
 */
#include "data/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data {

namespace {

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Makes a finished rename survive a power cut.
void syncFolder(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString journalOf(const QString &path) { return path + QStringLiteral("-journal"); }

} // namespace

void makePrivateDirs(const QString &dir)
{
    // Recursion climbs to the first existing ancestor, then creates folders on the way back down.
    // At the root, path() equals the path itself, which ends the climb.
    const QString absolute = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return;
    const QString parent = QFileInfo(absolute).path();
    if (parent != absolute)
        makePrivateDirs(parent);
    const QByteArray p = QFile::encodeName(absolute);
    // EEXIST is accepted because another process may create the folder in between; the isDir check
    // below then rejects a plain file of that name.
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        throw DbError(QStringLiteral("无法建立文件夹：%1").arg(QDir::toNativeSeparators(absolute)), systemText(errno));
    if (!QFileInfo(absolute).isDir())
        throw DbError(QStringLiteral("无法建立文件夹，同名的文件已经存在：%1").arg(QDir::toNativeSeparators(absolute)),
                      QStringLiteral("not a directory"));
    // The umask may have taken bits away, but never adds any; set exactly.
    ::chmod(p.constData(), 0700);
}

void createPrivateFile(const QString &path)
{
    // O_EXCL makes creation fail when the path exists, so an existing file is never opened or
    // changed.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DbError(QStringLiteral("无法建立文件：%1").arg(QDir::toNativeSeparators(path)), systemText(errno));
    ::fchmod(fd, 0600);
    ::close(fd);
}

void removeLeftoverTemps(const QString &folder, const QString &stem)
{
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(stem)));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A running copy holds its temporary file locked; only a file nobody
        // holds is a leftover of a killed run.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            QFile::remove(journalOf(path));
            ::unlink(QFile::encodeName(path).constData());
        }
        ::close(fd);
    }
}

PrivateTemp::PrivateTemp(const QString &target, const QString &failedWhat, const QString &tempStem)
    : m_target(QFileInfo(target).absoluteFilePath()), m_failedWhat(failedWhat)
{
    const QFileInfo info(m_target);
    m_stem = tempStem.isEmpty() ? info.fileName() : tempStem;
    // Sweeping before mkostemp keeps this run's own new file out of the sweep.
    removeLeftoverTemps(info.absolutePath(), m_stem);
    QByteArray pattern = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + m_stem + QStringLiteral(".XXXXXX"));
    // mkostemp fills in the XXXXXX of pattern in place, so pattern then holds the real name.
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0)
        throw DbError(QStringLiteral("%1：无法在目标文件夹中写入文件：%2").arg(m_failedWhat, QDir::toNativeSeparators(info.absolutePath())),
                      systemText(errno));
    m_path = QFile::decodeName(pattern);
    ::fchmod(m_fd, 0600);
    ::flock(m_fd, LOCK_EX | LOCK_NB);
}

PrivateTemp::~PrivateTemp()
{
    if (!m_path.isEmpty()) {
        QFile::remove(journalOf(m_path));
        ::unlink(QFile::encodeName(m_path).constData());
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

void PrivateTemp::fail(const QString &what, int err) const
{
    const QString sentence = err == ENOSPC ? QStringLiteral("磁盘空间不足") : what;
    throw DbError(QStringLiteral("%1：%2：%3").arg(m_failedWhat, sentence, QDir::toNativeSeparators(m_target)), systemText(err));
}

void PrivateTemp::write(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is reported as a full disk, so the loop cannot spin. Partial
        // writes advance data and retry the rest.
        if (n <= 0)
            fail(QStringLiteral("无法写入文件"), n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
    }
}

void PrivateTemp::sync()
{
    if (::fsync(m_fd) != 0)
        fail(QStringLiteral("无法写入文件"), errno);
}

void PrivateTemp::commit()
{
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(QStringLiteral("无法替换目标文件"), errno);
    // Clearing the path stops the destructor from unlinking what is now the target. After a failed
    // rename the path stays set, and the destructor removes the temporary file.
    m_path.clear();
    syncFolder(QFileInfo(m_target).absolutePath());
}

} // namespace data
