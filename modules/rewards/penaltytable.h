#pragma once
// CFTab has the shape of JLTab, column for column. A penalty screen starts as
// its reward screen moved to CFTab: JLTab becomes CFTab and every L_ column
// the C_ column of the same suffix. Lists read from other tables (the grades
// and classes of the class register) stay as they are; texts are untouched.
#include "screens/screendefs.h"

namespace modules {

ui::EntryDef onPenaltyTable(ui::EntryDef def);
ui::BrowseDef onPenaltyTable(ui::BrowseDef def);
ui::ConditionDef onPenaltyTable(ui::ConditionDef def);
report::ReportLayout onPenaltyTable(report::ReportLayout layout);

// Gives the named grid columns new titles; the others keep theirs.
void retitle(ui::GridDef &grid, const std::vector<ui::GridColumn> &titles);

} // namespace modules
