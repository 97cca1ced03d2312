#pragma once
namespace shell {
// Registers backup, restore, background and settings screens.
void registerSystemScreens();
} // namespace shell
