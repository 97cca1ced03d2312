#pragma once
// A condition screen, for queries and statistics alike: a list of kinds, the
// condition fields each kind enables, the found records in a grid with their
// number told, "打 印" (a report of the result) and, on query screens,
// "修 改" (the modify screen on the result). Everything particular to a
// screen comes from its ConditionDef.
#include "data/query.h"
#include "screens/screencontext.h"
#include "screens/screendefs.h"
#include "screens/screendialog.h"

#include <QHash>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QTableView;
class QTabWidget;

namespace charts { class ChartPanel; struct ChartData; }
namespace data { class RecordModel; }

namespace ui {

class PivotGrid;

class ConditionScreen : public ScreenDialog {
public:
    ConditionScreen(ConditionDef def, const ScreenContext &context, QWidget *parent);

    void pickKind(int kind); // ComboBox1Click
    void run();              // "查 询" / "统 计"
    void openModify();       // "修 改"
    void printResult();      // "打 印"

    const ConditionDef &definition() const { return m_def; }
    data::RecordModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    // True once a run has selected rows into the grid (even none).
    bool hasResult() const { return m_hasResult; }
    // The rows the last run found (the grid rows; groups on a term grid).
    int found() const { return m_found; }
    // The term grid of a pivot screen (StringGrid1); nullptr otherwise.
    PivotGrid *pivotGrid() const { return m_pivot; }
    // The "图表" page (nullptr on a screen without charts) and the page
    // switcher holding it beside the grid.
    charts::ChartPanel *chartPanel() const { return m_chartPanel; }
    QTabWidget *pages() const { return m_pages; }
    // Shows the "图表" page with the picked chart of the last result.
    void showChart();

protected:
    // A changed grid row not stored yet (the editable statistics grids).
    bool hasUnsavedInput() const override;

private:
    void buildFields(QGridLayout *form);
    void buildButtons(QVBoxLayout *outer);
    void refill(const ConditionField &target);
    // The kind's statement, or nothing when a box holds no usable choice
    // (the reason, if any, is already told).
    std::optional<data::Query> queryOf(const ConditionKind &kind);
    QWidget *field(const QString &control) const { return m_fields.value(control); }
    void buildChartPage(QVBoxLayout *outer);
    // The picked chart of the last result, from the store; nothing before a run.
    std::optional<charts::ChartData> pickedChart();
    void refreshChart();

    const ConditionDef m_def;
    const ScreenContext m_context;
    data::Database &m_db;
    data::RecordModel *m_model;
    QComboBox *m_kinds = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_modify = nullptr;
    QPushButton *m_print = nullptr;
    QHash<QString, QWidget *> m_fields;
    QHash<QString, QLabel *> m_labels;
    PivotGrid *m_pivot = nullptr;
    QTabWidget *m_pages = nullptr;
    charts::ChartPanel *m_chartPanel = nullptr;
    std::optional<data::Query> m_lastQuery;  // the statement of the last run
    int m_lastKind = -1;
    bool m_chartStale = false;
    bool m_hasResult = false;
    int m_found = 0;
};

} // namespace ui
