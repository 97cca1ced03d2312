// TYhllFrm "用户浏览": the users of the system and how many there are.
#include "data/userstore.h"
#include "screens/screendialog.h"
#include "users/usergrid.h"
#include "users/userscreens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace users {

namespace {

// A read-only screen: a count label above the user grid, closed by 确 定.
class UserListScreen : public ui::ScreenDialog {
public:
    // Nothing is kept in members; the label, grid and button are children of the screen.
    UserListScreen(const ui::ScreenContext &context, QWidget *parent)
        : ui::ScreenDialog({.className = QStringLiteral("TYhllFrm"), .caption = QStringLiteral("用户浏览"), .clientSize = QSize(261, 285)}, parent)
    {
        auto *count = new QLabel(this);
        count->setObjectName(QStringLiteral("Label1"));
        auto *grid = createUserGrid(*context.db, this);
        // The count comes from its own UserStore call, not from the rows the grid model copied.
        count->setText(QStringLiteral("总共有：%1 个用户使用本系统").arg(data::UserStore(*context.db).count()));
        auto *ok = new QPushButton(QStringLiteral("确 定"), this);
        ok->setObjectName(QStringLiteral("Button1"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addStretch();
        auto *main = new QVBoxLayout(this);
        main->addWidget(count);
        // The grid takes the spare height, while the label and the button row keep their natural
        // size.
        main->addWidget(grid, 1);
        main->addLayout(buttons);
        connect(ok, &QPushButton::clicked, this, &QDialog::close);
    }
};

} // namespace

QDialog *createUserListScreen(const ui::ScreenContext &context, QWidget *parent) { return new UserListScreen(context, parent); }

} // namespace users
