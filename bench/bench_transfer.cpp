// Speed of the record set transfer against a plain bulk insert of the same
// archive rows: into an empty destination, and into one that already holds
// every row (all skipped as duplicates).
//   bench_transfer [rows]   (default 100000)
#include "data/database.h"
#include "data/schema.h"
#include "data/transfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

using Row = std::vector<QByteArray>;

std::unique_ptr<data::Database> newRecordFile(const QString &path)
{
    auto db = data::Database::create(path);
    data::schema::createTables(*db, data::schema::transferableTables());
    return db;
}

// Plausible archive rows: every student different in the student number.
std::vector<Row> archiveRows(int count, QStringList &columns)
{
    columns = {"D_Nj", "D_Class", "D_Xh", "D_Name", "D_Sex", "D_Mz", "D_Jg", "D_Addr", "D_Yzbm", "D_Telphone", "D_Bz",
               "D_Birthday", "D_Rsdate"};
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        rows.push_back({QString("%1级").arg(2003 + i % 4).toUtf8(), QString("计算机%1班").arg(i % 20).toUtf8(),
                        QByteArray::number(20030000 + i), QString("学生%1").arg(i).toUtf8(), QString(i % 2 ? "男" : "女").toUtf8(),
                        QString("汉族").toUtf8(), QString("河北省").toUtf8(), QString("某市某区某街%1号").arg(i % 500).toUtf8(),
                        QByteArray::number(100000 + i % 900), QByteArray::number(13800000000LL + i), QByteArray(),
                        QByteArray("1987-05-01"), QByteArray("2005-09-01")});
    }
    return rows;
}

// One prepared insert, one transaction: the yardstick.
void plainInsert(data::Database &db, const QStringList &columns, const std::vector<Row> &rows)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << "?";
    data::Transaction tx(db);
    sqlite3_stmt *stmt = db.prepare(QString("insert into DanganTab (%1) values (%2)").arg(columns.join(','), marks.join(',')));
    for (const Row &row : rows) {
        for (int i = 0; i < int(row.size()); ++i)
            sqlite3_bind_text(stmt, i + 1, row[size_t(i)].constData(), int(row[size_t(i)].size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            db.fail("insert failed");
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    tx.commit();
}

double perSecond(qint64 rows, qint64 nsecs) { return nsecs > 0 ? double(rows) * 1e9 / double(nsecs) : 0.0; }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    try {
        QStringList columns;
        const std::vector<Row> rows = archiveRows(count, columns);

        // Best of three runs each: the machine is shared, the minimum is the
        // least disturbed measurement.
        constexpr int kRuns = 3;
        qint64 plainNs = 0, emptyNs = 0, fullNs = 0;
        QElapsedTimer timer;
        std::unique_ptr<data::Database> source;
        for (int run = 0; run < kRuns; ++run) {
            source = newRecordFile(dir.filePath(QString("source%1.mdb").arg(run)));
            timer.start();
            plainInsert(*source, columns, rows);
            const qint64 ns = timer.nsecsElapsed();
            plainNs = run == 0 ? ns : std::min(plainNs, ns);
        }
        data::transfer::Result intoEmpty, intoFull;
        std::unique_ptr<data::Database> dest;
        for (int run = 0; run < kRuns; ++run) {
            dest = newRecordFile(dir.filePath(QString("dest%1.mdb").arg(run)));
            timer.start();
            intoEmpty = data::transfer::copySets(*source, *dest, {1});
            const qint64 ns = timer.nsecsElapsed();
            emptyNs = run == 0 ? ns : std::min(emptyNs, ns);
        }
        for (int run = 0; run < kRuns; ++run) {
            timer.start();
            intoFull = data::transfer::copySets(*source, *dest, {1});
            const qint64 ns = timer.nsecsElapsed();
            fullNs = run == 0 ? ns : std::min(fullNs, ns);
        }

        if (intoEmpty.added != count || intoFull.added != 0) {
            std::fprintf(stderr, "unexpected result: %lld added into the empty file, %lld into the full one\n",
                         static_cast<long long>(intoEmpty.added), static_cast<long long>(intoFull.added));
            return 1;
        }
        const double plain = perSecond(count, plainNs);
        std::printf("%d archive rows, best of %d runs\n", count, kRuns);
        std::printf("%-34s %12.0f rows/s  (%.3f s)\n", "plain bulk insert", plain, plainNs / 1e9);
        std::printf("%-34s %12.0f rows/s  (%.3f s)  %.2f x plain time\n", "transfer into an empty file", perSecond(count, emptyNs),
                    emptyNs / 1e9, double(emptyNs) / double(plainNs));
        std::printf("%-34s %12.0f rows/s  (%.3f s)  %.2f x plain time\n", "transfer, every row present", perSecond(count, fullNs),
                    fullNs / 1e9, double(fullNs) / double(plainNs));
    } catch (const data::DbError &e) {
        std::fprintf(stderr, "%s (%s)\n", qPrintable(e.userMessage()), qPrintable(e.reason()));
        return 1;
    }
    return 0;
}
