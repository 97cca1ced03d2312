#pragma once
// Rewards (JLTab) and penalties (CFTab): the add, browse, query and modify
// screens and the statistics of each, declared as data for the generic
// screens. The penalty screens are the reward screens moved to CFTab with
// the penalty wording.
#include "screens/screendefs.h"

namespace modules {

const ui::EntryDef &rewardEntryScreen();       // TJlzjFrm
const ui::BrowseDef &rewardBrowseScreen();     // TJlllFrm
const ui::ConditionDef &rewardQueryScreen();   // TJlcxFrm with TJlxgFrm
const ui::ConditionDef &rewardStatistics();    // TJctjFrm
const report::ReportLayout &rewardReport();

const ui::EntryDef &penaltyEntryScreen();      // TCfzjFrm
const ui::BrowseDef &penaltyBrowseScreen();    // TCfllFrm
const ui::ConditionDef &penaltyQueryScreen();  // TCfcxFrm with TCfxgFrm
const ui::ConditionDef &penaltyStatistics();   // TCftjFrm
const report::ReportLayout &penaltyReport();

// Registers the reward and penalty screens and their statistics.
void registerRewardScreens();

} // namespace modules
