#include "shell/SystemInfo.h"

#include "platform/CaptiveNetwork.h"
#include "platform/Device.h"
#include "platform/Sandbox.h"
#include "shell/Log.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStorageInfo>
#include <QStringList>

namespace SystemInfo {

QString getIDFA()
{
    return platform::Device::advertisingIdentifier();
}

QString getIDFV()
{
    return platform::Device::identifierForVendor();
}

QVariantMap fetchSSIDInfo()
{
    const QStringList interfaces = platform::CaptiveNetwork::supportedInterfaces();
    Log::info(QStringLiteral("Supported interfaces: (%1)").arg(interfaces.join(QStringLiteral(", "))));
    QVariantMap info;
    for (const QString &name : interfaces) {
        info = platform::CaptiveNetwork::currentNetworkInfo(name);
        Log::info(QStringLiteral("%1 => %2").arg(
            name, QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(info)).toJson(QJsonDocument::Compact))));
        if (!info.isEmpty())
            break;
    }
    return info;
}

QString ssidName()
{
    const QVariant ssid = fetchSSIDInfo().value(QStringLiteral("SSID"));
    return ssid.isValid() ? ssid.toString() : QString();
}

QString osVersion()
{
    return platform::Device::systemName() + u' ' + platform::Device::systemVersion();
}

QString appVersion()
{
    return QStringLiteral(LINTROVE_VERSION);
}

QString deviceModel()
{
    return platform::Device::model();
}

qint64 freeSpace()
{
    const QStorageInfo storage(platform::Sandbox::root());
    return storage.isValid() && storage.isReady() ? storage.bytesFree() : -1;
}

double getTotalDiskSpaceInBytes()
{
    const QStorageInfo storage(platform::Sandbox::documentsPath());
    return storage.isValid() ? double(storage.bytesTotal()) : 0.0;
}

} // namespace SystemInfo
