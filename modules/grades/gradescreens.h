#pragma once
// Grades (CJTab): the score sheets of each student per term, one row per
// course plus the "总分" and "平均分" rows (graderules.h). The add and modify
// screens are written by hand on the slot form and the term grid; browse,
// query and statistics are declared as data for the generic screens.
#include "screens/screendefs.h"

namespace modules {

const ui::ConditionDef &gradeStatistics(); // TCjtjFrm

// Registers the grade screens.
void registerGradeScreens();

} // namespace modules
