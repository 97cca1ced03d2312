// TQxglFrm "权限管理": shows and changes the 51 permission flags of the user
// selected in the grid.
#include "data/userstore.h"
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

// The screen loads the selected user's flags into the boxes on one button and writes the boxes
// back on another. Between the two presses the boxes hold whatever was last loaded or ticked.
class PermissionScreen : public ui::ScreenDialog {
public:
    PermissionScreen(const ui::ScreenContext &context, QWidget *parent)
        : ui::ScreenDialog({.className = QStringLiteral("TQxglFrm"), .caption = QStringLiteral("权限管理"), .clientSize = QSize(688, 404)}, parent), m_users(*context.db)
    {
        // The grid and m_users both work on the context's database.
        m_grid = createUserGrid(*context.db, this);
        m_grid->setFixedWidth(150);
        auto *show = button(QStringLiteral("Button1"), QStringLiteral("显示用户权限"));
        auto *change = button(QStringLiteral("Button2"), QStringLiteral("修改用户权限"));
        auto *quit = button(QStringLiteral("Button3"), QStringLiteral("退出权限管理"));

        auto *left = new QVBoxLayout;
        left->addWidget(m_grid, 1);
        left->addWidget(show);
        left->addWidget(change);
        left->addWidget(quit);

        // The boxes start unticked until 显示用户权限 is pressed.
        m_boxes = createPermissionBoxes(this);
        auto *main = new QHBoxLayout(this);
        main->addLayout(left);
        main->addWidget(m_boxes, 1);

        // Both actions run inside ui::guarded with this screen as parent, the same way the other
        // user screens call their actions.
        connect(show, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { showRights(); }); });
        connect(change, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { changeRights(); }); });
        connect(quit, &QPushButton::clicked, this, &QDialog::close);
    }

private:
    // Buttons share the grid's 150-pixel width, so the left column lines up.
    QPushButton *button(const QString &name, const QString &caption)
    {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFixedWidth(150);
        return b;
    }

    void showRights()
    {
        // Ticks exactly the boxes whose stored value for the current row's name is "2"; missing
        // values untick.
        showPermissionValues(m_boxes, m_users.flags(selectedUserName(m_grid)));
    }

    void changeRights()
    {
        // Every flag is written from the current ticks, in column order. The success note appears
        // only if setFlags returns without throwing.
        m_users.setFlags(selectedUserName(m_grid), permissionValues(m_boxes));
        ui::inform(this, QStringLiteral("此用户的权限已修改成功！"), QStringLiteral("成功提示"));
    }

    data::UserStore m_users;
    QTableView *m_grid;
    QGroupBox *m_boxes;
};

} // namespace

QDialog *createPermissionScreen(const ui::ScreenContext &context, QWidget *parent) { return new PermissionScreen(context, parent); }

} // namespace users
