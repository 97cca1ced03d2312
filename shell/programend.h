#pragma once
// How the program ends from the exit dialog: start-up installs "close the
// login window"; tests install a recorder.
#include <functional>

namespace shell {

void setProgramEnd(std::function<void()> end);
void endProgram();
// True once the program is on its way out: close requests then go ahead
// without asking again.
bool programEnding();

} // namespace shell
