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
    void wireComputedInputs();
    void refill(const InputDef &target);
    // The list's items the input's column can hold; the others are told in the list note.
    QStringList fittingItems(const InputDef &target, const QStringList &list);
    void widenForGrid(int margins);
    // A drop-down box was picked: starting texts back, then its look-ups.
    void picked(const QString &control);
    void lookUp(const InputDef &target);
    void recompute(const InputDef &target);
    // Every computed input afresh from the store, as a save stores it.
    void recomputeAll();
    // Every input back to its opening text and state.
    void resetInputs();
    // The first input marked as a number that does not hold one; nullptr when all do.
    const InputDef *firstNonNumber() const;

    const EntryDef m_def;
    const QString m_user;
    data::Database &m_db;
    data::RecordModel *m_model;
    QTableView *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_listNote = nullptr; // why a list leaves values out
    QHash<QString, QWidget *> m_inputs;
    bool m_resetting = false; // starting texts going back in: nothing is recomputed
};

} // namespace ui
