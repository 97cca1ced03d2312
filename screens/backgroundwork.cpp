/*
 * Runs a job on its own QThread while the caller's thread spins a local event loop, so the call
 * blocks yet the windows still repaint. Until the thread is joined, the two threads share only the
 * WorkProgress atomics and the done flag. A 50 ms timer copies the percent to the callback and to
 * the dialog. The dialog is built only when the work outlives the delay.
 */
#include "screens/backgroundwork.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>

namespace ui {

namespace {

int &dialogDelay()
{
    // Shared by every later call, so a value set by a test stays in force.
    static int ms = 300;
    return ms;
}

constexpr int kPollMs = 50;

std::unique_ptr<QProgressDialog> makeDialog(QWidget *parent, const BackgroundTexts &texts, WorkProgress &progress)
{
    auto dialog = std::make_unique<QProgressDialog>(parent);
    dialog->setObjectName(QStringLiteral("WorkProgress"));
    dialog->setWindowTitle(texts.caption);
    dialog->setLabelText(texts.label);
    dialog->setCancelButtonText(QStringLiteral("取消"));
    dialog->setRange(0, 100);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    // Otherwise reaching 100 would hide or reset the dialog before the worker returns.
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    dialog->setMinimumWidth(360);
    if (auto *bar = dialog->findChild<QProgressBar *>())
        bar->setAccessibleName(QStringLiteral("进度"));
    if (auto *cancel = dialog->findChild<QPushButton *>())
        cancel->setObjectName(QStringLiteral("CancelButton"));
    // The work stops at its next step; until then the dialog says so.
    QObject::connect(dialog.get(), &QProgressDialog::canceled, dialog.get(), [d = dialog.get(), &progress] {
        progress.cancel();
        d->setLabelText(QStringLiteral("正在取消，请稍候……"));
        if (auto *cancel = d->findChild<QPushButton *>())
            cancel->setEnabled(false);
        d->show(); // a cancelled progress dialog would hide itself
    });
    return dialog;
}

} // namespace

void WorkProgress::setPercent(int percent)
{
    m_percent.store(qBound(0, percent, 100));
    // At 100 a cancel is ignored, so finished work is not reported as cancelled.
    if (percent < 100)
        checkCancelled();
}

void WorkProgress::checkCancelled() const
{
    if (cancelled())
        throw WorkCancelled{};
}

void setProgressDialogDelay(int milliseconds) { dialogDelay() = milliseconds; }

bool runInBackground(QWidget *parent, const BackgroundTexts &texts, const std::function<void(WorkProgress &)> &work,
                     const std::function<void(int)> &onPercent)
{
    WorkProgress progress;
    std::exception_ptr failure;
    bool cancelled = false;
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (const WorkCancelled &) {
            cancelled = true;
        } catch (...) {
            failure = std::current_exception();
        }
        done.store(true);
    }));

    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    std::unique_ptr<QProgressDialog> dialog;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const int percent = progress.percent();
        if (onPercent)
            onPercent(percent);
        if (dialog)
            dialog->setValue(percent);
    });
    thread->start();
    poll.start();

    // A short work ends before anything shows; the windows repaint but take
    // no clicks. Past the delay the modal progress dialog takes over, and
    // clicks anywhere else are refused by it.
    QTimer::singleShot(dialogDelay(), &loop, &QEventLoop::quit);
    // Checking done first skips waiting out the delay when the work has already ended.
    if (!done.load())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done.load()) {
        dialog = makeDialog(parent, texts, progress);
        dialog->setValue(progress.percent());
        dialog->show();
        // Entered again whenever exec returns before done is set.
        while (!done.load())
            loop.exec();
    }
    // Joined before the captured locals it writes are read and before the QThread is destroyed.
    thread->wait();
    poll.stop();
    // A final report catches a percent set after the last tick; a cancelled run gets none.
    if (onPercent && !cancelled)
        onPercent(progress.percent());
    // Closed before any rethrow, so no dialog outlives a failed run.
    dialog.reset();
    if (failure)
        std::rethrow_exception(failure);
    return !cancelled;
}

} // namespace ui
