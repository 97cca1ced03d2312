#pragma once
// The group box "用户权限" of the add and permission screens: one check box
// per permission flag, CheckBox1 … CheckBox51 in the order of UserTab's flag
// columns. A ticked box stands for "2", an unticked one for "1".
#include <QStringList>

class QGroupBox;
class QWidget;

namespace users {

QGroupBox *createPermissionBoxes(QWidget *parent);
// "2"/"1" per flag, in column order.
QStringList permissionValues(const QGroupBox *box);
// Ticks the boxes whose value is exactly "2"; missing values untick.
void showPermissionValues(QGroupBox *box, const QStringList &values);
void clearPermissionBoxes(QGroupBox *box);

} // namespace users
