/*
 * Registers the eight aid screens with ui::registerScreen, in three groups: scholarship and loan
 * entry screens, then their browse screens, then their query and statistics screens.
 */
#include "modules/aid/aidscreens.h"

#include "screens/describedscreens.h"

namespace modules {

void registerAidScreens()
{
    for (const auto *def : {&scholarshipEntryScreen(), &loanEntryScreen()})
        ui::registerScreen(*def);
    for (const auto *def : {&scholarshipBrowseScreen(), &loanBrowseScreen()})
        ui::registerScreen(*def);
    for (const auto *def : {&scholarshipQueryScreen(), &loanQueryScreen(), &scholarshipStatistics(), &loanStatistics()})
        ui::registerScreen(*def);
}

} // namespace modules
