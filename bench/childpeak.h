#pragma once
// Peak memory of a measured child process. The rusage of a child keeps the
// larger of its own peak and its parent's memory at the fork (the kernel
// carries that across exec), and the parent holds the filled database, so
// the child tells its own high-water mark instead: VmHWM, which exec starts
// afresh, written to descriptor 3 when the parent opened it.
#include <QByteArray>
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace bench {

constexpr int kPeakDescriptor = 3;

// Child: the last call before leaving main.
inline void tellPeak()
{
    if (fcntl(kPeakDescriptor, F_GETFD) == -1)
        return;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) {
            const QByteArray kib = line.mid(6).trimmed().split(' ').value(0);
            [[maybe_unused]] const ssize_t n = write(kPeakDescriptor, kib.constData(), size_t(kib.size()));
        }
    close(kPeakDescriptor);
}

// Parent: made before the fork; the forked child calls inChild() before its
// exec, the parent peakKiB() after the fork (it reads until the child ends).
// Everything a child writes into the pipe's reading end, until it closes.
inline QByteArray readAndClose(int fd)
{
    QByteArray text;
    char buf[256];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        text.append(buf, n);
    close(fd);
    return text;
}

class PeakPipe {
public:
    PeakPipe()
    {
        if (pipe(m_fds) != 0)
            m_fds[0] = m_fds[1] = -1;
    }
    void inChild()
    {
        close(m_fds[0]);
        if (m_fds[1] != kPeakDescriptor) {
            dup2(m_fds[1], kPeakDescriptor);
            close(m_fds[1]);
        }
    }
    long peakKiB()
    {
        close(m_fds[1]);
        return readAndClose(m_fds[0]).toLong();
    }

private:
    int m_fds[2];
};

} // namespace bench
