#pragma once
// Screens registered from their descriptors: the class name is the
// descriptor's own, written once, and the descriptor stays on record so that
// one test can check every registered screen against the schema and its
// built controls.
#include "screens/screendefs.h"

#include <variant>
#include <vector>

namespace ui {

using ScreenDescriptor = std::variant<EntryDef, BrowseDef, ConditionDef>;

void registerScreen(const EntryDef &def);
void registerScreen(const BrowseDef &def);
void registerScreen(const ConditionDef &def);

// Every screen registered from a descriptor, in registration order.
const std::vector<ScreenDescriptor> &describedScreens();
QString classNameOf(const ScreenDescriptor &descriptor);

} // namespace ui
