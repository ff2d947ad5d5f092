#include "data/api/ApiHooks.h"

#include "platform/Reachability.h"

#include <QMutex>
#include <QtGlobal>

namespace ApiHooks {

namespace {
QMutex handlerMutex;
std::function<void()> lostHandler;
} // namespace

int networkStatus()
{
    return platform::Reachability::shared().status();
}

void setLostAccountSessionsHandler(std::function<void()> handler)
{
    QMutexLocker lock(&handlerMutex);
    lostHandler = std::move(handler);
}

void lostAccountSessions()
{
    std::function<void()> handler;
    {
        QMutexLocker lock(&handlerMutex);
        handler = lostHandler;
    }
    if (handler)
        handler();
    else
        qWarning("The server ended the session, but no account service is listening");
}

} // namespace ApiHooks
