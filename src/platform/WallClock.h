#pragma once
// The local date and time as the device's clock shows it (the reader's page clock). A
// test may fix it so that what the screens show does not follow the hour it runs at.

#include <QDateTime>

namespace platform::WallClock {

// The system's local time, or the fixed one.
QDateTime now();
// From now on now() answers `fixed`; an invalid time gives the system's clock back.
void setForTesting(const QDateTime &fixed);

} // namespace platform::WallClock
