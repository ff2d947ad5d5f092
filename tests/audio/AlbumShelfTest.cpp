// The albums on the shelf against the fixture service: the shelf's list model lists the
// album store's pocket, stores the user's album visits, takes albums off the pocket
// here and on the service, and the session end leaves none on the shelf.

#include "../BookShelf/ShelfTestSupport.h"

#include "FixtureAudio.h"
#include "TestHttpServer.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookcaseService.h"
#include "account/AccountService.h"
#include "audio/AlbumService.h"

#include <gtest/gtest.h>

namespace albumshelftest {

// Entries that are not albums are skipped and the order is kept, so a list that mixes novels and
// albums can be compared by its albums alone. The second half of the test keeps an album entry
// without album data from being dereferenced.
QList<qint64> albumIdsOf(const QList<MyNovel> &entries)
{
    QList<qint64> ids;
    for (const MyNovel &entry : entries) {
        if (entry.local == MyNovel::Album && entry.album)
            ids << entry.album->albumId;
    }
    return ids;
}

struct AlbumShelf : ::testing::Test {
    fixture::FixtureServer server;
    QStringList results;

    // The result is dropped: the call only makes sure that the store exists before a test builds
    // its model.
    void SetUp() override { AlbumService::sharedInstance(); }

    void watch(BookShelfListViewModel &model)
    {
        model.interfaceResultSignal().subscribe([this](const QString &v) { results << v; }, [](const auto &) {}, [] {});
    }
    // The path is compared without regard to case, the method exactly. The comparison adds 1 or 0
    // to the count for each request.
    int requestsTo(const char *method, const QString &path)
    {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == method && request.decodedPath().compare(path, Qt::CaseInsensitive) == 0;
        return count;
    }
    // Signs in and lets the favourites page load the shelf with its visits.
    void loadShelf(BookShelfListViewModel &model)
    {
        shelftest::signIn(server);
        watch(model);
        model.reloadData(false);
        // Both the visits request and two "201" results are awaited, because either may come last.
        // A failed ASSERT leaves only this helper, and the test body goes on after it.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return requestsTo("GET", "/user/albumvisits") == 1 && results.count("201") >= 2; }, 10000))
            << results.join(",").toStdString();
    }
};

TEST_F(AlbumShelf, TheAlbumsComeFirstUnderAllAndFillTheirPocketWithTheirVisitsStored)
{
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    loadShelf(model);
    ASSERT_GE(model.datalist().size(), 2);
    // Only the first two entries are compared, since novels may follow the albums here.
    EXPECT_EQ(albumIdsOf(model.datalist().mid(0, 2)), (QList<qint64>{5001, 5002}));
    EXPECT_EQ(model.datalist().first().local, MyNovel::Album);
    const std::optional<AlbumVisits> visit = AlbumService::sharedInstance().albumVisitsWithId(5001);
    ASSERT_TRUE(visit);
    EXPECT_EQ(visit->chapterId, 50102);

    const std::optional<Pocket> pocket = AlbumService::sharedInstance().albumPocket();
    ASSERT_TRUE(pocket);
    model.changePocket(std::make_shared<Pocket>(*pocket));
    EXPECT_EQ(albumIdsOf(model.datalist()), (QList<qint64>{5001, 5002}));
    // albumIdsOf skips novels, so it takes this size to show that the pocket holds nothing but the
    // two albums.
    EXPECT_EQ(model.datalist().size(), 2);
}

TEST_F(AlbumShelf, ADeletedAlbumLeavesThePocketHereAndOnTheService)
{
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    loadShelf(model);
    const std::optional<Pocket> pocket = AlbumService::sharedInstance().albumPocket();
    ASSERT_TRUE(pocket);
    model.changePocket(std::make_shared<Pocket>(*pocket));
    ASSERT_EQ(model.datalist().size(), 2);
    // Drops the "201" results of the loading, so that the list compared below holds only what the
    // deletion reports.
    results.clear();
    model.deleteNovels({model.datalist().last()});
    // Read straight after the call, with no wait: the row is gone and "200" reported before the
    // service's side is checked below.
    EXPECT_EQ(albumIdsOf(model.datalist()), QList<qint64>{5001});
    EXPECT_EQ(results, QStringList{"200"});
    // Waits for the service to lose 5002 and for the store to finish the removal, so that no
    // request is still open when the deletions are counted.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            return server.service().audio().pocketAlbumIds() == QList<qint64>{5001}
                   && !AlbumService::sharedInstance().isRemovalInFlight();
        },
        10000));
    EXPECT_EQ(requestsTo("DELETE", "/pockets/391/albums/5002"), 1);
}

TEST_F(AlbumShelf, TheSessionEndTakesTheAlbumsOffTheShelf)
{
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    loadShelf(model);
    // Without this check the empty list below could come from a shelf that never had albums.
    ASSERT_FALSE(albumIdsOf(model.datalist()).isEmpty());
    AccountService::lostAccountSessions();
    model.reloadData(false);
    EXPECT_TRUE(albumIdsOf(model.datalist()).isEmpty());
    EXPECT_FALSE(AlbumService::sharedInstance().albumPocket());
    // The bookcase still lists two pockets, while the album store's own pocket is gone.
    EXPECT_TRUE(BookcaseService::sharedInstance().listAllPockets().size() == 2);
}

} // namespace albumshelftest
