#pragma once
// The benchmarks' server school: when a PostgreSQL server is named
// (TUVARIN_BENCH_SERVER, or the tests' TUVARIN_TEST_SERVER, with its
// password), the benchmarks also print the server figures beside the file's.
#include "data/database.h"
#include "data/server/serverstore.h"
#include "data/setup.h"

#include <QCoreApplication>

namespace bench {

inline QString serverConnection()
{
    const QByteArray own = qgetenv("TUVARIN_BENCH_SERVER");
    return QString::fromUtf8(own.isEmpty() ? qgetenv("TUVARIN_TEST_SERVER") : own);
}

inline QString serverPassword()
{
    const QByteArray own = qgetenv("TUVARIN_BENCH_SERVER_PASSWORD");
    return QString::fromUtf8(own.isEmpty() ? qgetenv("TUVARIN_TEST_SERVER_PASSWORD") : own);
}

inline bool haveServer() { return !serverConnection().isEmpty(); }

// The benchmark's own database on the server, named after the parent process.
inline QString schoolName(qint64 parentPid) { return QStringLiteral("tuvarin_bench_%1").arg(parentPid); }

inline std::unique_ptr<data::Database> openSchool(qint64 parentPid)
{
    return data::connectServer(serverConnection() + QStringLiteral(" dbname=") + schoolName(parentPid), serverPassword());
}

// A new, empty school for this run; dropped again by dropSchool.
inline std::unique_ptr<data::Database> createSchool()
{
    const qint64 pid = QCoreApplication::applicationPid();
    data::dropServerDatabase(serverConnection(), serverPassword(), schoolName(pid));
    data::createServerDatabase(serverConnection(), serverPassword(), schoolName(pid));
    auto db = data::connectServer(serverConnection() + QStringLiteral(" dbname=") + schoolName(pid), serverPassword(), false);
    data::createSchool(*db, QStringLiteral("admin"), QStringLiteral("admin"));
    return db;
}

inline void dropSchool() { data::dropServerDatabase(serverConnection(), serverPassword(), schoolName(QCoreApplication::applicationPid())); }

} // namespace bench
