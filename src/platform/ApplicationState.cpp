/*
 * Holds the life-cycle state and the badge number in plain globals and posts a notice for each
 * real change. After terminate(), becomeActive() and enterBackground() do nothing, while state()
 * keeps the last value it had.
 */
#include "platform/ApplicationState.h"

#include "platform/NotificationCenter.h"

namespace platform::ApplicationState {

namespace {

State current = State::NotRunning;
bool terminated = false;
int badge = 0;

void change(State to, const QString &notice)
{
    if (current == to)
        return;
    // Stored before posting, so an observer that asks state() sees the new one.
    current = to;
    NotificationCenter::defaultCenter().post(notice);
}

} // namespace

State state()
{
    return current;
}

void becomeActive()
{
    if (!terminated)
        change(State::Active, didBecomeActiveNotification);
}

void enterBackground()
{
    if (!terminated)
        change(State::Background, didEnterBackgroundNotification);
}

void terminate()
{
    if (terminated)
        return;
    terminated = true;
    NotificationCenter::defaultCenter().post(willTerminateNotification);
}

int iconBadgeNumber()
{
    return badge;
}

void setIconBadgeNumber(int number)
{
    badge = number;
}

} // namespace platform::ApplicationState
