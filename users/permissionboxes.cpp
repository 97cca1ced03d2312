/*
 * Builds the permission check boxes from the schema's flag list and converts between their ticks
 * and the stored "2"/"1" values. Each box is named CheckBox plus its flag number, and boxOf finds
 * it again by that name. Reading and showing therefore depend on names, not on grid positions.
 */
#include "users/permissionboxes.h"

#include "data/schema.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

namespace users {

namespace {
constexpr int kRowsPerColumn = 13;

QCheckBox *boxOf(const QGroupBox *group, int number)
{
    return group->findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(number), Qt::FindDirectChildrenOnly);
}
} // namespace

QGroupBox *createPermissionBoxes(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("用户权限"), parent);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    for (const auto &flag : data::schema::permissionFlags()) {
        auto *box = new QCheckBox(flag.caption, group);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(flag.number));
        box->setToolTip(flag.column);
        const int index = flag.number - 1;
        // Flags fill columns of 13 from the top. For example, flag 14 has index 13, so it goes to
        // row 0 of column 1.
        grid->addWidget(box, index % kRowsPerColumn, index / kRowsPerColumn);
    }
    return group;
}

QStringList permissionValues(const QGroupBox *group)
{
    QStringList values;
    for (const auto &flag : data::schema::permissionFlags()) {
        const QCheckBox *box = boxOf(group, flag.number);
        // A box that cannot be found reads as "1", so the list keeps one value per flag.
        values << ((box && box->isChecked()) ? QStringLiteral("2") : QStringLiteral("1"));
    }
    return values;
}

void showPermissionValues(QGroupBox *group, const QStringList &values)
{
    for (const auto &flag : data::schema::permissionFlags())
        if (QCheckBox *box = boxOf(group, flag.number))
            box->setChecked(values.value(flag.number - 1) == QLatin1String("2"));
}

void clearPermissionBoxes(QGroupBox *group) { showPermissionValues(group, {}); }

} // namespace users
