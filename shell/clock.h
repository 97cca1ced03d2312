#pragma once
// The date and time texts of the status bar, and the clock they are read
// from (tests put a fixed moment in its place).
#include <QDateTime>
#include <functional>

namespace shell {

using Clock = std::function<QDateTime()>;
// Replaces the clock for the run; an empty function restores the real one.
void setClock(Clock clock);
QDateTime now();

// "2026年1月5日": plain decimal numbers, no leading zeros.
QString dateText(const QDate &date);
// "9时5分3秒": hour 0 to 23, no leading zeros.
QString timeText(const QTime &time);

} // namespace shell
