#pragma once
// The numbers behind one chart of a statistics result: categories, one or
// more series of values over them, and (histograms) marks such as the mean.
// Worked out in the store from the statement the grid ran.
#include "charts/chartdef.h"

#include <QHash>
#include <QSet>
#include <QVector>

namespace data { class Database; }

namespace charts {

struct Series {
    QString name;
    QVector<double> values; // one per category
};

// A value marked on a histogram, in the scores' own units.
struct Mark {
    QString name;           // "平均分 78.5"
    double value = 0;
};

struct ChartData {
    QString title;
    Shape shape = Shape::Bars;
    QString categoryCaption;
    QString valueCaption;
    QStringList categories;
    std::vector<Series> series;
    std::vector<Mark> marks;
    double bandStart = 0;   // histogram: the first band's lowest score
    double bandWidth = 10;

    bool isEmpty() const { return categories.isEmpty(); }
    // Where a score lies on the category axis (category i is centred on i).
    double bandPosition(double score) const { return (score - bandStart) / bandWidth - 0.5; }
};

// What the screen ran: the kind's statement, the groups a term grid shows
// whole (empty: none), the texts of the condition boxes and the boxes the
// picked kind compares.
struct ChartSource {
    data::Query query;
    QStringList sameGroup = {};
    QHash<QString, QString> boxTexts = {};
    QSet<QString> kindControls = {};
};

// Throws data::DbError when the store fails.
ChartData chartData(data::Database &db, const ChartDef &def, const ChartSource &source);

// A number as a chart labels it: whole numbers without decimals, else up to two.
QString numberText(double value);

} // namespace charts
