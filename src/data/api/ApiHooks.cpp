#include "data/api/ApiHooks.h"

#include "platform/Reachability.h"

#include <QMutex>
#include <QReadWriteLock>

#include <atomic>

namespace ApiHooks {

namespace {

// One installed function, read under its lock and called outside it, so a hook may
// itself replace hooks.
template <class Function>
class Hook {
public:
    void set(Function function)
    {
        QMutexLocker lock(&m_mutex);
        m_function = std::move(function);
    }
    Function get() const
    {
        QMutexLocker lock(&m_mutex);
        return m_function;
    }

private:
    mutable QMutex m_mutex;
    Function m_function;
};

Hook<std::function<void()>> lostHandler;
Hook<std::function<bool()>> hasSessionQuery;
Hook<std::function<std::optional<qint64>()>> accountIdProvider;
Hook<std::function<void()>> deviceInfoReporter;
Hook<std::function<void()>> reloadHandler;

// Set while a session end runs, so finding the session open and ending it are one
// step without a lock held around the handlers: whoever they wait for may call again.
std::atomic<bool> ending{false};

std::atomic<quint64> generation{1};
// Writers move the generation on; readers keep what a session's answer brought while
// it is still current.
QReadWriteLock generationLock;

} // namespace

int networkStatus()
{
    return platform::Reachability::shared().status();
}

void setLostAccountSessionsHandler(std::function<void()> handler)
{
    lostHandler.set(std::move(handler));
}

void setHasAccountSessionQuery(std::function<bool()> query)
{
    hasSessionQuery.set(std::move(query));
}

void lostAccountSessions()
{
    if (ending.exchange(true))
        return;
    struct Ended {
        ~Ended() { ending = false; }
    } ended;
    if (const auto hasSession = hasSessionQuery.get(); hasSession && !hasSession())
        return;
    {
        QWriteLocker lock(&generationLock);
        ++generation;
    }
    if (const auto handler = lostHandler.get())
        handler();
    else
        qWarning("The server ended the session, but no account service is listening");
}

quint64 sessionGeneration()
{
    return generation.load();
}

bool whileSessionIs(quint64 askedIn, const std::function<void()> &keep)
{
    QReadLocker lock(&generationLock);
    if (generation.load() != askedIn)
        return false;
    keep();
    return true;
}

void setCurrentAccountIdProvider(std::function<std::optional<qint64>()> provider)
{
    accountIdProvider.set(std::move(provider));
}

std::optional<qint64> currentAccountId()
{
    const auto provider = accountIdProvider.get();
    return provider ? provider() : std::nullopt;
}

void setDeviceInfoReporter(std::function<void()> reporter)
{
    deviceInfoReporter.set(std::move(reporter));
}

void sendbackDeviceInfo()
{
    if (const auto reporter = deviceInfoReporter.get())
        reporter();
}

void setReloadUserInfoHandler(std::function<void()> handler)
{
    reloadHandler.set(std::move(handler));
}

void reloadUserInfo()
{
    if (const auto handler = reloadHandler.get())
        handler();
    else
        qWarning("A reload of the user was asked for, but no account service is listening");
}

} // namespace ApiHooks
