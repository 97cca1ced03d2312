#pragma once
// Courses (BaseKCTab): which courses a class takes in a term, with textbook,
// teacher, hours, place and the nature of course and examination. The entry,
// query and modify screens, the two browse trees and the statistics, declared
// as data for the generic screens; every "打 印" writes the course report.
#include "screens/screendefs.h"

namespace modules {

const ui::EntryDef &courseEntryScreen();          // TJbkcszFrm
const ui::ConditionDef &courseQueryScreen();      // TKccxFrm with TKcxgFrm
const ui::BrowseDef &courseByGradeScreen();       // TBjkcszFrm
const ui::BrowseDef &courseByTeacherScreen();     // TTecherLLFrm
const ui::ConditionDef &courseStatistics();       // TKctjFrm
const report::ReportLayout &courseReport();

// The ten course columns in table order, titled as the schema captions them.
const std::vector<ui::GridColumn> &courseColumns();

// Registers the course screens.
void registerCourseScreens();

} // namespace modules
