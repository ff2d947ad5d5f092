/*
 * Checks what SystemInfo reports against the platform layer beneath it. The Wi-Fi tests replace
 * the source of network information for the life of a FakeWifi object, and the identifier test
 * compares values with the device directly. The disk space test changes the root directory, which
 * would affect the whole process, so it does that in a child process and judges it by its exit
 * code.
 */
#include "shell/SystemInfo.h"

#include "platform/CaptiveNetwork.h"
#include "platform/Device.h"
#include "platform/Sandbox.h"

#include "TestSupport.h"

#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Installs a fixed interface list and a table of information by interface name. The lambdas hold
// copies, so temporaries may be passed in; a name missing from the table gives an empty map. The
// destructor puts back an empty source, so the fake must outlive the calls it serves.
struct FakeWifi {
    FakeWifi(QStringList interfaces, QHash<QString, QVariantMap> infos)
    {
        platform::CaptiveNetwork::setSource(
            {[interfaces] { return interfaces; }, [infos](const QString &name) { return infos.value(name); }});
    }
    ~FakeWifi() { platform::CaptiveNetwork::setSource({}); }
};

} // namespace

TEST(SystemInfo, WifiInformationIsTheFirstInterfaceThatHasOne)
{
    const QVariantMap second{{QStringLiteral("SSID"), QStringLiteral("Reading Room")},
                             {QStringLiteral("BSSID"), QStringLiteral("aa:bb:cc:dd:ee:ff")}};
    // en0 has no entry and is passed over, en1 is the first with information, and en2 shows that
    // the search stops there.
    FakeWifi wifi(
        {QStringLiteral("en0"), QStringLiteral("en1"), QStringLiteral("en2")},
        {{QStringLiteral("en1"), second}, {QStringLiteral("en2"), {{QStringLiteral("SSID"), QStringLiteral("Other")}}}});
    EXPECT_EQ(SystemInfo::fetchSSIDInfo(), second);
    EXPECT_EQ(SystemInfo::ssidName(), QStringLiteral("Reading Room"));
}

TEST(SystemInfo, NoWifiGivesNoName)
{
    EXPECT_TRUE(SystemInfo::fetchSSIDInfo().isEmpty());
    EXPECT_TRUE(SystemInfo::ssidName().isNull());

    // Here an interface exists but has no information, which must give the same result as no fake
    // source at all.
    FakeWifi wifi({QStringLiteral("en0")}, {});
    EXPECT_TRUE(SystemInfo::fetchSSIDInfo().isEmpty());
    EXPECT_TRUE(SystemInfo::ssidName().isNull());
}

TEST(SystemInfo, IdentifiersAndVersionsComeFromTheDevice)
{
    // QUuid::fromString gives a null id for text that is not a UUID, so this checks the format.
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

namespace {

// Whether this process may change its root (it must be privileged to).
bool mayChangeRoot()
{
    // The attempt is made in a child, so this process keeps its own root whatever the outcome. The
    // child leaves through _exit, which skips the exit handlers copied from the parent.
    const pid_t child = fork();
    if (child == 0)
        _exit(chroot("/") == 0 ? 0 : 1);
    int status = 0;
    // The test for a positive pid comes first: after a failed fork the value is -1, and waitpid
    // would take that to mean any child.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(SystemInfoDeathTest, FreeSpaceIsKnownWhereTheMountTableNamesNoMount)
{
    if (!mayChangeRoot())
        GTEST_SKIP() << "changing the root needs privileges";
    // In this style the child runs the test binary afresh instead of carrying on from a bare fork,
    // which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Read before the root changes, since afterwards the same folder is "/". In the child, exit
    // code 2 means the root could not be changed, 1 that the sizes were wrong, and 0 that they
    // held.
    const QString root = platform::Sandbox::root();
    // A root made of the sandbox's folder: no mount table inside it names any mount.
    EXPECT_EXIT(
        {
            if (chroot(QFile::encodeName(root).constData()) != 0 || chdir("/") != 0)
                std::_Exit(2);
            platform::Sandbox::setRoot(QStringLiteral("/"));
            const qint64 free = SystemInfo::freeSpace();
            std::_Exit(free > 0 && SystemInfo::getTotalDiskSpaceInBytes() >= double(free) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
