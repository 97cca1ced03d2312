#pragma once
// The modify screen of a query screen: bound fields on the current row of the
// query's result and a grid of the whole result. Edits are stored on "修 改"
// (after the module's question) or when the operator moves to another row.
#include "screens/screendefs.h"
#include "screens/screendialog.h"

class QDataWidgetMapper;
class QTableView;

namespace data { class RecordModel; }

namespace ui {

class ModifyScreen : public ScreenDialog {
public:
    ModifyScreen(ModifyDef def, data::RecordModel *result, int row, QWidget *parent);

    void storeEdits();
    QWidget *field(const QString &control) const;
    QTableView *grid() const { return m_grid; }
    int currentRow() const;

protected:
    // A box whose text differs from its row's stored value.
    bool hasUnsavedInput() const override;

private:
    void rowChanged(const QModelIndex &current, const QModelIndex &previous);
    bool submitRow();
    // Rows stored by the module's rule (ModifyDef::rowStore).
    void rowShown(int row);
    bool storeByRule();
    RowStore::Texts storedTexts(int row) const;
    RowStore::Texts boxTexts() const;

    const ModifyDef m_def;
    data::RecordModel *m_model;
    QDataWidgetMapper *m_mapper;
    QTableView *m_grid = nullptr;
    bool m_movingBack = false;
    RowStore::Texts m_shownTexts; // the boxes as the row was shown
};

} // namespace ui
