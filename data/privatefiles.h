#pragma once
// Files and folders the programs create hold students' personal data, so
// they are readable by their owner only (files 0600, folders 0700) whatever
// the umask. Copies that replace a file are built in a temporary file beside
// the target and renamed over it, so the target is either the old file or
// the complete new one.
#include "data/dberror.h"

#include <QString>

namespace data {

// Creates dir and its missing parents as folders only the owner can enter.
// Folders that already exist keep their mode. Throws DbError.
void makePrivateDirs(const QString &dir);

// Creates an empty file only the owner can read (it must not exist yet).
// Throws DbError.
void createPrivateFile(const QString &path);

// A temporary file beside a target, named ".<target name>.XXXXXX". It is
// removed together with the journal the store may have left beside it unless
// it was renamed over the target. While it exists it carries an advisory
// lock, so that another run can tell a file in use from a leftover.
class PrivateTemp {
public:
    // Removes leftovers of earlier killed runs for the same target (files of
    // this pattern nobody holds), then creates the temporary file (0600).
    // The target's folder must exist. Throws DbError with failedWhat as the
    // start of the sentence (e.g. "数据备份失败"). tempStem names the
    // temporary file instead of the target's name where the target's name
    // changes from run to run (dated copies).
    PrivateTemp(const QString &target, const QString &failedWhat, const QString &tempStem = {});
    ~PrivateTemp();
    PrivateTemp(const PrivateTemp &) = delete;
    PrivateTemp &operator=(const PrivateTemp &) = delete;

    const QString &path() const { return m_path; }
    int handle() const { return m_fd; }
    // Writes all of data at the end of what was written so far. Throws DbError.
    void write(const char *data, qint64 size);
    // Flushes the written bytes to the disk. Throws DbError.
    void sync();
    // Renames the temporary file over the target and makes the rename
    // durable. Throws DbError; the target is then unchanged.
    void commit();

private:
    [[noreturn]] void fail(const QString &what, int err) const;

    QString m_target;
    QString m_failedWhat;
    QString m_stem;
    QString m_path;
    int m_fd = -1;
};

// Removes files named like PrivateTemp's temporary files for stem (a file
// name) in folder dir, and their journals, that no running program holds.
void removeLeftoverTemps(const QString &dir, const QString &stem);

} // namespace data
