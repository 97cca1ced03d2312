/*
 * Shows the program's help page in a window the program owns, and opens outside addresses through
 * the desktop. A function-local guarded pointer keeps at most one help window at a time. The
 * window deletes itself on close, so the guarded pointer then reads null and the next showHelp
 * builds a fresh window. The browser does not follow links itself. follow loads relative,
 * local-file and resource links in place, and passes any other scheme to openOutside. When the
 * desktop cannot open an address, openOutside shows it in a message so the operator can use it by
 * hand.
 */
#include "shell/helpwindow.h"

#include "data/paths.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"
#include "shell/catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace shell {

namespace {

QPointer<HelpWindow> &openWindow()
{
    // The QPointer becomes null once the window is destroyed, so a later showHelp builds a new
    // window instead of using a dangling pointer.
    static QPointer<HelpWindow> window;
    return window;
}

// A link stays inside when it is relative (such as "#section" or "page.html"), a local file or a
// qrc resource. mailto and web links leave.
bool leavesProgram(const QUrl &link) { return !link.isRelative() && !link.isLocalFile() && link.scheme() != QLatin1String("qrc"); }

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("THelpFrm"));
    setWindowTitle(QStringLiteral("使用帮助"));
    // Closing destroys the window, which is what clears the guarded pointer in openWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 600);

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("HelpText"));
    m_text->setAccessibleName(QStringLiteral("使用帮助"));
    // Links inside the page move within it; the others are the desktop's.
    m_text->setOpenLinks(false);
    connect(m_text, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);

    auto *close = new QPushButton(QStringLiteral("关 闭"), this);
    close->setObjectName(QStringLiteral("Button1"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *page = new QVBoxLayout(this);
    page->addWidget(m_text, 1);
    page->addLayout(buttons);

    // When the file is missing, the page shows the expected path in native separators, so the
    // operator knows what to restore.
    const QString file = QDir(data::sharedFilesDir()).filePath(kHelpFile);
    if (QFileInfo(file).isFile()) {
        m_text->setSource(QUrl::fromLocalFile(file));
    } else {
        m_text->setPlainText(QStringLiteral("找不到帮助文件：%1\n\n请重新安装本系统，或把帮助文件 %2 放回程序文件夹。")
                                 .arg(QDir::toNativeSeparators(file), kHelpFile));
    }
}

HelpWindow *HelpWindow::showHelp(QWidget *owner)
{
    QPointer<HelpWindow> &window = openWindow();
    // owner becomes the parent only when the window is created; later calls with another owner
    // reuse the open window.
    if (!window)
        window = new HelpWindow(owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void HelpWindow::follow(const QUrl &link)
{
    if (leavesProgram(link)) {
        const bool mail = link.scheme() == QLatin1String("mailto");
        openOutside(this, link, mail ? QStringLiteral("邮件地址") : QStringLiteral("网址"));
        return;
    }
    m_text->setSource(link);
}

void openOutside(QWidget *parent, const QUrl &url, const QString &what)
{
    if (ui::openExternally(url))
        return;
    const bool mail = url.scheme() == QLatin1String("mailto");
    // For a mailto link only the part after the scheme is shown; a web address is shown whole.
    const QString address = mail ? url.path() : url.toString();
    const QString text = mail ? QStringLiteral("本机没有设置默认的邮件程序，无法直接写信。\n\n%1是：%2\n请在您使用的邮件程序或网页邮箱中给这个地址写信。"
                                               "\n这个地址也写在“帮助 → 使用帮助”的“技术支持”一节中。")
                              : QStringLiteral("本机没有设置默认的网页浏览器，无法直接打开。\n\n%1是：%2\n请在任何一台能上网的电脑的浏览器中打开这个地址。"
                                               "\n这个地址也写在“帮助 → 使用帮助”的“技术支持”一节中。");
    ui::inform(parent, text.arg(what, address), QStringLiteral("提示"));
}

} // namespace shell
