// The backup of a large live database against a bare baseline: builds a
// live database holding N students (argv[1], default 100,000) in a temporary
// folder, then runs two child processes over it, each measured as a whole
// process: Tuvarin opening the database and making the backup as "备份退出"
// does (snapshot copy, sync, damage check, rename), and a bare program that
// opens the same database with its key (as the main program has it open) and
// copies the file with one fsync. Ends with
//   ratio backup-time VALUE
// (Tuvarin divided by the baseline; lower is better).
#include "data/backup.h"
#include "data/database.h"
#include "data/paths.h"
#include "data/query.h"
#include "data/setup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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
                         {"D_Sex", i % 2 ? "女" : "男"}, {"D_Birthday", "1988-05-01"}, {"D_Mz", "汉族"}, {"D_Jg", "北京"},
                         {"D_Addr", "北京市海淀区学院路" + QString::number(i) + "号"}, {"D_Yzbm", "100083"},
                         {"D_Telphone", "010-62345678"}, {"D_Rsdate", QString("%1-09-01").arg(grade)}, {"D_Bz", "备注"}});
        if (batch.size() == 10000 || i == rows - 1) {
            data::appendRows(*db, "DanganTab", batch);
            batch.clear();
        }
    }
}

int runTuvarin(const QString &dir)
{
    data::setProgramDir(dir);
    auto db = data::Database::open(data::liveDatabasePath());
    data::backupDatabase(*db, data::defaultBackupPath());
    return 0;
}

// Opens the database with its key (the main program holds it open), then
// copies the file's bytes and syncs the copy once.
int runBare(const QString &dir)
{
    const QByteArray path = (dir + "/database/Kolvane.mdb").toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = data::databasePassword().toUtf8();
    sqlite3_key(db, key.constData(), key.size());
    sqlite3_exec(db, "pragma cipher_page_size = 4096", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    const int in = ::open(path.constData(), O_RDONLY);
    const int out = ::open((dir + "/bare.mdb").toUtf8().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char> buffer(1 << 20);
    ssize_t n;
    while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
        if (::write(out, buffer.data(), size_t(n)) != n)
            return 1;
    ::fsync(out);
    ::close(out);
    ::close(in);
    sqlite3_close(db);
    return 0;
}

double measure(const char *self, const char *mode, const QString &dir)
{
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(self, self, mode, dir.toUtf8().constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s failed\n", mode);
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--bare")
        return runBare(QString::fromUtf8(argv[2]));
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--tuvarin")
        return runTuvarin(QString::fromUtf8(argv[2]));
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    fill(dir.path(), rows);
    std::printf("%d students, %.1f MB\n", rows, QFileInfo(dir.path() + "/database/Kolvane.mdb").size() / 1e6);
    double best[2] = {1e9, 1e9};
    for (int pass = 0; pass < 5; ++pass) { // the best of five, each pair run back to back
        best[0] = std::min(best[0], measure(argv[0], "--tuvarin", dir.path()));
        best[1] = std::min(best[1], measure(argv[0], "--bare", dir.path()));
    }
    std::printf("tuvarin backup: %.3f s\n", best[0]);
    std::printf("bare copy:      %.3f s\n", best[1]);
    std::printf("ratio backup-time %.2f\n", best[0] / best[1]);
    return 0;
}
