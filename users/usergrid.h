#pragma once
// DBGrid1 of the permission, delete and list screens: the rows of UserTab,
// read-only, on the tooltip background, showing only the column "用户名".
// The grid's current row starts on the first user.
#include <QString>

class QTableView;
class QWidget;

namespace data {
class Database;
class RecordModel;
} // namespace data

namespace users {

QTableView *createUserGrid(data::Database &db, QWidget *parent);
data::RecordModel *userModel(QTableView *grid);
// D_UserName of the grid's current row (empty when there is none).
QString selectedUserName(QTableView *grid);

} // namespace users
