#include "foundation/values/UIDeviceExtension.h"

#include "platform/Device.h"
#include "platform/Screen.h"

#include <QHash>

#include <sys/utsname.h>

namespace UIDeviceExtension {

namespace {

const QHash<QString, QString> &models()
{
    static const QHash<QString, QString> table = {
        {"iPhone1,1", "iPhone 2G"},
        {"iPhone1,2", "iPhone 3G"},
        {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4 (GSM)"},
        {"iPhone3,2", "iPhone 4 (Rev. A)"},
        {"iPhone3,3", "iPhone 4 (CDMA)"},
        {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5 (GSM)"},
        {"iPhone5,2", "iPhone 5 (CDMA)"},
        {"iPhone5,3", "iPhone 5c (GSM)"},
        {"iPhone5,4", "iPhone 5c (Global)"},
        {"iPhone6,1", "iPhone 5s (GSM)"},
        {"iPhone6,2", "iPhone 5s (Global)"},
        {"iPhone7,1", "iPhone 6 Plus"},
        {"iPhone7,2", "iPhone 6"},
        {"iPhone8,1", "iPhone 6s"},
        {"iPhone8,2", "iPhone 6s Plus"},
        {"iPod1,1", "iPod Touch 1G"},
        {"iPod2,1", "iPod Touch 2G"},
        {"iPod3,1", "iPod Touch 3G"},
        {"iPod4,1", "iPod Touch 4G"},
        {"iPod5,1", "iPod Touch 5G"},
        {"iPod7,1", "iPod Touch 6G"},
        {"iPad1,1", "iPad 1"},
        {"iPad2,1", "iPad 2 (WiFi)"},
        {"iPad2,2", "iPad 2 (GSM)"},
        {"iPad2,3", "iPad 2 (CDMA)"},
        {"iPad2,4", "iPad 2 (32nm)"},
        {"iPad3,1", "iPad 3 (WiFi)"},
        {"iPad3,2", "iPad 3 (CDMA)"},
        {"iPad3,3", "iPad 3 (GSM)"},
        {"iPad3,4", "iPad 4 (WiFi)"},
        {"iPad3,5", "iPad 4 (GSM)"},
        {"iPad3,6", "iPad 4 (CDMA)"},
        {"iPad4,1", "iPad Air (WiFi)"},
        {"iPad4,2", "iPad Air (Cellular)"},
        {"iPad4,3", "iPad Air (China)"},
        {"iPad5,3", "iPad Air 2 (WiFi)"},
        {"iPad5,4", "iPad Air 2 (Cellular)"},
        {"iPad2,5", "iPad mini (WiFi)"},
        {"iPad2,6", "iPad mini (GSM)"},
        {"iPad2,7", "iPad mini (CDMA)"},
        {"iPad4,4", "iPad mini 2 (WiFi)"},
        {"iPad4,5", "iPad mini 2 (Cellular)"},
        {"iPad4,6", "iPad mini 2 (China)"},
        {"iPad4,7", "iPad mini 3 (WiFi)"},
        {"iPad4,8", "iPad mini 3 (Cellular)"},
        {"iPad4,9", "iPad mini 3 (China)"},
        {"iPad5,1", "iPad mini 4 (WiFi)"},
        {"iPad5,2", "iPad mini 4 (Cellular)"},
        {"iPad6,7", "iPad Pro (WiFi)"},
        {"iPad6,8", "iPad Pro (Cellular)"},
        {"AppleTV2,1", "Apple TV 2G"},
        {"AppleTV3,1", "Apple TV 3G"},
        {"AppleTV3,2", "Apple TV 3G"},
        {"AppleTV5,3", "Apple TV 4G"},
        {"Watch1,1", "Apple Watch 38mm"},
        {"Watch1,2", "Apple Watch 42mm"},
        {"i386", "Simulator"},
        {"x86_64", "Simulator"},
    };
    return table;
}

} // namespace

QString platform()
{
    struct utsname name {};
    if (uname(&name) != 0)
        return {};
    return QString::fromLatin1(name.machine);
}

QString machineType(const QString &identifier)
{
    return models().value(identifier, identifier);
}

QString ostype(const QString &systemVersion)
{
    const QStringList parts = systemVersion.split(QLatin1Char('.'));
    if (systemVersion.isEmpty() || parts.isEmpty())
        return QStringLiteral("ios");
    return QStringLiteral("ios") + parts.first();
}

QString ostype()
{
    return ostype(platform::Device::systemVersion());
}

int iPhoneModel(double height)
{
    if (height > 735.9 && height <= 736.1)
        return 5;
    if (height > 736.1)
        return 1;
    if (height > 666.9)
        return 4;
    if (height > 567.9)
        return 3;
    if (height > 479.9)
        return 2;
    return 1;
}

int iPhoneModel()
{
    return iPhoneModel(platform::Screen::mainBounds().height());
}

} // namespace UIDeviceExtension

namespace UIDeviceZRSystemVersion {

bool isEqualAndGreaterVersion8()
{
    return true;
}

} // namespace UIDeviceZRSystemVersion
