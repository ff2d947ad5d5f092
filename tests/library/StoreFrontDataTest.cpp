// The data of the recommend and selection pages against the fixture service: the exact
// requests, cache first and then the network, forced reloads, the album and comic lists
// kept by the view model itself, failures, and lists replaced on the main thread only.

#include "FixtureAudio.h"
#include "StoreFrontTestSupport.h"

#include "data/api/HttpClientResponse.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "library/phone/LibraryCommendPagerViewModel.h"
#include "library/phone/LibrarySelectionCommendPagerViewModel.h"
#include "platform/Dispatch.h"
#include "platform/SearchableIndex.h"

#include <QThread>

using namespace storefronttest;

namespace {

const char *const kFields = "fields=novelId,novelName,novelCover,typeId,authorName";

template <class Model>
struct Watched {
    Model model;
    QList<qint64> values;
    Watched()
    {
        model.reloadSignal().subscribe([this](qint64 v) { values << v; });
    }
};

struct StoreFrontData : ::testing::Test {
    fixture::FixtureServer server;
    void SetUp() override
    {
        useFixture(server);
        // These cases are about the novel lists and about empty album answers.
        server.service().audio().setAlbumListsEmpty(true);
    }
};

TEST_F(StoreFrontData, TheRecommendPageAsksForEachListWithItsParameters)
{
    Watched<LibraryCommendPagerViewModel> watched;
    watched.model.loadData();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return watched.values.contains(1) && watched.values.contains(2) && watched.values.size() >= 6; }, 10000));
    ASSERT_TRUE(server.http().waitForRequests(7, 10000));
    const QStringList lines = requestLines(server);
    for (const QString &expected :
         {QStringLiteral("GET /novels?expand=intro&%1&filter=toppush&size=6").arg(kFields),
          QStringLiteral("GET /novels?%1&filter=hotpush&size=8").arg(kFields),
          QStringLiteral("GET /novels?%1&filter=newpush&size=8").arg(kFields),
          QStringLiteral("GET /novels?%1&filter=specialpush&size=6").arg(kFields), QStringLiteral("GET /specialpush"),
          QStringLiteral("GET /albums?filter=latest&page=0&size=10"),
          QStringLiteral("GET /comics?filter=goodpush&page=0&size=6")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << lines.join('\n').toStdString();

    const LibraryCommendPagerViewModel &model = watched.model;
    EXPECT_EQ(model.hotPushList().size(), 6);
    EXPECT_EQ(model.lastestPushList().size(), 4);
    EXPECT_EQ(model.specialPushList().size(), 3);
    EXPECT_EQ(model.topPushList().size(), 2);
    EXPECT_EQ(model.specialTitle(), QStringLiteral("夜读专题：海与星的故事"));
    // The banner meant for the other platform's web view is left out.
    ASSERT_EQ(model.topPushhomePushList().size(), 3);
    for (const QVariant &banner : model.topPushhomePushList())
        EXPECT_NE(banner.toMap().value("type").toString(), QStringLiteral("androidweb"));
    EXPECT_EQ(model.hotPushList().first().toMap().value("novelId").toLongLong(), 1001);
    // The fixture has no albums or comics: their empty answers change nothing.
    EXPECT_FALSE(watched.values.contains(4));
    EXPECT_FALSE(watched.values.contains(5));
    // The three novel lists reach the system search.
    EXPECT_TRUE(testsupport::waitUntil([] {
        for (const auto &item : platform::SearchableIndex::defaultSearchableIndex().items())
            if (item.uniqueIdentifier == QStringLiteral("novel.1006"))
                return true;
        return false;
    }));
}

TEST_F(StoreFrontData, ASecondPageIsAnsweredFromTheCachesAndARefreshAsksAgain)
{
    {
        Watched<LibraryCommendPagerViewModel> first;
        first.model.loadData();
        ASSERT_TRUE(testsupport::waitUntil([&] { return first.values.size() >= 6; }, 10000));
        ASSERT_TRUE(server.http().waitForRequests(7, 10000));
    }
    testsupport::spinEventLoop(50); // no late request of the first page's comes in within this time
    server.http().clearRequests();

    Watched<LibraryCommendPagerViewModel> second;
    second.model.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return second.values.size() >= 6; }, 10000));
    EXPECT_EQ(second.model.hotPushList().size(), 6);
    EXPECT_EQ(second.model.topPushhomePushList().size(), 3);
    // Novel lists and banners came from the caches; albums and comics, with no list
    // kept, were asked for again.
    EXPECT_EQ(countOf(server, QStringLiteral("GET /novels")), 0) << requestLines(server).join('\n').toStdString();
    EXPECT_EQ(countOf(server, QStringLiteral("GET /specialpush")), 0);

    server.http().clearRequests();
    second.model.reloadData();
    ASSERT_TRUE(server.http().waitForRequests(7, 10000));
    EXPECT_EQ(countOf(server, QStringLiteral("GET /novels")), 4);
    EXPECT_EQ(countOf(server, QStringLiteral("GET /specialpush")), 1);
}

TEST_F(StoreFrontData, AKeptAlbumListIsUsedWithoutARequestUntilARefresh)
{
    const QVariantList kept{QVariantMap{{"albumId", 31}, {"name", QStringLiteral("夜航")}}};
    QKCache::commonCache().setObject(kept, LibraryCommendPagerViewModel::kAlbumListCacheKey, 600);
    Watched<LibraryCommendPagerViewModel> watched;
    watched.model.loadData();
    EXPECT_EQ(watched.model.audioList(), kept);
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched.values.size() >= 6; }, 10000));
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(countOf(server, QStringLiteral("GET /albums")), 0);
    EXPECT_FALSE(watched.values.contains(4));

    // A refresh asks even so; an empty answer keeps the list and its kept copy.
    watched.model.reloadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return countOf(server, QStringLiteral("GET /albums")) == 1; }, 10000));
    testsupport::spinEventLoop(200); // the empty answer lands and changes nothing within this time
    EXPECT_EQ(watched.model.audioList(), kept);
    EXPECT_EQ(QKCache::commonCache().objectForKey(LibraryCommendPagerViewModel::kAlbumListCacheKey).toList(), kept);
    EXPECT_FALSE(watched.values.contains(4));
}

TEST_F(StoreFrontData, ANewComicListIsKeptAndAnnounced)
{
    const QVariantList comics{QVariantMap{{"comicId", 51}, {"comicName", QStringLiteral("灯塔")}}};
    server.http().route("GET", "/comics", testsupport::ScriptedResponse::envelope(200, comics));
    Watched<LibraryCommendPagerViewModel> watched;
    watched.model.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched.values.contains(5); }, 10000));
    EXPECT_EQ(watched.model.goodComicList(), comics);
    EXPECT_EQ(QKCache::commonCache().objectForKey(LibraryCommendPagerViewModel::kGoodComicListCacheKey).toList(), comics);
}

TEST_F(StoreFrontData, AFailedBannerRequestSendsMinusOneAndKeepsTheBanners)
{
    Watched<LibrarySelectionCommendPagerViewModel> watched;
    server.http().route("GET", "/specialpush", testsupport::ScriptedResponse::envelope(500, {}, 500, "boom", 500));
    watched.model.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched.values.contains(-1); }, 10000));
    EXPECT_TRUE(watched.model.vipTopPushhomePushList().isEmpty());
}

TEST_F(StoreFrontData, ABannerAnswerWithoutItsListStillEndsTheWait)
{
    // Without the list the answer must still reach the page, or its loading HUD would
    // stay up over an empty page.
    server.http().route("GET", "/specialpush", testsupport::ScriptedResponse::envelope(200, QVariantMap{}));
    Watched<LibrarySelectionCommendPagerViewModel> selection;
    Watched<LibraryCommendPagerViewModel> recommend;
    selection.model.reloadData();
    recommend.model.reloadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return selection.values.contains(0) && recommend.values.contains(0); }, 10000));
    EXPECT_TRUE(selection.model.vipTopPushhomePushList().isEmpty());
    EXPECT_TRUE(recommend.model.topPushhomePushList().isEmpty());
    EXPECT_EQ(recommend.model.specialTitle(), QLatin1String(""));
    EXPECT_FALSE(recommend.model.specialTitle().isNull());
}

TEST_F(StoreFrontData, TheSelectionPageAsksForItsOwnLists)
{
    Watched<LibrarySelectionCommendPagerViewModel> watched;
    watched.model.loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched.values.size() >= 4; }, 10000));
    const QStringList lines = requestLines(server);
    for (const QString &expected :
         {QStringLiteral("GET /novels?%1&filter=vipnewpush&size=8").arg(kFields),
          QStringLiteral("GET /novels?expand=intro&%1&filter=finishpush&size=6").arg(kFields),
          QStringLiteral("GET /novels?%1&filter=viphotpush&size=8").arg(kFields), QStringLiteral("GET /specialpush")})
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
    EXPECT_EQ(watched.model.vipHotPushList().size(), 3);
    EXPECT_EQ(watched.model.vipLastestPushList().size(), 2);
    EXPECT_EQ(watched.model.vipFinishPushList().size(), 2);
    EXPECT_EQ(watched.model.vipTopPushhomePushList().size(), 2);
    EXPECT_EQ(QSet<qint64>(watched.values.begin(), watched.values.end()), (QSet<qint64>{0, 1, 2, 3}));
}

TEST_F(StoreFrontData, ListsAreReplacedOnTheMainThreadOnly)
{
    Watched<LibrarySelectionCommendPagerViewModel> watched;
    bool toldOnMain = true;
    watched.model.reloadSignal().subscribe([&](qint64) { toldOnMain = toldOnMain && platform::Dispatch::isMainThread(); });
    HttpClientResponse answer;
    answer.responseType = HttpClientResponse::Network;
    answer.parameters = {{"filter", "viphotpush"}};
    answer.responseObject = QVariantMap{{"status", QVariantMap{{"httpCode", 200}}},
                                        {"data", QVariantList{QVariantMap{{"novelId", 7}}}}};
    // The main thread waits without running its loop: nothing queued there runs yet.
    std::unique_ptr<QThread> worker(QThread::create([&] { watched.model.httpClient(nullptr, answer); }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_TRUE(watched.model.vipHotPushList().isEmpty());
    EXPECT_TRUE(watched.values.isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return watched.values.contains(1); }));
    EXPECT_EQ(watched.model.vipHotPushList().size(), 1);
    EXPECT_TRUE(toldOnMain);
}

} // namespace
