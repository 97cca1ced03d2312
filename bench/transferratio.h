#pragma once
// The desk simulator's closing figure for transfers onto a server school: a
// transfer of 100,000 archive rows onto the server against a bare COPY of the
// same rows into the same table, in the same run (transfer time divided by
// the COPY's). The transfer benchmark beside this program measures it (each
// side as a whole process, best of three); it runs here without its
// million-row part and its figure is read back. Empty when that program is
// missing or printed no figure.
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <optional>

namespace bench {

inline std::optional<double> transferServerVsCopy()
{
    QProcess transfer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TUVARIN_BENCH_BIG_ROWS"), QStringLiteral("0"));
    transfer.setProcessEnvironment(env);
    transfer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    transfer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_transfer"), {QStringLiteral("100000")});
    if (!transfer.waitForFinished(-1) || transfer.exitCode() != 0)
        return std::nullopt;
    static const QRegularExpression line(QStringLiteral("^ratio transfer-server-vs-copy ([0-9.]+)$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(transfer.readAllStandardOutput()));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

} // namespace bench
