#include "users/usergrid.h"

#include "data/recordmodel.h"

#include <QHeaderView>
#include <QTableView>

namespace users {

QTableView *createUserGrid(data::Database &db, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    auto *model = new data::RecordModel(grid);
    model->setCaptions({{QStringLiteral("D_UserName"), QStringLiteral("用户名")}});
    model->setRecordSet(data::RecordSet::openTable(db, QStringLiteral("UserTab")));
    grid->setModel(model);
    const int nameColumn = model->recordSet().columnIndex(QStringLiteral("D_UserName"));
    for (int c = 0; c < model->columnCount(); ++c)
        grid->setColumnHidden(c, c != nameColumn);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->setFixedWidth(14);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    grid->setPalette(pal);
    if (model->rowCount() > 0)
        grid->setCurrentIndex(model->index(0, nameColumn));
    return grid;
}

data::RecordModel *userModel(QTableView *grid) { return static_cast<data::RecordModel *>(grid->model()); }

QString selectedUserName(QTableView *grid)
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return {};
    return userModel(grid)->recordSet().text(current.row(), QStringLiteral("D_UserName"));
}

} // namespace users
