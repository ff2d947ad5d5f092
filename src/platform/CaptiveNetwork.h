#pragma once
// What a phone platform tells about the Wi-Fi network the device is on: the network
// interfaces it supports and, per interface, the current network's information
// ("SSID", "BSSID", ...). The desktop has no such interface of its own, so the
// answers come from a source the application or a test installs; without one there
// are no interfaces.

#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace platform::CaptiveNetwork {

struct Source {
    std::function<QStringList()> supportedInterfaces;
    // The current network of an interface; an empty map when it has none.
    std::function<QVariantMap(const QString &interfaceName)> currentNetworkInfo;
};

void setSource(Source source);

QStringList supportedInterfaces();
QVariantMap currentNetworkInfo(const QString &interfaceName);

} // namespace platform::CaptiveNetwork
