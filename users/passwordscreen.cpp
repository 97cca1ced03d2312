// TXgmmFrm "密码修改": a new password for a user, once the old password has
// been given correctly. The name starts as the logged-in operator's.
#include "data/userstore.h"
#include "screens/messages.h"
#include "screens/screendialog.h"
#include "users/passwordbox.h"
#include "users/passwordrules.h"
#include "users/userscreens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace users {

namespace {

class PasswordScreen : public ui::ScreenDialog {
public:
    PasswordScreen(const ui::ScreenContext &context, QWidget *parent)
        : ui::ScreenDialog({.className = QStringLiteral("TXgmmFrm"), .caption = QStringLiteral("密码修改"), .clientSize = QSize(307, 212)}, parent), m_users(*context.db)
    {
        auto *form = new QFormLayout;
        form->setContentsMargins(30, 10, 30, 0);
        m_name = addEdit(form, QStringLiteral("Edit1"), QStringLiteral("用户名："), false);
        m_old = addEdit(form, QStringLiteral("Edit2"), QStringLiteral("旧密码："), true);
        m_new = addEdit(form, QStringLiteral("Edit3"), QStringLiteral("新密码："), true);
        m_again = addEdit(form, QStringLiteral("Edit4"), QStringLiteral("确认密码："), true);
        // Most often operators change their own password: the name is filled in, the old password is next.
        m_name->setText(context.currentUser);
        (context.currentUser.isEmpty() ? m_name : m_old)->setFocus();

        auto *change = new QPushButton(QStringLiteral("修 改"), this);
        change->setObjectName(QStringLiteral("Button1"));
        auto *quit = new QPushButton(QStringLiteral("退 出"), this);
        quit->setObjectName(QStringLiteral("Button2"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(change);
        buttons->addWidget(quit);
        buttons->addStretch();

        auto *main = new QVBoxLayout(this);
        main->addLayout(form);
        main->addStretch();
        main->addLayout(buttons);

        connect(change, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { changePassword(); }); });
        connect(quit, &QPushButton::clicked, this, &QDialog::close);
    }

private:
    QLineEdit *addEdit(QFormLayout *form, const QString &name, const QString &caption, bool masked)
    {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        if (masked)
            hideTyping(edit);
        form->addRow(caption, edit);
        return edit;
    }

    bool refuse(bool failed, const QString &text)
    {
        if (failed)
            ui::inform(this, text, QStringLiteral("用户提示"));
        return failed;
    }

    void changePassword()
    {
        const QString name = m_name->text();
        const PasswordFault fault = checkNewPassword(m_new->text(), m_again->text());
        if (refuse(name.isEmpty(), QStringLiteral("用户名不能为空！")) || refuse(m_old->text().isEmpty(), QStringLiteral("旧密码不能为空！"))
            || refuse(fault == PasswordFault::Empty, QStringLiteral("新秘密不能为空！"))
            || refuse(fault == PasswordFault::AgainEmpty, QStringLiteral("确认密码不能为空！"))
            || refuse(fault == PasswordFault::Differs, QStringLiteral("两次输入的密码不一样！")))
            return;
        if (refuse(!m_users.exists(name), QStringLiteral("此用户不存在！")))
            return;
        // Only whoever knows the old password may set a new one; the check and
        // the change are one unit, so of two desks changing it at once one wins.
        if (refuse(!m_users.replacePassword(name, m_old->text(), m_new->text()), QStringLiteral("旧密码错误！")))
            return;
        ui::inform(this, QStringLiteral("密码修改成功！"), QStringLiteral("用户密码提示"));
    }

    data::UserStore m_users;
    QLineEdit *m_name;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_again;
};

} // namespace

QDialog *createPasswordScreen(const ui::ScreenContext &context, QWidget *parent) { return new PasswordScreen(context, parent); }

} // namespace users
