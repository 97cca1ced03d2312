#pragma once
// A browse tree screen: the grades, classes (and terms) that occur in a table
// as a tree, and the records of the clicked node in a read-only grid.
#include "screens/screencontext.h"
#include "screens/screendefs.h"
#include "screens/screendialog.h"

class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace data { class RecordModel; }

namespace ui {

class PivotGrid;

class BrowseScreen : public ScreenDialog {
public:
    BrowseScreen(BrowseDef def, const ScreenContext &context, QWidget *parent);

    // What a click in the tree does: lists the records of the selected node (none: no node).
    void showNode(QTreeWidgetItem *node);
    QTreeWidget *tree() const { return m_tree; }
    // DBGrid1, or the term grid (StringGrid1) of a pivot browse.
    QTableView *grid() const { return m_grid; }
    data::RecordModel *model() const { return m_model; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTree();

    const BrowseDef m_def;
    data::Database &m_db;
    data::RecordModel *m_model;
    QTreeWidget *m_tree = nullptr;
    QTableView *m_grid = nullptr;
    PivotGrid *m_pivot = nullptr;
};

} // namespace ui
