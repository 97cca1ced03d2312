#pragma once
namespace shell {
// Registers the exit dialog and the about dialog, which the catalogue opens
// like any other screen.
void registerShellScreens();
} // namespace shell
