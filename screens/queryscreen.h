#pragma once
// A condition query screen: a list of query kinds, the condition fields each
// kind enables, the found records in a grid, and "修 改" (the modify screen on
// the result) and "打 印" (a report of the result) once a query has run.
#include "screens/screencontext.h"
#include "screens/screendefs.h"
#include "screens/screendialog.h"

#include <QHash>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace data { class RecordModel; }

namespace ui {

class QueryScreen : public ScreenDialog {
public:
    QueryScreen(const QueryDef &def, const ScreenContext &context, QWidget *parent);

    void pickKind(int kind);
    void runQuery();
    void openModify();
    void printResult();

    data::RecordModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }

private:
    void refill(const ConditionField &target);
    QWidget *field(const QString &control) const { return m_fields.value(control); }

    const QueryDef &m_def;
    data::Database &m_db;
    data::RecordModel *m_model;
    QComboBox *m_kinds = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_print = nullptr;
    QHash<QString, QWidget *> m_fields;
    QHash<QString, QLabel *> m_labels;
    bool m_queried = false;
};

} // namespace ui
