#include "foundation/screens/NetworkReachabilityHook.h"

#include <QReadWriteLock>

namespace NetworkReachabilityHook {

namespace {
QReadWriteLock lock;
std::function<bool()> &current()
{
    static std::function<bool()> question;
    return question;
}
} // namespace

void install(std::function<bool()> isReachable)
{
    QWriteLocker locker(&lock);
    current() = std::move(isReachable);
}

bool isReachable()
{
    std::function<bool()> question;
    {
        QReadLocker locker(&lock);
        question = current();
    }
    return question ? question() : true;
}

} // namespace NetworkReachabilityHook
