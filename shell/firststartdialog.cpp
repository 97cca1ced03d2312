/*
 * Decides whether a first start is needed and runs the dialog for it. Three radio buttons choose
 * an empty school, a sample school or a server, and updateBoxes() enables either the administrator
 * boxes or the connection box to match. OK calls proceed(), which accepts only when createSchool()
 * or useServer() succeeds; every failure shows a message and keeps the dialog open. createSchool()
 * checks the name and password, then builds the school folder in the program directory, adding
 * demo data for the sample choice, while useServer() only writes the server location to the
 * settings.
 */
#include "shell/firststartdialog.h"

#include "data/dberror.h"
#include "data/paths.h"
#include "data/schoolfolder.h"
#include "data/storelocation.h"
#include "screens/messages.h"
#include "tools/initdb/demoschool.h"
#include "users/passwordrules.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace shell {

namespace {
const QString kCaption = QStringLiteral("新建学校提示");

// Maps a password fault to its refusal text; None gives an empty string, but the caller reaches
// this only for the other faults.
QString refusalOf(users::PasswordFault fault)
{
    switch (fault) {
    case users::PasswordFault::Empty:
        return QStringLiteral("密码不能为空！");
    case users::PasswordFault::AgainEmpty:
        return QStringLiteral("确认密码不能为空！");
    case users::PasswordFault::Differs:
        return QStringLiteral("两次输入的密码不一样！");
    case users::PasswordFault::None:
        break;
    }
    return {};
}
} // namespace

bool needsFirstStart()
{
    // Only file storage can lack a school; with a server location set, no first start is ever
    // needed, whatever files exist locally.
    return data::storeLocation().kind == data::StoreKind::File && !QFileInfo::exists(data::liveDatabasePath());
}

FirstStartDialog::FirstStartDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FirstStartDialog"));
    setWindowTitle(QStringLiteral("欢迎使用 Tuvarin"));

    auto *intro = new QLabel(QStringLiteral("还没有学校数据库。请选择："), this);
    m_empty = new QRadioButton(QStringLiteral("新建空白学校"), this);
    m_empty->setObjectName(QStringLiteral("NewSchool"));
    m_sample = new QRadioButton(QStringLiteral("打开示例学校（含少量示例数据，供熟悉本系统）"), this);
    m_sample->setObjectName(QStringLiteral("SampleSchool"));
    m_server = new QRadioButton(QStringLiteral("使用数据库服务器上的学校"), this);
    m_server->setObjectName(QStringLiteral("ServerSchool"));
    // The empty-school choice starts checked, so the administrator boxes are enabled at first.
    m_empty->setChecked(true);

    auto *form = new QFormLayout;
    auto addBox = [this, form](const QString &name, const QString &caption, bool masked) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        if (masked)
            edit->setEchoMode(QLineEdit::Password);
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        // The accessible name is the caption without its full-width colon, e.g. 密码： becomes 密码.
        edit->setAccessibleName(QString(caption).remove(QStringLiteral("：")));
        form->addRow(label, edit);
        return edit;
    };
    m_name = addBox(QStringLiteral("AdminName"), QStringLiteral("管理员名称："), false);
    m_password = addBox(QStringLiteral("Password"), QStringLiteral("密码："), true);
    m_again = addBox(QStringLiteral("PasswordAgain"), QStringLiteral("确认密码："), true);
    m_connection = addBox(QStringLiteral("Connection"), QStringLiteral("连接文本："), false);
    m_connection->setPlaceholderText(QStringLiteral("host=服务器 dbname=数据库 user=用户名"));
    m_connection->setMinimumWidth(320);

    auto *where = new QLabel(QStringLiteral("新建的学校保存在：%1").arg(QDir::toNativeSeparators(data::programDir())), this);
    where->setWordWrap(true);
    auto *serverNote = new QLabel(QStringLiteral("使用数据库服务器时，数据库密码不保存在设置中，登录时按需输入。"), this);

    auto *ok = new QPushButton(QStringLiteral("确 定"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    auto *quit = new QPushButton(QStringLiteral("退 出"), this);
    quit->setObjectName(QStringLiteral("QuitButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_empty);
    layout->addWidget(m_sample);
    layout->addWidget(m_server);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addWidget(where);
    layout->addWidget(serverNote);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    for (auto *radio : {m_empty, m_sample, m_server})
        connect(radio, &QRadioButton::toggled, this, &FirstStartDialog::updateBoxes);
    connect(ok, &QPushButton::clicked, this, &FirstStartDialog::proceed);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // setChecked above ran before the connections were made, so no toggled signal set the boxes;
    // this call sets their starting state.
    updateBoxes();
}

void FirstStartDialog::updateBoxes()
{
    const bool server = m_server->isChecked();
    for (auto *box : {m_name, m_password, m_again})
        box->setEnabled(!server);
    m_connection->setEnabled(server);
}

void FirstStartDialog::proceed()
{
    // The three buttons share a parent and exclude each other, so an unchecked server button means
    // one of the two file choices, told apart in createSchool().
    if (m_server->isChecked() ? useServer() : createSchool())
        accept();
}

bool FirstStartDialog::createSchool()
{
    const QString name = m_name->text();
    const QString password = m_password->text();
    QString refusal;
    // Only the first refusal found is shown, checked in this order: a blank name (spaces count as
    // blank), then the password rules, then a password equal to the name.
    if (name.trimmed().isEmpty())
        refusal = QStringLiteral("管理员名称不能为空！");
    else if (const auto fault = users::checkNewPassword(password, m_again->text()); fault != users::PasswordFault::None)
        refusal = refusalOf(fault);
    else if (password == name)
        refusal = QStringLiteral("密码不能与管理员名称相同！");
    if (!refusal.isEmpty()) {
        ui::inform(this, refusal, kCaption);
        return false;
    }
    // Only DbError is caught here; the school is created with the name exactly as typed,
    // untrimmed.
    try {
        if (m_sample->isChecked())
            data::createSchoolFolder(data::programDir(), name, password, demo::fillDemoData);
        else
            data::createSchoolFolder(data::programDir(), name, password);
    } catch (const data::DbError &e) {
        ui::showDbError(this, e);
        return false;
    }
    return true;
}

bool FirstStartDialog::useServer()
{
    // Surrounding blanks are dropped, so a connection made only of spaces counts as empty.
    const QString connection = m_connection->text().trimmed();
    if (connection.isEmpty()) {
        ui::inform(this, QStringLiteral("连接文本不能为空！"), kCaption);
        return false;
    }
    // A failed settings write leaves the dialog open, and the operator is told the location did
    // not change.
    if (!data::setStoreLocation({data::StoreKind::Server, connection})) {
        ui::showError(this, QStringLiteral("无法写入设置文件：%1\n数据库位置没有改变。").arg(QDir::toNativeSeparators(data::settingsIniPath())));
        return false;
    }
    return true;
}

} // namespace shell
