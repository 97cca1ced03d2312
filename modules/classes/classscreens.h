#pragma once
// The screens of the class register (ClassTab) and of the student archive
// (DanganTab), declared as data for the generic screens.
#include "screens/screendefs.h"

namespace modules {

const ui::EntryDef &classEntryScreen();     // TAddClassFrm
const ui::BrowseDef &classBrowseScreen();   // TLLClassFrm
const ui::ConditionDef &classQueryScreen();     // TSearchClassFrm with TXGClassFrm

const ui::EntryDef &archiveEntryScreen();   // TDanganzjFrm
const ui::BrowseDef &archiveBrowseScreen(); // TDanganllFrm
const ui::ConditionDef &archiveQueryScreen();   // TDangancxFrm with TDanganXGFrm

// The class and archive reports.
const report::ReportLayout &classReport();
const report::ReportLayout &archiveReport();

// Registers the entry, browse and query screens of classes and archives.
void registerClassScreens();

} // namespace modules
