#include "modules/classes/classstatistics.h"

namespace modules {

void registerClassStatisticsScreens() {}

} // namespace modules
