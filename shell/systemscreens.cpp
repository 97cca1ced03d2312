#include "shell/systemscreens.h"

namespace shell {

void registerSystemScreens() {}

} // namespace shell
