// The "图表" page of the statistics screens on a small school: the numbers
// behind each drawn series equal what the grid shows (added up here from
// the grid's own rows), an empty result is said in words, one class gives
// one category, the picture is saved, and "打 印" carries a native chart
// whose ranges hold the same numbers.
#include "charts/chartpanel.h"
#include "data/file/collation.h"
#include "data/query.h"
#include "data/recordmodel.h"
#include "data/recordset.h"
#include "screens/conditionscreen.h"
#include "screens/pivot.h"
#include "screens/screenregistry.h"
#include "shell/allscreens.h"
#include "tests/support/testsupport.h"
#include "tests/support/xlsxreader.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QAbstractBarSeries>
#include <QPieSeries>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sys/stat.h>

namespace {

// The two term names that the sample rows and the filters use.
const QString kT1 = QStringLiteral("2003年-2004年上学期");
const QString kT2 = QStringLiteral("2003年-2004年下学期");

// Builds one map per row keyed by column name; r.value(i) yields an empty string for a row shorter
// than the column list.
void add(data::Database &db, const QString &table, const QStringList &columns, const std::vector<QStringList> &rows)
{
    std::vector<QVariantMap> maps;
    for (const QStringList &r : rows) {
        QVariantMap m;
        for (int i = 0; i < columns.size(); ++i)
            m.insert(columns[i], r.value(i));
        maps.push_back(m);
    }
    data::appendRows(db, table, maps);
}

// Three classes in two grades; one grade and class carry a single quote.
void addSchool(data::Database &db)
{
    // 张三 owes 200 in the first term and -200 in the second, so his rows sum to 0. The 2006'级 rows
    // test quoting in the selection.
    add(db, "JFTab", {"J_Nj", "J_Class", "J_Name", "J_Xh", "J_Xq", "J_Bcjf", "J_Bcqf", "J_Ljqf"},
        {{"2005级", "计算机1班", "张三", "001", kT1, "1000", "200", "200"},
         {"2005级", "计算机1班", "张三", "001", kT2, "1000", "-200", "0"}, // paid up later: owes nothing
         {"2005级", "计算机1班", "李梅", "002", kT1, "1000", "0", "0"},
         {"2005级", "计算机2班", "王芳", "003", kT1, "1000", "500", "500"},
         {"2006'级", "O'Neil班", "赵四", "004", kT1, "800", "300.5", "300.5"},
         {"2006'级", "O'Neil班", "钱五", "005", kT2, "800", "0.00", "0.00"}});
    add(db, "DanganTab", {"D_Nj", "D_Class", "D_Xh", "D_Name", "D_Sex"},
        {{"2005级", "计算机1班", "001", "张三", "男"}, {"2005级", "计算机1班", "002", "李梅", "女"},
         {"2005级", "计算机2班", "003", "王芳", "女"}, {"2006'级", "O'Neil班", "004", "赵四", "男"}});
    add(db, "ClassTab", {"D_Nj", "D_Bj", "D_Rs"},
        {{"2005级", "计算机1班", "40"}, {"2005级", "计算机2班", "38"}, {"2006'级", "O'Neil班", "35"}});
    add(db, "BaseKCTab", {"B_Nj", "B_Class", "B_Xq", "B_Kcmc", "B_Ks"},
        {{"2005级", "计算机1班", kT1, "高等数学", "64"}, {"2005级", "计算机1班", kT1, "英语", "48"},
         {"2005级", "计算机2班", kT2, "英语", "48"}});
    // Rewards and penalties share one layout that differs only by the L_ or C_ column prefix, so
    // the same three rows fill both tables.
    for (const char *table : {"JLTab", "CFTab"}) {
        const QString p = QLatin1String(table) == QLatin1String("JLTab") ? "L_" : "C_";
        add(db, table, {p + "Nj", p + "Class", p + "Xq", p + "Name", p + "Xh"},
            {{"2005级", "计算机1班", kT1, "张三", "001"}, {"2005级", "计算机1班", kT2, "张三", "001"},
             {"2005级", "计算机2班", kT1, "王芳", "003"}});
    }
    add(db, "JxjTab", {"J_Nj", "J_Class", "J_Name", "J_Xh", "J_Xq", "J_Jx", "J_Je"},
        {{"2005级", "计算机1班", "张三", "001", kT1, "一等奖学金", "1000"},
         {"2005级", "计算机2班", "王芳", "003", kT1, "二等奖学金", "500"},
         {"2005级", "计算机1班", "李梅", "002", kT2, "三等奖学金", "250.5"}});
    add(db, "ZxdkTab", {"Z_Nj", "Z_Class", "Z_Name", "Z_Xh", "Z_Xq", "Z_Money"},
        {{"2005级", "计算机1班", "张三", "001", kT1, "3000"}, {"2006'级", "O'Neil班", "赵四", "004", kT1, "2000"}});
    // Two terms of sheets for 001, one for 002 and 003; totals 250..301, one course score of 59.
    std::vector<QStringList> sheets;
    // Each sheet adds three rows: both courses and a 总分 row holding their sum.
    auto sheet = [&](const char *klass, const char *name, const char *number, const QString &term, int math, int english) {
        for (const auto &[course, score] : {std::pair<QString, int>{"高等数学", math}, {"英语", english}, {"总分", math + english}})
            sheets.push_back({"2005级", klass, name, number, term, course, QString::number(score)});
    };
    // The sheet totals come to 250 and 301 for 001, 259 for 002 and 259 for 003. 李梅's maths score
    // is the 59.
    sheet("计算机1班", "张三", "001", kT1, 150, 100);
    sheet("计算机1班", "张三", "001", kT2, 151, 150);
    sheet("计算机1班", "李梅", "002", kT1, 59, 200);
    sheet("计算机2班", "王芳", "003", kT1, 120, 139);
    add(db, "CJTab", {"C_Nj", "C_Class", "C_Name", "C_Xh", "C_Xq", "C_Kcmc", "C_Fs"}, sheets);
}

// A chart's numbers: the categories in order and each series' values over them.
struct Numbers {
    QStringList categories;
    // A std::map keeps the series sorted by name, so dump() output does not depend on the order in
    // which series were drawn.
    std::map<QString, QVector<double>> series;
};

QString dump(const Numbers &n)
{
    QStringList parts{n.categories.join('|')};
    for (const auto &[name, values] : n.series) {
        QStringList v;
        for (double d : values)
            v << QString::number(d, 'g', 10);
        parts << name + ": " + v.join(',');
    }
    return parts.join(" / ");
}

// What the drawn chart holds (mean and median lines aside).
Numbers drawn(QChart *chart)
{
    Numbers n;
    for (QAbstractAxis *axis : chart->axes())
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            n.categories = categories->categories();
    for (QAbstractSeries *s : chart->series()) {
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(s)) {
            for (QBarSet *set : bars->barSets()) {
                QVector<double> v;
                for (int i = 0; i < set->count(); ++i)
                    v << set->at(i);
                n.series[set->label()] = v;
            }
        } else if (auto *line = qobject_cast<QLineSeries *>(s); line && !line->name().startsWith("平均分")
                                                                && !line->name().startsWith("中位数")) {
            QVector<double> v;
            for (const QPointF &p : line->points())
                v << p.y();
            n.series[line->name()] = v;
        } else if (auto *pie = qobject_cast<QPieSeries *>(s)) {
            QVector<double> v;
            for (QPieSlice *slice : pie->slices()) {
                // Only the text before the first space of a slice label is kept as its category,
                // and slices add to the categories in slice order.
                n.categories << slice->label().section(' ', 0, 0);
                v << slice->value();
            }
            n.series["pie"] = v;
        }
    }
    return n;
}

// Empty keys are skipped, so a row with an empty class under grade X gives the category "X" rather
// than "X ".
QString categoryOf(const QStringList &keys)
{
    QStringList parts;
    for (const QString &k : keys)
        if (!k.isEmpty())
            parts << k;
    return parts.join(' ');
}

// The same chart added up from the grid's rows, as a person would with the grid printed.
Numbers fromGrid(const ui::ConditionScreen &screen, const charts::ChartDef &def)
{
    Numbers n;
    if (def.shape == charts::Shape::Histogram) {
        const ui::PivotTable &table = screen.pivotGrid()->table();
        // The scored column is found from the chart title with its last two characters removed.
        const int column = table.headers.indexOf(screen.chartPanel()->chart()->title().chopped(2)); // "总分分布" -> "总分"
        std::vector<double> scores;
        for (const QStringList &row : table.rows)
            if (bool ok = false; !row.value(column).isEmpty() && (row.value(column).toDouble(&ok), ok))
                scores.push_back(row.value(column).toDouble());
        if (scores.empty())
            return n;
        // Bins are 10 wide and start at the minimum floored to a multiple of 10. For scores 250,
        // 259 and 301, first is 250 and there are int(51/10)+1 = 6 bins labelled 250 to 300; 259
        // goes to bin 0 and 301 to bin 5.
        const double first = std::floor(*std::min_element(scores.begin(), scores.end()) / 10) * 10;
        const double last = *std::max_element(scores.begin(), scores.end());
        QVector<double> counts(int((last - first) / 10) + 1, 0);
        for (double s : scores)
            counts[int((s - first) / 10)] += 1;
        for (int b = 0; b < counts.size(); ++b)
            n.categories << QString::number(first + b * 10);
        n.series[def.valueCaption] = counts;
        return n;
    }
    const data::RecordSet &rows = screen.model()->recordSet();
    // Category -> (rows, sum), and per category the units with their own sums.
    std::vector<QString> order;
    std::map<QString, std::pair<double, double>> totals;
    std::map<QString, std::map<QString, double>> units;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList keys;
        for (const QString &c : def.groupBy)
            keys << rows.value(r, c).toString();
        const QString category = categoryOf(keys);
        if (!totals.count(category))
            order.push_back(category);
        // With no sum column, the amount stays 0 and rows are counted instead; amounts are parsed
        // from the cell's text.
        const double amount = def.sumColumn.isEmpty() ? 0 : rows.value(r, def.sumColumn).toString().toDouble();
        totals[category].first += 1;
        totals[category].second += amount;
        QStringList unit;
        for (const QString &c : def.unitColumns)
            unit << rows.value(r, c).toString();
        // Units are keyed by their unit columns joined with a newline, and each unit sums its own
        // amounts.
        units[category][unit.join('\n')] += amount;
    }
    // Categories in the office's order of Chinese texts, as the grid's lists.
    std::sort(order.begin(), order.end(), [](const QString &a, const QString &b) { return data::compareChinese(a, b) < 0; });
    if (def.shape == charts::Shape::Shares) {
        for (const QString &c : order) {
            n.categories << c;
            double owing = 0;
            for (const auto &[unit, sum] : units[c])
                owing += sum > 0.005 ? 1 : 0;
            n.series[def.markedCaption] << owing;
            n.series[def.otherCaption] << double(units[c].size()) - owing;
        }
        return n;
    }
    auto valueOf = [&](const QString &c) { return def.sumColumn.isEmpty() ? totals[c].first : totals[c].second; };
    if (def.largestFirst)
        std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) { return valueOf(a) > valueOf(b); });
    // The pie's series is named "pie" to match what drawn() records.
    const QString name = def.shape == charts::Shape::Pie ? QStringLiteral("pie") : def.valueCaption;
    for (const QString &c : order) {
        n.categories << c;
        n.series[name] << valueOf(c);
    }
    return n;
}

struct Screen {
    std::unique_ptr<ui::ConditionScreen> dialog;

    Screen(testing::ProgramDir &dir, const QString &className)
    {
        shell::registerAllScreens();
        // The cast assumes the class name is a condition screen; every class the tests pass is
        // used that way.
        dialog.reset(static_cast<ui::ConditionScreen *>(ui::createScreen(className, dir.context(), nullptr)));
    }
    template <typename T> T *find(const QString &name) const { return dialog->findChild<T *>(name); }

    // Picks the kind, fills the boxes ("Edit1=2005级", "ComboBox4=..."), counts, and shows the chart picked.
    void count(int kind, const QStringList &inputs, int chart) const
    {
        auto *kinds = find<QComboBox>("ComboBox1");
        kinds->setCurrentIndex(kind);
        // setCurrentIndex does not emit activated, so the signal is sent by hand to run the
        // screen's handler.
        emit kinds->activated(kind);
        for (const QString &input : inputs) {
            // Each input is "control=text". section('=', 1) keeps everything after the first '=',
            // so "ComboBox5=>" yields ">". A line edit of that name is used if one exists,
            // otherwise a combo box.
            const QString control = input.section('=', 0, 0), text = input.section('=', 1);
            if (auto *line = find<QLineEdit>(control))
                line->setText(text);
            else
                find<QComboBox>(control)->setCurrentText(text);
        }
        // Button1 runs the count first; only then is the chart chosen and its page shown.
        find<QPushButton>("Button1")->click();
        auto *choice = find<QComboBox>("ChartChoice");
        choice->setCurrentIndex(chart);
        emit choice->activated(chart);
        dialog->showChart();
    }
};

} // namespace

class ChartsTest : public QObject {
    Q_OBJECT
private slots:
    void seriesEqualTheGrid_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("chart");
        QTest::addColumn<int>("categories"); // how many the grid gives
        QTest::newRow("arrears by class, largest first") << "TJftjFrm" << 3 << QStringList{} << 0 << 3;
        QTest::newRow("students owing per grade") << "TJftjFrm" << 3 << QStringList{} << 1 << 2;
        QTest::newRow("arrears of one class") << "TJftjFrm" << 6 << QStringList{"ComboBox4=" + kT1, "ComboBox2=2005级", "ComboBox3=计算机2班"} << 0 << 1;
        QTest::newRow("quoted grade owing") << "TJftjFrm" << 0 << QStringList{"Edit1=2006'级"} << 1 << 1;
        QTest::newRow("students per class") << "TDangantjFrm" << 0 << QStringList{"Edit1=2005级"} << 1 << 2;
        QTest::newRow("sex ratio") << "TDangantjFrm" << 1 << QStringList{"Edit1=计算机1班"} << 2 << 2;
        QTest::newRow("class sizes per grade") << "TBjtjFrm" << 0 << QStringList{"Edit1=2005级"} << 0 << 1;
        QTest::newRow("class sizes per class") << "TBjtjFrm" << 0 << QStringList{"Edit1=2005级"} << 1 << 2;
        QTest::newRow("course hours per class") << "TKctjFrm" << 0 << QStringList{"Edit1=2005级"} << 2 << 2;
        QTest::newRow("rewards per term") << "TJctjFrm" << 0 << QStringList{"Edit1=2005级"} << 0 << 2;
        QTest::newRow("penalties per class") << "TCftjFrm" << 0 << QStringList{"Edit1=2005级"} << 1 << 2;
        QTest::newRow("scholarship amounts per term") << "TJxjtjFrm" << 0 << QStringList{"ComboBox2=2005级"} << 2 << 2;
        QTest::newRow("loan amounts per class") << "TZxdktjFrm" << 2 << QStringList{"ComboBox4=" + kT1} << 3 << 2;
        QTest::newRow("totals of the selected students") << "TCjtjFrm" << 1 << QStringList{"Edit1=260", "ComboBox5=>"} << 0 << 6;
        QTest::newRow("one course's scores") << "TCjtjFrm" << 3 << QStringList{"Edit1=0", "ComboBox5=>", "ComboBox6=高等数学"} << 0 << 11;
    }
    void seriesEqualTheGrid()
    {
        QFETCH(QString, className);
        QFETCH(int, kind);
        QFETCH(QStringList, inputs);
        QFETCH(int, chart);
        QFETCH(int, categories);
        testing::MessageRecorder messages;
        testing::ProgramDir dir;
        addSchool(dir.db());
        Screen s(dir, className);
        s.count(kind, inputs, chart);
        // After showChart the page widget must be showing the chart panel.
        QCOMPARE(s.dialog->pages()->currentWidget(), static_cast<QWidget *>(s.dialog->chartPanel()));
        QChart *drawnChart = s.dialog->chartPanel()->chart();
        // On failure, the panel's text explains why no chart was drawn.
        QVERIFY2(drawnChart, qPrintable(s.dialog->chartPanel()->shownText()));
        const Numbers shown = drawn(drawnChart);
        const Numbers grid = fromGrid(*s.dialog, s.dialog->definition().charts.at(size_t(chart)));
        QCOMPARE(grid.categories.size(), categories);
        QCOMPARE(dump(shown), dump(grid));
    }

    // A total below 255 selects 张三, whose two sheets total 250 and 301: mean and median drawn.
    void histogramMarksMeanAndMedian()
    {
        testing::MessageRecorder messages;
        testing::ProgramDir dir;
        addSchool(dir.db());
        Screen s(dir, "TCjtjFrm");
        // Totals below 255 select 张三, and mean and median of 250 and 301 are both (250+301)/2 =
        // 275.5.
        s.count(1, {"Edit1=255", "ComboBox5=<"}, 0);
        QStringList marks;
        for (QAbstractSeries *series : s.dialog->chartPanel()->chart()->series())
            if (auto *line = qobject_cast<QLineSeries *>(series))
                marks << line->name();
        QCOMPARE(marks, (QStringList{"平均分 275.5", "中位数 275.5"}));
    }

    void emptyResultSaysSo()
    {
        testing::MessageRecorder messages;
        testing::ProgramDir dir;
        addSchool(dir.db());
        Screen s(dir, "TJftjFrm");
        // Before any count there is no chart, and the panel text asks for a count.
        s.dialog->showChart();
        QVERIFY(!s.dialog->chartPanel()->chart());
        QVERIFY(s.dialog->chartPanel()->shownText().contains("统计"));
        // No grade 2099级 exists, so the result is empty. The panel names the chart and the save
        // button is disabled.
        s.count(0, {"Edit1=2099级"}, 0);
        QVERIFY(!s.dialog->chartPanel()->chart());
        QCOMPARE(s.dialog->chartPanel()->shownText(), QStringLiteral("“各班欠费金额”：统计结果中没有可画的数据。"));
        QVERIFY(!s.find<QPushButton>("ChartSave")->isEnabled());
    }

    void savesThePicture()
    {
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        testing::ProgramDir dir;
        addSchool(dir.db());
        Screen s(dir, "TJftjFrm");
        s.count(3, {}, 0);
        const QString path = dir.path() + "欠费.png";
        // The queued answer is the path the save dialog will return.
        desktop.saveAnswers << path;
        s.find<QPushButton>("ChartSave")->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must begin with the PNG signature.
        QVERIFY(file.read(8).startsWith("\x89PNG"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The saved picture must be readable and writable by its owner only.
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    // The report's sheet keeps its cells; the chart stands right of its rows
    // and draws from a second sheet holding the drawn chart's numbers.
    void reportCarriesNativeChart_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("chart");
        QTest::addColumn<int>("column");     // 0-based column of the chart's corner: one blank after the rows
        QTest::addColumn<QString>("chartType");
        QTest::newRow("payments") << "TJftjFrm" << 3 << QStringList{} << 0 << 11 << "c:barChart";
        QTest::newRow("students owing, in shares") << "TJftjFrm" << 3 << QStringList{} << 1 << 11 << "c:barChart";
        QTest::newRow("rewards per term") << "TJctjFrm" << 0 << QStringList{"Edit1=2005级"} << 0 << 10 << "c:lineChart";
        QTest::newRow("sex ratio") << "TDangantjFrm" << 1 << QStringList{"Edit1=计算机1班"} << 2 << 12 << "c:pieChart";
        QTest::newRow("grades, a term grid") << "TCjtjFrm" << 1 << QStringList{"Edit1=260", "ComboBox5=>"} << 0 << 9 << "c:barChart";
    }
    void reportCarriesNativeChart()
    {
        QFETCH(QString, className);
        QFETCH(int, kind);
        QFETCH(QStringList, inputs);
        QFETCH(int, chart);
        QFETCH(int, column);
        QFETCH(QString, chartType);
        testing::MessageRecorder messages;
        testing::DesktopRecorder desktop;
        testing::ProgramDir dir;
        addSchool(dir.db());
        Screen s(dir, className);
        s.count(kind, inputs, chart);
        const Numbers shown = drawn(s.dialog->chartPanel()->chart());
        // Button2 writes the report and hands it to the desktop once; its local path is read back
        // from the recorded URL.
        s.find<QPushButton>("Button2")->click();
        QCOMPARE(desktop.opened.size(), 1);
        const QString path = desktop.opened.last().toLocalFile();

        const QString xml = testing::readXlsxPart(path, "xl/charts/chart1.xml");
        QVERIFY2(xml.contains("<" + chartType), qPrintable(xml.left(300)));
        // Data rows start at row 2 under the header row, so the last row is 1 plus the number of
        // categories.
        const QString last = QString::number(1 + shown.categories.size());
        QVERIFY2(xml.contains(QStringLiteral("<c:cat><c:strRef><c:f>'图表数据'!$A$2:$A$") + last + "</c:f>"), qPrintable(xml));
        QVERIFY(xml.contains(QStringLiteral("<c:val><c:numRef><c:f>'图表数据'!$B$2:$B$") + last + "</c:f>"));
        const QString drawing = testing::readXlsxPart(path, "xl/drawings/drawing1.xml");
        // The first xdr:col in the drawing is the chart's top-left anchor.
        QCOMPARE(QRegularExpression("<xdr:col>(\\d+)</xdr:col>").match(drawing).captured(1).toInt(), column); // the top left anchor

        testing::XlsxSheet table;
        QVERIFY(testing::readXlsx(path, &table, nullptr, 2));
        QVERIFY(table.text("A1").startsWith(s.dialog->definition().charts.at(size_t(chart)).categoryCaption));
        for (const auto &[name, values] : shown.series) {
            // The pie's one series is named as the chart's values.
            const QString header = name == "pie" ? s.dialog->definition().charts.at(size_t(chart)).valueCaption : name;
            // Column 0 holds the categories, so a series header has to be found at a column after
            // it.
            const int at = int(table.row(1).indexOf(header));
            QVERIFY2(at > 0, qPrintable(table.row(1).join(',')));
            for (int i = 0; i < shown.categories.size(); ++i) {
                QCOMPARE(table.text("A" + QString::number(2 + i)), shown.categories[i]);
                QCOMPARE(table.row(2 + i).value(at).toDouble(), values[i]);
            }
        }
    }
};

QTEST_MAIN(ChartsTest)
#include "test_charts.moc"
