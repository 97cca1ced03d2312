/*
 * Builds the backup and restore screens on one shared frame, CopyScreen, which lays out a path
 * box, a browse button, a progress bar and start and quit buttons. Each subclass supplies the file
 * dialog (askPath) and the copy itself (copy). The start button runs copy through ui::guarded, and
 * copy hands its data call to copyInBackground, which feeds percentages to the bar. The frame
 * grows from its centre on its first show when animations are enabled, and it fades out before it
 * closes.
 */
#include "shell/backupscreens.h"

#include "data/backup.h"
#include "data/paths.h"
#include "screens/backgroundwork.h"
#include "screens/environment.h"
#include "screens/fade.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"
#include "screens/screendialog.h"
#include "shell/programname.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QShowEvent>

namespace shell {

namespace {

const QString kApplicationTitle = programTitle();

// These are C strings, read as UTF-8 in the constructor, so each subclass can pass plain literals.
struct CopyScreenTexts {
    const char *className;
    const char *caption;
    const char *startCaption;
    const char *quitCaption;
};

// The frame both screens share. It grows from its centre when shown and
// fades out when closed.
class CopyScreen : public ui::ScreenDialog {
public:
    CopyScreen(const CopyScreenTexts &texts, const ui::ScreenContext &context, QWidget *parent)
        : ui::ScreenDialog({.className = QString::fromUtf8(texts.className), .caption = QString::fromUtf8(texts.caption), .clientSize = QSize(509, 142), .fade = ui::Fade::None}, parent),
          m_db(context.db)
    {
        auto *pathLabel = new QLabel(QStringLiteral("数据库路径："), this);
        pathLabel->setObjectName(QStringLiteral("Label1"));
        m_path = new QLineEdit(this);
        m_path->setObjectName(QStringLiteral("Edit1"));
        pathLabel->setBuddy(m_path);
        auto *browse = new QPushButton(QStringLiteral("......"), this);
        browse->setObjectName(QStringLiteral("Button1"));
        browse->setAccessibleName(QStringLiteral("选择文件"));
        browse->setFixedWidth(64);
        auto *progressLabel = new QLabel(QStringLiteral("进度："), this);
        progressLabel->setObjectName(QStringLiteral("Label2"));
        m_progress = new QProgressBar(this);
        m_progress->setObjectName(QStringLiteral("ProgressBar1"));
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        m_progress->setTextVisible(false);
        progressLabel->setBuddy(m_progress);
        auto *start = new QPushButton(QString::fromUtf8(texts.startCaption), this);
        start->setObjectName(QStringLiteral("Button2"));
        auto *quit = new QPushButton(QString::fromUtf8(texts.quitCaption), this);
        quit->setObjectName(QStringLiteral("Button3"));

        // Row 0 holds the label, the path box and the browse button. The bar spans the last two
        // columns of row 1, and row 2 centres the two buttons 30 px apart.
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(16, 14, 16, 12);
        grid->addWidget(pathLabel, 0, 0);
        grid->addWidget(m_path, 0, 1);
        grid->addWidget(browse, 0, 2);
        grid->addWidget(progressLabel, 1, 0);
        grid->addWidget(m_progress, 1, 1, 1, 2);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(start);
        buttons->addSpacing(30);
        buttons->addWidget(quit);
        buttons->addStretch();
        grid->addLayout(buttons, 2, 0, 1, 3);

        connect(browse, &QPushButton::clicked, this, [this] { choosePath(); });
        connect(start, &QPushButton::clicked, this, [this] { ui::guarded(this, [this] { copy(); }); });
        connect(quit, &QPushButton::clicked, this, &QDialog::close);
    }

protected:
    virtual QString askPath() = 0;
    virtual void copy() = 0;

    // The path box, or the default backup file when it is empty.
    QString chosenPath() const { return m_path->text().isEmpty() ? data::defaultBackupPath() : m_path->text(); }

    // The bar moves in steps of ten as the copy advances.
    void showProgress(int percent)
    {
        // Integer division rounds down to a multiple of ten, and qBound keeps the result within
        // 0–100: 57 shows 50, 99 shows 90 and 130 shows 100. repaint draws at once instead of
        // waiting for the event loop.
        m_progress->setValue(qBound(0, percent / 10 * 10, 100));
        m_progress->repaint();
    }

    // Runs the copy off the window's thread, the bar and a progress dialog
    // with "取消" following it. The copy has the store's connection to
    // itself: this screen and the main window read nothing while it runs.
    // False when the operator cancelled.
    bool copyInBackground(const QString &doing, const std::function<void(const data::BackupProgress &)> &copy)
    {
        showProgress(0);
        const bool done = ui::runInBackground(
            this, {.caption = windowTitle(), .label = doing},
            [&](ui::WorkProgress &work) { copy([&work](int percent) { work.setPercent(percent); }); },
            [this](int percent) { showProgress(percent); });
        // After a cancel the bar goes back to empty.
        if (!done)
            showProgress(0);
        return done;
    }

    data::Database *m_db;
    QProgressBar *m_progress;

    void showEvent(QShowEvent *event) override
    {
        ui::ScreenDialog::showEvent(event);
        // m_grown limits the growth to the first show; with animations off, the window simply
        // appears.
        if (!m_grown && ui::animationsEnabled()) {
            m_grown = true;
            growFromCentre();
        }
    }

    void done(int result) override
    {
        // fadeOut calls done again when it ends. m_closing sends that call, and any other call
        // arriving while the fade runs, straight to ScreenDialog::done, so the fade starts only
        // once.
        if (m_closing) {
            ui::ScreenDialog::done(result);
            return;
        }
        m_closing = true;
        ui::fadeOut(this, [this, result] { ui::ScreenDialog::done(result); });
    }

private:
    void choosePath()
    {
        const QString file = askPath();
        if (!file.isEmpty())
            m_path->setText(file);
    }

    void growFromCentre()
    {
        // The final geometry and the fixed size are taken before the size limits are lifted, so
        // both can be restored when the animation ends.
        const QRect full = geometry();
        const QSize fixed = size();
        // The layout would otherwise hold the window at its own minimum size,
        // which pushes the growing window off the centre.
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        auto *anim = new QPropertyAnimation(this, "geometry", this);
        anim->setDuration(ui::kFadeMs);
        // Starts as a 1×1 rectangle at the centre and grows to the full frame over kFadeMs.
        anim->setStartValue(QRect(full.center(), QSize(1, 1)));
        anim->setEndValue(full);
        connect(anim, &QPropertyAnimation::finished, this, [this, fixed] {
            // Puts back the fixed size and the layout constraint lifted above, then repaints the
            // frame and the bar.
            setFixedSize(fixed);
            layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
            update();
            m_progress->update();
        });
        // DeleteWhenStopped frees the animation when it finishes.
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }

    QLineEdit *m_path;
    bool m_grown = false;
    bool m_closing = false;
};

class BackupScreen : public CopyScreen {
public:
    BackupScreen(const ui::ScreenContext &context, QWidget *parent)
        : CopyScreen({"TSjbfFrm", "数据库备份", "开始备份", "退出备份"}, context, parent)
    {
    }

protected:
    QString askPath() override
    {
        return ui::askSaveFileName(this, QStringLiteral("另存为"), data::backupDir(), QStringLiteral("*.* (*)"),
                                   ui::ExistingFile::ReplaceSilently);
    }

    void copy() override
    {
        // An empty path box gives the default backup file, through chosenPath.
        const QString target = chosenPath();
        // The target path is shown to the operator before the copy starts.
        ui::showPlain(this, target, kApplicationTitle);
        const bool done = copyInBackground(QStringLiteral("正在备份数据，请稍候……"), [&](const data::BackupProgress &progress) {
            data::backupDatabase(*m_db, target, progress);
        });
        if (!done) {
            ui::inform(this, QStringLiteral("数据备份已取消，备份文件没有改变。"), QStringLiteral("数据备份提示"));
            return;
        }
        ui::inform(this, QStringLiteral("数据备份成功!"), QStringLiteral("数据备份提示"));
    }
};

class RestoreScreen : public CopyScreen {
public:
    RestoreScreen(const ui::ScreenContext &context, QWidget *parent)
        : CopyScreen({"TSjhfFrm", "数据库恢复", "开始恢复", "退出恢复"}, context, parent)
    {
    }

protected:
    // Restore offers only .mdb files from the backup folder, while the backup's save dialog
    // filters nothing.
    QString askPath() override { return ui::askOpenFileName(this, QStringLiteral("打开"), data::backupDir(), QStringLiteral("*.mdb (*.mdb)")); }

    void copy() override
    {
        const QString source = chosenPath();
        // The source is checked first and the live file is kept as a dated
        // copy in the backup folder before it is replaced; a cancelled
        // restore rolls back and leaves the live data as they were.
        const bool done = copyInBackground(QStringLiteral("正在恢复数据，请稍候……"), [&](const data::BackupProgress &progress) {
            data::restoreDatabase(*m_db, source, progress);
        });
        // A cancelled restore gets its own message and skips the success message.
        if (!done) {
            ui::inform(this, QStringLiteral("数据恢复已取消，正在使用的数据没有改变。"), QStringLiteral("数据恢复提示"));
            return;
        }
        ui::inform(this, QStringLiteral("数据恢复成功!"), QStringLiteral("数据恢复提示"));
    }
};

} // namespace

// Each factory returns a new screen parented to the given widget.
QDialog *createBackupScreen(const ui::ScreenContext &context, QWidget *parent) { return new BackupScreen(context, parent); }
QDialog *createRestoreScreen(const ui::ScreenContext &context, QWidget *parent) { return new RestoreScreen(context, parent); }

} // namespace shell
