#pragma once
namespace modules {
// Registers the screens of every record module with the screen registry.
void registerModuleScreens();
} // namespace modules
