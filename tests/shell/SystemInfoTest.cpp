#include "shell/SystemInfo.h"

#include "platform/CaptiveNetwork.h"
#include "platform/Device.h"

#include "TestSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

struct FakeWifi {
    FakeWifi(QStringList interfaces, QHash<QString, QVariantMap> infos)
    {
        platform::CaptiveNetwork::setSource(
            {[interfaces] { return interfaces; },
             [infos](const QString &name) { return infos.value(name); }});
    }
    ~FakeWifi() { platform::CaptiveNetwork::setSource({}); }
};

} // namespace

TEST(SystemInfo, WifiInformationIsTheFirstInterfaceThatHasOne)
{
    const QVariantMap second{{QStringLiteral("SSID"), QStringLiteral("Reading Room")},
                             {QStringLiteral("BSSID"), QStringLiteral("aa:bb:cc:dd:ee:ff")}};
    FakeWifi wifi({QStringLiteral("en0"), QStringLiteral("en1"), QStringLiteral("en2")},
                  {{QStringLiteral("en1"), second},
                   {QStringLiteral("en2"), {{QStringLiteral("SSID"), QStringLiteral("Other")}}}});
    EXPECT_EQ(SystemInfo::fetchSSIDInfo(), second);
    EXPECT_EQ(SystemInfo::ssidName(), QStringLiteral("Reading Room"));
}

TEST(SystemInfo, NoWifiGivesNoName)
{
    EXPECT_TRUE(SystemInfo::fetchSSIDInfo().isEmpty());
    EXPECT_TRUE(SystemInfo::ssidName().isNull());

    FakeWifi wifi({QStringLiteral("en0")}, {});
    EXPECT_TRUE(SystemInfo::fetchSSIDInfo().isEmpty());
    EXPECT_TRUE(SystemInfo::ssidName().isNull());
}

TEST(SystemInfo, IdentifiersAndVersionsComeFromTheDevice)
{
    EXPECT_FALSE(QUuid::fromString(SystemInfo::getIDFA()).isNull());
    EXPECT_EQ(SystemInfo::getIDFA(), platform::Device::advertisingIdentifier());
    EXPECT_EQ(SystemInfo::getIDFV(), platform::Device::identifierForVendor());
    EXPECT_NE(SystemInfo::getIDFA(), SystemInfo::getIDFV());
    EXPECT_EQ(SystemInfo::osVersion(), platform::Device::systemName() + u' ' + platform::Device::systemVersion());
    EXPECT_EQ(SystemInfo::deviceModel(), platform::Device::model());
    EXPECT_FALSE(SystemInfo::appVersion().isEmpty());
    EXPECT_GT(SystemInfo::freeSpace(), 0);
    EXPECT_GE(SystemInfo::getTotalDiskSpaceInBytes(), double(SystemInfo::freeSpace()));
}
