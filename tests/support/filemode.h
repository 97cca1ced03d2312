#pragma once
// The permission bits of a file or folder as the system keeps them.
#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace testing {

// 0600, 0700 ...; -1 when the path is not there.
inline int fileMode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace testing
