#pragma once
// Term grids: rows of (key, column name, value) shown as one row per key and
// one column per column name. The fee standards (grade, class, term → one
// column per fee type, "合计" last) and the score sheets (student and term →
// one column per course, "总分" and "平均分" last) are read this way, on the
// screen and in their reports alike.
//
// How a screen uses it:
// - Put a PivotDef (screendefs.h) on a BrowseDef or ConditionDef (`.pivot = {...}`): the
//   screen then shows a PivotGrid named StringGrid1 instead of DBGrid1. A
//   browse click pivots the rows of the node; a query or statistics run
//   pivots every group (keyColumns) that holds a row the kind's conditions
//   find, so a standard or score sheet is always shown whole, and counts the
//   grid rows. "打 印" writes the grid as it stands (report::writeGridReport)
//   with the def's report caption and title.
// - A hand-written screen calls pivot(rows, def) on any record set (e.g.
//   data::openRows or data::openGroupsOf) and PivotGrid::showTable().
#include "data/recordset.h"
#include "screens/screendefs.h"

#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVector>
#include <vector>

namespace ui {

// One row of input: its key texts, its column name and its value.
struct PivotEntry {
    QStringList key;
    QString name;
    QString value;
};

struct PivotTable {
    QStringList headers;      // key captions, then the column names
    QVector<QStringList> rows; // one per key, in order of first appearance
};

// Rows in order of their key's first appearance; columns in order of first
// appearance with the last names after them. A name that occurs twice under
// one key (a fee type set twice) gets a second column of that name, so no
// value is lost or added up. Missing cells are empty.
PivotTable pivot(const std::vector<PivotEntry> &entries, const QStringList &keyCaptions, const QStringList &lastNames);
// The same over the rows of a record set, with the columns the def names.
PivotTable pivot(const data::RecordSet &rows, const PivotDef &def);

// The table with its key columns (the first keyCaptions.size()) in the order
// given by caption; the named columns follow unchanged.
PivotTable withKeysInOrder(const PivotTable &table, const QStringList &keyCaptions, const QStringList &order);

// A read-only string grid showing a PivotTable.
class PivotGrid : public QTableWidget {
public:
    explicit PivotGrid(const QStringList &keyCaptions, QWidget *parent, const QString &name = QStringLiteral("StringGrid1"));
    void showTable(const PivotTable &table);
    const PivotTable &table() const { return m_table; }
    void clearRows(); // the key captions only

private:
    QStringList m_keyCaptions;
    PivotTable m_table;
};

// A screen that a query's "修 改" can start on the current grid row: the key
// columns of the pivot and that row's texts for them.
class PivotRowTaker {
public:
    virtual ~PivotRowTaker() = default;
    virtual void takeRow(const QStringList &keyColumns, const QStringList &keyTexts) = 0;
};

// The title of a grid report: "{kind}" and "{Control}" replaced by the texts given.
QString fillTitle(QString pattern, const QHash<QString, QString> &texts);

} // namespace ui
