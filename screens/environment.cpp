/*
 * Keeps the two switches as function-local statics, set on first use from the animation-off
 * environment variable. The setters overwrite them for the rest of the run.
 */
#include "screens/environment.h"

#include <QtGlobal>

namespace ui {

namespace {
bool &animations()
{
    static bool on = qEnvironmentVariableIntValue("TUVARIN_NO_ANIMATION") == 0;
    return on;
}
int &splashPause()
{
    static int ms = qEnvironmentVariableIntValue("TUVARIN_NO_ANIMATION") == 0 ? 5000 : 0;
    return ms;
}
} // namespace

bool animationsEnabled() { return animations(); }
void setAnimationsEnabled(bool on) { animations() = on; }
int splashPauseMs() { return splashPause(); }
void setSplashPauseMs(int ms) { splashPause() = ms; }

} // namespace ui
