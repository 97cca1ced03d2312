#include "modules/registermodules.h"

namespace modules {

void registerModuleScreens()
{
    // Each record module adds its registration call here.
}

} // namespace modules
