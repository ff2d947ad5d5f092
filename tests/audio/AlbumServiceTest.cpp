// The album store against the fixture service: the pocket the shelf hands over, the
// tables per account, the removals that reach the service one at a time, the visit
// reports, and the clean-ups at cache clearing and at the end of a session.

#include "../BookShelf/ShelfTestSupport.h"

#include "FixtureAudio.h"
#include "TestHttpServer.h"

#include "BookShelf/BookcaseService.h"
#include "account/AccountService.h"
#include "audio/AlbumService.h"
#include "data/store/KeyValueService.h"
#include "shell/AppConfig.h"
#include "shell/AppService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace albumstoretest {

// Inline, so the tests below can name the fixture class and the helpers without a qualifier.
inline namespace local {

// The name follows from the id, for example A5001, so albums made here can be told apart in a
// failure.
Album albumWithId(qint64 albumId)
{
    Album album;
    album.albumId = albumId;
    album.name = QStringLiteral("A%1").arg(albumId);
    return album;
}

QList<Album> albums(QList<qint64> ids)
{
    QList<Album> list;
    for (qint64 id : ids)
        list << albumWithId(id);
    return list;
}

// Keeps the order of the list, so comparing the ids checks the sequence as well as the content.
QList<qint64> ids(const QList<Album> &list)
{
    QList<qint64> out;
    for (const Album &album : list)
        out << album.albumId;
    return out;
}

// Every test gets its own server and its own set of downloaded ids, but store points to the one
// shared AlbumService, which outlives the fixture.
class AlbumStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = &AlbumService::sharedInstance();
        // The function reads the set at the time of the call, so a test may fill downloaded after
        // SetUp() and the store sees the change.
        AlbumService::setDownloadedAlbumIds([this] { return downloaded; });
    }
    // The function installed above holds this fixture's address, so it has to be taken out of the
    // shared service before the fixture is destroyed.
    void TearDown() override { AlbumService::setDownloadedAlbumIds({}); }

    // Signs in and lets the shelf fetch the pockets, as the application does.
    void signInWithPocket()
    {
        // The sign-in comes first because the pocket is loaded for an account. The load finishes
        // later, and the two albums of the fixture pocket appearing in the store mark its end.
        shelftest::signIn(server);
        BookcaseService::sharedInstance().loadPocket(true);
        ASSERT_TRUE(testsupport::waitUntil([this] { return store->getAlbumCount() == 2; }, 10000));
    }
    void waitForRemovals(qsizetype count)
    {
        // The service counts a request before the store has handled the answer. Waiting for the
        // count alone could let a test read the waiting list too early, so the chain must also be
        // at rest.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return server.service().audio().removalRequests().size() >= count && !store->isRemovalInFlight(); }, 10000));
    }
    // Gives an album all three kinds of data that a clean-up can touch: chapters, volumes and a
    // file in its folder. The cover stays empty because the tests look only at whether it exists.
    void fillAlbum(qint64 albumId)
    {
        store->saveAlbumAudios(albumId, server.service().audio().chapters(albumId, "http://h"));
        store->saveAlbumVolumes(albumId, {QVariantMap{{"volumeId", 1}, {"albumId", albumId}}});
        QFile cover(AlbumFiles::imagePath(albumId, "http://h/cover.png"));
        ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
    }

    fixture::FixtureServer server;
    AlbumService *store = nullptr;
    QSet<qint64> downloaded;
};

} // namespace local

TEST_F(AlbumStoreTest, TheShelfHandsOverTheAlbumPocket)
{
    signInWithPocket();
    ASSERT_TRUE(store->albumPocket());
    EXPECT_EQ(store->albumPocket()->pocketId, 391);
    EXPECT_EQ(store->albumPocket()->count, 2);
    const QList<Album> list = store->listAllAlbums();
    EXPECT_EQ(ids(list), (QList<qint64>{5001, 5002}));
    EXPECT_EQ(list.first().authorName, QString("林雾"));
    EXPECT_TRUE(list.first().listenTime.isValid());
    // Albums handed over together carry one and the same listenTime, not a time taken for each.
    EXPECT_EQ(list.first().listenTime, list.last().listenTime);
}

TEST_F(AlbumStoreTest, AnEmptyPocketKeepsThePocketWithCountZero)
{
    Pocket pocket;
    pocket.pocketId = 9;
    pocket.typeId = 3;
    pocket.count = 5;
    // The pocket claims five albums but the list is empty. The list wins, so the stored count
    // becomes 0 while the pocket itself stays.
    store->saveAlbums({}, pocket);
    EXPECT_EQ(store->albumPocket()->count, 0);
    EXPECT_EQ(store->getAlbumCount(), 0u);
    EXPECT_TRUE(store->listAllAlbums().isEmpty());
}

TEST_F(AlbumStoreTest, VolumesAndChaptersReadBackInTheirOrder)
{
    store->saveAlbumVolumes(1, {QVariantMap{{"volumeId", 12}, {"sno", 2}}, QVariantMap{{"volumeId", 11}, {"sno", 1}}});
    EXPECT_EQ(store->albumVolumes(1).size(), 2);
    // Volume 12 has sno 2 and still comes first, so the order is that of the saved list and not
    // that of sno.
    EXPECT_EQ(store->albumVolumes(1).first().volumeId, 12);
    // Saving replaces the earlier list, so an empty one removes the volumes.
    store->saveAlbumVolumes(1, {});
    EXPECT_TRUE(store->albumVolumes(1).isEmpty());
    // Chapters of 5001 are saved under album 2 and found there: the id passed in decides the
    // place.
    store->saveAlbumAudios(2, server.service().audio().chapters(5001, "http://h"));
    EXPECT_EQ(store->albumAudios(2).size(), 4);
    EXPECT_EQ(store->albumAudios(2).at(2).chapterTitle, QString("第三集 码头"));
    // A chapter without saved seconds reads as 0.
    EXPECT_EQ(store->getDurationForAudio(50101), 0);
}

TEST_F(AlbumStoreTest, RemovalsReachTheServiceOneAtATimeFromTheEnd)
{
    signInWithPocket();
    store->deletePocketAlbums(albums({5001, 5002, 5003}));
    // The local list is empty at once, before the service has answered any removal.
    EXPECT_EQ(store->getAlbumCount(), 0u);
    waitForRemovals(3);
    // The waiting list is worked off from its end, so 5003 goes first. It is sent although the
    // fixture pocket held just 5001 and 5002.
    EXPECT_EQ(server.service().audio().removalRequests(), (QList<qint64>{5003, 5002, 5001}));
    EXPECT_TRUE(store->waitingDeleteOnlineAlbums().isEmpty());
    EXPECT_TRUE(server.service().audio().pocketAlbumIds().isEmpty());
}

TEST_F(AlbumStoreTest, AFailedRemovalWaitsAndGoesAgainWithTheNextOne)
{
    signInWithPocket();
    server.service().audio().failRemovalsOf(5002, true);
    store->deletePocketAlbums(albums({5001, 5002, 5003}));
    waitForRemovals(2);
    // 5003 succeeds, 5002 fails and the chain stops there, so 5001 is not even tried. The failed
    // album and those before it keep waiting.
    EXPECT_EQ(server.service().audio().removalRequests(), (QList<qint64>{5003, 5002}));
    EXPECT_EQ(ids(store->waitingDeleteOnlineAlbums()), (QList<qint64>{5001, 5002}));
    // Kept in the store: a new start finds them.
    AlbumService restarted(KeyValueService::sharedInstance());
    EXPECT_EQ(ids(restarted.waitingDeleteOnlineAlbums()), (QList<qint64>{5001, 5002}));

    server.service().audio().failRemovalsOf(5002, false);
    // The new album joins the end of the list, giving 5001, 5002, 5004. Taken from the end, that
    // adds 5004, 5002 and 5001 to the two earlier requests, five in all.
    store->deletePocketAlbums(albums({5004}));
    waitForRemovals(5);
    EXPECT_EQ(server.service().audio().removalRequests(), (QList<qint64>{5003, 5002, 5004, 5002, 5001}));
    EXPECT_TRUE(store->waitingDeleteOnlineAlbums().isEmpty());
}

TEST_F(AlbumStoreTest, ARemovalRefusedInsideA200Waits)
{
    signInWithPocket();
    // This scripted answer takes the place of the fixture's own removal, which is why 5002 is
    // still in the service's pocket at the end.
    server.http().route("DELETE", "/pockets/391/albums/5002",
                        testsupport::ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("稍后再试")));
    store->deletePocketAlbums(albums({5001, 5002}));
    // The removal counts as in flight as soon as deletePocketAlbums() returns, so this wait cannot
    // pass before the chain has started.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !store->isRemovalInFlight(); }, 10000));
    EXPECT_EQ(ids(store->waitingDeleteOnlineAlbums()), (QList<qint64>{5001, 5002}));
    EXPECT_TRUE(server.service().audio().pocketAlbumIds().contains(5002));
}

TEST_F(AlbumStoreTest, ARemovalWhileAnotherIsInFlightJoinsTheSameChain)
{
    signInWithPocket();
    store->deletePocketAlbums(albums({5001}));
    EXPECT_TRUE(store->isRemovalInFlight());
    // 5001 is already out, so the two new albums are queued behind it instead of starting a second
    // request. From the end of the list, 5003 goes before 5002.
    store->deletePocketAlbums(albums({5002, 5003}));
    waitForRemovals(3);
    EXPECT_EQ(server.service().audio().removalRequests(), (QList<qint64>{5001, 5003, 5002}));
}

// The service holds its answer to the removal: the store goes while the request is out.
// A store that is gone hears nothing of it, and the process (which ends the shared store
// at exit) ends cleanly.
TEST_F(AlbumStoreTest, AStoreEndsCleanlyWithARemovalInFlight)
{
    signInWithPocket();
    server.http().route("DELETE", "/pockets/391/albums/5002", testsupport::ScriptedResponse::dripping(100));
    server.http().route("DELETE", "/pockets/391/albums/5001", testsupport::ScriptedResponse::dripping(100));
    // Waits until the server has seen the request line, which proves that the removal is really
    // out before the test goes on.
    const auto removalSent = [this](qint64 albumId) {
        return testsupport::waitUntil(
            [this, albumId] {
                return server.requestLines().contains(QStringLiteral("DELETE /pockets/391/albums/%1").arg(albumId));
            },
            10000);
    };
    {
        // A second service over the same stored data. The block ends its life while its request is
        // still unanswered.
        AlbumService local(KeyValueService::sharedInstance());
        local.deletePocketAlbums(albums({5002}));
        ASSERT_TRUE(removalSent(5002));
        EXPECT_TRUE(local.isRemovalInFlight());
    }
    testsupport::spinEventLoop(300); // the answer reaches the gone service within this time
    // The same again with the shared store, which the test leaves with an open request on purpose,
    // so that the end of the process meets one.
    store->deletePocketAlbums(albums({5001}));
    ASSERT_TRUE(removalSent(5001));
    EXPECT_TRUE(store->isRemovalInFlight());
}

TEST_F(AlbumStoreTest, WithoutAPocketIdNothingIsSentUntilThePocketArrives)
{
    shelftest::signIn(server);
    // The pocket's id is part of the removal address, as in /pockets/391/albums/5001. Signing in
    // alone does not bring it, so the album can only wait.
    store->deletePocketAlbums(albums({5001}));
    testsupport::spinEventLoop(200); // nothing is sent within this time
    EXPECT_TRUE(server.service().audio().removalRequests().isEmpty());
    EXPECT_EQ(ids(store->waitingDeleteOnlineAlbums()), QList<qint64>{5001});
    // The arriving pocket starts the waiting removal, with no further call to
    // deletePocketAlbums().
    BookcaseService::sharedInstance().loadPocket(true);
    waitForRemovals(1);
    EXPECT_EQ(server.service().audio().removalRequests(), QList<qint64>{5001});
    EXPECT_TRUE(store->waitingDeleteOnlineAlbums().isEmpty());
}

TEST_F(AlbumStoreTest, RemovingADownloadedAlbumKeepsItsDataAndAnotherLosesIt)
{
    shelftest::useFixture(server);
    downloaded = {5001};
    fillAlbum(5001);
    fillAlbum(5002);
    // Both albums leave the pocket, but 5001 is in the downloaded set and keeps its chapters and
    // cover.
    store->deletePocketAlbums(albums({5001, 5002}));
    EXPECT_EQ(store->albumAudios(5001).size(), 4);
    EXPECT_TRUE(store->albumAudios(5002).isEmpty());
    EXPECT_TRUE(store->albumVolumes(5002).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(AlbumFiles::imagePath(5001, "http://h/cover.png")));
    // The folder may go after the call has returned, so its disappearance is awaited.
    EXPECT_TRUE(testsupport::waitUntil([] { return !QFileInfo::exists(AppConfig::audioDir() + "/5002"); }));
}

TEST_F(AlbumStoreTest, VisitsBelongToTheAccountAndAreReported)
{
    shelftest::useFixture(server);
    store->visitAudio(50103, 5001);
    // The table name ends in the account id, and 0 stands for nobody signed in.
    EXPECT_EQ(store->albumVisitsKey(), QString("album_visits_table_0"));
    EXPECT_EQ(store->albumVisitsWithId(5001)->chapterId, 50103);
    EXPECT_EQ(store->albumVisitsWithId(5001)->accountId, 0);

    shelftest::signIn(server);
    // The visit made before signing in stays in account 0's table and is not carried over.
    EXPECT_FALSE(store->albumVisitsWithId(5001));
    store->visitAudio(50104, 5001);
    // The seconds come first and the chapter second. They are stored apart from the visits, which
    // is why they outlast the session below.
    store->saveDuration(42, 50104);
    EXPECT_EQ(store->albumVisitsWithId(5001)->accountId, AccountService::currentAccountId());
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.service().audio().reportedVisits().value(5001) == 50104; }, 10000));

    // The session ends: its visits go, its listened seconds stay for its return.
    AccountService::lostAccountSessions();
    EXPECT_FALSE(AccountService::currentAccount());
    EXPECT_EQ(store->albumVisitsWithId(5001)->chapterId, 50103); // account 0's own
    EXPECT_EQ(store->getAlbumCount(), 0u);
    shelftest::signIn(server);
    EXPECT_FALSE(store->albumVisitsWithId(5001));
    EXPECT_EQ(store->getDurationForAudio(50104), 42);
}

TEST_F(AlbumStoreTest, ASignOutEmptiesTheLeavingAccountsVisitsEvenWhenOnlyItsStoredRecordNamesIt)
{
    shelftest::useFixture(server);
    shelftest::signIn(server);
    const std::shared_ptr<Account> account = AccountService::currentAccount();
    ASSERT_TRUE(account);
    store->saveAlbumVisits({QVariantMap{{"albumId", 5001}, {"chapterId", 50104}}});
    // The name must be taken while the account is signed in. After the sign-out, albumVisitsKey()
    // would name another table and the last check would prove nothing.
    const QString table = store->albumVisitsKey();
    ASSERT_EQ(KeyValueService::sharedInstance().getCountFromTable(table), 1u);
    // A profile refresh stores the record again; the next read takes it from the store.
    AccountService::saveAccount(*account);

    AccountService::lostAccountSessions();
    EXPECT_EQ(KeyValueService::sharedInstance().getCountFromTable(table), 0u);
}

TEST_F(AlbumStoreTest, ClearingTheCachesSparesDownloadedAlbums)
{
    signInWithPocket();
    downloaded = {5002};
    fillAlbum(5001);
    fillAlbum(5002);
    AppService::cleanCache();
    EXPECT_TRUE(store->albumAudios(5001).isEmpty());
    // The fixture has two chapters for 5002, against four for 5001, so both are still there.
    EXPECT_EQ(store->albumAudios(5002).size(), 2);
    // The pocket's album list is not treated as a cache: 5001 loses its chapters and folder but
    // remains listed.
    EXPECT_EQ(store->getAlbumCount(), 2u);
    EXPECT_TRUE(testsupport::waitUntil([] { return !QFileInfo::exists(AppConfig::audioDir() + "/5001"); }));
    EXPECT_TRUE(QFileInfo::exists(AlbumFiles::imagePath(5002, "http://h/cover.png")));
}

TEST_F(AlbumStoreTest, WithoutADownloadListNoCleanUpDeletesFiles)
{
    // An empty function means that nobody can say which albums are downloaded. The clean-up then
    // keeps everything, since it could otherwise delete a download.
    AlbumService::setDownloadedAlbumIds({});
    signInWithPocket();
    fillAlbum(5001);
    store->clearAlbumCache();
    EXPECT_EQ(store->albumAudios(5001).size(), 4);
    EXPECT_TRUE(QFileInfo::exists(AlbumFiles::imagePath(5001, "http://h/cover.png")));
}

} // namespace albumstoretest
