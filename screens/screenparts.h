#pragma once
// Building blocks the generic screens share: input controls made from their
// rows, value lists read from the database, and the grids over a RecordModel.
#include "screens/screendefs.h"

#include <QVariant>

class QComboBox;
class QLabel;
class QTableView;
class QWidget;

namespace data {
class Database;
class RecordModel;
} // namespace data

namespace ui {

// A control of the given kind, named; drop-down boxes are editable and start empty.
QWidget *createInput(InputKind kind, const QString &name, const QStringList &items, QWidget *parent);

enum class CaptionColour { Plain, Navy };
// Its caption label, with the control as buddy; the caption is also the control's accessible name.
QLabel *createCaption(const QString &text, const QString &name, QWidget *buddy, CaptionColour colour, QWidget *parent);
// Re-captions a label and, with it, the accessible name of its control.
void setCaption(QLabel *label, const QString &text);
// The value an input holds: its text, or the picker's date.
QVariant inputValue(const QWidget *input);
QString inputText(const QWidget *input);
// Empties a text box, memo or drop-down box (its items stay); a date picker keeps its date.
void clearInput(QWidget *input);

// Distinct values of source.column, narrowed by the filters (values by control name).
QStringList readValueList(data::Database &db, const ValueSource &source, const QHash<QString, QString> &filterValues = {});
// Replaces the items and empties the text.
void setItems(QComboBox *box, const QStringList &items);

// A grid named DBGrid1 over the model, showing the listed columns in order
// with their captions (columns of the data set that are not listed are
// hidden). An editable grid stores a changed row when the operator leaves it;
// its cells are edited only on purpose (screens/gridediting.h).
QTableView *createGrid(data::RecordModel *model, const QString &table, const GridDef &def, QWidget *parent,
                       const QString &name = QStringLiteral("DBGrid1"));
// The model column of a field (case-insensitive); -1 when absent.
int modelColumn(const data::RecordModel *model, const QString &field);
// The first visible column of the grid, for making a row current.
int firstShownColumn(const QTableView *grid);
// Makes the row current in the grid's first visible column.
void makeRowCurrent(QTableView *grid, int row);

} // namespace ui
