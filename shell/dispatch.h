#pragma once
// Running a function of the catalogue: the permission check against the
// current user's UserTab row, read afresh every time, then the screen.
#include "screens/screencontext.h"
#include "shell/catalogue.h"

class QWidget;

namespace shell {

enum class ChosenFrom { SideBar, Menu };

// Runs the entry for the current user of the context. Messages are owned by
// owner; a screen is created anew and shown modally over it.
void runEntry(const CatalogueEntry &entry, ChosenFrom from, const ui::ScreenContext &context, QWidget *owner);
// True when the user's row holds exactly "2" in the flag column. Throws
// data::DbError when UserTab cannot be read.
bool isGranted(const ui::ScreenContext &context, const QString &flag);

} // namespace shell
