#pragma once
// The help page in a window of the program itself, so that it opens on every
// desk whatever the desktop has set up; and the two addresses that do leave
// the program (support mail, home page).
#include <QDialog>
#include <QUrl>

class QTextBrowser;

namespace shell {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the help page of the program directory.
    explicit HelpWindow(QWidget *parent = nullptr);

    // Opens the one help window (raised when it is open already).
    static HelpWindow *showHelp(QWidget *owner);

private:
    void follow(const QUrl &link);

    QTextBrowser *m_text;
};

// Opens a mail or web address with the desktop's program; where none is set
// up, tells the operator the address and where to use it. `what` names it
// ("技术支持的邮件地址", "公司主页的地址").
void openOutside(QWidget *parent, const QUrl &url, const QString &what);

} // namespace shell
