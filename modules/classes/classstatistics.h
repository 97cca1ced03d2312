#pragma once
#include "screens/statisticsdefs.h"

namespace modules {
// Registers the class and archive statistics screens.
void registerClassStatisticsScreens();

// 班级统计分析 over ClassTab and 学生档案统计分析 over DanganTab.
const ui::stats::Descriptor &classStatistics();
const ui::stats::Descriptor &archiveStatistics();
} // namespace modules
