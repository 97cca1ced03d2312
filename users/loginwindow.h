#pragma once
// TLoginFrm: the application's main window. It owns the one database
// connection of the program, checks a user name and password against UserTab
// and then hands over to the main window; its user-name box then holds the
// current user for the rest of the run.
#include "data/dberror.h"
#include "screens/screencontext.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace data { class Database; }

namespace users {

class LoginWindow : public QDialog {
    Q_OBJECT
public:
    // What runs after a successful login (start-up: the main window, modally).
    using MainRunner = std::function<void(LoginWindow &)>;

    // Opens the live store (the file, or the server school SystemSet.ini
    // names) and fills the user list. A store that cannot be opened is
    // reported and the window still opens with an empty list; each press of
    // 登 录 then tries to open it again. A server that wants a password libpq's
    // usual means (PGPASSWORD, ~/.pgpass) did not give adds the box
    // 数据库密码 (Edit2) whose text the next press connects with.
    explicit LoginWindow(QWidget *parent = nullptr);
    ~LoginWindow() override;

    void setMainRunner(MainRunner runner) { m_runner = std::move(runner); }
    data::Database *database() const { return m_db.get(); }
    // The text of the user-name box: the current user after a login.
    QString currentUser() const;
    ui::ScreenContext context() const;
    bool loggedIn() const { return m_loggedIn; }

    void Button1Click();

    void reject() override;

signals:
    // The window was closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fillUserList();
    bool checkName();
    data::Database &requireDatabase();
    void openStore();
    void askServerPassword();

    QComboBox *m_name;
    QLineEdit *m_password;
    QPushButton *m_login;
    QFormLayout *m_form;
    QLineEdit *m_serverPassword = nullptr; // only once a server asked for its password
    std::unique_ptr<data::Database> m_db;
    MainRunner m_runner;
    bool m_loggedIn = false;
    bool m_closing = false;
};

} // namespace users
