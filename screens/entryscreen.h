#pragma once
// The "add" screen of a record module: inputs over a grid of the whole table,
// "增 加", "打 印", "删 除", "退 出", and the count of records.
#include "screens/screencontext.h"
#include "screens/screendefs.h"
#include "screens/screendialog.h"

#include <QHash>

class QGridLayout;
class QLabel;
class QPushButton;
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
    // Why "增 加" (or a grid cell of the input's column) refuses the text; empty: it takes it.
    static QString refusal(const InputDef &in, const QString &text);
    // The first refusal of the inputs' texts, in input order; empty when every text is taken.
    QString firstRefusal() const;
    // Enter in a box moves on; grid cells pass the boxes' checks.
    void wireKeysAndCells(QPushButton *addButton);

protected:
    bool hasUnsavedInput() const override;

private:

    const EntryDef m_def;
    const QString m_user;
    data::Database &m_db;
    data::RecordModel *m_model;
    QTableView *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_listNote = nullptr; // why a list leaves values out
    QHash<QString, QWidget *> m_inputs;
    bool m_resetting = false; // starting texts going back in: nothing is recomputed
    QHash<QString, QString> m_startTexts; // the inputs' texts after the last reset
};

} // namespace ui
