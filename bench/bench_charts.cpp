// The arrears-by-class chart of the payment statistics over a large payment
// table against the bare grouped query in the same run: builds a JFTab of N
// rows (argv[1], default 100,000; 8 grades of 40 classes) in a temporary
// folder, then alternately times
//   - the bare select of each class's summed arrears, read row by row, and
//   - the chart: its numbers from the store and the drawn chart's series,
// taking the best of five of each. Ends with
//   ratio chart-arrears VALUE
// (chart divided by the bare query; lower is better).
// Run: QT_QPA_PLATFORM=offscreen ./bench_charts [rows]
#include "charts/chartdata.h"
#include "charts/chartpanel.h"
#include "data/database.h"
#include "data/paths.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/setup.h"
#include "modules/fees/feescreens.h"

#include <QApplication>
#include <QChart>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

void fill(data::Database &db, int rows)
{
    std::vector<QVariantMap> batch;
    for (int i = 0; i < rows; ++i) {
        const double owed = (i % 7) * 125.5 - 250;
        batch.push_back({{"J_Nj", QStringLiteral("%1级").arg(2000 + i % 8)}, {"J_Class", QStringLiteral("计算机%1班").arg(i / 8 % 40 + 1)},
                         {"J_Name", QStringLiteral("学生%1").arg(i % 1000)}, {"J_Xh", QString::number(2000000000 + i / 3)},
                         {"J_Xq", QStringLiteral("2003年-2004年上学期")}, {"J_Bcjf", QStringLiteral("1000")},
                         {"J_Bcqf", QString::number(owed)}, {"J_Ljqf", QString::number(std::max(0.0, owed))},
                         {"J_Datetime", QStringLiteral("2004-03-01")}, {"J_Czy", QStringLiteral("admin")}});
        if (batch.size() == 10000 || i == rows - 1) {
            data::appendRows(db, "JFTab", batch);
            batch.clear();
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    data::setProgramDir(dir.path());
    data::createLiveDatabase(data::liveDatabasePath(), QStringLiteral("admin"), QStringLiteral("admin"), false);
    auto db = data::Database::open(data::liveDatabasePath());
    QElapsedTimer t;
    t.start();
    fill(*db, rows);
    std::printf("JFTab rows: %d, filled in %lld ms\n", rows, static_cast<long long>(t.elapsed()));

    const charts::ChartDef &def = modules::paymentStatistics().charts.front();
    const charts::ChartSource source{.query = {.table = QStringLiteral("JFTab")}};
    // The least the statistic needs: one grouped select, its rows read.
    const QString bare = QStringLiteral("select J_Nj, J_Class, total(cast(J_Bcqf as real)) from JFTab group by J_Nj, J_Class");
    double bestBare = 1e300, bestChart = 1e300, bestNumbers = 1e300;
    int categories = 0;
    for (int pass = 0; pass < 5; ++pass) {
        t.restart();
        const charts::ChartData numbers = charts::chartData(*db, def, source);
        const double numbersMs = t.nsecsElapsed() / 1e6;
        std::unique_ptr<QChart> chart(charts::buildChart(numbers, QApplication::font()));
        bestChart = std::min(bestChart, t.nsecsElapsed() / 1e6);
        bestNumbers = std::min(bestNumbers, numbersMs);
        t.restart();
        const data::RecordSet grouped = data::RecordSet::open(*db, bare);
        double sum = 0;
        for (int r = 0; r < grouped.size(); ++r)
            sum += grouped.value(r, 2).toDouble();
        bestBare = std::min(bestBare, t.nsecsElapsed() / 1e6);

        categories = int(numbers.categories.size());
        if (pass == 0)
            std::printf("classes: %d (bare) and %d (chart), arrears %.2f\n", grouped.size(), categories, sum);
    }
    std::printf("%-45s %9.2f ms\n", "bare grouped query (best of 5)", bestBare);
    std::printf("%-45s %9.2f ms\n", "  its numbers from the store (best of 5)", bestNumbers);
    std::printf("%-45s %9.2f ms\n", "arrears-by-class chart (best of 5)", bestChart);
    data::setProgramDir({});
    std::printf("ratio chart-arrears %.2f\n", bestChart / bestBare);
    return 0;
}
