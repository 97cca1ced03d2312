#pragma once
// Switches for tests and scripted runs. Defaults are the system's own:
// fades of 1000 ms and a 5000 ms splash pause. TUVARIN_NO_ANIMATION=1 in the
// environment turns both off.
namespace ui {

bool animationsEnabled();
void setAnimationsEnabled(bool on);
int splashPauseMs();
void setSplashPauseMs(int ms);

} // namespace ui
