/*
 * Calls the registration function of each of the eight record modules in turn. Each function
 * registers that module's own screens, so a new module needs only its header and one call here.
 */
#include "modules/registermodules.h"

#include "modules/aid/aidscreens.h"
#include "modules/classes/classscreens.h"
#include "modules/classes/classstatistics.h"
#include "modules/courses/coursescreens.h"
#include "modules/fees/feescreens.h"
#include "modules/grades/gradescreens.h"
#include "modules/rewards/rewardscreens.h"
#include "modules/violations/violationscreens.h"

namespace modules {

void registerModuleScreens()
{
    registerClassScreens();
    registerClassStatisticsScreens();
    registerRewardScreens();
    registerCourseScreens();
    registerAidScreens();
    registerViolationScreens();
    registerFeeScreens();
    registerGradeScreens();
}

} // namespace modules
