// The archive report of a large archive against a bare baseline: builds a
// DanganTab of N rows (argv[1], default 100,000) in a temporary folder, then
// runs two child processes over it, each measured as a whole process (time
// and peak memory): Tuvarin writing the thirteen-column archive report, and
// a bare program that reads the same rows with one select and writes the same
// cells with libxlsxwriter in constant-memory mode. Ends with
//   ratio report-time VALUE
//   ratio report-memory VALUE
// (Tuvarin divided by the baseline; lower is better).
#include "bench/benchserver.h"
#include "bench/childpeak.h"
#include "data/storecopy.h"
#include "data/database.h"
#include "data/paths.h"
#include "data/query.h"
#include "data/setup.h"
#include "screens/report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <xlsxwriter.h>

namespace {

const char *const kFields[][2] = {{"学号", "D_Xh"},       {"姓名", "D_Name"},     {"性别", "D_Sex"},        {"年级", "D_Nj"},
                                  {"班级", "D_Class"},    {"出生年月", "D_Birthday"}, {"民族", "D_Mz"},     {"籍贯", "D_Jg"},
                                  {"家庭地址", "D_Addr"}, {"邮政编码", "D_Yzbm"}, {"联系电话", "D_Telphone"}, {"入学时间", "D_Rsdate"},
                                  {"备注", "D_Bz"}};

void fill(const QString &dir, int rows)
{
    data::setProgramDir(dir);
    data::createLiveDatabase(data::liveDatabasePath(), "admin", "admin", false);
    auto db = data::Database::open(data::liveDatabasePath());
    std::vector<QVariantMap> batch;
    for (int i = 0; i < rows; ++i) {
        const int grade = 2003 + i % 4;
        batch.push_back({{"D_Nj", QString("%1级").arg(grade)}, {"D_Class", QString("计算机%1班").arg(i % 20 + 1)},
                         {"D_Xh", QString("%1").arg(i, 8, 10, QChar('0'))}, {"D_Name", QString("学生%1").arg(i)},
                         {"D_Sex", i % 2 ? "女" : "男"},
                         {"D_Birthday", QString("1988-%1-%2").arg(i % 12 + 1, 2, 10, QChar('0')).arg(i % 28 + 1, 2, 10, QChar('0'))},
                         {"D_Mz", "汉族"}, {"D_Jg", "北京"}, {"D_Addr", "北京市海淀区学院路" + QString::number(i) + "号"},
                         {"D_Yzbm", "100083"}, {"D_Telphone", "010-62345678"}, {"D_Rsdate", QString("%1-09-01").arg(grade)},
                         {"D_Bz", "备注"}});
        if (batch.size() == 10000 || i == rows - 1) {
            data::appendRows(*db, "DanganTab", batch);
            batch.clear();
        }
    }
}

// The report as the archive screen's "打 印" writes it, from the file or
// (given the parent's process id) from the server school.
int runTuvarin(const QString &dir, qint64 serverOf = 0)
{
    data::setProgramDir(dir);
    qputenv("TUVARIN_REPORT_DIR", (dir + "/reports").toUtf8());
    auto db = serverOf ? bench::openSchool(serverOf) : data::Database::open(data::liveDatabasePath());
    report::ReportLayout layout{.appCaption = "学生档案报表打印", .title = "学生档案报表", .columns = {}};
    for (const auto &f : kFields)
        layout.columns.push_back({QString::fromUtf8(f[0]), QString::fromUtf8(f[1])});
    const auto all = data::openRows(*db, {.table = "DanganTab"});
    report::writeReport(layout, all);
    return 0;
}

// The same cells by hand: one select, constant-memory workbook.
int runBare(const QString &dir)
{
    sqlite3 *db = nullptr;
    const QByteArray path = (dir + "/database/Kolvane.mdb").toUtf8();
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray key = data::databasePassword().toUtf8();
    sqlite3_key(db, key.constData(), key.size());
    sqlite3_exec(db, "pragma cipher_page_size = 4096", nullptr, nullptr, nullptr);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt((dir + "/bare.xlsx").toUtf8().constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    QByteArray sql = "select ";
    for (size_t j = 0; j < std::size(kFields); ++j)
        sql += QByteArray(j ? "," : "") + kFields[j][1];
    sql += " from DanganTab";
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    for (int j = 0; j < int(std::size(kFields)); ++j)
        worksheet_write_string(sheet, 1, lxw_col_t(j), kFields[j][0], nullptr);
    lxw_row_t row = 3;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int j = 0; j < int(std::size(kFields)); ++j) {
            const char *t = reinterpret_cast<const char *>(sqlite3_column_text(stmt, j));
            worksheet_write_string(sheet, row, lxw_col_t(j), t ? t : "", nullptr);
        }
        ++row;
    }
    sqlite3_finalize(stmt);
    workbook_close(book);
    sqlite3_close(db);
    return 0;
}

struct Measured {
    double seconds;
    long peakKiB;
};

// Runs this program again in the given mode and measures the child as a whole process.
Measured measure(const char *self, const char *mode, const QString &dir)
{
    QElapsedTimer t;
    t.start();
    bench::PeakPipe peak;
    const QByteArray parent = QByteArray::number(QCoreApplication::applicationPid());
    const pid_t pid = fork();
    if (pid == 0) {
        peak.inChild();
        execl(self, self, mode, dir.toUtf8().constData(), parent.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    const long peakKiB = peak.peakKiB();
    int status = 0;
    waitpid(pid, &status, 0);
    return {t.nsecsElapsed() / 1e9, peakKiB};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--bare") {
        const int rc = runBare(QString::fromUtf8(argv[2]));
        bench::tellPeak();
        return rc;
    }
    QCoreApplication app(argc, argv);
    if (argc == 4 && (QByteArray(argv[1]) == "--tuvarin" || QByteArray(argv[1]) == "--server")) {
        const int rc = runTuvarin(QString::fromUtf8(argv[2]), QByteArray(argv[1]) == "--server" ? QByteArray(argv[3]).toLongLong() : 0);
        bench::tellPeak();
        return rc;
    }
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    fill(dir.path(), rows);
    std::printf("%d archive rows\n", rows);
    Measured best[2] = {{1e9, 0}, {1e9, 0}};
    for (int pass = 0; pass < 3; ++pass) { // the best of three, each pair run back to back
        const Measured tuvarin = measure(argv[0], "--tuvarin", dir.path());
        const Measured bare = measure(argv[0], "--bare", dir.path());
        best[0] = {std::min(best[0].seconds, tuvarin.seconds), std::max(best[0].peakKiB, tuvarin.peakKiB)};
        best[1] = {std::min(best[1].seconds, bare.seconds), std::max(best[1].peakKiB, bare.peakKiB)};
    }
    if (bench::haveServer()) {
        // The same report from a school on the server, beside the file's.
        {
            auto server = bench::createSchool();
            auto file = data::Database::open(data::liveDatabasePath());
            data::copyTables(*file, *server, {"DanganTab"});
        }
        Measured onServer{1e9, 0};
        for (int pass = 0; pass < 3; ++pass) {
            const Measured m = measure(argv[0], "--server", dir.path());
            onServer = {std::min(onServer.seconds, m.seconds), std::max(onServer.peakKiB, m.peakKiB)};
        }
        bench::dropSchool();
        std::printf("server report:  %.3f s, %ld KiB peak\n", onServer.seconds, onServer.peakKiB);
        std::printf("ratio report-server-vs-file %.2f\n", onServer.seconds / best[0].seconds);
    }
    std::printf("tuvarin report: %.3f s, %ld KiB peak\n", best[0].seconds, best[0].peakKiB);
    std::printf("bare report:    %.3f s, %ld KiB peak\n", best[1].seconds, best[1].peakKiB);
    std::printf("ratio report-time %.2f\n", best[0].seconds / best[1].seconds);
    std::printf("ratio report-memory %.2f\n", double(best[0].peakKiB) / double(best[1].peakKiB));
    return 0;
}
