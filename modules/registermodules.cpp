#include "modules/registermodules.h"

#include "modules/classes/classstatistics.h"

namespace modules {

void registerModuleScreens()
{
    registerClassStatisticsScreens();
}

} // namespace modules
