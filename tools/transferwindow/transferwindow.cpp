/*
 * Builds the shared window of the export and import tools and drives one transfer at a time. A
 * tool subclass gives its TransferTexts, wires its buttons through button(), and implements
 * start(). The start button's handler calls startRun(), which checks the path box, and start()
 * hands a callable to runTransfer(). runTransfer() disables the controls, feeds the transfer's
 * hooks into the progress bar and status line, and reports success or failure once the controls
 * are enabled again. While m_running is set, reject() ignores every way of closing.
 * openLiveStore() asks for the server password through a prompt that is replaceable process-wide
 * and remembers an accepted password in the window.
 */
#include "tools/transferwindow/transferwindow.h"

#include "data/storelocation.h"
#include "data/transfer.h"
#include "screens/enterkeys.h"
#include "screens/fade.h"
#include "screens/messages.h"
#include "screens/screendialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace tools {

namespace {

// Lets the progress bar and the status line repaint during a run without
// taking the operator's clicks.
void repaintNow() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// Shows a modal masked input with the reason above the request. Cancel gives nullopt. An accepted
// empty box gives an empty string, not nullopt.
std::optional<QString> askPassword(QWidget *parent, const QString &why)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("数据库密码"));
    dialog.setLabelText(why + QStringLiteral("\n\n请输入数据库服务器的密码："));
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

// The current prompt lives in a function-local static, so it exists on first use and is shared by
// every window in the process.
PasswordPrompt &prompt()
{
    static PasswordPrompt current = askPassword;
    return current;
}

} // namespace

// The previous prompt is returned so a caller can put it back later. An empty function restores
// askPassword.
PasswordPrompt setPasswordPrompt(PasswordPrompt next)
{
    PasswordPrompt previous = prompt();
    prompt() = next ? std::move(next) : PasswordPrompt(askPassword);
    return previous;
}

QString TransferWindow::messageCaption() { return QStringLiteral("提示"); }

// The window hints give a caption bar with minimize and close buttons only, and the size is fixed.
TransferWindow::TransferWindow(const TransferTexts &texts, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_texts(texts)
{
    setObjectName(texts.windowName);
    setWindowTitle(texts.caption);
    setFont(ui::screenFont());
    // Outer size 508 x 310 with the usual frame and caption bar.
    setFixedSize(500, 276);
    ui::enterPressesOnlyFocusedButton(this);

    // Created in tab order: path box, "......", the set boxes, start, quit.
    auto *label1 = new QLabel(texts.pathLabel, this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("Edit1"));
    label1->setBuddy(m_path);
    auto *browseButton = new QPushButton(QStringLiteral("......"), this);
    browseButton->setObjectName(texts.browseName);
    browseButton->setAccessibleName(texts.browseAccessibleName);

    auto *label2 = new QLabel(texts.progressLabel, this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    label2->setBuddy(m_progress);

    auto *group = new QGroupBox(texts.groupTitle, this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(group);
    // Boxes are laid out three to a row by set number: set 5 goes to row 1, column 1 and is named
    // CheckBox5. m_sets keeps the order of sets(), and tickedSets() reports position + 1, so
    // sets() must list numbers 1, 2, 3 and so on in order.
    for (const auto &set : data::transfer::sets()) {
        auto *box = new QCheckBox(set.caption, group);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(set.number));
        grid->addWidget(box, (set.number - 1) / 3, (set.number - 1) % 3);
        m_sets << box;
    }

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label3"));

    auto *startButton = new QPushButton(texts.startText, this);
    startButton->setObjectName(texts.startName);
    auto *quitButton = new QPushButton(texts.quitText, this);
    quitButton->setObjectName(texts.quitName);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(label1);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(browseButton);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(label2);
    progressRow->addWidget(m_progress, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(startButton);
    buttons->addWidget(quitButton);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 16, 12);
    page->addLayout(pathRow);
    page->addLayout(progressRow);
    page->addWidget(group, 1);
    page->addLayout(buttons);
}

// Gives null when no push button has that object name.
QPushButton *TransferWindow::button(const QString &name) const { return findChild<QPushButton *>(name); }

void TransferWindow::setPath(const QString &path) { m_path->setText(path); }

QList<int> TransferWindow::tickedSets() const
{
    QList<int> numbers;
    for (int i = 0; i < m_sets.size(); ++i)
        if (m_sets[i]->isChecked())
            numbers << i + 1;
    return numbers;
}

// The first attempt uses the kept password, which is empty until the operator has typed one. Only
// a refused password leads to the prompt. Any other DbError, or a cancelled prompt, rethrows the
// current error. A typed password replaces the kept one and the open is tried again, so a wrong
// entry just asks again. The loop ends only by returning a store or by throwing.
std::unique_ptr<data::Database> TransferWindow::openLiveStore()
{
    for (;;) {
        try {
            return data::openLiveStore(m_serverPassword);
        } catch (const data::DbError &e) {
            if (!data::refusedPassword(e))
                throw;
            const auto typed = prompt()(this, e.userMessage());
            if (!typed)
                throw;
            m_serverPassword = *typed;
        }
    }
}

// An empty box is refused with a message before the subclass sees it. Any other text, spaces
// included, goes to start() as typed.
void TransferWindow::startRun()
{
    // The run follows the path box as it stands, typed or chosen.
    const QString path = m_path->text();
    if (path.isEmpty()) {
        ui::inform(this, m_texts.emptyPath, messageCaption());
        return;
    }
    start(path);
}

// findChildren reaches every button-like child, so the browse, start and quit buttons and the set
// check boxes all follow this flag.
void TransferWindow::setBusy(bool busy)
{
    for (QAbstractButton *b : findChildren<QAbstractButton *>())
        b->setEnabled(!busy);
    m_path->setEnabled(!busy);
}

// The state is reset and the controls locked before run is called. The scope guard runs endRun on
// every way out, including exceptions not caught here. endRun does nothing once m_running is
// false, so the explicit calls before each message and the guard never unlock twice.
void TransferWindow::runTransfer(const std::function<data::transfer::Result(const data::transfer::Hooks &)> &run)
{
    m_status->clear();
    m_progress->setValue(0);
    m_running = true;
    setBusy(true);
    // Unfiltered processEvents delivers the held-back input while the controls are still disabled,
    // and only then are they enabled and m_running cleared.
    const auto endRun = [this] {
        if (!m_running)
            return;
        // Clicks made during the run were held back by the repaints; they
        // reach the still disabled controls now and are dropped there.
        QCoreApplication::processEvents();
        setBusy(false);
        m_running = false;
    };
    const auto done = qScopeGuard(endRun);
    data::transfer::Hooks hooks;
    // Only the set numbered 3 changes the status line; starting any other set leaves it as it is.
    hooks.setStarted = [this](const data::TransferSet &set) {
        if (set.number == 3) {
            // The same text in both tools.
            m_status->setText(QStringLiteral("数据正在导入中，请稍后......"));
            repaintNow();
        }
    };
    // The percent goes straight into the bar's 0 to 100 range and is painted at once.
    hooks.progress = [this](int percent) {
        m_progress->setValue(percent);
        repaintNow();
    };
    data::transfer::Result result;
    try {
        result = run(hooks);
    } catch (const data::TransferError &e) {
        m_status->setText(m_texts.failed);
        endRun();
        // An error that names a set uses failedSet with that set's caption. Otherwise failedRun is
        // used. Either way the error's full text follows after a blank line.
        const QString what = e.set() ? m_texts.failedSet.arg(e.set()->caption) : m_texts.failedRun;
        ui::showError(this, what + QStringLiteral("\n\n") + e.fullText(), messageCaption());
        return;
    } catch (const data::DbError &e) {
        m_status->setText(m_texts.failed);
        endRun();
        ui::showError(this, m_texts.failedRun + QStringLiteral("\n\n") + e.fullText(), messageCaption());
        return;
    }
    m_status->setText(m_texts.succeeded);
    // The summary is told once the window takes clicks again.
    endRun();
    // The message is the succeeded line, then a blank line and the count lines when countLines
    // gives any.
    QStringList text{m_texts.succeeded};
    const QStringList counts = data::transfer::countLines(result);
    if (!counts.isEmpty())
        text << QString() << counts;
    ui::inform(this, text.join(u'\n'), messageCaption());
}

// While a run is under way the close request is dropped, so Esc and the close box do nothing.
// Otherwise the window fades and then closes through QDialog::reject.
void TransferWindow::reject()
{
    if (m_running)
        return;
    ui::fadeOut(this, [this] { QDialog::reject(); });
}

} // namespace tools
