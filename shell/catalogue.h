#pragma once
// The functions of the main program, reached from the side bar and the menu
// bar: one row per function with its permission flag, the screen it opens and
// the text that refuses it.
#include "shell/artwork.h"

#include <QString>
#include <vector>

namespace shell {

enum class EntryKind {
    Screen,       // opens screenClass modally
    CheckVersion, // tells the version and that it is not checked (no update service)
    Help,         // the help page in the program directory
    Mail,         // the mail client, addressed to support
    HomePage,     // the browser, on the home page
};

struct CatalogueEntry {
    int row = 0;
    // Side bar (empty group: the function is only on the menu).
    QString group;
    QString sideCaption;
    int tag = 0;
    int iconIndex = -1;
    // Menu bar: command name (N11 ...) and caption; its place is in menuTree().
    QString menuItem;
    QString menuCaption;
    // Permission column of UserTab; empty: no check, UserTab is not read.
    QString flag;
    EntryKind kind = EntryKind::Screen;
    QString screenClass;
    QString denial;     // shown when the flag is not "2"
    QString menuDenial; // the menu's own text where it differs from the side bar's
    artwork::Glyph glyph = artwork::Glyph::Browse;
    QString themeIcon;  // icon name looked up in the desktop's theme first

    QString denialFor(bool fromMenu) const { return fromMenu && !menuDenial.isEmpty() ? menuDenial : denial; }
};

// Caption of every refusal (with its trailing blank).
inline const QString kDenialCaption = QStringLiteral("错误提示 ");
inline const QString kSupportMail = QStringLiteral("support@tuvarin.example");
inline const QString kHomePage = QStringLiteral("http://www.tuvarin.example/");
inline const QString kHelpFile = QStringLiteral("help.html");

const std::vector<CatalogueEntry> &catalogue();
const CatalogueEntry *entryForTag(int tag);
const CatalogueEntry *entryForMenuItem(const QString &item);
// Side bar groups in order.
QStringList sideBarGroups();

// The menu bar as shown: a node is a command (item set), a separator
// (caption "-") or a menu with children.
struct MenuNode {
    QString caption;
    QString item;
    std::vector<MenuNode> children;
    bool isSeparator() const { return caption == QLatin1String("-"); }
    bool isCommand() const { return !item.isEmpty(); }
};
const std::vector<MenuNode> &menuTree();

} // namespace shell
