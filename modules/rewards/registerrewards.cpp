/*
 * Registers each reward screen beside its penalty counterpart. The screens are grouped by
 * definition type because each braced list must hold pointers of a single type for the range-for
 * to deduce it.
 */
#include "modules/rewards/rewardscreens.h"

#include "screens/describedscreens.h"

namespace modules {

void registerRewardScreens()
{
    for (const auto *def : {&rewardEntryScreen(), &penaltyEntryScreen()})
        ui::registerScreen(*def);
    for (const auto *def : {&rewardBrowseScreen(), &penaltyBrowseScreen()})
        ui::registerScreen(*def);
    for (const auto *def : {&rewardQueryScreen(), &penaltyQueryScreen(), &rewardStatistics(), &penaltyStatistics()})
        ui::registerScreen(*def);
}

} // namespace modules
