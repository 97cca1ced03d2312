#pragma once
// Editing a grid cell starts only on purpose: a double click, F2 or Enter.
// A typed key never replaces a cell by itself. The edited row is marked
// ("*" before its number, a tinted background) until it is stored, which
// happens when the operator leaves the row or a button of the screen stores;
// Escape puts the row back as it was. A value the screen's own boxes would
// refuse is refused in a cell too, with the same message.
#include <QString>
#include <functional>

class QTableView;

namespace data { class RecordModel; }

namespace ui {

// Why the text cannot go into the field (the model's column name); empty: it can.
using CellCheck = std::function<QString(const QString &field, const QString &text)>;

// Sets up an editable grid over the model (createGrid does this).
void editOnPurpose(QTableView *grid, data::RecordModel *model);
// Checks each value typed into a cell of the grid before it reaches the model.
void checkCells(QTableView *grid, data::RecordModel *model, CellCheck check);

} // namespace ui
