// TQxglFrm "权限管理": shows and changes the 51 permission flags of the user
// selected in the grid.
#include "data/database.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "screens/messages.h"
#include "screens/screendialog.h"
#include "users/permissionboxes.h"
#include "users/usergrid.h"
#include "users/userscreens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace users {

namespace {

class PermissionScreen : public ui::ScreenDialog {
public:
    PermissionScreen(const ui::ScreenContext &context, QWidget *parent)
        : ui::ScreenDialog(QStringLiteral("TQxglFrm"), QStringLiteral("权限管理"), QSize(688, 404), true, parent), m_db(*context.db)
    {
        m_grid = createUserGrid(m_db, this);
        m_grid->setFixedWidth(150);
        auto *show = button(QStringLiteral("Button1"), QStringLiteral("显示用户权限"));
        auto *change = button(QStringLiteral("Button2"), QStringLiteral("修改用户权限"));
        auto *quit = button(QStringLiteral("Button3"), QStringLiteral("退出权限管理"));

        auto *left = new QVBoxLayout;
        left->addWidget(m_grid, 1);
        left->addWidget(show);
        left->addWidget(change);
        left->addWidget(quit);

        m_boxes = createPermissionBoxes(this);
        auto *main = new QHBoxLayout(this);
        main->addLayout(left);
        main->addWidget(m_boxes, 1);

        connect(show, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { showRights(); }); });
        connect(change, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { changeRights(); }); });
        connect(quit, &QPushButton::clicked, this, &QDialog::close);
    }

private:
    QPushButton *button(const QString &name, const QString &caption)
    {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFixedWidth(150);
        return b;
    }

    void showRights()
    {
        const auto rows = m_db.query(QStringLiteral("select * from UserTab where D_UserName=?"), {selectedUserName(m_grid)});
        QStringList values;
        if (!rows.isEmpty())
            for (const auto &flag : data::schema::permissionFlags())
                values << rows.text(0, flag.column);
        showPermissionValues(m_boxes, values);
    }

    void changeRights()
    {
        const QStringList values = permissionValues(m_boxes);
        QStringList assignments;
        QVariantList params;
        const auto &flags = data::schema::permissionFlags();
        for (size_t i = 0; i < flags.size(); ++i) {
            assignments << flags[i].column + QStringLiteral("=?");
            params << values.at(int(i));
        }
        params << selectedUserName(m_grid);
        m_db.exec(QStringLiteral("update UserTab set %1 where D_UserName=?").arg(assignments.join(QLatin1Char(','))), params);
        ui::inform(this, QStringLiteral("此用户的权限已修改成功！"), QStringLiteral("成功提示"));
    }

    data::Database &m_db;
    QTableView *m_grid;
    QGroupBox *m_boxes;
};

} // namespace

QDialog *createPermissionScreen(const ui::ScreenContext &context, QWidget *parent) { return new PermissionScreen(context, parent); }

} // namespace users
