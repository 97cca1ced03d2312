#pragma once
// Scholarships (JxjTab) and student loans (ZxdkTab): the add, browse, query
// and modify screens and the statistics of each, declared as data for the
// generic screens.
#include "screens/screendefs.h"

namespace modules {

const ui::EntryDef &scholarshipEntryScreen();       // TJxjzjFrm
const ui::BrowseDef &scholarshipBrowseScreen();     // TJxjllFrm
const ui::ConditionDef &scholarshipQueryScreen();   // TJxjcxFrm with TJxjxgFrm
const ui::ConditionDef &scholarshipStatistics();    // TJxjtjFrm
const report::ReportLayout &scholarshipReport();

const ui::EntryDef &loanEntryScreen();              // TZxdkzjFrm
const ui::BrowseDef &loanBrowseScreen();            // TZxdkllFrm
const ui::ConditionDef &loanQueryScreen();          // TZxdkcxFrm with TZxdkxgFrm
const ui::ConditionDef &loanStatistics();           // TZxdktjFrm
const report::ReportLayout &loanReport();

// Registers the scholarship and loan screens and their statistics.
void registerAidScreens();

} // namespace modules
