/*
 * Registers the screens of the users, modules, system and shell parts in that order. A static flag
 * makes every call after the first do nothing.
 */
#include "shell/allscreens.h"

#include "modules/registermodules.h"
#include "shell/shellscreens.h"
#include "shell/systemscreens.h"
#include "users/registerusers.h"

namespace shell {

void registerAllScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    users::registerUserScreens();
    modules::registerModuleScreens();
    registerSystemScreens();
    registerShellScreens();
}

} // namespace shell
