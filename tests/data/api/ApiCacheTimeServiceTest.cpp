/*
 * Checks how cache lifetimes in minutes are layered: built-in defaults first, then a saved table,
 * then values the server sends. A server update is applied key by key and the whole resulting
 * table is saved, so a service built later over the same store starts from it. Values below one or
 * not numeric leave the earlier value in place, and values too large are cut to kMaximumMinutes.
 * Tests give each local service a map in memory as its store; one goes through the shared service
 * and the real key-value store instead.
 */
#include "data/api/ApiCacheTimeService.h"

#include "ApiTestSupport.h"

#include "data/store/KeyValueService.h"

#include <limits>

namespace {

// Keeps a pointer to the test's own map and does not own it. The service owns this store, so the
// map must be declared before the service and outlive it; in return a test can read what was
// saved, or hand the same map to a second service.
class MemoryStore : public ApiCacheTimeStore {
public:
    explicit MemoryStore(QVariantMap *table) : m_table(table) {}
    QVariantMap load() override { return *m_table; }
    void save(const QVariantMap &table) override { *m_table = table; }

private:
    QVariantMap *m_table;
};

// The order here is the order of kDefaults and of the expected lists below, which are compared by
// position. A new lifetime has to go into all of them at the same place.
QList<double> allMinutes(const ApiCacheTimeService &s)
{
    return {s.minutesOfHomePage(), s.minutesOfLatestList(),        s.minutesOfRankList(),  s.minutesOfRqList(),
            s.minutesOfTypeList(), s.minutesOfSelectedCacheMins(), s.minutesOfNovelInfo(), s.minutesOfNovelCmt(),
            s.minutesOfFans(),     s.minutesOfMayLike(),           s.minutesOfAuthorInfo()};
}

const QList<double> kDefaults{360, 5, 720, 720, 60, 60, 5, 30, 60, 360, 720};

} // namespace

TEST(ApiCacheTimeService, FreshInstallationAnswersTheDefaults)
{
    QVariantMap saved;
    ApiCacheTimeService service(std::make_unique<MemoryStore>(&saved));
    EXPECT_EQ(allMinutes(service), kDefaults);
}

TEST(ApiCacheTimeService, ServerValuesOfOneOrMoreApplyAndAreSaved)
{
    QVariantMap saved;
    {
        ApiCacheTimeService service(std::make_unique<MemoryStore>(&saved));
        // 0 and -3 are below one, so the home page stays at 360 and the rank list at 720, while 10
        // and 90 replace 5 and 60. The detail values come in a nested map but are saved in the
        // same flat table.
        service.updateOnlineConfig({{"HomeCacheMins", 0},
                                    {"LatestCacheMins", 10},
                                    {"RanksCacheMins", -3},
                                    {"NovelDetail", QVariantMap{{"FansCacheMins", 90}, {"NovelInfoCacheMins", 0}}}});
        EXPECT_EQ(service.minutesOfHomePage(), 360);
        EXPECT_EQ(service.minutesOfLatestList(), 10);
        EXPECT_EQ(service.minutesOfRankList(), 720);
        EXPECT_EQ(service.minutesOfFans(), 90);
        EXPECT_EQ(service.minutesOfNovelInfo(), 5);
        // All eleven entries are written, including those the server did not send or whose value
        // was refused.
        EXPECT_EQ(saved.size(), 11);
        EXPECT_EQ(saved.value("HomeCacheMins").toInt(), 360);
        EXPECT_EQ(saved.value("LatestCacheMins").toInt(), 10);

        // Without "NovelDetail" the detail values stay.
        service.updateOnlineConfig({{"SelectedCacheMins", 15}});
        EXPECT_EQ(service.minutesOfFans(), 90);
        EXPECT_EQ(service.minutesOfSelectedCacheMins(), 15);
        // An empty update must not reset anything; the restarted service below would show it.
        service.updateOnlineConfig({});
    }
    // The first service is gone by now, so these values can only come from the saved map.
    ApiCacheTimeService restarted(std::make_unique<MemoryStore>(&saved));
    EXPECT_EQ(restarted.minutesOfLatestList(), 10);
    EXPECT_EQ(restarted.minutesOfFans(), 90);
    EXPECT_EQ(restarted.minutesOfSelectedCacheMins(), 15);
}

TEST(ApiCacheTimeService, SavedTablesAreMergedOverTheDefaults)
{
    struct Case {
        QVariantMap saved;
        QList<double> expected;
    };
    // HomeCacheMins decides whether a saved table counts at all. When it is 0 or absent, the 9 for
    // LatestCacheMins is dropped as well; when it is 100, the other keys are judged one by one, so
    // 0 and "x" fall back to 60 and 720.
    const Case cases[] = {
        {{{"HomeCacheMins", 0}, {"LatestCacheMins", 9}}, kDefaults}, // not one the service wrote
        {{{"LatestCacheMins", 9}}, kDefaults},
        // a key the server never sent keeps its default instead of reading 0
        {{{"HomeCacheMins", 100}, {"LatestCacheMins", 9}}, {100, 9, 720, 720, 60, 60, 5, 30, 60, 360, 720}},
        {{{"HomeCacheMins", 100}, {"FansCacheMins", 0}, {"RanksCacheMins", "x"}},
         {100, 5, 720, 720, 60, 60, 5, 30, 60, 360, 720}},
    };
    for (const Case &c : cases) {
        QVariantMap saved = c.saved;
        ApiCacheTimeService service(std::make_unique<MemoryStore>(&saved));
        EXPECT_EQ(allMinutes(service), c.expected);
    }
}

TEST(ApiCacheTimeService, SharedServiceKeepsItsTableInTheKeyValueStore)
{
    ApiCacheTimeService::sharedInstance().updateOnlineConfig({{"HomeCacheMins", 42}});
    KeyValueService &store = KeyValueService::sharedInstance();
    const QVariantMap saved = store.getObjectById("online.api.cache.time.config", "df_kv").toMap();
    EXPECT_EQ(saved.value("HomeCacheMins").toInt(), 42);
    EXPECT_EQ(saved.size(), 11);
    // A second service over the same store shows that 42 was really stored and not just kept in
    // the shared instance.
    ApiCacheTimeService reread(std::make_unique<KeyValueCacheTimeStore>(store));
    EXPECT_EQ(reread.minutesOfHomePage(), 42);
}

TEST(ApiCacheTimeService, MinutesBecomeARequestLifetime)
{
    QVariantMap saved;
    ApiCacheTimeService service(std::make_unique<MemoryStore>(&saved));
    apitest::TestClient client;
    // The service counts in minutes and the client in seconds: the default of 5 gives 5 * 60 =
    // 300.
    client.setCacheTime(service.minutesOfLatestList() * 60);
    EXPECT_EQ(client.cacheTime(), 300);
}

TEST(ApiCacheTimeService, LifetimesFromTheServerOrASavedTableAreBounded)
{
    const qint64 most = ApiCacheTimeService::kMaximumMinutes;
    QVariantMap saved;
    ApiCacheTimeService service(std::make_unique<MemoryStore>(&saved));
    // 1e300, infinity and the twenty-digit text do not fit a 64-bit integer, so they have to be
    // bounded before any conversion. Each ends at the maximum, while -1e300 counts as below one
    // and leaves the default of 60.
    service.updateOnlineConfig({{"HomeCacheMins", 1e300},
                                {"LatestCacheMins", most + 1},
                                {"RanksCacheMins", "99999999999999999999"},
                                {"JPCacheMins", std::numeric_limits<double>::infinity()},
                                {"NovelsByTypeCacheMins", std::numeric_limits<double>::quiet_NaN()},
                                {"NovelDetail", QVariantMap{{"FansCacheMins", -1e300}, {"NovelInfoCacheMins", most}}}});
    EXPECT_EQ(service.minutesOfHomePage(), most);
    EXPECT_EQ(service.minutesOfLatestList(), most);
    EXPECT_EQ(service.minutesOfRankList(), most);
    EXPECT_EQ(service.minutesOfRqList(), most);
    EXPECT_EQ(service.minutesOfTypeList(), 60); // not a number: the default stays
    EXPECT_EQ(service.minutesOfFans(), 60);
    EXPECT_EQ(service.minutesOfNovelInfo(), most);
    EXPECT_EQ(saved.value("HomeCacheMins").toLongLong(), most);

    // Starting from the defaults gives the table a usable HomeCacheMins, so it is accepted and the
    // bound is tested on loading too.
    QVariantMap tampered = ApiCacheTimeService::defaults();
    tampered.insert("CommentCacheMins", 1e18);
    ApiCacheTimeService restarted(std::make_unique<MemoryStore>(&tampered));
    EXPECT_EQ(restarted.minutesOfNovelCmt(), most);
}
