#pragma once
// The "图表" page of a statistics screen: which chart (a drop-down box),
// the chart drawn with Qt Charts, or a sentence when there is nothing to
// draw, and "保存图片" to keep the drawn chart as a PNG.
#include "charts/chartdata.h"

#include <QWidget>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace charts {

// A chart of the data in the font of the given widget (the desktop's
// Chinese font); the caller owns it.
QChart *buildChart(const ChartData &data, const QFont &font);

class ChartPanel : public QWidget {
    Q_OBJECT
public:
    ChartPanel(const QStringList &titles, QWidget *parent);

    int currentChart() const;
    // Draws the chart (an empty result is said so instead).
    void showData(const ChartData &data);
    // A sentence in place of the chart.
    void showText(const QString &text);
    // The drawn chart; nullptr while a sentence stands in its place.
    QChart *chart() const;
    QChartView *view() const { return m_view; }
    QString shownText() const;
    // Asks for a file and writes the drawn chart to it as a PNG.
    void saveImage();

signals:
    void chartPicked(int index);

private:
    QComboBox *m_choice;
    QStackedWidget *m_stack;
    QChartView *m_view;
    QLabel *m_text;
    QPushButton *m_save;
    QString m_title;
};

} // namespace charts
