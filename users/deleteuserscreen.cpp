// TYhscFrm "删除用户": deletes the user selected in the grid, never the one
// who is logged in.
#include "screens/messages.h"
#include "screens/screendialog.h"
#include "users/notememo.h"
#include "users/usergrid.h"
#include "users/userscreens.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace users {

namespace {

// Screen with the user grid, a note and two buttons. Deleting goes through the grid's model, so
// the row leaves the grid only after the store has removed that user.
class DeleteUserScreen : public ui::ScreenDialog {
public:
    DeleteUserScreen(const ui::ScreenContext &context, QWidget *parent)
        : ui::ScreenDialog({.className = QStringLiteral("TYhscFrm"), .caption = QStringLiteral("删除用户"), .clientSize = QSize(325, 286)}, parent),
          m_currentUser(context.currentUser)
    {
        m_grid = createUserGrid(*context.db, this);
        auto *note = createNoteMemo({QString(), QStringLiteral("   删除提示："), QString(), QStringLiteral(" 选择要删除的用户"),
                                     QStringLiteral(" 然后点删除按钮即"), QStringLiteral(" 可删除该用户。")},
                                    this);
        // The fixed width keeps the note column narrow, while the grid takes the rest of the width
        // through its stretch factor.
        note->setFixedWidth(130);
        auto *remove = new QPushButton(QStringLiteral("删 除"), this);
        remove->setObjectName(QStringLiteral("Button1"));
        auto *quit = new QPushButton(QStringLiteral("退 出"), this);
        quit->setObjectName(QStringLiteral("Button2"));

        auto *right = new QVBoxLayout;
        right->addWidget(note, 1);
        right->addWidget(remove);
        right->addWidget(quit);
        auto *main = new QHBoxLayout(this);
        main->addWidget(m_grid, 1);
        main->addLayout(right);

        connect(remove, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { removeUser(); }); });
        connect(quit, &QPushButton::clicked, this, &QDialog::close);
    }

private:
    void removeUser()
    {
        // With no current row nothing happens, so the checks below always compare a real grid
        // name.
        const QModelIndex current = m_grid->currentIndex();
        if (!current.isValid())
            return;
        // The two names are compared as exact text, so a name that differs only in case counts as
        // another user and may be deleted.
        if (selectedUserName(m_grid) == m_currentUser) {
            ui::inform(this, QStringLiteral("您不能删除当前登录用户！"), QStringLiteral("错误提示"));
            return;
        }
        // The question comes after the login check, so the operator is asked only about a user
        // that may be deleted.
        if (!ui::confirm(this, QStringLiteral("您真的要删除这个用户吗？"), QStringLiteral("确认")))
            return;
        // The row is passed, not the name: the model deletes its own stored row and then drops it
        // from the view.
        userModel(m_grid)->removeUser(current.row());
    }

    // Copied once from the context, and used for every delete made on this screen.
    QString m_currentUser;
    QTableView *m_grid;
};

} // namespace

QDialog *createDeleteUserScreen(const ui::ScreenContext &context, QWidget *parent) { return new DeleteUserScreen(context, parent); }

} // namespace users
