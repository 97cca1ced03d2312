// The record set transfer against a bare bulk insert of the same archive
// rows: builds a record file of N archive rows (argv[1], default 100,000) and
// a copy of it, then runs child processes over them, each measured as a whole
// process (time and peak memory): the bare program reads the rows with one
// select and writes them into a new file with one prepared insert in one
// transaction; the transfer copies the archive set into a new file, and into
// the copy that already holds every row (all skipped). Ends with
//   ratio transfer-empty VALUE
//   ratio transfer-full VALUE
// (transfer time divided by the bare insert's; lower is better). When a
// server is named (see benchserver.h) the archive set also goes onto an empty
// school on the server, against a bare bulk load (copy from stdin, straight
// through libpq) of the same rows into the same table, and a school of a
// million rows (TUVARIN_BENCH_BIG_ROWS) is transferred onto the server and
// backed up from it, each child's peak memory printed; the last line then is
//   ratio transfer-server-vs-copy VALUE
#include "bench/benchserver.h"
#include "bench/childpeak.h"
#include "data/backup.h"
#include "data/database.h"
#include "data/file/filestore.h"
#include "data/schema.h"
#include "data/transfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *const kColumns = "D_Nj,D_Class,D_Xh,D_Name,D_Sex,D_Mz,D_Jg,D_Addr,D_Yzbm,D_Telphone,D_Bz,D_Birthday,D_Rsdate";
constexpr int kColumnCount = 13;

std::unique_ptr<data::Database> newRecordFile(const QString &path)
{
    QFile::remove(path);
    auto db = data::Database::create(path);
    data::schema::createTables(*db, data::schema::transferableTables());
    return db;
}

// Plausible archive rows: every student different in the student number.
void fill(data::Database &db, int count)
{
    data::Transaction tx(db);
    const auto stmt = db.prepare(QString("insert into DanganTab (%1) values (?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(kColumns));
    for (int i = 0; i < count; ++i) {
        const QVariantList row{QString("%1级").arg(2003 + i % 4), QString("计算机%1班").arg(i % 20), QString::number(20030000 + i),
                               QString("学生%1").arg(i), QString(i % 2 ? "男" : "女"), QString("汉族"), QString("河北省"),
                               QString("某市某区某街%1号").arg(i % 500), QString::number(100000 + i % 900),
                               QString::number(13800000000LL + i), QString(), QString("1987-05-01"), QString("2005-09-01")};
        stmt->bindAll(row);
        stmt->run();
        stmt->reset();
    }
    tx.commit();
}

// Child: the yardstick, one select and one prepared insert in one transaction.
int runBare(const QString &dir)
{
    auto source = data::Database::open(dir + "/source.mdb");
    auto dest = newRecordFile(dir + "/bare.mdb");
    data::Transaction tx(*dest);
    // Straight on the file store's connections: the yardstick has no layer of its own.
    sqlite3 *from = data::asFile(*source)->handle();
    sqlite3 *to = data::asFile(*dest)->handle();
    sqlite3_stmt *rows = nullptr;
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(from, QString("select %1 from DanganTab").arg(kColumns).toUtf8().constData(), -1, &rows, nullptr);
    sqlite3_prepare_v2(to, QString("insert into DanganTab (%1) values (?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(kColumns).toUtf8().constData(), -1,
                       &insert, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int c = 0; c < kColumnCount; ++c)
            sqlite3_bind_text(insert, c + 1, reinterpret_cast<const char *>(sqlite3_column_text(rows, c)), sqlite3_column_bytes(rows, c),
                              SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            data::asFile(*dest)->fail("insert failed");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(insert);
    tx.commit();
    return 0;
}

// Child: the yardstick on the server, the source rows read as the bare
// program reads them and sent through one bulk load in one transaction.
int runBareCopy(const QString &dir)
{
    auto source = data::Database::open(dir + "/source.mdb");
    const QByteArray conninfo = (bench::serverConnection() + " dbname=" + bench::schoolName(qint64(getppid()))).toUtf8();
    const QByteArray password = bench::serverPassword().toUtf8();
    const char *keys[] = {"dbname", "password", nullptr};
    const char *values[] = {conninfo.constData(), password.constData(), nullptr};
    PGconn *conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    PQclear(PQexec(conn, "begin"));
    PGresult *started = PQexec(conn, QString("copy dangantab (%1) from stdin").arg(QString(kColumns).toLower()).toUtf8().constData());
    if (PQresultStatus(started) != PGRES_COPY_IN) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    PQclear(started);
    sqlite3_stmt *rows = nullptr;
    sqlite3_prepare_v2(data::asFile(*source)->handle(), QString("select %1 from DanganTab").arg(kColumns).toUtf8().constData(), -1, &rows,
                       nullptr);
    // The rows are plain: no tab, newline or backslash to escape.
    QByteArray batch;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int c = 0; c < kColumnCount; ++c) {
            if (c)
                batch.append('\t');
            if (sqlite3_column_type(rows, c) == SQLITE_NULL)
                batch.append("\\N");
            else
                batch.append(reinterpret_cast<const char *>(sqlite3_column_text(rows, c)), sqlite3_column_bytes(rows, c));
        }
        batch.append('\n');
        if (batch.size() >= (1 << 20)) {
            PQputCopyData(conn, batch.constData(), int(batch.size()));
            batch.resize(0);
        }
    }
    sqlite3_finalize(rows);
    PQputCopyData(conn, batch.constData(), int(batch.size()));
    PQputCopyEnd(conn, nullptr);
    PGresult *loaded = PQgetResult(conn);
    const bool ok = PQresultStatus(loaded) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
    PQclear(loaded);
    while (PGresult *more = PQgetResult(conn))
        PQclear(more);
    PQclear(PQexec(conn, "commit"));
    PQfinish(conn);
    return ok ? 0 : 1;
}

// Child: the parent's school on the server backed up into a file.
int runServerBackup(const QString &dir)
{
    auto school = bench::openSchool(qint64(getppid()));
    data::backupDatabase(*school, dir + "/server-backup.mdb");
    return 0;
}

// Child: the archive set into a new file, into the full copy, or into the
// parent's empty school on the server.
int runTransfer(const QString &dir, const QByteArray &mode, int expected)
{
    const bool intoFull = mode == "--full";
    auto source = data::Database::open(dir + (mode == "--big" ? "/big.mdb" : "/source.mdb"));
    auto dest = mode == "--server" || mode == "--big" ? bench::openSchool(qint64(getppid()))
        : intoFull                 ? data::Database::open(dir + "/full.mdb")
                                   : newRecordFile(dir + "/empty.mdb");
    const data::transfer::Result r = data::transfer::copySets(*source, *dest, {1});
    if (r.read != expected || r.added != (intoFull ? 0 : expected)) {
        std::fprintf(stderr, "unexpected result: %lld read, %lld added\n", static_cast<long long>(r.read),
                     static_cast<long long>(r.added));
        return 1;
    }
    return 0;
}

struct Measured {
    double seconds = 1e9;
    long peakKiB = 0;
};

// Runs this program again in the given mode and measures the child as a whole process.
Measured measure(const char *self, const char *mode, const QString &dir, int rows)
{
    QElapsedTimer t;
    t.start();
    bench::PeakPipe peak;
    const pid_t pid = fork();
    if (pid == 0) {
        peak.inChild();
        execl(self, self, mode, dir.toUtf8().constData(), QByteArray::number(rows).constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    const long peakKiB = peak.peakKiB();
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", mode);
        std::exit(1);
    }
    return {t.nsecsElapsed() / 1e9, peakKiB};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        if (argc == 4) {
            const QByteArray mode = argv[1];
            const QString dir = QString::fromUtf8(argv[2]);
            if (mode == "--bare" || mode == "--empty" || mode == "--full" || mode == "--server" || mode == "--big" || mode == "--copy"
                || mode == "--backup") {
                const int rc = mode == "--bare"     ? runBare(dir)
                    : mode == "--copy"              ? runBareCopy(dir)
                    : mode == "--backup"            ? runServerBackup(dir)
                                                    : runTransfer(dir, mode, std::atoi(argv[3]));
                bench::tellPeak();
                return rc;
            }
        }
        const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
        QTemporaryDir dir;
        {
            auto source = newRecordFile(dir.filePath("source.mdb"));
            fill(*source, count);
        }
        QFile::copy(dir.filePath("source.mdb"), dir.filePath("full.mdb"));

        Measured bare, empty, full;
        const auto keep = [](Measured &best, const Measured &m) {
            best = {std::min(best.seconds, m.seconds), std::max(best.peakKiB, m.peakKiB)};
        };
        for (int pass = 0; pass < 3; ++pass) { // the best of three, each triple run back to back
            keep(bare, measure(argv[0], "--bare", dir.path(), count));
            keep(empty, measure(argv[0], "--empty", dir.path(), count));
            keep(full, measure(argv[0], "--full", dir.path(), count));
        }
        Measured onServer, bareCopy, bigTransfer, bigBackup;
        const int bigRows = qEnvironmentVariableIsSet("TUVARIN_BENCH_BIG_ROWS") ? qEnvironmentVariableIntValue("TUVARIN_BENCH_BIG_ROWS")
                                                                                : 1000000;
        if (bench::haveServer()) {
            auto server = bench::createSchool();
            for (int pass = 0; pass < 3; ++pass) { // each pair back to back, into the same emptied table
                server->exec("truncate DanganTab");
                keep(bareCopy, measure(argv[0], "--copy", dir.path(), count));
                server->exec("truncate DanganTab");
                keep(onServer, measure(argv[0], "--server", dir.path(), count));
            }
            if (bigRows > 0) {
                {
                    auto big = newRecordFile(dir.filePath("big.mdb"));
                    fill(*big, bigRows);
                }
                server->exec("truncate DanganTab");
                bigTransfer = measure(argv[0], "--big", dir.path(), bigRows);
                QFile::remove(dir.filePath("big.mdb"));
                bigBackup = measure(argv[0], "--backup", dir.path(), bigRows);
            }
            server.reset();
            bench::dropSchool();
        }
        std::printf("%d archive rows, best of 3 whole processes\n", count);
        std::printf("%-30s %8.3f s  %8ld KiB peak\n", "bare bulk insert", bare.seconds, bare.peakKiB);
        std::printf("%-30s %8.3f s  %8ld KiB peak\n", "transfer into an empty file", empty.seconds, empty.peakKiB);
        std::printf("%-30s %8.3f s  %8ld KiB peak\n", "transfer, every row present", full.seconds, full.peakKiB);
        std::printf("ratio transfer-empty %.2f\n", empty.seconds / bare.seconds);
        std::printf("ratio transfer-full %.2f\n", full.seconds / bare.seconds);
        if (bench::haveServer()) {
            std::printf("%-30s %8.3f s  %8ld KiB peak\n", "bare copy onto the server", bareCopy.seconds, bareCopy.peakKiB);
            std::printf("%-30s %8.3f s  %8ld KiB peak\n", "transfer onto a server school", onServer.seconds, onServer.peakKiB);
            if (bigRows > 0) {
                std::printf("%d archive rows, one run each\n", bigRows);
                std::printf("%-30s %8.3f s  %8ld KiB peak\n", "transfer onto the server", bigTransfer.seconds, bigTransfer.peakKiB);
                std::printf("%-30s %8.3f s  %8ld KiB peak\n", "backup of the server school", bigBackup.seconds, bigBackup.peakKiB);
            }
            std::printf("ratio transfer-server-vs-file %.2f\n", onServer.seconds / empty.seconds);
            std::printf("ratio transfer-server-vs-copy %.2f\n", onServer.seconds / bareCopy.seconds);
        }
    } catch (const data::DbError &e) {
        std::fprintf(stderr, "%s (%s)\n", qPrintable(e.userMessage()), qPrintable(e.reason()));
        return 1;
    }
    return 0;
}
