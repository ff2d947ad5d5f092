// The comic store against the fixture service: the shelf's comic pocket, the visits
// per account, the visit report, the removal chain, and what the clean-ups keep.

#include "ComicsTestSupport.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookcaseService.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsVisits.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "comics/reader/store/ComicsService.h"
#include "data/store/KeyValueService.h"
#include "platform/Dispatch.h"

#include "FixtureComics.h"
#include "FixtureService.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace comictest;

namespace {

ComicsService &comicStore()
{
    return ComicsService::sharedInstance();
}

// Keeps the order of the list, so the tests that compare ids check the order too.
QList<qint64> idsOf(const QList<std::shared_ptr<ComicsDetailModel>> &comics)
{
    QList<qint64> ids;
    for (const auto &comic : comics)
        ids << comic->comicId;
    return ids;
}

QVariantMap comicObject(qint64 id)
{
    return {{"comicId", id}, {"comicName", QStringLiteral("漫画%1").arg(id)}};
}

// Loads the pockets as the shelf does and waits until the comic store holds `count`.
void syncPockets(qint64 count)
{
    // The answer arrives in the background, so the count is polled for up to ten seconds. A failed
    // assertion returns from this helper only, and the calling test goes on.
    BookcaseService::sharedInstance().loadPocket(true);
    ASSERT_TRUE(testsupport::waitUntil([count] { return comicStore().getComicsCount() == quint64(count); }, 10000));
}

QList<qint64> fixturePocket(fixture::FixtureServer &server)
{
    QList<qint64> ids;
    // The shelf is reached only inside the callback, so the ids are copied out of it.
    server.service().withComics([&ids](fixture::ComicShelf &comics) { ids = comics.pocketComicIds(); });
    return ids;
}

// A chapter list, a picture list and one picture file of a comic.
void storeComicData(qint64 comicId)
{
    // Together with the two steps below this leaves three separate traces of a comic: its chapter
    // list, the pictures of "c1" and a file on disk. The two checks that follow look at all three.
    comicStore().saveComcis(comicId, {QVariantMap{{"pathName", "c1"}, {"chapterTitle", "1"}, {"serialId", 1}}});
    comicStore().saveChapComicsPic(comicId, "c1", {QStringLiteral("https://example.org/%1/1.jpg").arg(comicId)});
    const QString folder = ComicChapterPicturesService::sharedInstance().buildComicPatchNameCacheDir(comicId, "c1");
    const QString file = folder + QStringLiteral("/1.jpg");
    // The content is no real picture, as only the existence of the file matters. When a comic is
    // stored again and its file is still there, a save that reports false is accepted.
    ASSERT_TRUE(ComicChapterPicturesService::saveImageData("png", file) || QFileInfo::exists(file));
}

// All three traces must be there, so a clean-up that takes only one of them from a kept comic is
// noticed.
bool hasComicData(qint64 comicId)
{
    return !comicStore().comicsChaps(comicId).isEmpty() && comicStore().comicsChapPics(comicId, "c1").has_value()
           && QFileInfo::exists(ComicChapterPicturesService::sharedInstance().cacheRootDir()
                                + QStringLiteral("/%1").arg(comicId));
}

// This is not the opposite of hasComicData: each of the three traces must be gone. A comic removed
// by half fails both checks.
bool hasNoComicData(qint64 comicId)
{
    platform::Dispatch::waitForGlobalQueues(); // file deletions run in the background
    return comicStore().comicsChaps(comicId).isEmpty() && !comicStore().comicsChapPics(comicId, "c1").has_value()
           && !QFileInfo::exists(ComicChapterPicturesService::sharedInstance().cacheRootDir()
                                 + QStringLiteral("/%1").arg(comicId));
}

} // namespace

TEST(ComicsStore, TheShelfsPocketAnswerReplacesTheComicPocketAndList)
{
    fixture::FixtureServer server;
    // Makes sure the store exists before the sign-in and the pocket answer that it has to follow.
    comicStore();
    signIn(server);
    // Comic 900 is not in the service's pocket. It must be gone after the answer, which shows that
    // the list is replaced and not merged.
    comicStore().saveComics({comicObject(900)}, Pocket{});
    syncPockets(2);
    EXPECT_EQ(idsOf(comicStore().listAllComics()), (QList<qint64>{501, 502}));
    ASSERT_TRUE(comicStore().comicsPocket());
    EXPECT_EQ(comicStore().comicsPocket()->pocketId, 390);
    EXPECT_EQ(comicStore().comicsPocket()->count, 2);
    EXPECT_EQ(comicStore().comicsMyNovels().size(), 2);
    EXPECT_EQ(comicStore().comicsMyNovels().first().local, MyNovel::Comic);
    // The phone's shelf lists the comic pocket after "全部".
    EXPECT_EQ(BookcaseService::sharedInstance().listAllPockets().value(1).pocketId, 390);

    // An empty pocket empties the list, and the memory copy follows at once.
    Pocket empty;
    empty.pocketId = 390;
    // Here an empty list is a real answer and clears what was there. This differs from the visits,
    // where an empty list is ignored.
    comicStore().saveComics({}, empty);
    EXPECT_EQ(comicStore().getComicsCount(), 0u);
    EXPECT_TRUE(comicStore().listAllComics().isEmpty());
    EXPECT_EQ(comicStore().comicsPocket()->count, 0);
    // The count was just read as 0, so a copy in memory that did not follow the save would still
    // show an empty shelf.
    comicStore().saveComics({comicObject(7), comicObject(8)}, empty);
    EXPECT_EQ(idsOf(comicStore().listAllComics()), (QList<qint64>{7, 8}));
}

TEST(ComicsStore, VisitsFollowTheSignedInAccount)
{
    fixture::FixtureServer server;
    comicStore();
    // Saved while signed out, so it goes to the table of account 0.
    comicStore().saveComicVisits({QVariantMap{{"comicId", 502}, {"chapterPath", "ch-01"}, {"serialPath", "1"}}});
    EXPECT_EQ(ComicsService::comicVisitsKey(), QStringLiteral("comic_visits_table_0"));
    ASSERT_TRUE(comicStore().comicVisitsWithId(502));

    signIn(server);
    const qint64 accountId = AccountService::currentAccountId();
    EXPECT_EQ(ComicsService::comicVisitsKey(), QStringLiteral("comic_visits_table_%1").arg(accountId));
    // The lookup now uses the table of the new account. The visit is hidden, not deleted, and is
    // found again after the sign-out below.
    EXPECT_FALSE(comicStore().comicVisitsWithId(502));
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    // Fetches the account's visits from the service. Comic 501 was not saved by this test, so its
    // visit can only come from there.
    model.loadComicVisits();
    ASSERT_TRUE(testsupport::waitUntil([] { return comicStore().comicVisitsWithId(501) != nullptr; }));
    EXPECT_EQ(comicStore().comicVisitsWithId(501)->chapterPath, QStringLiteral("c2"));
    // The stored visit carries the account it was fetched for.
    EXPECT_EQ(comicStore().comicVisitsWithId(501)->accountId, accountId);
    // An empty list writes nothing and keeps what is there.
    comicStore().saveComicVisits({});
    EXPECT_TRUE(comicStore().comicVisitsWithId(501));

    AccountService::lostAccountSessions();
    EXPECT_EQ(ComicsService::comicVisitsKey(), QStringLiteral("comic_visits_table_0"));
    // The same holds in the other direction: the account's visits are not shown to a signed-out
    // reader.
    EXPECT_FALSE(comicStore().comicVisitsWithId(501));
    EXPECT_TRUE(comicStore().comicVisitsWithId(502));
}

TEST(ComicsStore, AReportedVisitIsKeptThereAndHere)
{
    fixture::FixtureServer server;
    comicStore();
    signIn(server);
    comicStore().commitVisitComicToServerWithComicId(502, "2", QString()); // no chapter: nothing is sent
    comicStore().commitVisitComicToServerWithComicId(502, "2", "ch-02");
    // The wait is for the visit kept here. Once it has appeared, the service is expected to have
    // its own, so that one is read below without polling.
    ASSERT_TRUE(testsupport::waitUntil([] { return comicStore().comicVisitsWithId(502) != nullptr; }));
    // One request for two calls: the one without a chapter must not have been sent.
    EXPECT_EQ(requestsFor(server.http(), "PUT", "/user/comicvisits/502"), 1);
    const auto visit = comicStore().comicVisitsWithId(502);
    EXPECT_EQ(visit->chapterPath, QStringLiteral("ch-02"));
    EXPECT_EQ(visit->accountId, AccountService::currentAccountId());
    EXPECT_TRUE(visit->serialPath.isNull()); // a new visit: the serial is not the report's to set
    EXPECT_TRUE(visit->lastVisitTime.isValid());
    std::optional<QVariantMap> there;
    server.service().withComics([&there](fixture::ComicShelf &comics) { there = comics.visit(502); });
    ASSERT_TRUE(there);
    EXPECT_EQ(there->value("chapterPath").toString(), QStringLiteral("ch-02"));
    // Other requests (the account's) may follow the report.
    QString serial;
    // The report is looked for by method and path, because the last request need not be the
    // report.
    for (const auto &request : server.http().requests())
        if (request.method == "PUT" && request.decodedPath() == QStringLiteral("/user/comicvisits/502"))
            serial = request.json()["serialId"].toString();
    // The serial does reach the service, under the key "serialId", although the visit kept here
    // has none.
    EXPECT_EQ(serial, QStringLiteral("2"));
}

TEST(ComicsStore, RemovalsWaitUntilTheServiceConfirmsThemAndDeletedComicsStayOff)
{
    fixture::FixtureServer server;
    comicStore();
    signIn(server);
    syncPockets(2);
    server.service().withComics([](fixture::ComicShelf &comics) { comics.setRefuseRemovals(true); });

    // The shelf is emptied at once, before the service has answered. The ids are kept in a waiting
    // list until it confirms them.
    comicStore().deleteComics(comicStore().listAllComics());
    EXPECT_EQ(comicStore().getComicsCount(), 0u);
    EXPECT_EQ(comicStore().waitingDeleteOnline(), (QList<qint64>{501, 502}));
    // The newest first; refused, so the chain stops and both wait.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsFor(server.http(), "DELETE", "/user/pockets/comic/502") == 1; }));
    testsupport::spinEventLoop(100); // nothing else is sent within this time
    // One removal is sent at a time, and the next only after the one before was confirmed. As 502
    // was refused, 501 is never asked for.
    EXPECT_EQ(requestsFor(server.http(), "DELETE", "/user/pockets/comic/501"), 0);
    // A refused id stays in the list; dropping it would let the comic return to the shelf with the
    // next pocket answer.
    EXPECT_EQ(comicStore().waitingDeleteOnline(), (QList<qint64>{501, 502}));
    EXPECT_EQ(fixturePocket(server), (QList<qint64>{501, 502}));

    // The next pocket answer still lists them: they stay off the shelf and go again.
    server.service().withComics([](fixture::ComicShelf &comics) { comics.setRefuseRemovals(false); });
    // Loading the pocket also starts the waiting removals again, with no further call to
    // deleteComics.
    BookcaseService::sharedInstance().loadPocket(true);
    // An empty waiting list means that both removals were confirmed, so the fixture's pocket can
    // be read straight after it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return comicStore().waitingDeleteOnline().isEmpty(); }, 10000));
    EXPECT_TRUE(fixturePocket(server).isEmpty());
    EXPECT_EQ(comicStore().getComicsCount(), 0u);
    // The pocket's count follows the removals and does not keep the number from the answer.
    EXPECT_EQ(comicStore().comicsPocket()->count, 0);
}

TEST(ComicsStore, ARemovalRefusedInsideA200Waits)
{
    fixture::FixtureServer server;
    comicStore();
    signIn(server);
    syncPockets(2);
    // Only the path of 502 is scripted. If the chain wrongly went on, the request for 501 would
    // still reach the server and be counted.
    server.http().route("DELETE", "/user/pockets/comic/502",
                        testsupport::ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("稍后再试")));
    comicStore().deleteComics(comicStore().listAllComics());
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsFor(server.http(), "DELETE", "/user/pockets/comic/502") == 1; }));
    testsupport::spinEventLoop(100); // nothing else is sent within this time
    EXPECT_EQ(requestsFor(server.http(), "DELETE", "/user/pockets/comic/501"), 0);
    // An answer that arrived is not yet a confirmation: the refusal in its body has to keep both
    // ids waiting.
    EXPECT_EQ(comicStore().waitingDeleteOnline(), (QList<qint64>{501, 502}));
    EXPECT_EQ(fixturePocket(server), (QList<qint64>{501, 502}));
}

TEST(ComicsStore, DeletingKeepsWhatADownloadHoldsAndRemovesTheRest)
{
    comicStore();
    // Replaces the lookup of downloaded comics with a fixed answer, so no real download is needed:
    // 501 counts as downloaded, 502 does not.
    ComicsService::setDownloadedComicIds([] { return QSet<qint64>{501}; });
    comicStore().saveComics({comicObject(501), comicObject(502)}, Pocket{});
    storeComicData(501);
    storeComicData(502);
    // Both comics leave the shelf, but their data is judged one by one: that of 502 goes, and that
    // of 501 stays because a download holds it.
    comicStore().deleteComics(comicStore().listAllComics());
    EXPECT_EQ(comicStore().getComicsCount(), 0u);
    // This check comes first because it waits for the background deletions. Only after them does
    // finding the data of 501 prove that it was spared.
    EXPECT_TRUE(hasNoComicData(502));
    EXPECT_TRUE(hasComicData(501));
    // Signed out there is no pocket on the service to remove them from.
    EXPECT_TRUE(comicStore().waitingDeleteOnline().isEmpty());

    QList<qint64> dropped;
    ComicsService::setDownloadTaskClearer([&dropped](qint64 id) { dropped << id; });
    // The lookup still names 501 as downloaded, yet its data must go now, because here the
    // download itself is deleted. Its task is dropped too, exactly once, as the recorded id shows.
    comicStore().deleteDownloadComics({ComicsDetailModel::build(comicObject(501))});
    EXPECT_TRUE(hasNoComicData(501));
    EXPECT_EQ(dropped, QList<qint64>{501});
}

TEST(ComicsStore, SignOutAndCacheClearingKeepDownloadedComicsOnly)
{
    struct Case {
        const char *name;
        std::function<void()> clear;
    };
    // Both ways of clearing must keep and remove the same things, so they share one set of checks.
    const Case cases[] = {
        {"sign-out", [] { AccountService::lostAccountSessions(); }},
        {"cache clearing", [] { AppService::cleanCache(); }},
    };
    comicStore();
    ComicsService::setDownloadedComicIds([] { return QSet<qint64>{501}; });
    // The rounds share one store. The data of 501 is still there when the second round stores it
    // again, while 502 and 777 start anew.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signInLocally(42);
        comicStore().saveComics({comicObject(501), comicObject(502)}, Pocket{});
        storeComicData(501);
        storeComicData(502);
        storeComicData(777); // read from the store front, never on the shelf
        // Saved under account 42, so it belongs to that account's table and not to the signed-out
        // one.
        comicStore().saveComicVisit(*ComicsVisits::build(QVariantMap{{"comicId", 502}, {"chapterPath", "c1"}}));
        c.clear();
        EXPECT_EQ(comicStore().getComicsCount(), 0u);
        EXPECT_TRUE(comicStore().listComicsPockets().isEmpty());
        EXPECT_TRUE(hasComicData(501));
        EXPECT_TRUE(hasNoComicData(502));
        EXPECT_TRUE(hasNoComicData(777));
        // After the sign-out the visits of account 0 would be read, so the account has to return
        // before its visit can be looked for. The same step then serves the cache clearing round.
        signInLocally(42);
        EXPECT_TRUE(comicStore().comicVisitsWithId(502)); // visits stay
    }
}
