// The shelf page model against the fixture service: loading the shelf when the local
// copy is empty, the entries of each pocket, and the removal queue.

#include "ShelfTestSupport.h"

#include "TestHttpServer.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookcaseService.h"
#include "data/api/ApiHooks.h"
#include "data/store/Database.h"
#include "data/store/KeyValueService.h"
#include "data/store/KeyValueTableStore.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "data/store/SandboxDirInfo.h"
#include "data/store/StoreFolder.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <thread>

using namespace shelftest;

namespace {

// Collects what the watched models emit: reloads takes the values of the reload signal, results
// those of the interface result signal, both in order of arrival. The lists live as long as the
// fixture, so a test with several phases clears them in between to count only what came
// afterwards.
struct ShelfListModel : ::testing::Test {
    fixture::FixtureServer server;
    QStringList reloads;
    QStringList results;

    void SetUp() override { useFixture(server); }

    void signIn() { shelftest::signIn(server); }

    // The lambdas capture the fixture, so a model must not emit after the fixture is gone; the
    // models here are locals of the test body and go first. Several models watched in one test all
    // append to the same two lists, which is why the loops below clear them in each round.
    void watch(BookShelfListViewModel &model)
    {
        model.reloadSignal().subscribe([this](const QString &v) { reloads << v; }, [](const auto &) {}, [] {});
        model.interfaceResultSignal().subscribe([this](const QString &v) { results << v; }, [](const auto &) {}, [] {});
    }

    // Filling in the id alone is enough for a removal, since the id is what its request path
    // carries: novel 1002 becomes "/user/pockets/novels/1002".
    static std::shared_ptr<Novel> novel(qint64 id)
    {
        auto n = std::make_shared<Novel>();
        n->novelId = id;
        return n;
    }
    // Keeps the order of the queue, so comparing against this list checks the position of what is
    // left as well as its presence.
    static QList<qint64> queuedIds(const BookShelfListViewModel &model)
    {
        QList<qint64> ids;
        for (const auto &n : model.removeNovelList())
            ids << n->novelId;
        return ids;
    }
    // Lets the answers still on their way arrive.
    static void step(int ms)
    {
        // The condition never holds, so the wait always lasts the full time. That makes it fit for
        // proving that something does not happen, such as a further request.
        testsupport::waitUntil([] { return false; }, ms);
    }

    // Reads the server's record of requests in the order received. The record is not reset within
    // a test, so a later phase has to skip the earlier entries, as mid(2) does in the removal
    // test.
    QStringList deletePaths()
    {
        QStringList paths;
        for (const auto &r : server.http().requests())
            if (r.method == "DELETE")
                paths << QString::fromUtf8(r.path);
        return paths;
    }
};

using shelftest::idsOf;

} // namespace

TEST_F(ShelfListModel, ASignedInUserWithAnEmptyShelfGetsTheServicesShelfAndPositions)
{
    signIn();
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    watch(model);
    model.reloadData(false);
    EXPECT_TRUE(reloads.isEmpty()); // waits for the answer instead of showing an empty shelf
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.contains("201"); }, 10000));
    // "200" has to be the first result, so "201" is a later one and waiting for it covers the
    // steps before it.
    EXPECT_EQ(results.first(), QStringLiteral("200"));
    EXPECT_TRUE(model.hadLoadedOnline());
    EXPECT_EQ(idsOf(model.datalist()), (QList<qint64>{1001, 1002, 1004, 1006}));
    EXPECT_FALSE(reloads.isEmpty());

    // With the marker and a stored shelf a plain reload asks nothing.
    const qsizetype sent = server.http().requests().size();
    // A new model holds nothing of the first one's memory, so the four entries it shows can only
    // come from the stored copy.
    BookShelfListViewModel second(BookShelfListViewModel::Favourites, nullptr);
    second.reloadData(false);
    EXPECT_EQ(second.datalist().size(), 4);
    second.changePocket(std::make_shared<Pocket>(BookcaseService::sharedInstance().listOnlinePockets().value(1)));
    EXPECT_EQ(idsOf(second.datalist()), (QList<qint64>{1006}));
    // The count was taken after the first model had finished, so this covers both the plain reload
    // and the change of pocket: neither may send anything.
    EXPECT_EQ(server.http().requests().size(), sent);
}

TEST_F(ShelfListModel, APocketEmptyOnTheDeviceEmptiesTheListBeforeTheServiceIsAsked)
{
    signIn();
    BookShelfListViewModel first(BookShelfListViewModel::Favourites, nullptr);
    first.reloadData(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.datalist().size() == 4; }, 10000));
    // Without the marker a model that has not loaded the service yet asks it.
    QKCache::accountForegroundCache().removeObjectForKey(BookcaseService::kLoadedMarkerKey);

    // The first model has already loaded from the service, so removing the marker would not make
    // it ask again; a fresh one is needed.
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    watch(model);
    model.reloadData(false);
    ASSERT_EQ(model.datalist().size(), 4);
    // No stored pocket has the id 777, so this one has no local novels. The list must become empty
    // within the call, before an answer of the service could fill it.
    auto empty = std::make_shared<Pocket>();
    empty->pocketId = 777;
    empty->typeId = 2;
    model.changePocket(empty);
    EXPECT_TRUE(model.datalist().isEmpty()); // not the previous pocket's four entries

    // A pull meanwhile shows the local entries at once, then asks the service.
    reloads.clear();
    model.reloadData(true);
    // Checked without a wait in between: the single "200" has to be emitted inside reloadData
    // itself, ahead of the service's answer.
    EXPECT_EQ(reloads, QStringList{"200"});
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.contains("201"); }, 10000));
}

TEST_F(ShelfListModel, ASignedOutUserWithAnEmptyShelfIsShownItWithoutARequest)
{
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    watch(model);
    model.reloadData(false);
    // Nothing here signs in, so the model has no answer to wait for. The signal must come during
    // the call, unlike in the signed-in case, where an empty shelf emits nothing at first.
    EXPECT_EQ(reloads, QStringList{"200"});
    EXPECT_TRUE(server.http().requests().isEmpty());
}

TEST_F(ShelfListModel, ImportedBooksFollowTheNovelsAndHaveAPocketOfTheirOwn)
{
    BookcaseService::sharedInstance().saveMyPocketNovels({servicePocket(3, 2, {5})});
    // A text file in the document directory counts as an imported book. It is written and closed
    // before the model loads, so the list finds it there: one stored novel and one file make the
    // two entries expected below.
    QFile book(SandboxDirInfo::docPath() + "/a.txt");
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.write("x");
    book.close();
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    model.reloadData(false);
    ASSERT_EQ(model.datalist().size(), 2);
    EXPECT_EQ(model.datalist()[0].local, MyNovel::Online);
    EXPECT_EQ(model.datalist()[1].local, MyNovel::LocalText);
    model.changePocket(BookcaseService::sharedInstance().getLocalPocket());
    ASSERT_EQ(model.datalist().size(), 1);

    // For an imported book the deletion also removes the file from the disk. Both effects are
    // checked right after the call, so neither may be put off to a later turn of the event loop.
    model.deleteNovels(model.datalist());
    EXPECT_TRUE(model.datalist().isEmpty());
    EXPECT_FALSE(book.exists());
}

TEST_F(ShelfListModel, ARebuildOffTheMainThreadIsSwappedInOnTheMainThread)
{
    BookcaseService::sharedInstance().saveMyPocketNovels({servicePocket(3, 2, {5, 6})});
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    bool onMain = false;
    // Records the thread on which the signal arrives, not the one that asked for the reload; the
    // two differ in this test.
    model.reloadSignal().subscribe([&](const QString &) { onMain = platform::Dispatch::isMainThread(); },
                                   [](const auto &) {}, [] {});
    std::atomic<bool> built{false};
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [&] {
        model.reloadData(false);
        built = true;
    });
    // The finished list is handed to the main thread, so this thread must keep processing its work
    // while it waits. Blocking it on the background job would keep the swap from ever taking
    // place.
    ASSERT_TRUE(testsupport::waitUntil([&] { return model.datalist().size() == 2; }, 5000));
    EXPECT_TRUE(built);
    EXPECT_TRUE(onMain);
}

TEST_F(ShelfListModel, RemovalsGoLastFirstAndAFailedOneIsDroppedWithItsMessage)
{
    signIn();
    BookcaseService::sharedInstance().loadPocket(true);
    // The fixture service's shelf has four novels, 1001, 1002, 1004 and 1006. Waiting for the
    // stored count lets the model below build its list from the local copy.
    ASSERT_TRUE(testsupport::waitUntil([] { return BookcaseService::sharedInstance().getNovelCount() == 4; }, 10000));
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    watch(model);
    model.reloadData(false);
    const QList<qint64> shelf = idsOf(model.datalist());
    ASSERT_TRUE(shelf.contains(1001));
    reloads.clear();

    // 9999 is on no pocket of the service: its removal fails.
    model.removeNovel({novel(1001), novel(9999), novel(1002)});
    // The queue is worked from its end: 1002 is sent and succeeds, 9999 fails and stops the run,
    // 1001 stays queued. The success of 1002 emits nothing because novels are still waiting, so
    // the first result to arrive is the failure's message.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !results.isEmpty(); }, 10000));
    step(200); // no further removal follows the failure
    EXPECT_EQ(deletePaths(), (QStringList{"/user/pockets/novels/1002", "/user/pockets/novels/9999"}));
    EXPECT_EQ(results.size(), 1);
    EXPECT_NE(results.last(), QStringLiteral("200"));
    EXPECT_FALSE(results.last().isEmpty()) << "the failure's message";
    EXPECT_EQ(queuedIds(model), (QList<qint64>{1001})) << "the failed novel is not queued again";
    // The shelf is left as it was until it is loaded again.
    EXPECT_TRUE(reloads.isEmpty());
    // The service has already removed 1002, yet the list still shows it: a run that stops on a
    // failure does not rebuild the list.
    EXPECT_EQ(idsOf(model.datalist()), shelf);

    // The next removal sends its own novel first, then what was left; "200" after the last.
    model.removeNovel({novel(1004)});
    // The new novel is appended behind the one left over, giving 1001, 1004. Taken from the end,
    // 1004 goes first and 1001 follows, and "200" is emitted once the queue is empty.
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.contains(QStringLiteral("200")); }, 10000));
    EXPECT_EQ(deletePaths().mid(2), (QStringList{"/user/pockets/novels/1004", "/user/pockets/novels/1001"}));
    EXPECT_TRUE(model.removeNovelList().isEmpty());
}

TEST_F(ShelfListModel, ARemovalAskedWhileOneIsOnItsWayIsSentAtOnce)
{
    signIn();
    BookcaseService::sharedInstance().loadPocket(true);
    ASSERT_TRUE(testsupport::waitUntil([] { return BookcaseService::sharedInstance().getNovelCount() == 4; }, 10000));
    // Shared and captured by value, because the server belongs to the fixture and keeps the
    // predicate beyond the end of this test body. It is atomic so that the test can release the
    // answers while the server may be reading the flag.
    const auto held = std::make_shared<std::atomic_bool>(true);
    // Both removals wait for the release: were the second answered at once, its answer
    // would send the next removal before the test could look at the two in flight.
    server.http().setHold(
        [held](const testsupport::RecordedRequest &request) { return request.method == "DELETE" && held->load(); });
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    watch(model);
    model.removeNovel({novel(1001), novel(1002)});
    // A held request is already recorded although its answer is not sent yet, so the paths show
    // what is in flight. Of 1001 and 1002 the last, 1002, is on its way now.
    ASSERT_TRUE(testsupport::waitUntil([&] { return deletePaths().size() == 1; }, 10000));
    model.removeNovel({novel(1004)});
    // Sent while the first is still unanswered.
    ASSERT_TRUE(testsupport::waitUntil([&] { return deletePaths().size() == 2; }, 10000));
    EXPECT_EQ(deletePaths(), (QStringList{"/user/pockets/novels/1002", "/user/pockets/novels/1004"}));
    EXPECT_TRUE(results.isEmpty());

    // The first answer sends the one left of the first batch; "200" once none is left.
    held->store(false);
    // Two answers arrive but only 1001 is left, so just one of them can send a further removal.
    // The total must be three requests: 1002, 1004 and 1001.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return deletePaths().size() == 3 && results.contains(QStringLiteral("200")); }, 10000));
    EXPECT_EQ(deletePaths().last(), QStringLiteral("/user/pockets/novels/1001"));
    EXPECT_TRUE(model.removeNovelList().isEmpty());
    // Gives the remaining answer time to cause a repeated removal of 1001, which must not happen.
    step(200);
    EXPECT_EQ(deletePaths().size(), 3);
}

TEST_F(ShelfListModel, APocketChosenFromABackgroundQueueChangesTheModelOnlyOnTheMainThread)
{
    BookcaseService &bookcase = BookcaseService::sharedInstance();
    bookcase.saveMyPocketNovels({servicePocket(3, 2, {5, 6}), servicePocket(4, 2, {7})});
    // The model is later compared with this very pointer, so the checks ask for the same object
    // back and not just for a pocket with an equal id.
    const auto second = std::make_shared<Pocket>(bookcase.listOnlinePockets().value(1));
    ASSERT_EQ(second->pocketId, 4);
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    model.reloadData(false);
    const std::shared_ptr<Pocket> first = model.currentPocket();

    // Another thread's call leaves the model as it is until the main thread takes it over.
    std::thread([&] { model.changePocket(second); }).join();
    // The join guarantees that the other thread's call has returned, while the main thread has not
    // yet processed anything handed to it. The old pocket must therefore still be current.
    EXPECT_EQ(model.currentPocket(), first);
    ASSERT_TRUE(testsupport::waitUntil([&] { return model.currentPocket() == second; }, 5000));
    EXPECT_EQ(idsOf(model.datalist()), (QList<qint64>{7}));

    // The grid's appearance: the background queue chooses the pocket while the main
    // thread reloads and chooses too (a sanitizer build sees any shared write).
    model.changePocket(first);
    std::atomic<bool> handed{false};
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [&] {
        model.changePocket(second);
        model.reloadData(false);
        handed = true;
    });
    // The loop does not process the main thread's pending work, so the background choice stays
    // queued while this side keeps setting the first pocket. The wait after the loop then lets the
    // second pocket be taken over last, which is why it is the expected winner.
    while (!handed) {
        model.changePocket(first);
        model.reloadData(false);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return model.currentPocket() == second; }, 5000));
    EXPECT_EQ(idsOf(model.datalist()), (QList<qint64>{7}));
}

TEST_F(ShelfListModel, APocketAnswerCountsAsLoadedEvenWhenItsCopyCannotBeWritten)
{
    signIn();
    // Another connection to the shelf's file makes every write of the pocket table fail.
    ASSERT_TRUE(KeyValueService::sharedInstance().kvstore().createTableWithName(BookcaseService::kPocketsTable));
    store::Database other;
    // Opens the same database file as the shelf's own store. The table had to be created first,
    // since a trigger can only be attached to an existing table.
    ASSERT_TRUE(other.open(QDir(store::sqliteRootDir()).filePath("Lintrove.KV.db")));
    // The trigger aborts inserts only, so reading the pocket table still works and finds it empty.
    // The service's answer is good; just storing it fails.
    ASSERT_TRUE(other.executeUpdate(
        "CREATE TRIGGER refuse_pockets BEFORE INSERT ON my_pockets BEGIN SELECT RAISE(ABORT, 'refused'); END"))
        << other.lastErrorMessage().toStdString();

    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    watch(model);
    model.reloadData(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return results.contains("201"); }, 10000));
    EXPECT_TRUE(model.hadLoadedOnline());
    // A model that took the still empty shelf for one not yet loaded would send the next request
    // within this time.
    step(300);
    // The empty shelf is shown as empty; the service is not asked again and again.
    EXPECT_EQ(server.http().requestLines().filter("GET /user/Pockets").size(), 1);
    EXPECT_TRUE(model.datalist().isEmpty());
    EXPECT_FALSE(reloads.isEmpty());
}

TEST_F(ShelfListModel, ADeletionOnTheDownloadsPageRebuildsTheListAndSendsNoResult)
{
    // Plays the part of the download area: the first callback returns a copy of this list, the
    // last one deletes from it by novel id. The callbacks hold the pointer by value and so do not
    // depend on the local variable.
    auto kept = std::make_shared<QList<MyNovel>>();
    for (qint64 id : {11, 12}) {
        MyNovel entry;
        entry.novel = novel(id);
        kept->append(entry);
    }
    BookShelfListViewModel::setDownloadList(
        {[kept] { return *kept; },
         {},
         {},
         [kept](const QList<MyNovel> &entries) {
             for (const MyNovel &e : entries)
                 kept->removeIf([&e](const MyNovel &k) { return k.getNovelId() == e.getNovelId(); });
         }});
    BookShelfListViewModel model(BookShelfListViewModel::Downloads, nullptr);
    watch(model);
    model.reloadData(false);
    reloads.clear();
    model.deleteNovels({model.datalist().first()});
    // Of 11 and 12 the first is deleted, so 12 remains. The reload signal comes once and the
    // result signal stays silent, because nothing was sent to the service.
    EXPECT_EQ(idsOf(model.datalist()), QList<qint64>{12});
    EXPECT_EQ(reloads, QStringList{"200"});
    EXPECT_TRUE(results.isEmpty());
    // The callbacks are static and shared by all models, so they are taken out again lest a later
    // test read this list.
    BookShelfListViewModel::setDownloadList({});
}

TEST_F(ShelfListModel, AFavouritesListAskedForItsDownloadsOnlyHearsThatItIsAsItWas)
{
    MyNovel downloaded;
    downloaded.novel = novel(31);
    BookShelfListViewModel::setDownloadList({[downloaded] { return QList<MyNovel>{downloaded}; }, {}, {}, {}});
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    watch(model);
    model.reloadData(false);
    const QList<qint64> shelf = idsOf(model.datalist());
    reloads.clear();
    // On a favourites model this must not mix the downloads in: novel 31 stays out, the entries
    // stay as they were and only the reload signal fires.
    model.reloadDownloadData();
    EXPECT_EQ(idsOf(model.datalist()), shelf);
    EXPECT_FALSE(idsOf(model.datalist()).contains(31));
    EXPECT_EQ(reloads, QStringList{"200"});
    BookShelfListViewModel::setDownloadList({});
}

TEST_F(ShelfListModel, OnlyTheEnvelopesErrorCode502RebuildsTheListAfterAFailedShelf)
{
    signIn();
    step(500); // what the sign-in left on its way has arrived
    // The number 502 occurs in two places: as the HTTP status of a bare answer and as the
    // errorCode inside an envelope. Only the second one rebuilds the list.
    const struct {
        const char *name;
        testsupport::ScriptedResponse answer;
        bool rebuilt;
    } cases[] = {
        {"HTTP 502 without an envelope", testsupport::ScriptedResponse::raw("Bad Gateway", 502), false},
        {"envelope 500", testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("服务器错误"), 500), false},
        {"envelope with errorCode 502",
         testsupport::ScriptedResponse::envelope(200, {}, 502, QStringLiteral("请先登录"), 401), true},
    };
    for (const auto &c : cases) {
        server.http().route("GET", "/user/Pockets", c.answer);
        BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
        watch(model);
        // Calls the online load directly instead of going through reloadData, whose own rebuild
        // would also emit a reload and hide whether the failure caused one.
        model.loadOnlineBooks4Fource(false);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !results.isEmpty(); }, 10000)) << c.name;
        // The result may arrive before the rebuild, so the check waits a little longer; otherwise
        // a missing reload could simply be a late one.
        step(100);
        EXPECT_EQ(!reloads.isEmpty(), c.rebuilt) << c.name;
        results.clear();
        reloads.clear();
    }
}

TEST_F(ShelfListModel, APocketListWithoutPocketsKeepsTheStoredShelfAndIsNoSuccess)
{
    signIn();
    step(500); // what the sign-in left on its way has arrived
    BookcaseService &bookcase = BookcaseService::sharedInstance();
    for (const shelftest::UnusablePockets &bad : shelftest::unusablePocketAnswers()) {
        SCOPED_TRACE(bad.what);
        // Each round stores the two pockets and four novels afresh, so a shelf damaged by one
        // answer cannot make the next case fail too.
        ASSERT_TRUE(bookcase.saveMyPocketNovels(shelftest::twoPocketsOfFourNovels()));
        server.http().route("GET", "/user/Pockets", bad.answer);
        BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
        watch(model);
        results.clear();
        reloads.clear();
        model.loadOnlineBooks4Fource(true);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !results.isEmpty(); }, 10000));
        step(100);
        EXPECT_FALSE(results.contains(QStringLiteral("200")));
        EXPECT_EQ(bookcase.listOnlinePockets().size(), 2);
        EXPECT_EQ(bookcase.listAllNovels().size(), 4);
    }
}

TEST_F(ShelfListModel, ASessionTheServiceEndedIsEndedOnceAndTheListRebuiltFromWhatIsLeft)
{
    signIn();
    step(500); // what the sign-in left on its way has arrived
    // Every call ends the session again, as the platform's own end does.
    ApiHooks::setHasAccountSessionQuery([] { return true; });
    // With the hook above reporting a session at every call, a second ending would be announced
    // again, so a count of one shows that the end was carried out just once.
    int ended = 0;
    platform::NotificationCenter::defaultCenter().addObserver(this, AccountService::kLoginOrLogoutNotification,
                                                              [&ended](const platform::Notification &) { ++ended; });
    server.http().route("GET", "/user/Pockets",
                        testsupport::ScriptedResponse::envelope(401, {}, 502, QStringLiteral("请先登录"), 401));
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    watch(model);
    model.reloadData(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !results.isEmpty(); }, 10000));
    step(200);
    EXPECT_EQ(ended, 1);
    // The envelope's own message is handed on as the single result, and the list is rebuilt
    // exactly once.
    EXPECT_EQ(results, QStringList{"请先登录"});
    EXPECT_EQ(reloads, QStringList{"200"});
    // The observer writes to a local variable of this test, so it has to be removed before the
    // body ends.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}
