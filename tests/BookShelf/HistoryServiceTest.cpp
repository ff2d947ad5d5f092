// The reading history: newest first, trimmed from 50 to 30, chapters cleaned only for
// novels kept nowhere else, and never bookmarks or positions.

#include "ShelfTestSupport.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/HistoryService.h"
#include "BookShelf/ShelfRecords.h"
#include "reader/engine/data/NovelService.h"

using namespace shelftest;

namespace {

// Each call reaches the same shared service, so entries added by one step are still there for the
// next and a test that counts them has to start from a cleared history.
HistoryService &history()
{
    return HistoryService::sharedInstance();
}

// Sets nothing but the id, so the reading time is left unset and has to come from elsewhere when
// the entry is listed.
Novel novel(qint64 id)
{
    Novel n;
    n.novelId = id;
    return n;
}

using shelftest::idsOf;

// A provider that answers with an empty list means the downloads are known and there are none,
// which is not the same as unknown downloads, where no chapters are cleaned.
NovelService::NovelList none()
{
    return [] { return QList<std::shared_ptr<Novel>>{}; };
}

} // namespace

TEST(HistoryService, TheFiftiethEntryTrimsTheHistoryToTheThirtyNewest)
{
    // 48 entries and one more make 49, which all stay; 49 and one more make 50, which is cut to
    // 30.
    struct Case {
        int before;
        int after;
    } cases[] = {{48, 49}, {49, 30}};
    for (const Case &c : cases) {
        // The second round would otherwise start from the 49 entries of the first.
        history().deleteHistory(history().listHistory());
        for (int i = 1; i <= c.before; ++i)
            history().addNovel(novel(i));
        history().addNovel(novel(1000));
        const QList<qint64> ids = idsOf(history().listHistory());
        ASSERT_EQ(ids.size(), c.after) << c.before;
        EXPECT_EQ(ids.first(), 1000);
        // The oldest id left: 48 - 49 + 2 = 1 when nothing is trimmed, and 49 - 30 + 2 = 21 after
        // a trim, where 1000 and the 29 novels 21 to 49 remain.
        EXPECT_EQ(ids.last(), c.before - c.after + 2);
    }
}

TEST(HistoryService, OpeningAShelfNovelAgainMovesItToTheFrontWithoutARequestWhenItHasItsDetail)
{
    BookcaseService::sharedInstance().saveMyPocketNovels({servicePocket(3, 2, {5, 6})});
    history().addNovel(novel(7));
    history().addNovelId(5);
    history().addNovel(novel(8));
    // The second of slack lets a reading time that lost its fraction of a second still pass.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    history().addNovelId(5);
    const QList<std::shared_ptr<Novel>> listed = history().listHistory();
    // Novel 5 was first opened between 7 and 8; opening it again moves its entry instead of adding
    // a second one.
    EXPECT_EQ(idsOf(listed), (QList<qint64>{5, 8, 7}));
    EXPECT_GE(listed.first()->readingTime, before);
    EXPECT_EQ(listed.first()->typeName, QString::fromUtf8("玄幻"));
    // An entry written without a reading time shows its row's time.
    EXPECT_TRUE(listed.last()->readingTime.isValid());
}

TEST(HistoryService, ANovelNotOnTheShelfIsRecordedFromTheServicesAnswer)
{
    fixture::FixtureServer server;
    useFixture(server);
    history().addNovelId(1002);
    // The entry appears once the service has answered, so the test polls instead of looking
    // straight after the call.
    ASSERT_TRUE(testsupport::waitUntil([] { return history().getNovel(1002) != nullptr; }, 10000));
    EXPECT_FALSE(history().getNovel(1002)->novelName.isEmpty());
    EXPECT_FALSE(history().getNovel(1002)->typeName.isEmpty());

    history().addNovelId(987654); // unknown to the service: nothing recorded
    // The condition never holds, so this spends the full 500 ms giving a wrong entry time to
    // appear.
    testsupport::waitUntil([] { return false; }, 500);
    EXPECT_FALSE(history().getNovel(987654));
}

TEST(HistoryService, DeletingEntriesCleansOnlyChaptersKeptNowhereElseAndNeverBookmarks)
{
    // Gives each novel chapters, a bookmark row and a reading record, so what a deletion spares
    // can be counted.
    for (qint64 id : {31, 32, 33})
        storeBookData(id);
    const QList<std::shared_ptr<Novel>> entries{std::make_shared<Novel>(novel(31)), std::make_shared<Novel>(novel(32)),
                                                std::make_shared<Novel>(novel(33))};
    for (const auto &n : entries)
        history().addNovel(*n);

    // While the downloads are unknown nothing is cleaned.
    history().deleteHistory({entries[0]});
    EXPECT_TRUE(hasChapters(31));
    EXPECT_FALSE(history().getNovel(31));

    auto downloaded = std::make_shared<Novel>(novel(32));
    NovelService::setDownloadedNovels([downloaded] { return QList<std::shared_ptr<Novel>>{downloaded}; });
    // Novel 31 has already left the history, yet its chapters go now: the cleaning follows the
    // list passed in, not the entries still present.
    history().deleteHistory(entries);
    EXPECT_FALSE(hasChapters(31));
    EXPECT_TRUE(hasChapters(32));
    EXPECT_FALSE(hasChapters(33));
    // Novel 32 is left out because its download protects its chapters anyway; 31 and 33 show that
    // the rows outlive cleaned chapters.
    for (qint64 id : {31, 33}) {
        EXPECT_EQ(rowsOf("Bookmark", id), 1);
        EXPECT_EQ(rowsOf("ReadingRecord", id), 1);
    }
    EXPECT_TRUE(history().listHistory().isEmpty());
    // The provider is static and outlasts the test, so the list holding novel 32 is replaced here.
    NovelService::setDownloadedNovels(none());
}
