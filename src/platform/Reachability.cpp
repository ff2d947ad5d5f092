#include "platform/Reachability.h"

#include "platform/Dispatch.h"

#include <QMetaObject>
#include <QMutex>
#include <QNetworkInformation>

#include <atomic>

namespace platform {

namespace {

std::atomic<int> currentStatus{Reachability::Unknown};
QMutex handlerMutex;
Reachability::ChangeHandler changeHandler;
QMetaObject::Connection reachabilityConnection;
QMetaObject::Connection mediumConnection;

int statusFromSystem(const QNetworkInformation *info)
{
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Unknown: return Reachability::Unknown;
    case QNetworkInformation::Reachability::Disconnected: return Reachability::NotReachable;
    default: break;
    }
    // A wired or unknown medium is as good as Wi-Fi for what the system decides with it.
    return info->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? Reachability::ViaMobileData
                                                                                     : Reachability::ViaWiFi;
}

} // namespace

Reachability &Reachability::shared()
{
    static Reachability instance;
    return instance;
}

int Reachability::status() const
{
    return currentStatus.load();
}

void Reachability::setStatus(int status)
{
    if (currentStatus.exchange(status) == status)
        return;
    Dispatch::mainAsync([status] {
        ChangeHandler handler;
        {
            QMutexLocker lock(&handlerMutex);
            handler = changeHandler;
        }
        if (handler)
            handler(status);
    });
}

void Reachability::setChangeHandler(ChangeHandler handler)
{
    QMutexLocker lock(&handlerMutex);
    changeHandler = std::move(handler);
}

void Reachability::startMonitoring()
{
    Q_ASSERT_X(Dispatch::isMainThread(), "Reachability", "start it on the main thread");
    if (reachabilityConnection || !QNetworkInformation::loadDefaultBackend())
        return;
    QNetworkInformation *info = QNetworkInformation::instance();
    auto follow = [this, info] { setStatus(statusFromSystem(info)); };
    reachabilityConnection = QObject::connect(info, &QNetworkInformation::reachabilityChanged, info, follow);
    mediumConnection = QObject::connect(info, &QNetworkInformation::transportMediumChanged, info, follow);
    follow();
}

void Reachability::stopMonitoring()
{
    QObject::disconnect(reachabilityConnection);
    QObject::disconnect(mediumConnection);
    reachabilityConnection = {};
    mediumConnection = {};
}

} // namespace platform
