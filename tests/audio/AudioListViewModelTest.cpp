// The player's chapter list against the fixture service and its one-day cache.

#include "../BookShelf/ShelfTestSupport.h"

#include "FixtureAudio.h"
#include "TestHttpServer.h"

#include "audio/AudioListViewModel.h"
#include "data/api/AudioApiManager.h"

#include <gtest/gtest.h>

namespace audiolisttest {

namespace {

// Counts requests of whatever method whose whole decoded path matches, case included.
int chapterRequests(fixture::FixtureServer &server, qint64 albumId)
{
    int count = 0;
    for (const auto &request : server.http().requests()) {
        if (request.decodedPath() == QStringLiteral("/albums/%1/chaps").arg(albumId))
            ++count;
    }
    return count;
}

} // namespace

TEST(AudioListViewModel, LoadsFromTheServiceOnceAndThenFromTheCache)
{
    fixture::FixtureServer server;
    shelftest::useFixture(server);
    QList<QVariantMap> results;
    {
        // The inner scope destroys this model before the next one is built, so the second cannot
        // take its list from a living first.
        AudioListViewModel model(5001);
        // Subscribing after construction is early enough: the answer comes while waitUntil runs.
        model.loadSignal().subscribe([&](const QVariantMap &result) { results << result; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return !results.isEmpty(); }, 10000));
        EXPECT_EQ(results.first().value("code").toInt(), 1);
        ASSERT_EQ(model.audioList().size(), 4);
        EXPECT_EQ(model.audioList().at(3).chapterId, 50104);
    }
    AudioListViewModel again(5001);
    // Read right after construction with no wait, so the four chapters come from the cache, and
    // the request count stays at one.
    EXPECT_EQ(again.audioList().size(), 4);
    EXPECT_EQ(chapterRequests(server, 5001), 1);

    // A reload answers from the cache at once and asks the service as well.
    results.clear();
    again.loadSignal().subscribe([&](const QVariantMap &result) { results << result; });
    again.reload();
    // The cached answer has arrived by the time reload() returns. The second result is the
    // service's and needs the wait.
    EXPECT_EQ(results.size(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.size() == 2; }, 10000));
    EXPECT_EQ(chapterRequests(server, 5001), 2);
}

TEST(AudioListViewModel, AnEmptyCachedListCountsAsNone)
{
    fixture::FixtureServer server;
    shelftest::useFixture(server);
    // Stores an empty list for 86400 seconds, one day, before the model exists. If the model took
    // it as a valid answer, it would stay empty and send no request.
    AudioApiManager::sharedInstance().setObject(QVariantList(), AudioListViewModel::cacheKey(5002), 86400);
    AudioListViewModel model(5002);
    // Nothing calls reload(): building the model is enough to start the load.
    ASSERT_TRUE(testsupport::waitUntil([&] { return model.audioList().size() == 2; }, 10000));
    EXPECT_EQ(chapterRequests(server, 5002), 1);
}

TEST(AudioListViewModel, AFailureKeepsTheListAndSaysWhy)
{
    fixture::FixtureServer server;
    shelftest::useFixture(server);
    QList<QVariantMap> results;
    AudioListViewModel model(9999);
    model.loadSignal().subscribe([&](const QVariantMap &result) { results << result; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return !results.isEmpty(); }, 10000));
    // A failure is reported through the same signal as a success, with code -1 in place of 1 and
    // the reason under "msg".
    EXPECT_EQ(results.first().value("code").toInt(), -1);
    EXPECT_EQ(results.first().value("msg").toString(), QString("请求的内容不存在"));
    // The list was empty before the failure as well, so this shows that the failure adds nothing
    // to it.
    EXPECT_TRUE(model.audioList().isEmpty());
}

} // namespace audiolisttest
