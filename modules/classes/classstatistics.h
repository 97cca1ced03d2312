#pragma once
namespace modules {
// Registers the class and archive statistics screens.
void registerClassStatisticsScreens();
} // namespace modules
