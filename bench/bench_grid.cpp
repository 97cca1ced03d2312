// How long the archive screens take with 100,000 students: opening the entry
// screen (its grid model over the whole table), drawing it, scrolling to the
// last row, adding a row; the browse tree; a query that finds half the table.
// Run: QT_QPA_PLATFORM=offscreen TUVARIN_NO_ANIMATION=1 ./bench_grid [rows]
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
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace {

class QuietMessages : public ui::MessageSink {
public:
    void show(QWidget *, ui::MessageKind, const QString &text, const QString &) override { last = text; }
    bool confirm(QWidget *, const QString &, const QString &) override { return true; }
    QString last;
};

void report(const char *what, qint64 ms) { std::printf("%-55s %7lld ms\n", what, static_cast<long long>(ms)); }

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    ui::setAnimationsEnabled(false);
    QuietMessages messages;
    ui::setMessageSink(&messages);

    QTemporaryDir dir;
    data::setProgramDir(dir.path());
    data::createLiveDatabase(data::liveDatabasePath(), QStringLiteral("admin"), QStringLiteral("admin"), false);
    auto db = data::Database::open(data::liveDatabasePath());

    QElapsedTimer t;
    t.start();
    {
        data::Transaction tx(*db);
        for (int i = 0; i < rows; ++i) {
            const QString grade = QStringLiteral("%1级").arg(2000 + i % 8);
            const QString klass = QStringLiteral("%1班").arg(i % 40);
            db->exec(QStringLiteral("insert into DanganTab (D_Nj,D_Class,D_Xh,D_Name,D_Sex,D_Birthday,D_Mz,D_Jg,D_Addr,"
                                    "D_Yzbm,D_Telphone,D_Rsdate,D_Bz) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {grade, klass, QString::number(2000000000 + i), QStringLiteral("学生%1").arg(i % 1000),
                      i % 2 ? QStringLiteral("男") : QStringLiteral("女"), QStringLiteral("1985-03-02"), QStringLiteral("汉族"),
                      QStringLiteral("江苏南京"), QStringLiteral("南京市鼓楼区中山路%1号").arg(i % 500), QStringLiteral("210000"),
                      QStringLiteral("025-83000000"), QStringLiteral("2003-09-01"), QString()});
        }
        tx.commit();
    }
    std::printf("DanganTab rows: %d\n", rows);
    report("fill the table (one transaction)", t.elapsed());

    // What the data layer alone costs for the entry screen's opening.
    t.restart();
    const data::RecordSet all = data::RecordSet::openTable(*db, QStringLiteral("DanganTab"));
    report("data layer: open DanganTab as a record set (rowids)", t.elapsed());
    t.restart();
    static_cast<void>(all.value(all.size() - 1, 0));
    report("data layer: read the last page of rows", t.elapsed());
    t.restart();
    static_cast<void>(db->count(QStringLiteral("DanganTab")));
    report("data layer: count the rows", t.elapsed());

    if (qEnvironmentVariableIsSet("BENCH_CACHE_MB"))
        db->exec(QStringLiteral("PRAGMA cache_size=-%1").arg(qEnvironmentVariableIntValue("BENCH_CACHE_MB") * 1024));
    modules::registerModuleScreens();
    const ui::ScreenContext context{db.get(), QStringLiteral("admin")};

    t.restart();
    std::unique_ptr<QDialog> entry(ui::createScreen(QStringLiteral("TDanganzjFrm"), context, nullptr));
    report("TDanganzjFrm: create (grid model, count, lists)", t.elapsed());
    t.restart();
    entry->show();
    settle();
    report("TDanganzjFrm: show and draw the first page", t.elapsed());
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
    db.reset();
    data::setProgramDir({});
    return 0;
}
