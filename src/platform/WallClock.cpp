#include "platform/WallClock.h"

#include <QMutex>

namespace platform::WallClock {

namespace {
QMutex fixedMutex;
QDateTime fixedTime;
} // namespace

QDateTime now()
{
    {
        QMutexLocker lock(&fixedMutex);
        if (fixedTime.isValid())
            return fixedTime;
    }
    return QDateTime::currentDateTime();
}

void setForTesting(const QDateTime &fixed)
{
    QMutexLocker lock(&fixedMutex);
    fixedTime = fixed;
}

} // namespace platform::WallClock
