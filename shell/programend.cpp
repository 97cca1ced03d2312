#include "shell/programend.h"

#include <QCoreApplication>

namespace shell {

namespace {
std::function<void()> &ender()
{
    static std::function<void()> end;
    return end;
}
} // namespace

void setProgramEnd(std::function<void()> end) { ender() = std::move(end); }

void endProgram()
{
    if (ender())
        ender()();
    else
        QCoreApplication::exit(0);
}

} // namespace shell
