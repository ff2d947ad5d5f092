/*
 * Answers questions about network interfaces by passing them to an installed pair of callbacks; a
 * callback that is not set gives an empty answer.
 */
#include "platform/CaptiveNetwork.h"

#include <QMutex>

namespace platform::CaptiveNetwork {

namespace {
QMutex sourceMutex;
Source installed;

Source current()
{
    QMutexLocker lock(&sourceMutex);
    // Returned as a copy, so the mutex is free again while a callback runs and the callback may
    // itself install another source.
    return installed;
}
} // namespace

void setSource(Source source)
{
    QMutexLocker lock(&sourceMutex);
    installed = std::move(source);
}

QStringList supportedInterfaces()
{
    const Source source = current();
    return source.supportedInterfaces ? source.supportedInterfaces() : QStringList();
}

QVariantMap currentNetworkInfo(const QString &interfaceName)
{
    const Source source = current();
    return source.currentNetworkInfo ? source.currentNetworkInfo(interfaceName) : QVariantMap();
}

} // namespace platform::CaptiveNetwork
