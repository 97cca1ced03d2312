#pragma once
namespace users {
// Registers the user administration screens with the screen registry.
void registerUserScreens();
} // namespace users
