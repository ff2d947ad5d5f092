#include "shell/SystemInfo.h"

#include "platform/CaptiveNetwork.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Sandbox.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <optional>

#include <sys/statvfs.h>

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
        Log::info(QStringLiteral("%1 => %2")
                      .arg(name, QString::fromUtf8(
                                     QJsonDocument(QJsonObject::fromVariantMap(info)).toJson(QJsonDocument::Compact))));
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

namespace {

// The file system's own figures for the folder: unlike a lookup in the mount table,
// they are known wherever the folder exists (in a chroot too, where the table names
// no mount holding it).
std::optional<struct statvfs> fileSystemOf(const QString &path)
{
    struct statvfs figures = {};
    if (statvfs(QFile::encodeName(path).constData(), &figures) != 0)
        return std::nullopt;
    return figures;
}

} // namespace

qint64 freeSpace()
{
    const auto figures = fileSystemOf(platform::Sandbox::root());
    return figures ? qint64(figures->f_bavail) * qint64(figures->f_frsize) : -1;
}

double getTotalDiskSpaceInBytes()
{
    const auto figures = fileSystemOf(platform::Sandbox::documentsPath());
    return figures ? double(figures->f_blocks) * double(figures->f_frsize) : 0.0;
}

} // namespace SystemInfo
