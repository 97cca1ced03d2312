/*
 * Holds one end action and an ending flag in statics. endProgram raises the flag before running
 * the action, so the closes it causes see programEnding true; with no action installed, it exits
 * the event loop.
 */
#include "shell/programend.h"

#include <QCoreApplication>

namespace shell {

namespace {
std::function<void()> &ender()
{
    static std::function<void()> end;
    return end;
}
bool &ending()
{
    static bool on = false;
    return on;
}
} // namespace

void setProgramEnd(std::function<void()> end)
{
    ender() = std::move(end);
    ending() = false;
}

bool programEnding() { return ending(); }

void endProgram()
{
    ending() = true;
    if (ender())
        ender()();
    else
        QCoreApplication::exit(0);
}

} // namespace shell
