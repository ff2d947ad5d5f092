#pragma once
// Facts about the device and the installation: the identifiers sent to the service,
// the Wi-Fi network's name, versions, model and disk space. Stateless; any thread.

#include <QString>
#include <QVariantMap>

namespace SystemInfo {

QString getIDFA();
// Null when the device has none.
QString getIDFV();
// The current network information of the first supported interface that has one;
// when none has, the last one asked for (empty when there are no interfaces).
QVariantMap fetchSSIDInfo();
// "SSID" of fetchSSIDInfo(); null without Wi-Fi.
QString ssidName();
QString osVersion();
QString appVersion();
QString deviceModel();
// Free bytes of the file system holding the application's data; -1 when unknown.
qint64 freeSpace();
// Size in bytes of the file system holding the Documents folder.
double getTotalDiskSpaceInBytes();

} // namespace SystemInfo
