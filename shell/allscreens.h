#pragma once
namespace shell {
// Registers every screen of the main program; called once at start (and by tests).
void registerAllScreens();
} // namespace shell
