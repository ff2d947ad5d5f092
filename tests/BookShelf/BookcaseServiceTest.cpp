// The local copy of the shelf: replacing it from pocket answers (also the fixture
// service's), the membership rule, reading positions and the session end.

#include "ShelfTestSupport.h"
#include "TestHttpServer.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookcaseService.h"
#include "BookShelf/HistoryService.h"
#include "data/api/HttpClientResponse.h"
#include "data/store/KeyValueService.h"
#include "platform/SearchableIndex.h"
#include "reader/engine/data/NovelService.h"

#include <QThread>

#include <atomic>

using namespace shelftest;

namespace {

// Each call returns the same instance, so the tests share one stored shelf. A test should store
// the shelf it needs rather than assume that it starts empty.
BookcaseService &shelf()
{
    return BookcaseService::sharedInstance();
}

using shelftest::idsOf;

// The ids are captured by value, so the returned function can be called long after this one has
// ended, and each call builds new Novel objects. A list without ids would still be a known list;
// passing {} to setDownloadedNovels instead means that the downloads are unknown.
NovelService::NovelList listOf(QList<qint64> ids)
{
    return [ids] {
        QList<std::shared_ptr<Novel>> novels;
        for (qint64 id : ids) {
            auto n = std::make_shared<Novel>();
            n->novelId = id;
            novels << n;
        }
        return novels;
    };
}

} // namespace

TEST(BookcaseService, APocketAnswerReplacesTheShelfAndKeepsOneRowPerNovel)
{
    // Something to be replaced: novels 98 and 99 and pocket 1 must be gone after the next answer
    // is stored.
    ASSERT_TRUE(shelf().saveMyPocketNovels({servicePocket(1, 2, {99, 98})}));
    ASSERT_EQ(shelf().getNovelCount(), 2u);

    ASSERT_TRUE(shelf().saveMyPocketNovels({servicePocket(3, 2, {12, 345}), servicePocket(4, 2, {34, 45, 12}),
                                            servicePocket(5, 2, {}, false), servicePocket(6, 3, {})}));
    // Novel 12 is in both pockets but has one row: 12, 345, 34 and 45 make four.
    EXPECT_EQ(shelf().getNovelCount(), 4u);
    EXPECT_EQ(shelf().loadNovelIds4Pocket(3), QStringLiteral("/12/345/"));
    EXPECT_EQ(shelf().loadNovelIds4Pocket(4), QStringLiteral("/34/45/12/"));
    EXPECT_FALSE(shelf().loadNovelIds4Pocket(5));
    EXPECT_FALSE(shelf().loadNovelIds4Pocket(1));
    // The slashes around each id keep 34 from matching inside 345: "/34/" does not occur in
    // "/12/345/", whereas a bare "34" would, and novel 34 would wrongly be listed in pocket 3.
    EXPECT_EQ(idsOf(shelf().listNovelsWithPocketId(3)), (QList<qint64>{345, 12}));
    EXPECT_EQ(idsOf(shelf().listNovelsWithPocketId(0)).size(), 4);
    EXPECT_TRUE(shelf().listNovelsWithPocketId(5).isEmpty());

    const QList<Pocket> online = shelf().listOnlinePockets();
    // Four pockets were answered but two are listed: pocket 5 came without its "expand" and pocket
    // 6 has typeId 3.
    ASSERT_EQ(online.size(), 2);
    EXPECT_EQ(online[0].pocketId, 3);
    EXPECT_EQ(online[0].count, 2);
    // Counts are per pocket, so novel 12 is counted here as well as in pocket 3.
    EXPECT_EQ(online[1].count, 3);
    const QList<Pocket> all = shelf().listAllPockets();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0].name, QString::fromUtf8("全部"));
    EXPECT_EQ(all[1].name, QString::fromUtf8("本地上传"));
    EXPECT_EQ(all[1].pocketId, -1);
    EXPECT_EQ(BookcaseService::getNovelPocket()->typeId, 1);
    EXPECT_EQ(shelf().getLocalPocket(), shelf().getLocalPocket());

    // A list without pockets is a valid answer here and empties the shelf, unlike a list with
    // entries that are no pockets, which is refused.
    ASSERT_TRUE(shelf().saveMyPocketNovels({}));
    EXPECT_EQ(shelf().getNovelCount(), 0u);
    EXPECT_TRUE(shelf().listAllNovels().isEmpty());
    EXPECT_TRUE(shelf().listOnlinePockets().isEmpty());
}

// A shelf request succeeded when the envelope says so, whatever kind of answer it was.
TEST(BookcaseService, SuccessIsTheEnvelopesHttpCode200To204)
{
    // Both ends of the range are tried from inside and outside: 200 and 204 pass, 199 and 205 do
    // not. The number may be an int, a long or a double; a text without a number or a missing code
    // is no success.
    const struct {
        QVariant httpCode;
        bool succeeded;
    } cases[] = {{200, true},
                 {204, true},
                 {qlonglong(201), true},
                 {200.0, true},
                 {199, false},
                 {205, false},
                 {500, false},
                 {0, false},
                 {QVariant(), false},
                 {QStringLiteral("abc"), false}};
    for (const auto &c : cases) {
        HttpClientResponse response;
        response.responseType = HttpClientResponse::Network;
        QVariantMap status;
        // An invalid variant stands for an absent code, so the key is left out altogether instead
        // of being stored with an empty value.
        if (c.httpCode.isValid())
            status.insert(QStringLiteral("httpCode"), c.httpCode);
        response.responseObject = QVariantMap{{QStringLiteral("status"), status}, {QStringLiteral("data"), QVariantList{}}};
        EXPECT_EQ(response.accepted(AnswerRule::Envelope), c.succeeded) << c.httpCode.toString().toStdString();
    }
}

TEST(BookcaseService, TheStoredNovelsAreHandedToTheSystemSearch)
{
    platform::SearchableIndex &index = platform::SearchableIndex::defaultSearchableIndex();
    ASSERT_TRUE(shelf().saveMyPocketNovels({}));
    ASSERT_TRUE(shelf().saveMyPocketNovels({servicePocket(3, 2, {12, 345}), servicePocket(6, 3, {77})}));
    // Indexing may finish after the save has returned, hence the wait before the items are read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return index.items().size() >= 2; }));
    testsupport::spinEventLoop(50); // nothing more is indexed within this time
    QStringList identifiers;
    for (const platform::SearchableItem &item : index.items()) {
        identifiers << item.uniqueIdentifier;
        // mid(6) cuts off the six characters of "novel.", so "novel.12" gives "12" and the
        // expected title is "书12".
        EXPECT_EQ(item.attributeSet.title, QStringLiteral("书%1").arg(item.uniqueIdentifier.mid(6)));
    }
    identifiers.sort();
    // Novel 77 is missing because its pocket has typeId 3. The identifiers were sorted first, so
    // the order of indexing does not matter.
    EXPECT_EQ(identifiers, (QStringList{"novel.12", "novel.345"}));
}

TEST(BookcaseService, AnAnswerThatCannotBeStoredKeepsTheOldShelfWhole)
{
    ASSERT_TRUE(shelf().saveMyPocketNovels({servicePocket(3, 2, {12, 345})}));
    // The nested maps and lists come out as copies, so the changed novel has to be put back level
    // by level, into "novels", then "expand", then the pocket.
    QVariantMap broken = servicePocket(4, 2, {7});
    QVariantMap expand = broken.value("expand").toMap();
    QVariantMap novel = expand.value("novels").toList().first().toMap();
    novel.insert("bad", QVariant::fromValue(QDateTime::currentDateTime())); // not JSON
    expand.insert("novels", QVariantList{novel});
    broken.insert("expand", expand);

    // Pocket 8 could be stored by itself, but it comes together with the broken one. The answer is
    // stored whole or not at all, so the checks below find neither pocket 8 nor a loss from pocket
    // 3.
    EXPECT_FALSE(shelf().saveMyPocketNovels({servicePocket(8, 2, {1}), broken}));
    EXPECT_EQ(idsOf(shelf().listAllNovels()), (QList<qint64>{12, 345}));
    EXPECT_EQ(shelf().loadNovelIds4Pocket(3), QStringLiteral("/12/345/"));
    EXPECT_FALSE(shelf().loadNovelIds4Pocket(8));
}

TEST(BookcaseService, AListHoldingAnythingButPocketsChangesNothingStored)
{
    const struct {
        const char *what;
        QVariantList list;
    } cases[] = {{"numbers", {1, 2}},
                 {"an empty object", {QVariantMap{}}},
                 {"an object with only an expand", {QVariantMap{{"expand", QVariantMap{}}}}},
                 {"a pocket id that is a text of no number", {QVariantMap{{"pocketId", "abc"}, {"typeId", 2}}}},
                 {"a pocket id with a fraction", {QVariantMap{{"pocketId", 5.5}, {"typeId", 2}}}},
                 {"a real pocket and a number", {servicePocket(8, 2, {1}), 3}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Stores the two pockets and four novels anew in each round, so every case starts from the
        // same shelf whatever the one before did.
        ASSERT_TRUE(shelf().saveMyPocketNovels(twoPocketsOfFourNovels()));
        EXPECT_FALSE(shelf().saveMyPocketNovels(c.list));
        EXPECT_EQ(shelf().listOnlinePockets().size(), 2);
        EXPECT_EQ(shelf().getNovelCount(), 4u);
        EXPECT_EQ(shelf().loadNovelIds4Pocket(301), QStringLiteral("/1001/1002/"));
    }
    // A pocket answered without its "expand" is still a pocket: it is only stored nowhere.
    EXPECT_TRUE(shelf().saveMyPocketNovels({servicePocket(8, 2, {}, false), servicePocket(9, 2, {1})}));
    // Only novel 1 of pocket 9 is counted, and the four novels stored before are gone: the answer
    // as a whole was accepted and replaced them.
    EXPECT_EQ(shelf().getNovelCount(), 1u);
}

TEST(BookcaseService, AReaderOnAnotherThreadNeverSeesAnEmptyOrHalfShelf)
{
    ASSERT_TRUE(shelf().saveMyPocketNovels({servicePocket(3, 2, {1, 2, 3})}));
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    QThread *reader = QThread::create([&] {
        while (!done) {
            // Every shelf stored in this test has exactly three novels, so any other number means
            // that the reader saw a moment between clearing the old rows and writing the new ones.
            const qsizetype listed = shelf().listNovelsWithPocketId(0).size();
            if (listed != 3)
                ++bad;
        }
    });
    reader->start();
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(shelf().saveMyPocketNovels({servicePocket(3, 2, {qint64(i), qint64(i) + 100, qint64(i) + 200})}));
    done = true;
    // The flag must be set before this wait, or the reader's loop would not end. The thread object
    // may only be deleted once the thread has finished.
    reader->wait();
    delete reader;
    EXPECT_EQ(bad, 0);
}

TEST(BookcaseService, APositionSavedOnTheDeviceReadsBackAsTheSameInstantInAnyZone)
{
    // New York is four hours behind UTC on this date, so 20:15 UTC is stored as 16:15 with the
    // offset -0400. The offset is what lets the text be read back as the same instant in another
    // zone.
    setDeviceTimeZone("America/New_York");
    const QDateTime at = QDateTime::fromString("2016-05-01T20:15:00Z", Qt::ISODate);
    shelf().saveNovelViewAt(-2, 11, at); // a local book, under its negative id
    const std::shared_ptr<NovelViews> views = shelf().getNovelViews(-2);
    ASSERT_TRUE(views);
    EXPECT_EQ(views->accountId, 0);
    EXPECT_EQ(views->chapterId, 11);
    EXPECT_EQ(views->lastViewTime, at);
    const QString stored = KeyValueService::sharedDefaultInstance()
                               .getObjectById("-2", BookcaseService::kNovelViewsTable)
                               .toMap()
                               .value("lastViewTime")
                               .toString();
    EXPECT_EQ(stored, QStringLiteral("2016-05-01T16:15:00-0400"));

    shelf().saveNoveViews(
        {QVariantMap{{"accountId", 5}, {"novelId", 9}, {"chapterId", 3}, {"lastViewTime", "2016-05-01T12:00:00"}}});
    // Storing the service's positions replaces the whole table, so the local position saved above
    // disappears.
    EXPECT_FALSE(shelf().getNovelViews(-2));
    ASSERT_TRUE(shelf().getNovelViews(9));
    // A time from the service has no offset and is read as eight hours ahead of UTC, not in the
    // device's zone: 12:00 becomes 04:00 UTC.
    EXPECT_EQ(shelf().getNovelViews(9)->lastViewTime, QDateTime::fromString("2016-05-01T04:00:00Z", Qt::ISODate));
    shelf().saveNovelViewAt(9, 4, at);
    // Saving a position on the device keeps the account id already stored for the novel; the new
    // entry above had none to keep and got 0.
    EXPECT_EQ(shelf().getNovelViews(9)->accountId, 5);
}

// A chapter read is reported to the service, and comes back with the service's positions.
TEST(BookcaseService, APositionIsReportedToTheServiceAndReadBackFromIt)
{
    fixture::FixtureServer server;
    signIn(server);
    shelf().sendbackNovelViewChapter(1003, 302);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            for (const testsupport::RecordedRequest &request : server.http().requests())
                if (request.method == "PUT" && request.decodedPath().endsWith(QStringLiteral("/user/NovelViews/1003")))
                    return true;
            return false;
        },
        10000));
    BookShelfListViewModel model(BookShelfListViewModel::Favourites, nullptr);
    QStringList results;
    model.interfaceResultSignal().subscribe([&](const QString &result) { results << result; });
    // The report may still be on its way when the first list is asked for.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            // Each round asks again and must see its own answer, so the results of the round
            // before are dropped. A list read before the report reached the service only costs
            // another round.
            results.clear();
            model.loadNovelViews();
            testsupport::waitUntil([&] { return !results.isEmpty(); }, 5000);
            const std::shared_ptr<NovelViews> views = shelf().getNovelViews(1003);
            return views && views->chapterId == 302;
        },
        10000));
}

TEST(BookcaseService, TheFixtureServicesPocketAnswerBecomesTheShelf)
{
    fixture::FixtureServer server;
    signIn(server);
    shelf().loadPocket(true);
    ASSERT_TRUE(testsupport::waitUntil([] { return shelf().getNovelCount() > 0; }, 10000));
    EXPECT_EQ(idsOf(shelf().listNovelsWithPocketId(301)), (QList<qint64>{1001, 1002, 1004}));
    EXPECT_EQ(idsOf(shelf().listNovelsWithPocketId(302)), (QList<qint64>{1006}));
    ASSERT_EQ(shelf().listOnlinePockets().size(), 2);
    EXPECT_EQ(shelf().listOnlinePockets()[0].name, QString::fromUtf8("我的书架"));
    EXPECT_EQ(shelf().getNovel(1006)->novelId, 1006);

    // Adding a novel reloads the pockets, and the new membership reaches the shelf.
    shelf().addNovel(1003, 302);
    // Pocket 302 had only novel 1006, so a size of two shows that the added novel has arrived in
    // the stored copy.
    ASSERT_TRUE(testsupport::waitUntil([] { return shelf().listNovelsWithPocketId(302).size() == 2; }, 10000));
}

TEST(BookcaseService, TheSessionEndEmptiesTheShelfAndClearsOnlyChaptersKeptNowhereElse)
{
    fixture::FixtureServer server;
    signIn(server);
    // Each id has a different reason to keep or lose its chapters: 11 is on the shelf alone, 12 is
    // also in the history, 13 is also downloaded, and 14 is not on the shelf at all.
    ASSERT_TRUE(shelf().saveMyPocketNovels({servicePocket(3, 2, {11, 12, 13})}));
    shelf().saveNovelViewAt(11, 1, QDateTime::currentDateTime());
    Novel inHistory;
    inHistory.novelId = 12;
    HistoryService::sharedInstance().addNovel(inHistory);
    NovelService::setDownloadedNovels(listOf({13}));
    for (qint64 id : {11, 12, 13, 14})
        storeBookData(id);

    AccountService::lostAccountSessions();

    // Checked straight after the call, so the clearing must be complete when it returns. Only the
    // chapters of 11 go; its bookmark and reading record stay.
    EXPECT_FALSE(hasChapters(11));
    EXPECT_EQ(rowsOf("Bookmark", 11), 1);
    EXPECT_EQ(rowsOf("ReadingRecord", 11), 1);
    EXPECT_TRUE(hasChapters(12));
    EXPECT_TRUE(hasChapters(13));
    EXPECT_TRUE(hasChapters(14)); // not on the shelf
    EXPECT_EQ(shelf().getNovelCount(), 0u);
    EXPECT_TRUE(shelf().listAllNovels().isEmpty());
    EXPECT_FALSE(shelf().getNovelViews(11));
    EXPECT_EQ(HistoryService::sharedInstance().listHistory().size(), 1);
    NovelService::setDownloadedNovels({});
}

TEST(BookcaseService, CacheClearingKeepsDownloadsBookmarksAndEverythingWhileDownloadsAreUnknown)
{
    for (qint64 id : {21, 22})
        storeBookData(id);
    // No download list is set at this point, so it cannot be told which chapters belong to a
    // download, and nothing may be cleared.
    shelf().clearNovelCacheData();
    EXPECT_TRUE(hasChapters(21));

    NovelService::setDownloadedNovels(listOf({22}));
    // Both novels still have their articles here, which shows that the first call removed nothing
    // and that the second has 21 to clear.
    EXPECT_EQ(shelf().listAllNovelIdInArticleTable().size(), 2);
    shelf().clearNovelCacheData();
    EXPECT_FALSE(hasChapters(21));
    EXPECT_EQ(rowsOf("Bookmark", 21), 1);
    EXPECT_TRUE(hasChapters(22));
    // Sets the downloads back to unknown, since the list is static and would otherwise apply to
    // later tests as well.
    NovelService::setDownloadedNovels({});
}
