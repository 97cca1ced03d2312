#pragma once
// The toolkit's own words (file dialogs, the right-click menus of text boxes,
// message box buttons) and its dates in Simplified Chinese, in every program.
class QCoreApplication;

namespace ui {

// Before the application object exists: the process's locale is Chinese, so
// the dates and file types the toolkit shows are written the Chinese way.
void useChineseLocale();

// Loads the toolkit's Chinese catalogues (and the few words they lack) and
// makes Chinese the default locale; false when the catalogues are missing.
bool useChineseToolkitTexts(QCoreApplication &app);

} // namespace ui
