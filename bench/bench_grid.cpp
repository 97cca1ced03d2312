// How soon the archive entry screen shows its first rows, and how that grows
// with the table: builds a DanganTab of N rows (argv[1], default 100,000) and
// one of 10 N rows, then opens TDanganzjFrm over each in a fresh child process
// (as after the login: the database already open) and measures the time from
// creating the screen to its first drawn grid. Then, in this process over the
// N rows: scrolling, adding a row, the browse tree and a query. Ends with
//   ratio screen-1m-vs-100k VALUE
// (first draw over 10 N rows divided by first draw over N; lower is better).
// Run: QT_QPA_PLATFORM=offscreen TUVARIN_NO_ANIMATION=1 ./bench_grid [rows]
#include "bench/childpeak.h"
#include "data/database.h"
#include "data/paths.h"
#include "data/recordset.h"
#include "data/setup.h"
#include "modules/registermodules.h"
#include "screens/environment.h"
#include "screens/messages.h"
#include "screens/screenregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class QuietMessages : public ui::MessageSink {
public:
    void show(QWidget *, ui::MessageKind, const QString &text, const QString &) override { last = text; }
    bool confirm(QWidget *, const QString &, const QString &) override { return true; }
    bool offer(QWidget *, const QString &, const QString &, const QString &) override { return false; }
    QString last;
};

void report(const char *what, qint64 ms) { std::printf("%-55s %7lld ms\n", what, static_cast<long long>(ms)); }

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A program folder whose live database holds `rows` students, written with
// one prepared insert in one transaction.
void fill(const QString &dir, int rows)
{
    data::setProgramDir(dir);
    data::createLiveDatabase(data::liveDatabasePath(), QStringLiteral("admin"), QStringLiteral("admin"), false);
    auto db = data::Database::open(data::liveDatabasePath());
    data::Transaction tx(*db);
    const auto stmt = db->prepare(QStringLiteral("insert into DanganTab (D_Nj,D_Class,D_Xh,D_Name,D_Sex,D_Birthday,D_Mz,D_Jg,"
                                                    "D_Addr,D_Yzbm,D_Telphone,D_Rsdate,D_Bz) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < rows; ++i) {
        const QVariantList values{QStringLiteral("%1级").arg(2000 + i % 8), QStringLiteral("%1班").arg(i % 40),
                                  QString::number(2000000000 + i), QStringLiteral("学生%1").arg(i % 1000),
                                  i % 2 ? QStringLiteral("男") : QStringLiteral("女"), QStringLiteral("1985-03-02"),
                                  QStringLiteral("汉族"), QStringLiteral("江苏南京"), QStringLiteral("南京市鼓楼区中山路%1号").arg(i % 500),
                                  QStringLiteral("210000"), QStringLiteral("025-83000000"), QStringLiteral("2003-09-01"), QString()};
        stmt->bindAll(values);
        stmt->run();
        stmt->reset();
    }
    tx.commit();
}

// Child: the entry screen over the program folder's archive, from its
// creation to the first drawn grid. Prints the milliseconds.
int firstDraw(const QString &dir)
{
    ui::setAnimationsEnabled(false);
    QuietMessages messages;
    ui::setMessageSink(&messages);
    data::setProgramDir(dir);
    auto db = data::Database::open(data::liveDatabasePath());
    modules::registerModuleScreens();
    const ui::ScreenContext context{db.get(), QStringLiteral("admin")};
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QDialog> entry(ui::createScreen(QStringLiteral("TDanganzjFrm"), context, nullptr));
    entry->show();
    settle();
    std::printf("%lld\n", static_cast<long long>(t.nsecsElapsed() / 1000));
    std::fflush(stdout);
    entry.reset();
    ui::setMessageSink(nullptr);
    return 0;
}

struct Measured {
    double ms = 0;
    long peakKiB = 0;
};

// Runs this program again as a first-draw child and reads its measurement.
Measured measureFirstDraw(const char *self, const QString &dir)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    bench::PeakPipe peak;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        peak.inChild();
        execl(self, self, "--first-draw", dir.toUtf8().constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const long peakKiB = peak.peakKiB();
    const QByteArray out = bench::readAndClose(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {out.trimmed().toLongLong() / 1000.0, peakKiB};
}

// The other archive screens over the N rows, in this process.
void walkScreens(const QString &dir)
{
    ui::setAnimationsEnabled(false);
    QuietMessages messages;
    ui::setMessageSink(&messages);
    data::setProgramDir(dir);
    auto db = data::Database::open(data::liveDatabasePath());
    modules::registerModuleScreens();
    const ui::ScreenContext context{db.get(), QStringLiteral("admin")};

    QElapsedTimer t;
    t.start();
    std::unique_ptr<QDialog> entry(ui::createScreen(QStringLiteral("TDanganzjFrm"), context, nullptr));
    entry->show();
    settle();
    report("TDanganzjFrm: create and draw the first page", t.elapsed());
    auto *count = entry->findChild<QLabel *>(QStringLiteral("Label13"));
    while (count->text().isEmpty())
        QApplication::processEvents();
    report("TDanganzjFrm: every row read while idle, count shown", t.elapsed());
    auto *grid = entry->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    t.restart();
    grid->scrollToBottom();
    settle();
    report("TDanganzjFrm: scroll to the last row and draw it", t.elapsed());
    t.restart();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
    settle();
    report("TDanganzjFrm: jump to the middle and draw it", t.elapsed());
    t.restart();
    entry->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    settle();
    report("TDanganzjFrm: add one row (store, grid, count)", t.elapsed());
    entry.reset();

    t.restart();
    std::unique_ptr<QDialog> browse(ui::createScreen(QStringLiteral("TDanganllFrm"), context, nullptr));
    browse->show();
    settle();
    report("TDanganllFrm: create, build the tree, show", t.elapsed());
    auto *tree = browse->findChild<QTreeWidget *>(QStringLiteral("Tree"));
    t.restart();
    tree->setCurrentItem(tree->topLevelItem(0));
    QMetaObject::invokeMethod(browse.get(), [&] {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &release);
    });
    settle();
    report("TDanganllFrm: click a grade node (1/8 of the rows)", t.elapsed());
    browse.reset();

    t.restart();
    std::unique_ptr<QDialog> query(ui::createScreen(QStringLiteral("TDangancxFrm"), context, nullptr));
    query->show();
    settle();
    report("TDangancxFrm: create and show", t.elapsed());
    auto *kinds = query->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    kinds->setCurrentIndex(2);
    emit kinds->activated(2);
    query->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("男"));
    t.restart();
    query->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    settle();
    report("TDangancxFrm: query by sex (half the rows) and draw", t.elapsed());
    std::printf("  message: %s\n", qPrintable(messages.last));
    query.reset();
    ui::setMessageSink(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--first-draw") {
        const int rc = firstDraw(QString::fromUtf8(argv[2]));
        bench::tellPeak();
        return rc;
    }
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir small, large;
    QElapsedTimer t;
    t.start();
    fill(small.path(), rows);
    fill(large.path(), rows * 10);
    std::printf("DanganTab rows: %d and %d\n", rows, rows * 10);
    report("fill both tables (one transaction each)", t.elapsed());

    Measured best[2];
    for (int pass = 0; pass < 3; ++pass) { // the best of three, each pair back to back
        const Measured a = measureFirstDraw(argv[0], small.path());
        const Measured b = measureFirstDraw(argv[0], large.path());
        best[0] = {pass ? std::min(best[0].ms, a.ms) : a.ms, std::max(best[0].peakKiB, a.peakKiB)};
        best[1] = {pass ? std::min(best[1].ms, b.ms) : b.ms, std::max(best[1].peakKiB, b.peakKiB)};
    }
    std::printf("first draw over %8d rows: %8.1f ms, %ld KiB peak (fresh process)\n", rows, best[0].ms, best[0].peakKiB);
    std::printf("first draw over %8d rows: %8.1f ms, %ld KiB peak (fresh process)\n", rows * 10, best[1].ms, best[1].peakKiB);

    walkScreens(small.path());
    data::setProgramDir({});
    std::printf("ratio screen-1m-vs-100k %.2f\n", best[1].ms / best[0].ms);
    return 0;
}
