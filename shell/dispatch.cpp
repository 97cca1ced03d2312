#include "shell/dispatch.h"

#include "data/dberror.h"
#include "data/paths.h"
#include "data/userstore.h"
#include "screens/filedialogs.h"
#include "screens/messages.h"
#include "screens/screenregistry.h"
#include "shell/helpwindow.h"
#include "shell/programname.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

namespace shell {

bool isGranted(const ui::ScreenContext &context, const QString &flag)
{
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
    screen->exec();
    delete screen.data();
}

} // namespace

void runEntry(const CatalogueEntry &entry, ChosenFrom from, const ui::ScreenContext &context, QWidget *owner)
{
    ui::guarded(owner, [&] {
        if (!entry.flag.isEmpty() && !isGranted(context, entry.flag)) {
            ui::inform(owner, entry.denialFor(from == ChosenFrom::Menu), kDenialCaption);
            return;
        }
        switch (entry.kind) {
        case EntryKind::Screen:
            openScreen(entry.screenClass, context, owner);
            break;
        case EntryKind::CheckVersion:
            ui::inform(owner, versionCheckText(), QStringLiteral("检测提示"));
            break;
        case EntryKind::Help:
            HelpWindow::showHelp(owner);
            break;
        case EntryKind::Mail:
            openOutside(owner, QUrl(QStringLiteral("mailto:") + kSupportMail), QStringLiteral("技术支持的邮件地址"));
            break;
        case EntryKind::HomePage:
            openOutside(owner, QUrl(kHomePage), QStringLiteral("公司主页的地址"));
            break;
        }
    });
}

} // namespace shell
