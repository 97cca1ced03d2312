/*
 * Backs the user grid with a one-column model that copies the user rows once, at construction.
 * Screens reach the model through userModel and the current name through selectedUserName. Rows
 * are never reread, so the grid shows the list as it stood when the screen opened, less the rows
 * removed here.
 */
#include "users/usergrid.h"

#include <QHeaderView>
#include <QTableView>

namespace users {

// m_rows can be filled from m_store because m_store is declared first and so is constructed first.
UserGridModel::UserGridModel(data::Database &db, QObject *parent)
    : QAbstractTableModel(parent), m_store(db), m_rows(m_store.rows())
{
}

int UserGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int UserGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 1; }

QVariant UserGridModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and any role other than display or edit give an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.at(index.row()).name;
}

QVariant UserGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("用户名");
    return QAbstractTableModel::headerData(section, orientation, role);
}

void UserGridModel::removeUser(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The store delete comes first. If it throws, the row stays and the view is told of no
    // removal.
    m_store.remove(m_rows.at(row));
    beginRemoveRows({}, row, row);
    m_rows.remove(row);
    endRemoveRows();
}

QTableView *createUserGrid(data::Database &db, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    // A screen reader names the grid by the screen it is on.
    grid->setAccessibleName(parent ? parent->window()->windowTitle() : QString());
    auto *model = new UserGridModel(db, grid);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->setFixedWidth(14);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    grid->setPalette(pal);
    // With no users there is no current index, and selectedUserName then returns an empty string.
    if (model->rowCount() > 0)
        grid->setCurrentIndex(model->index(0, 0));
    return grid;
}

// The cast holds only for grids made by createUserGrid, whose model is a UserGridModel.
UserGridModel *userModel(QTableView *grid) { return static_cast<UserGridModel *>(grid->model()); }

QString selectedUserName(QTableView *grid)
{
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? userModel(grid)->name(current.row()) : QString();
}

} // namespace users
