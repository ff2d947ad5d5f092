// The application service's half of the life cycle: the first-start defaults, the
// three jobs scheduled on every activation, and the foreground caches emptied in the
// background.

#include "shell/AppService.h"

#include "account/settings/SettingService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "platform/ApplicationState.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

QString setting(const char *key)
{
    return SettingService::sharedInstance().valueForKey(QLatin1String(key));
}

// What a new installation has: none of the first-start settings.
void forgetFirstStart()
{
    for (const char *key : {"is.tc", "show.in.pager.images", "download.image.only.via.wifi"})
        SettingService::sharedInstance().removeSettingForKey(QLatin1String(key));
}

TEST(FirstStart, TraditionalChineseIsChosenByRegion)
{
    struct Case {
        const char *region;
        const char *isTc; // null: no row
    };
    // The match is exact and case-sensitive: HK gives 1, while hk falls to 0 like any region
    // outside the four.
    for (const Case &c : {Case{"HK", "1"}, Case{"SG", "1"}, Case{"TW", "1"}, Case{"MO", "1"}, Case{"CN", "0"},
                          Case{"US", "0"}, Case{"hk", "0"}, Case{"", nullptr}}) {
        // Stored settings survive a later start, so without this each case would see the answer of
        // the one before.
        forgetFirstStart();
        AppService::appInitData(QLatin1String(c.region));
        if (c.isTc)
            EXPECT_EQ(setting("is.tc"), QLatin1String(c.isTc)) << c.region;
        else
            EXPECT_FALSE(SettingService::sharedInstance().settingByKey(QStringLiteral("is.tc")))
                << "no region stores nothing";
        // These two defaults do not depend on the region.
        EXPECT_EQ(setting("show.in.pager.images"), "1");
        EXPECT_EQ(setting("download.image.only.via.wifi"), "1");
    }
}

TEST(FirstStart, ALaterStartKeepsWhatIsStored)
{
    // Nothing is forgotten first, so this needs a store where is.tc is absent or already 1; a
    // stored 0 would be kept and fail the check below.
    AppService::appInitData(QStringLiteral("HK"));
    // Zero is the opposite of the default 1, so a second start that wrote its defaults again would
    // show.
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("show.in.pager.images"));
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("download.image.only.via.wifi"));
    // CN would choose 0 on a first start; the 1 stored for HK has to win.
    AppService::appInitData(QStringLiteral("CN"));
    EXPECT_EQ(setting("is.tc"), "1");
    EXPECT_EQ(setting("show.in.pager.images"), "0");
    EXPECT_EQ(setting("download.image.only.via.wifi"), "0");

    forgetFirstStart();
    AppService::appInitData(QString());
    AppService::appInitData(QStringLiteral("TW"));
    EXPECT_EQ(setting("is.tc"), "1") << "a start without a region leaves the choice to the next one";
}

TEST(Activation, EveryActivationSchedulesTheThreeJobs)
{
    // The clock is not passed to the service, yet it counts the service's jobs, so it has to exist
    // before the first activation. It is never advanced here, so no job runs and the counts only
    // grow.
    platform::ManualClock clock;
    // The result is unused: the call makes sure the service exists and hears the activation that
    // follows.
    AppService::sharedInstance();
    platform::ApplicationState::becomeActive();
    EXPECT_EQ(clock.pendingCount(), 3);
    platform::ApplicationState::enterBackground();
    platform::ApplicationState::becomeActive();
    // Going to the background does not cancel the first three jobs, hence 3 + 3.
    EXPECT_EQ(clock.pendingCount(), 6) << "earlier schedules stand";
    platform::ApplicationState::becomeActive();
    EXPECT_EQ(clock.pendingCount(), 6) << "already active: no activation";
}

TEST(Background, EntersEmptyingOnlyTheForegroundCaches)
{
    AppService::sharedInstance();
    // Starts from the active state, so that enterBackground below is a real change.
    platform::ApplicationState::becomeActive();
    // All four caches get the same key, so what survives depends on the cache and not on the key.
    QKCache::foregroundCache().setObject(QStringLiteral("f"), QStringLiteral("k"));
    QKCache::accountForegroundCache().setObject(QStringLiteral("a"), QStringLiteral("k"));
    QKCache::commonCache().setObject(QStringLiteral("c"), QStringLiteral("k"));
    QKCache::accountCache().setObject(QStringLiteral("u"), QStringLiteral("k"));

    platform::ApplicationState::enterBackground();

    // Checked without waiting: the two caches have to be empty by the time enterBackground
    // returns.
    EXPECT_FALSE(QKCache::foregroundCache().hasObjectForKey(QStringLiteral("k")));
    EXPECT_FALSE(QKCache::accountForegroundCache().hasObjectForKey(QStringLiteral("k")));
    EXPECT_TRUE(QKCache::commonCache().hasObjectForKey(QStringLiteral("k")));
    EXPECT_TRUE(QKCache::accountCache().hasObjectForKey(QStringLiteral("k")));
}

} // namespace
