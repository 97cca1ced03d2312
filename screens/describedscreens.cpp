/*
 * Keeps a list of screen descriptors and registers a screen factory for each one. Each
 * registerScreen overload builds the matching screen type from its own copy of the definition.
 * describedScreens hands back the kept descriptors in the order they were registered.
 */
#include "screens/describedscreens.h"

#include "screens/browsescreen.h"
#include "screens/conditionscreen.h"
#include "screens/entryscreen.h"
#include "screens/screenregistry.h"

namespace ui {

namespace {

std::vector<ScreenDescriptor> &described()
{
    static std::vector<ScreenDescriptor> all;
    return all;
}

// Registers the factory under the descriptor's class name and keeps the descriptor on record.
template <typename Screen, typename Def> void registerDescribed(const Def &def)
{
    // Registering a class name again drops the earlier descriptor, so the list holds one entry per
    // name, and the newer entry moves to the end.
    std::erase_if(described(), [&](const ScreenDescriptor &d) { return classNameOf(d) == def.className; });
    described().push_back(def);
    // The lambda captures the definition by value, so every screen it creates starts from the same
    // descriptor.
    registerScreen(def.className, [def](const ScreenContext &context, QWidget *parent) -> QDialog * {
        return new Screen(def, context, parent);
    });
}

} // namespace

void registerScreen(const EntryDef &def) { registerDescribed<EntryScreen>(def); }
void registerScreen(const BrowseDef &def) { registerDescribed<BrowseScreen>(def); }
void registerScreen(const ConditionDef &def) { registerDescribed<ConditionScreen>(def); }

const std::vector<ScreenDescriptor> &describedScreens() { return described(); }

QString classNameOf(const ScreenDescriptor &descriptor)
{
    return std::visit([](const auto &def) { return def.className; }, descriptor);
}

} // namespace ui
