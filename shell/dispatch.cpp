/*
 * Runs a catalogue entry inside ui::guarded. When the entry has a flag, it is checked against the
 * user's row through UserStore, and a refusal shows the menu's or the side bar's text. Otherwise
 * the entry's kind decides what happens: a modal screen, a version note, or handing the help file,
 * support mail or home page to the desktop.
 */
#include "shell/dispatch.h"

#include "data/dberror.h"
#include "data/paths.h"
#include "data/userstore.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"
#include "screens/screenregistry.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

namespace shell {

bool isGranted(const ui::ScreenContext &context, const QString &flag)
{
    // Without a connection the check throws instead of returning false, so a missing database is
    // reported as an error rather than as a refusal.
    if (!context.db)
        throw data::DbError(QStringLiteral("数据库没有打开，无法读取用户权限。"), QStringLiteral("no database connection"));
    // A user whose row is gone is refused.
    return data::UserStore(*context.db).granted(context.currentUser, flag);
}

namespace {

void openScreen(const QString &className, const ui::ScreenContext &context, QWidget *owner)
{
    QPointer<QDialog> screen = ui::createScreen(className, context, owner);
    if (!screen)
        return;
    // The screen runs modally and is deleted straight after; if it was destroyed during exec(),
    // the QPointer is null and the delete does nothing.
    screen->exec();
    delete screen.data();
}

} // namespace

void runEntry(const CatalogueEntry &entry, ChosenFrom from, const ui::ScreenContext &context, QWidget *owner)
{
    ui::guarded(owner, [&] {
        // An empty flag skips the check, so UserStore is never touched for such entries.
        if (!entry.flag.isEmpty() && !isGranted(context, entry.flag)) {
            ui::inform(owner, entry.denialFor(from == ChosenFrom::Menu), kDenialCaption);
            return;
        }
        switch (entry.kind) {
        case EntryKind::Screen:
            openScreen(entry.screenClass, context, owner);
            break;
        case EntryKind::CheckVersion:
            ui::inform(owner, QStringLiteral("当前版本已经是最新版本！"), QStringLiteral("检测提示"));
            break;
        case EntryKind::Help:
            ui::openFileExternally(data::sharedFilesDir() + kHelpFile);
            break;
        case EntryKind::Mail:
            ui::openExternally(QUrl(QStringLiteral("mailto:") + kSupportMail));
            break;
        case EntryKind::HomePage:
            ui::openExternally(QUrl(kHomePage));
            break;
        }
    });
}

} // namespace shell
