#pragma once
// The toolkit's own words (file dialogs, the right-click menus of text boxes,
// message box buttons) in Simplified Chinese, in every program.
class QCoreApplication;

namespace ui {

// Loads the toolkit's Chinese catalogues and makes Chinese the default
// locale; returns false when the catalogues are not installed.
bool useChineseToolkitTexts(QCoreApplication &app);

} // namespace ui
