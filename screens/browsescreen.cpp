#include "screens/browsescreen.h"

#include "data/recordmodel.h"
#include "data/query.h"
#include "screens/messages.h"
#include "screens/pivot.h"
#include "screens/screenparts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

namespace ui {

namespace {

// The path of a node from its top-level ancestor down to it.
QStringList pathOf(const QTreeWidgetItem *node)
{
    QStringList path;
    for (const QTreeWidgetItem *n = node; n; n = n->parent())
        path.prepend(n->text(0));
    return path;
}

} // namespace

BrowseScreen::BrowseScreen(BrowseDef def, const ScreenContext &context, QWidget *parent)
    : ScreenDialog({.className = def.className, .caption = def.caption, .clientSize = def.clientSize}, parent),
      m_def(std::move(def)), m_db(*context.db), m_model(new data::RecordModel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("Tree"));
    m_tree->setAccessibleName(m_def.caption);
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(19);
    m_tree->setColumnCount(1);
    // Node texts are shown whole (a term under a class is long); a tree wider
    // than its pane scrolls sideways instead.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A third level (the terms under a class) needs a wider pane than grades and classes.
    m_tree->setFixedWidth(std::max(150, m_def.clientSize.width() / (m_def.levels.size() > 2 ? 3 : 4)));
    QPalette p = m_tree->palette();
    p.setColor(QPalette::Base, QColor(0xff, 0xff, 0xe1));
    m_tree->setPalette(p);
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    layout->addWidget(m_tree);

    m_model->setEditable(false);
    buildTree();
    if (m_def.pivot.isSet()) {
        m_pivot = new PivotGrid(m_def.pivot.keyCaptions, this);
        m_grid = m_pivot;
    } else {
        m_grid = createGrid(m_model, m_def.table, m_def.grid, this);
    }
    layout->addWidget(m_grid, 1);
    if (!m_pivot && m_model->rowCount() > 0)
        makeRowCurrent(m_grid, m_model->rowCount() - 1);
}

void BrowseScreen::buildTree()
{
    guarded(this, [&] {
        const QStringList &levels = m_def.levels;
        const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
        // One list per depth: distinct first values, pairs, triples, each in
        // ascending order; a value row goes under the node of its path's prefix.
        QHash<QStringList, QTreeWidgetItem *> nodes;
        for (int depth = 1; depth <= levels.size(); ++depth) {
            for (const QStringList &path : data::distinctPaths(m_db, m_def.table, levels.mid(0, depth))) {
                if (nodes.contains(path))
                    continue; // an empty text and a missing value read the same
                QTreeWidgetItem *node = nullptr;
                if (depth == 1) {
                    node = new QTreeWidgetItem(m_tree, QStringList{path.last()});
                } else {
                    QTreeWidgetItem *parentNode = nodes.value(path.mid(0, path.size() - 1));
                    if (!parentNode)
                        continue;
                    node = new QTreeWidgetItem(parentNode, QStringList{path.last()});
                }
                node->setIcon(0, icon);
                nodes.insert(path, node);
            }
        }
        // Until the first click the grid shows the list of top-level values,
        // one row per value with every other column empty (a term grid stays empty).
        if (!m_def.pivot.isSet())
            m_model->setRecordSet(data::distinctValueRows(m_db, m_def.table, levels.first()));
    });
}

void BrowseScreen::showNode(QTreeWidgetItem *node)
{
    const QStringList path = node ? pathOf(node) : QStringList{QString()};
    if (path.size() - 1 < m_def.firstListedLevel)
        return;
    guarded(this, [&] {
        data::Query query{.table = m_def.table};
        // An empty node stands for empty and missing values alike.
        for (int i = 0; i < path.size(); ++i)
            query.filters.push_back({.column = m_def.levels.at(i), .value = path.at(i), .nullAsEmpty = path.at(i).isEmpty()});
        if (m_pivot) {
            m_pivot->clearRows(); // a failed read leaves the grid empty
            m_pivot->showTable(pivot(data::openRows(m_db, query), m_def.pivot));
        } else {
            m_model->setRecordSet(data::openRows(m_db, query));
        }
    });
    if (!m_pivot && m_model->rowCount() > 0)
        makeRowCurrent(m_grid, 0);
}

bool BrowseScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Any click in the tree lists the selected node, as does Enter for keyboard use.
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto selected = m_tree->selectedItems();
        showNode(selected.isEmpty() ? nullptr : selected.first());
    } else if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const auto selected = m_tree->selectedItems();
            showNode(selected.isEmpty() ? nullptr : selected.first());
            return true;
        }
    }
    return ScreenDialog::eventFilter(watched, event);
}

} // namespace ui
