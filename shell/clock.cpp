/*
 * Holds one replaceable clock for the run and formats dates and times as plain decimal texts;
 * now() asks the system whenever that clock is empty.
 */
#include "shell/clock.h"

namespace shell {

namespace {
Clock &current()
{
    static Clock clock;
    return clock;
}
} // namespace

void setClock(Clock clock) { current() = std::move(clock); }
QDateTime now() { return current() ? current()() : QDateTime::currentDateTime(); }

QString dateText(const QDate &date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString timeText(const QTime &time)
{
    return QStringLiteral("%1时%2分%3秒").arg(time.hour()).arg(time.minute()).arg(time.second());
}

} // namespace shell
