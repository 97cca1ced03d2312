#pragma once
// DBGrid1 of the permission, delete and list screens: the user names of
// UserTab in stored order, read-only, on the tooltip background, in one
// column "用户名". Only the names are read: no password hash reaches the grid.
// The grid's current row starts on the first user.
#include "data/userstore.h"

#include <QAbstractTableModel>

class QTableView;
class QWidget;

namespace data { class Database; }

namespace users {

class UserGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    UserGridModel(data::Database &db, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QString name(int row) const { return m_rows.value(row).name; }
    // Deletes the user of this row from the store, then drops the row.
    void removeUser(int row);

private:
    data::UserStore m_store;
    QVector<data::UserRow> m_rows;
};

QTableView *createUserGrid(data::Database &db, QWidget *parent);
UserGridModel *userModel(QTableView *grid);
// The name of the grid's current row (empty when there is none).
QString selectedUserName(QTableView *grid);

} // namespace users
