/*
 * Draws chart numbers with Qt Charts and hosts them in a panel. The panel has a chart picker, a
 * stack that shows either the chart or a message, and a save button. buildChart makes a new QChart
 * and hands it to one drawing helper by shape; each helper creates its own series and axes and
 * adds them to that chart. showData swaps a new chart into the view and deletes the old one.
 * showText switches to the message page and disables saving. saveImage renders the view to PNG in
 * memory, then writes it through a temporary file that is committed into place.
 */
#include "charts/chartpanel.h"

#include "data/paths.h"
#include "data/privatefiles.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPercentBarSeries>
#include <QPieSeries>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace charts {

namespace {

// Takes the font by value and returns a changed copy, so the panel's own font is left untouched.
QFont sized(QFont font, int points, bool bold = false)
{
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

double largest(const ChartData &data)
{
    // Starting at 0 means an empty chart or one with only negative values gives a top of 0;
    // valueAxis then spans 0 to 1.
    double top = 0;
    for (const Series &s : data.series)
        for (double v : s.values)
            top = std::max(top, v);
    return top;
}

// Long labels (terms: "2003年-2004年上学期") under many categories are
// broken into short lines (after a "-", or after a "年" that ends a year) so
// that they are read whole rather than cut short.
QStringList axisLabels(const QStringList &categories)
{
    // Four or fewer categories keep their labels whole. Only line charts pass their labels through
    // here.
    constexpr int kRoomyCount = 4;
    constexpr int kShortLine = 5;
    if (categories.size() <= kRoomyCount)
        return categories;
    QStringList labels;
    for (const QString &c : categories) {
        QString label, line;
        for (int i = 0; i < c.size(); ++i) {
            line += c[i];
            // For "2003年-2004年上学期", no break follows the first 年, because a "-" comes next. The
            // line breaks after the "-", and again after "2004年", which is five characters long
            // and followed by 上. The result is three lines: "2003年-", "2004年" and "上学期".
            const bool yearEnds = c[i] == QChar(u'年') && i + 1 < c.size() && c[i + 1] != QLatin1Char('-') && line.size() >= kShortLine;
            // No break is added after the last character, so a label never ends in an empty line.
            // Each piece is HTML-escaped, because the pieces are joined with <br>.
            if ((c[i] == QLatin1Char('-') || yearEnds) && i + 1 < c.size()) {
                label += line.toHtmlEscaped() + QStringLiteral("<br>");
                line.clear();
            }
        }
        labels << label + line.toHtmlEscaped();
    }
    return labels;
}

QBarCategoryAxis *categoryAxis(const ChartData &data, const QFont &font)
{
    auto *axis = new QBarCategoryAxis;
    axis->append(data.shape == Shape::Lines ? axisLabels(data.categories) : data.categories);
    axis->setTitleText(data.categoryCaption);
    axis->setTitleFont(sized(font, 9, true));
    axis->setLabelsFont(sized(font, 9));
    return axis;
}

QValueAxis *valueAxis(const ChartData &data, const QFont &font, double top)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(data.valueCaption);
    axis->setTitleFont(sized(font, 9, true));
    axis->setLabelsFont(sized(font, 9));
    // Leaves 10 % of room above the tallest value; applyNiceNumbers then adjusts the range to
    // round tick values.
    axis->setRange(std::min(0.0, top), top > 0 ? top * 1.1 : 1);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->applyNiceNumbers();
    return axis;
}

QBarSet *barSet(const Series &s)
{
    auto *set = new QBarSet(s.name);
    for (double v : s.values)
        set->append(v);
    return set;
}

// Plain bars lie flat, their categories (classes, with their grades) read
// across on the left, the first at the top.
void drawFlatBars(QChart *chart, const ChartData &data, const QFont &font)
{
    auto *series = new QHorizontalBarSeries;
    for (const Series &s : data.series)
        series->append(barSet(s));
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(series);
    auto *y = categoryAxis(data, font);
    y->setLabelsAngle(0);
    // Reversed, so the first category sits at the top instead of the bottom.
    y->setReverse(true);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    auto *x = valueAxis(data, font, largest(data));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
}

void drawBars(QChart *chart, const ChartData &data, const QFont &font)
{
    const bool shares = data.shape == Shape::Shares;
    // Shares use percent bars, so each category's marked and other parts stack to 100 %.
    // Histograms use plain bars.
    QAbstractBarSeries *series = shares ? static_cast<QAbstractBarSeries *>(new QPercentBarSeries) : new QBarSeries;
    for (const Series &s : data.series)
        series->append(barSet(s));
    series->setLabelsVisible(true);
    // Shares are drawn as parts of 100 %, their labels say how many students.
    series->setLabelsFormat(shares ? QStringLiteral("@value 人") : QStringLiteral("@value"));
    if (data.shape == Shape::Histogram)
        series->setBarWidth(0.98); // bands touch: one scale of scores
    chart->addSeries(series);
    auto *x = categoryAxis(data, font);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    // Shares get a fixed 0–100 axis of their own, because a percent series draws in percent and
    // not in counts.
    auto *y = shares ? new QValueAxis : valueAxis(data, font, largest(data));
    if (shares) {
        y->setRange(0, 100);
        y->setLabelFormat(QStringLiteral("%.0f"));
        y->setTitleText(QStringLiteral("比例（%）"));
        y->setTitleFont(sized(font, 9, true));
        y->setLabelsFont(sized(font, 9));
    }
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // Mean and median as upright lines across the bands.
    const double top = y->max();
    for (const Mark &m : data.marks) {
        auto *line = new QLineSeries;
        line->setName(m.name);
        // Maps a score onto the category axis. With bandStart 40, width 10 and a mean of 77.5:
        // (77.5-40)/10 - 0.5 = 3.25. That is three quarters of the way across band 3 (70–80),
        // which spans 2.5 to 3.5.
        const double x0 = data.bandPosition(m.value);
        line->append(x0, 0);
        line->append(x0, top);
        // The mean solid red, the median dashed green: told apart even where they meet.
        const bool mean = &m == &data.marks.front();
        QPen pen(mean ? QColor(200, 30, 30) : QColor(20, 130, 60));
        pen.setWidth(2);
        pen.setStyle(mean ? Qt::SolidLine : Qt::DashLine);
        line->setPen(pen);
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
}

void drawLines(QChart *chart, const ChartData &data, const QFont &font)
{
    auto *x = categoryAxis(data, font);
    auto *y = valueAxis(data, font, largest(data));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const Series &s : data.series) {
        auto *line = new QLineSeries;
        line->setName(s.name);
        // Points sit at x = i, where the category axis centres category i.
        for (int i = 0; i < s.values.size(); ++i)
            line->append(i, s.values[i]);
        line->setPointsVisible(true);
        line->setPointLabelsVisible(true);
        line->setPointLabelsFormat(QStringLiteral("@yPoint"));
        line->setPointLabelsFont(sized(font, 8));
        QPen pen = line->pen();
        pen.setWidth(2);
        line->setPen(pen);
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
}

void drawPie(QChart *chart, const ChartData &data, const QFont &font)
{
    auto *pie = new QPieSeries;
    // Only the first series is drawn; grouped always produces exactly one.
    const Series &s = data.series.front();
    double total = 0;
    for (double v : s.values)
        total += v;
    for (int i = 0; i < data.categories.size(); ++i) {
        // A zero total gives every slice a 0 % share instead of a division by zero. For example,
        // 30 of 120 is labelled "… 30（25%）".
        const double share = total > 0 ? s.values[i] * 100 / total : 0;
        QPieSlice *slice = pie->append(QStringLiteral("%1 %2（%3%）").arg(data.categories[i], numberText(s.values[i]), numberText(share)),
                                       s.values[i]);
        slice->setLabelVisible(true);
        slice->setLabelFont(sized(font, 9));
    }
    pie->setPieSize(0.6);
    chart->addSeries(pie);
}

} // namespace

QChart *buildChart(const ChartData &data, const QFont &font)
{
    // The chart is made without a parent; the caller takes ownership, and showData hands it to the
    // view.
    auto *chart = new QChart;
    chart->setTitle(data.title);
    chart->setTitleFont(sized(font, 11, true));
    chart->legend()->setFont(sized(font, 9));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    // As much of the page as possible for the chart itself.
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // One series is named by the value axis already; a legend names two or more, and the marks.
    chart->legend()->setVisible(data.series.size() + data.marks.size() > 1 || data.shape == Shape::Pie);
    switch (data.shape) {
    case Shape::Bars: drawFlatBars(chart, data, font); break;
    case Shape::Shares:
    case Shape::Histogram: drawBars(chart, data, font); break;
    case Shape::Lines: drawLines(chart, data, font); break;
    case Shape::Pie: drawPie(chart, data, font); break;
    }
    return chart;
}

ChartPanel::ChartPanel(const QStringList &titles, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChartPanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 4, 0, 0);
    auto *top = new QHBoxLayout;
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("ChartChoice"));
    m_choice->addItems(titles);
    auto *caption = new QLabel(QStringLiteral("图表："), this);
    caption->setObjectName(QStringLiteral("ChartChoiceLabel"));
    caption->setBuddy(m_choice);
    m_choice->setAccessibleName(QStringLiteral("图表"));
    m_save = new QPushButton(QStringLiteral("保存图片"), this);
    m_save->setObjectName(QStringLiteral("ChartSave"));
    m_save->setAccessibleName(m_save->text());
    top->addWidget(caption);
    top->addWidget(m_choice, 1);
    top->addStretch(1);
    top->addWidget(m_save);
    outer->addLayout(top);

    m_stack = new QStackedWidget(this);
    m_view = new QChartView(m_stack);
    m_view->setObjectName(QStringLiteral("ChartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setAccessibleName(QStringLiteral("图表"));
    m_text = new QLabel(m_stack);
    m_text->setObjectName(QStringLiteral("ChartText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_stack->addWidget(m_view);
    m_stack->addWidget(m_text);
    outer->addWidget(m_stack, 1);

    // activated fires only on a user's choice, not when the index is set from code.
    connect(m_choice, &QComboBox::activated, this, &ChartPanel::chartPicked);
    connect(m_save, &QPushButton::clicked, this, &ChartPanel::saveImage);
    // The panel starts on the message page, so saving stays disabled until showData draws a chart.
    showText(QStringLiteral("请先选择统计类型并统计，再看图表。"));
}

int ChartPanel::currentChart() const { return m_choice->currentIndex(); }

void ChartPanel::showData(const ChartData &data)
{
    if (data.isEmpty()) {
        showText(QStringLiteral("“%1”：统计结果中没有可画的数据。").arg(data.title));
        return;
    }
    QChart *old = m_view->chart();
    // setChart gives up the previous chart without deleting it, so the old one is deleted here,
    // after the view holds the new one.
    m_view->setChart(buildChart(data, font()));
    delete old;
    // Kept as the default file name for saveImage.
    m_title = data.title;
    m_stack->setCurrentWidget(m_view);
    m_save->setEnabled(true);
}

void ChartPanel::showText(const QString &text)
{
    m_text->setText(text);
    m_stack->setCurrentWidget(m_text);
    m_save->setEnabled(false);
}

// Null while the message page shows; saveImage uses this as its guard.
QChart *ChartPanel::chart() const { return m_stack->currentWidget() == m_view ? m_view->chart() : nullptr; }

QString ChartPanel::shownText() const { return m_stack->currentWidget() == m_text ? m_text->text() : QString(); }

void ChartPanel::saveImage()
{
    if (!chart())
        return;
    // The default path is the chart title with ".png" added, inside the reports directory.
    const QString start = QDir(data::reportsDir()).filePath(m_title + QStringLiteral(".png"));
    const QString path = ui::askSaveFileName(this, QStringLiteral("保存图表"), start, QStringLiteral("PNG 图片 (*.png)"));
    if (path.isEmpty())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Grabs the view as it is rendered, at the panel's current size. The image is built fully in
    // memory first, so a failed encoding writes nothing and leaves any existing file as it was.
    if (!m_view->grab().save(&buffer, "PNG")) {
        ui::showError(this, QStringLiteral("图表图片未能生成，没有写入任何文件。"));
        return;
    }
    ui::guarded(this, [&] {
        // Written beside the target and renamed over it: the file is whole or not there.
        const QString dir = QFileInfo(path).absolutePath();
        // The target directory is created before the temporary file that goes beside the target.
        data::makePrivateDirs(dir);
        data::PrivateTemp temp(path, QStringLiteral("图表图片未能保存"));
        temp.write(png.constData(), png.size());
        temp.sync();
        temp.commit();
    });
}

} // namespace charts
