/*
 * Exit dialog that offers to back up before leaving, to leave at once, or to stay. Both leaving
 * paths call endProgram() before accept(), so the caller sees Accepted only once the program was
 * ended. Cancel and the title bar's close button reject. The backup runs in the background behind
 * a progress label, and the program stays open unless the copy finished.
 */
#include "shell/exitdialog.h"

#include "data/backup.h"
#include "data/database.h"
#include "data/paths.h"
#include "screens/backgroundwork.h"
#include "screens/messages.h"
#include "shell/artwork.h"
#include "shell/programend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

ExitDialog::ExitDialog(const ui::ScreenContext &context, QWidget *parent) : FadingDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TExitFrm"));
    setWindowTitle(QStringLiteral("退出系统"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(artwork::songFont(9));
    setFixedSize(413, 132);

    auto *line1 = new QLabel(QStringLiteral("建议您在退出“Tuvarin”之前备份数据"), this);
    line1->setObjectName(QStringLiteral("Label1"));
    auto *line2 = new QLabel(QStringLiteral("以备意外掉电等事故后能够完全恢复您的数据。"), this);
    line2->setObjectName(QStringLiteral("Label2"));
    auto *text = new QVBoxLayout;
    text->addStretch();
    text->addWidget(line1);
    text->addSpacing(8);
    text->addWidget(line2);
    text->addStretch();

    auto *backup = new QPushButton(QStringLiteral("备份退出"), this);
    backup->setObjectName(QStringLiteral("Button1"));
    auto *direct = new QPushButton(QStringLiteral("直接退出"), this);
    direct->setObjectName(QStringLiteral("Button2"));
    auto *cancel = new QPushButton(QStringLiteral("取消退出"), this);
    cancel->setObjectName(QStringLiteral("Button3"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {backup, direct, cancel}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 12, 10);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);

    connect(backup, &QPushButton::clicked, this, &ExitDialog::Button1Click);
    connect(direct, &QPushButton::clicked, this, &ExitDialog::Button2Click);
    // Cancelling goes through reject(), which reaches FadingDialog::done() and fades the dialog
    // out.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ExitDialog::Button1Click()
{
    // A failed copy is reported and the program stays open, so nobody leaves
    // believing a backup exists.
    bool finished = false;
    // copied is false when ui::guarded met an error, which it reports itself. finished is false
    // when the operator cancelled the background copy.
    const bool copied = ui::guarded(this, [&] {
        if (!m_context.db)
            throw data::DbError(QStringLiteral("数据库没有打开，无法备份。"), QStringLiteral("no database connection"));
        // A large school is copied off the window's thread and may be cancelled.
        finished = ui::runInBackground(this, {.caption = windowTitle(), .label = QStringLiteral("正在备份数据，请稍候……")},
                                       [this](ui::WorkProgress &work) {
                                           // The copy reports its progress as a percentage through
                                           // the callback and writes to the default backup path.
                                           data::backupDatabase(*m_context.db, data::defaultBackupPath(),
                                                                [&work](int percent) { work.setPercent(percent); });
                                       });
    });
    if (!copied)
        return;
    // After a cancel the dialog stays open, so the operator can try the backup again, leave
    // directly or stay.
    if (!finished) {
        ui::inform(this, QStringLiteral("数据备份已取消，备份文件没有改变，系统没有退出。"), QStringLiteral("备份提示"));
        return;
    }
    ui::inform(this, QStringLiteral("数据已经成功备份，你可以安全退出系统了!"), QStringLiteral("备份提示"));
    // endProgram() comes before accept() so the program has ended by the time exec() returns
    // Accepted.
    endProgram();
    accept();
}

void ExitDialog::Button2Click()
{
    endProgram();
    accept();
}

} // namespace shell
