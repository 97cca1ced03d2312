#pragma once
// The generic statistics screen ("统计分析"): a kind list, the condition
// boxes the chosen kind enables, "统 计" that selects the records of the
// kind's conditions into the grid and tells their number, "打 印" that writes
// them as a report, and "退 出". Everything particular to a screen comes from
// its Descriptor.
#include "screens/screencontext.h"
#include "screens/screendialog.h"
#include "screens/statisticsdefs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
namespace data { class RecordModel; }

namespace ui::stats {

class StatisticsScreen : public ScreenDialog {
    Q_OBJECT
public:
    StatisticsScreen(Descriptor descriptor, const ScreenContext &context, QWidget *parent = nullptr);

    const Descriptor &descriptor() const { return m_d; }
    data::RecordModel *model() const { return m_model; }
    // True once a count has selected rows into the grid (even none).
    bool hasResult() const { return m_hasResult; }

private:
    void buildControls();
    void fillGradeList();
    void kindPicked(int index);   // ComboBox1Click
    void gradePicked();           // ComboBox2Click
    void count();                 // "统 计"
    void print();                 // "打 印"
    QWidget *box(Field field) const;
    QLabel *label(Field field) const;
    QString boxText(Field field) const;
    void layOutGrid();

    Descriptor m_d;
    ScreenContext m_context;
    QComboBox *m_kinds = nullptr;
    QLineEdit *m_value = nullptr;
    QComboBox *m_grade = nullptr;
    QComboBox *m_class = nullptr;
    QComboBox *m_term = nullptr;
    QComboBox *m_choice = nullptr;
    QLabel *m_labels[5] = {};
    QPushButton *m_countButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QTableView *m_grid = nullptr;
    data::RecordModel *m_model = nullptr;
    bool m_hasResult = false;
};

// Registers the screen under the descriptor's class name.
void registerStatisticsScreen(const Descriptor &descriptor);

} // namespace ui::stats
