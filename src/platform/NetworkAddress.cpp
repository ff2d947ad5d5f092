/*
 * Answers with the text of one IPv4 address, taken from an installed source or else from a scan of
 * the machine's interfaces made on each call; `sourceMutex` guards the source, so threads may swap
 * it.
 */
#include "platform/NetworkAddress.h"

#include <QMutex>
#include <QNetworkInterface>

namespace platform::NetworkAddress {

namespace {
QMutex sourceMutex;
std::function<QString()> installed;

QString machineAddress()
{
    QString fallback;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback())
                continue;
            // Wireless wins even when listed later: a wired interface found first only leaves its
            // address in `fallback` until the loop ends.
            if (interface.type() == QNetworkInterface::Wifi)
                return address.toString();
            if (fallback.isNull())
                fallback = address.toString();
        }
    }
    return fallback;
}
} // namespace

QString localAddress()
{
    std::function<QString()> source;
    {
        QMutexLocker lock(&sourceMutex);
        // Copied so that it is called unlocked, and a source may itself call setSource().
        source = installed;
    }
    return source ? source() : machineAddress();
}

void setSource(std::function<QString()> source)
{
    QMutexLocker lock(&sourceMutex);
    installed = std::move(source);
}

} // namespace platform::NetworkAddress
