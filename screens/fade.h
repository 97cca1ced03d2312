#pragma once
// The windows' 1000 ms fades. With animations off they show and hide at once.
#include <functional>

class QWidget;

namespace ui {

constexpr int kFadeMs = 1000;

// Shows the window and blends it in.
void fadeIn(QWidget *window);
// Blends the window out, then runs done (usually hide or accept).
void fadeOut(QWidget *window, const std::function<void()> &done);

} // namespace ui
