#pragma once
// 班级统计分析 over ClassTab and 学生档案统计分析 over DanganTab.
#include "screens/screendefs.h"

namespace modules {

const ui::ConditionDef &classStatistics();   // TBjtjFrm
const ui::ConditionDef &archiveStatistics(); // TDangantjFrm

// Registers the class and archive statistics screens.
void registerClassStatisticsScreens();

} // namespace modules
