#include "data/api/ApiHooks.h"

#include "platform/Reachability.h"

#include <QMutex>
#include <QRecursiveMutex>
#include <QtGlobal>

namespace ApiHooks {

namespace {

// One installable function, read under a lock and run outside it.
template <class Fn>
class Hook {
public:
    void set(Fn fn)
    {
        QMutexLocker lock(&m_mutex);
        m_fn = std::move(fn);
    }
    Fn get() const
    {
        QMutexLocker lock(&m_mutex);
        return m_fn;
    }

private:
    mutable QMutex m_mutex;
    Fn m_fn;
};

Hook<std::function<void()>> deviceInfoHook;
Hook<std::function<void()>> lostHook;
Hook<std::function<bool()>> hasSessionHook;
Hook<std::function<void()>> reloadHook;

// Held while a session is being ended, so the check and the end happen as one step.
// Recursive: observers of the end may make calls that end up here again.
QRecursiveMutex endingMutex;

void run(const Hook<std::function<void()>> &hook, const char *missing)
{
    if (const std::function<void()> handler = hook.get())
        handler();
    else
        qWarning("%s", missing);
}

} // namespace

int networkStatus()
{
    return platform::Reachability::shared().status();
}

void setSendbackDeviceInfoHandler(std::function<void()> handler)
{
    deviceInfoHook.set(std::move(handler));
}

void sendbackDeviceInfo()
{
    run(deviceInfoHook, "A login asked for the device report, but no app service is listening");
}

void setLostAccountSessionsHandler(std::function<void()> handler)
{
    lostHook.set(std::move(handler));
}

void setHasAccountSessionQuery(std::function<bool()> query)
{
    hasSessionHook.set(std::move(query));
}

void lostAccountSessions()
{
    QMutexLocker lock(&endingMutex);
    if (const std::function<bool()> hasSession = hasSessionHook.get(); hasSession && !hasSession())
        return;
    run(lostHook, "The server ended the session, but no account service is listening");
}

void setReloadUserInfoHandler(std::function<void()> handler)
{
    reloadHook.set(std::move(handler));
}

void reloadUserInfo()
{
    run(reloadHook, "A reload of the user was asked for, but no account service is listening");
}

} // namespace ApiHooks
