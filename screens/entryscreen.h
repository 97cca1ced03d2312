#pragma once
// The "add" screen of a record module: inputs over a grid of the whole table,
// "增 加", "打 印", "删 除", "退 出", and the count of records.
#include "screens/screencontext.h"
#include "screens/screendefs.h"
#include "screens/screendialog.h"

#include <QHash>

class QGridLayout;
class QLabel;
class QTableView;

namespace data { class RecordModel; }

namespace ui {

class EntryScreen : public ScreenDialog {
public:
    EntryScreen(EntryDef def, const ScreenContext &context, QWidget *parent);

    void addRecord();
    void printAll();
    void deleteCurrent();
    void refreshCount();

    QWidget *input(const QString &control) const { return m_inputs.value(control); }
    data::RecordModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }

private:
    void buildInputs(QWidget *parent, QGridLayout *layout);
    void refill(const InputDef &target);

    const EntryDef m_def;
    data::Database &m_db;
    data::RecordModel *m_model;
    QTableView *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QHash<QString, QWidget *> m_inputs;
};

} // namespace ui
