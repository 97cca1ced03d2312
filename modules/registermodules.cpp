#include "modules/registermodules.h"

#include "modules/classes/classscreens.h"
#include "modules/classes/classstatistics.h"

namespace modules {

void registerModuleScreens()
{
    registerClassScreens();
    registerClassStatisticsScreens();
}

} // namespace modules
