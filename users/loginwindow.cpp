#include "users/loginwindow.h"

#include "data/database.h"
#include "data/storelocation.h"
#include "data/userstore.h"
#include "screens/fade.h"
#include "screens/messages.h"
#include "users/passwordbox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace users {

namespace {
const QString kNameCaption = QStringLiteral("用户名错误提示");
const QString kPasswordCaption = QStringLiteral("用户密码错误提示");
} // namespace

LoginWindow::LoginWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLoginFrm"));
    setWindowTitle(QStringLiteral("用户登录"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont song;
    song.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    song.setPointSize(9);
    setFont(song);
    setFixedSize(298, 130);

    m_login = new QPushButton(QStringLiteral("登 录"), this);
    m_login->setObjectName(QStringLiteral("Button1"));
    auto *quit = new QPushButton(QStringLiteral("退 出"), this);
    quit->setObjectName(QStringLiteral("Button2"));
    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("ComboBox1"));
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    // The box keeps the name as typed: leaving it must not swap "ADMIN" for
    // the listed "admin" (names are matched exactly).
    if (m_name->completer())
        m_name->completer()->setCaseSensitivity(Qt::CaseSensitive);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Edit1"));
    hideTyping(m_password);

    auto *form = m_form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *nameLabel = new QLabel(QStringLiteral("用户名："), this);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    nameLabel->setBuddy(m_name);
    auto *passwordLabel = new QLabel(QStringLiteral("密  码："), this);
    passwordLabel->setObjectName(QStringLiteral("Label2"));
    passwordLabel->setBuddy(m_password);
    form->addRow(nameLabel, m_name);
    form->addRow(passwordLabel, m_password);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_login);
    buttons->addSpacing(24);
    buttons->addWidget(quit);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 14, 28, 12);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    // Tab order: 登 录, 退 出, user name, password; 登 录 has the focus first.
    setTabOrder(m_login, quit);
    setTabOrder(quit, m_name);
    setTabOrder(m_name, m_password);
    // Enter presses the focused button; in the boxes it logs in (the dialog
    // would otherwise take "退 出", the next button in the tab order, and end the program).
    m_login->setAutoDefault(true);
    quit->setAutoDefault(true);
    m_login->setDefault(true);
    m_login->setFocus();

    connect(m_login, &QPushButton::clicked, this, &LoginWindow::Button1Click);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    try {
        openStore();
    } catch (const data::DbError &e) {
        // No password at all from libpq's usual means is no fault to report:
        // the box for it is there now.
        if (!e.reason().contains(QLatin1String("no password supplied")))
            ui::showDbError(this, e);
    }
    fillUserList();
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::fillUserList()
{
    m_name->clear();
    if (m_db) {
        ui::guarded(this, [this] { m_name->addItems(data::UserStore(*m_db).names()); });
    }
    m_name->setCurrentIndex(-1);
    m_name->setEditText(QString());
}

QString LoginWindow::currentUser() const { return m_name->currentText(); }

ui::ScreenContext LoginWindow::context() const { return ui::ScreenContext{m_db.get(), currentUser()}; }

void LoginWindow::openStore()
{
    try {
        m_db = data::openLiveStore(m_serverPassword ? m_serverPassword->text() : QString());
    } catch (const data::DbError &e) {
        if (data::refusedPassword(e))
            askServerPassword();
        throw;
    }
}

void LoginWindow::askServerPassword()
{
    if (!m_serverPassword) {
        m_serverPassword = new QLineEdit(this);
        m_serverPassword->setObjectName(QStringLiteral("Edit2"));
        hideTyping(m_serverPassword);
        auto *label = new QLabel(QStringLiteral("数据库密码："), this);
        label->setObjectName(QStringLiteral("Label3"));
        label->setBuddy(m_serverPassword);
        m_form->addRow(label, m_serverPassword);
        setTabOrder(m_password, m_serverPassword);
        setFixedSize(298, 160);
    }
    m_serverPassword->clear();
    m_serverPassword->setFocus();
}

data::Database &LoginWindow::requireDatabase()
{
    // A store that could not be opened (another program was writing, the
    // file was put back meanwhile, the server was down or wanted its
    // password) is opened afresh at every press, so a passing fault is not
    // repeated as an error for the rest of the run.
    if (!m_db) {
        if (m_serverPassword && m_serverPassword->text().isEmpty()) {
            m_serverPassword->setFocus();
            throw data::DbError(QStringLiteral("数据库服务器需要密码，请在“数据库密码”中输入后重新登录。"),
                                QStringLiteral("database password box empty"));
        }
        openStore();
        const QString typed = m_name->currentText();
        fillUserList();
        m_name->setEditText(typed);
    }
    return *m_db;
}

bool LoginWindow::checkName()
{
    const QString name = currentUser();
    if (name.isEmpty()) {
        ui::inform(this, QStringLiteral("用户名不能为空请重新输入!"), kNameCaption);
        return false;
    }
    if (!data::UserStore(requireDatabase()).exists(name)) {
        ui::inform(this, QStringLiteral("此用户不存在请重新输入!"), kNameCaption);
        m_name->setFocus();
        m_name->setEditText(QString());
        return false;
    }
    return true;
}

void LoginWindow::Button1Click()
{
    bool passed = false;
    ui::guarded(this, [&] {
        if (!checkName())
            return;
        if (m_password->text().isEmpty()) {
            ui::inform(this, QStringLiteral("用户密码不能为空!"), kPasswordCaption);
            return;
        }
        if (!data::UserStore(requireDatabase()).verify(currentUser(), m_password->text())) {
            ui::inform(this, QStringLiteral("用户密码错误请重新输入!"), kPasswordCaption);
            m_password->setFocus();
            m_password->clear();
            return;
        }
        passed = true;
    });
    if (!passed)
        return;
    m_loggedIn = true;
    hide();
    if (m_runner)
        m_runner(*this);
}

void LoginWindow::reject() { close(); }

void LoginWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        m_closing = true;
        ui::fadeOut(this, {});
        m_closing = false;
    }
    event->accept();
    QDialog::hide();
    emit closed();
}

} // namespace users
