#pragma once
// Long work (a large report, a backup, a restore) done off the window's
// thread: the windows keep drawing, a progress dialog with "取消" shows when
// the work takes more than a moment, and a cancelled work unwinds through
// its own clean-up, so it leaves nothing half-done behind.
//
// The work must not share a store connection with the window's thread while
// it runs: it opens its own (Database::openAnother), or it is handed the
// connection of a screen that waits for it here and reads nothing meanwhile.
#include <QString>
#include <atomic>
#include <functional>

class QWidget;

namespace ui {

// Thrown on the working thread once the operator pressed "取消"; it is not an
// error and is never shown.
struct WorkCancelled {};

// How far the work is, and whether the operator asked it to stop. Used from
// both threads.
class WorkProgress {
public:
    // 0..100, from the working thread. Throws WorkCancelled when the
    // operator asked to stop and the work is not at its end yet (at 100 it
    // is done and stays done).
    void setPercent(int percent);
    // Throws WorkCancelled when the operator asked to stop.
    void checkCancelled() const;
    int percent() const { return m_percent.load(); }
    void cancel() { m_cancelled.store(true); }
    bool cancelled() const { return m_cancelled.load(); }

private:
    std::atomic<int> m_percent{0};
    std::atomic<bool> m_cancelled{false};
};

struct BackgroundTexts {
    QString caption; // the progress dialog's title
    QString label;   // what is being done, e.g. "正在生成报表，请稍候……"
};

// Runs work on a thread of its own and waits for it while the windows keep
// drawing; clicks on them are not taken meanwhile. onPercent (on the
// window's thread) follows the progress. Returns false when the operator
// cancelled; an exception the work throws is thrown again here.
bool runInBackground(QWidget *parent, const BackgroundTexts &texts, const std::function<void(WorkProgress &)> &work,
                     const std::function<void(int percent)> &onPercent = {});

// How long the work runs before its progress dialog shows (300 ms; tests
// set 0 to reach its "取消" at once).
void setProgressDialogDelay(int milliseconds);

} // namespace ui
