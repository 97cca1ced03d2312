#pragma once
// Grades (CJTab): the score sheets of each student per term, one row per
// course plus the "总分" and "平均分" rows (graderules.h). The add and modify
// screens are written by hand on the slot form and the term grid
// (sheetscreens.cpp); browse, query and statistics are declared as data for
// the generic screens. Every grid is a term grid: one row per sheet, one
// column per course met, then 总分 and 平均分.
#include "screens/screendefs.h"

namespace modules {

const ui::BrowseDef &gradeBrowseScreen();   // TCjllFrm
const ui::ConditionDef &gradeQueryScreen(); // TCjcxFrm, "修 改" opens TCjxgFrm
const ui::ConditionDef &gradeStatistics();  // TCjtjFrm

// Sheets keyed by grade, class, name, student number and term.
const ui::PivotDef &sheetGrid();
// The sheets of one class and term, keyed by student number and name (the add screen).
const ui::PivotDef &classSheetGrid();

// Registers the grade screens.
void registerGradeScreens();

} // namespace modules
