// TZjyhFrm "用户增加": a new user with a password and the 51 permission flags.
#include "data/userstore.h"
#include "screens/inputchecks.h"
#include "screens/messages.h"
#include "screens/screendialog.h"
#include "users/notememo.h"
#include "users/passwordbox.h"
#include "users/permissionboxes.h"
#include "users/userscreens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace users {

namespace {

// The user-adding dialog: a form of name and two password boxes with a note, the add and quit
// buttons, and the permission boxes to its right. It works against the UserStore of the context's
// database.
class AddUserScreen : public ui::ScreenDialog {
public:
    // context.db is dereferenced here, so the context must carry a database.
    AddUserScreen(const ui::ScreenContext &context, QWidget *parent)
        : ui::ScreenDialog({.className = QStringLiteral("TZjyhFrm"), .caption = QStringLiteral("用户增加"), .clientSize = QSize(688, 365)}, parent), m_users(*context.db)
    {
        auto *form = new QFormLayout;
        m_name = addEdit(form, QStringLiteral("Edit1"), QStringLiteral("用户名："));
        m_password = addEdit(form, QStringLiteral("Edit2"), QStringLiteral("密码："), true);
        m_again = addEdit(form, QStringLiteral("Edit3"), QStringLiteral("确认密码："), true);

        auto *note = createNoteMemo({QString(), QStringLiteral("  本系统的管理员根据需要来设"), QStringLiteral("置每个操作员的权限，右边的框"),
                                     QStringLiteral("打勾以后代表赋于该用户此种权"), QStringLiteral("限，建议不要把用户管理的权限"),
                                     QStringLiteral("向所有用户开放，这样有利于数"), QStringLiteral("据的安全。")},
                                    this);

        auto *add = new QPushButton(QStringLiteral("增 加"), this);
        add->setObjectName(QStringLiteral("Button1"));
        auto *quit = new QPushButton(QStringLiteral("退 出"), this);
        quit->setObjectName(QStringLiteral("Button2"));
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(quit);

        auto *left = new QVBoxLayout;
        left->addLayout(form);
        left->addWidget(note, 1);
        left->addLayout(buttons);

        m_boxes = createPermissionBoxes(this);
        auto *main = new QHBoxLayout(this);
        main->addLayout(left);
        main->addWidget(m_boxes, 1);

        connect(add, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { addUser(); }); });
        connect(quit, &QPushButton::clicked, this, &QDialog::close);
    }

private:
    // Adds a captioned, fixed-width edit to the form. Password edits are passed to hideTyping
    // before they are shown.
    QLineEdit *addEdit(QFormLayout *form, const QString &name, const QString &caption, bool password = false)
    {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        if (password)
            hideTyping(edit);
        edit->setFixedWidth(120);
        form->addRow(caption, edit); // the caption label becomes the edit's buddy
        return edit;
    }

    // The checks run in order: acceptable boxes, a non-empty name, a free name, then matching
    // passwords. So a taken name is reported even when the passwords differ. The name is used as
    // typed, without trimming. Two empty password boxes match, so these checks let a user be added
    // with no typed password.
    void addUser()
    {
        const QStringList flags = permissionValues(m_boxes);
        const QString name = m_name->text();
        if (!ui::boxesAcceptable(this))
            return;
        if (name.isEmpty()) {
            ui::inform(this, QStringLiteral("用户名不能为空！"), QStringLiteral("错误提示"));
            return;
        }
        // The same taken message serves the early check and a false result from addIfNew.
        const auto taken = [&] {
            ui::inform(this, QStringLiteral("对不起，此用户已存在请重新输入一个用户名！"), QStringLiteral("错误信息提示"));
        };
        if (m_users.exists(name))
            return taken();
        if (m_again->text() != m_password->text()) {
            ui::inform(this, QStringLiteral("两次输入的密码不一样，请重新输入密码！"), QStringLiteral("错误信息提示"));
            return;
        }
        // Another desk may have added the name since the check above.
        if (!m_users.addIfNew(name, m_password->text(), flags)) // the password is stored as a salted hash
            return taken();
        // After success the name, both password boxes and the permission boxes are cleared, so the
        // next user starts blank. After any refusal the entries are kept for correction.
        ui::inform(this, QStringLiteral("祝贺你！名字为：%1的用户增加成功！").arg(name), QStringLiteral("成功信息提示"));
        m_name->clear();
        m_password->clear();
        m_again->clear();
        clearPermissionBoxes(m_boxes);
    }

    // The store is held by value and used for both the lookup and the insert.
    data::UserStore m_users;
    QLineEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_again;
    QGroupBox *m_boxes;
};

} // namespace

QDialog *createAddUserScreen(const ui::ScreenContext &context, QWidget *parent) { return new AddUserScreen(context, parent); }

} // namespace users
