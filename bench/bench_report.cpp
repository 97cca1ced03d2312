// Times the archive report of a large archive: builds a DanganTab of
// 100,000 rows (or argv[1]) in a temporary folder, then writes the thirteen-
// column report of the whole table and the eleven-column report of the
// statistics screen over the same rows. Prints the times and the file sizes.
#include "data/database.h"
#include "data/paths.h"
#include "data/recordset.h"
#include "data/setup.h"
#include "screens/report.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

report::ReportLayout archiveLayout(bool eleven)
{
    const char *fields[][2] = {{"学号", "D_Xh"},       {"姓名", "D_Name"},   {"性别", "D_Sex"},        {"年级", "D_Nj"},
                               {"班级", "D_Class"},    {"出生年月", "D_Birthday"}, {"民族", "D_Mz"},  {"籍贯", "D_Jg"},
                               {"家庭地址", "D_Addr"}, {"邮政编码", "D_Yzbm"}, {"联系电话", "D_Telphone"}, {"入学时间", "D_Rsdate"},
                               {"备注", "D_Bz"}};
    report::ReportLayout layout{.appCaption = "学生档案报表打印", .title = "学生档案报表", .columns = {}};
    for (const auto &f : fields) {
        const QString field = QString::fromUtf8(f[1]);
        if (eleven && (field == "D_Mz" || field == "D_Jg"))
            continue;
        layout.columns.push_back({QString::fromUtf8(f[0]), field});
    }
    return layout;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    data::setProgramDir(dir.path());
    qputenv("TUVARIN_REPORT_DIR", (dir.path() + "/reports").toUtf8());
    data::createLiveDatabase(data::liveDatabasePath(), "admin", "admin", false);
    auto db = data::Database::open(data::liveDatabasePath());

    QElapsedTimer t;
    t.start();
    {
        data::Transaction tx(*db);
        for (int i = 0; i < rows; ++i) {
            const int grade = 2003 + i % 4;
            db->exec("insert into DanganTab values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                     {QString("%1级").arg(grade), QString("计算机%1班").arg(i % 20 + 1), QString("%1").arg(i, 8, 10, QChar('0')),
                      QString("学生%1").arg(i), i % 2 ? "女" : "男", QString("1988-%1-%2").arg(i % 12 + 1, 2, 10, QChar('0')).arg(i % 28 + 1, 2, 10, QChar('0')),
                      "汉族", "北京", "北京市海淀区学院路" + QString::number(i) + "号", "100083", "010-62345678",
                      QString("%1-09-01").arg(grade), "备注"});
        }
        tx.commit();
    }
    std::printf("filled %d archive rows in %lld ms\n", rows, t.elapsed());

    t.restart();
    const auto all = data::RecordSet::openTable(*db, "DanganTab");
    std::printf("opened the table in %lld ms\n", t.elapsed());
    // The first report also fetches the rows from the store; the second writes
    // rows already in memory, so the difference is the reading.
    const struct {
        const char *what;
        bool eleven;
    } passes[] = {{"13-column report, rows read from the store", false},
                  {"13-column report, rows already read", false},
                  {"11-column report, rows already read", true}};
    for (const auto &pass : passes) {
        t.restart();
        const QString path = report::writeReport(archiveLayout(pass.eleven), all);
        std::printf("%s: %d rows in %lld ms, %lld KiB\n", pass.what, rows, t.elapsed(), QFileInfo(path).size() / 1024);
    }
    // For comparison: the same rows read by one plain select, without writing.
    t.restart();
    const auto plain = data::RecordSet::open(*db, "select * from DanganTab");
    qsizetype chars = 0;
    for (int r = 0; r < plain.size(); ++r)
        for (int c = 0; c < plain.columnCount(); ++c)
            chars += data::displayText(plain.value(r, c)).size();
    std::printf("one plain select of the same rows, read as text: %lld ms (%lld characters)\n", t.elapsed(), qint64(chars));
    return 0;
}
