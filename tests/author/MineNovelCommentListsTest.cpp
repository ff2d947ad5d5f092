// The author's tablet comment lists against the fixture's author desk: what is asked for
// and when, the moves between the latest and the sticky list by time, actions that name
// the comment by id and change nothing until the service takes them, and the kept copies
// that belong to one account and go with its session.

#include "AuthorTestSupport.h"

#include "author/tablet/MineNovelCommentLists.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"

#include <gtest/gtest.h>

namespace minenovelcommentliststest {

using authortest::kApproved;
using Lists = MineNovelCommentLists;

// Exercises the two comment lists of one novel, the latest and the sticky, against a signed-in
// fixture service. A list is filled from a kept copy or by a request, and each test then compares
// three views of it: the ids in memory, the copy in the account's cache and the requests or writes
// the service noted. Actions are asynchronous and named by comment id, so tests wait until that id
// is no longer busy. The last two tests need no service and check the ordering and page arithmetic
// alone.
QList<qint64> idsOf(const QVariantList &rows)
{
    QList<qint64> ids;
    for (const QVariant &row : rows)
        ids << Lists::idOf(row);
    return ids;
}

QVariantMap row(qint64 id, const QString &time)
{
    return {{"commentId", id}, {"displayName", QStringLiteral("读者%1").arg(id)}, {"createTime", time}, {"content", "好看"}};
}

QVariantList rows(qint64 count, qint64 firstId = 1)
{
    QVariantList out;
    // Rows run from newest to oldest, a minute apart: row 0 is at 10:59, row 19 at 10:40. After 60
    // rows the minutes start again at 59, so the order holds only for up to 60 rows.
    for (qint64 i = 0; i < count; ++i)
        out << row(firstId + i, QStringLiteral("2026-12-01T10:%1:00").arg(59 - i % 60, 2, 10, QLatin1Char('0')));
    return out;
}

struct MineNovelCommentListsTest : ::testing::Test {
    fixture::FixtureServer server;

    void SetUp() override { authortest::signIn(server); }

    // The shared ending "mts" matches both spellings in use, /Cmts for the lists and /cmts for
    // actions on a comment.
    QStringList commentRequests() { return authortest::requestLines(server).filter(QStringLiteral("mts")); }
    bool settled(const Lists &lists)
    {
        // Waits for both lists even if just one was asked for; an idle list does not hold it up. A
        // failed load also counts as settled.
        return testsupport::waitUntil([&] { return !lists.isLoading(Lists::Latest) && !lists.isLoading(Lists::Sticky); },
                                      10000);
    }
    void loadBoth(Lists &lists)
    {
        // The known starting point for the action tests: three latest comments and one sticky. A
        // failed assertion leaves only this helper, not the test that called it.
        lists.load(Lists::Latest);
        lists.load(Lists::Sticky);
        ASSERT_TRUE(settled(lists));
        ASSERT_EQ(idsOf(lists.list(Lists::Latest)), (QList<qint64>{95001, 95002, 95003}));
        ASSERT_EQ(idsOf(lists.list(Lists::Sticky)), (QList<qint64>{95004}));
    }
    QVariantList kept(Lists::Type type)
    {
        // Reads the cache directly, past the lists object, under the key of the account signed in
        // now. With nothing stored the result is an empty list.
        return QKCache::accountCache().objectForKey(Lists::cacheKey(kApproved, type, AccountService::currentAccountId())).toList();
    }
    bool actionDone(const Lists &lists, qint64 id)
    {
        // The id is busy from the call until the service has answered, whether the action was
        // taken or refused.
        return testsupport::waitUntil([&] { return !lists.isActing(id); }, 10000);
    }
};

TEST_F(MineNovelCommentListsTest, AFirstShowWithNothingKeptAsksForTheFirstPageOfItsTypeAndKeepsTheAnswer)
{
    Lists lists(kApproved);
    EXPECT_FALSE(lists.showKept(Lists::Latest));
    // Earlier requests, such as those of the sign-in, are dropped so that the next comparison sees
    // only what this load sends.
    server.http().clearRequests();
    lists.load(Lists::Latest);
    ASSERT_TRUE(settled(lists));
    EXPECT_EQ(commentRequests(), QStringList{QStringLiteral("GET /novels/9104/Cmts?size=20&type=normal")});
    EXPECT_EQ(idsOf(kept(Lists::Latest)), (QList<qint64>{95001, 95002, 95003}));
    // A short page ends paging; an empty one does not (0 is a whole number of pages).
    EXPECT_FALSE(lists.hasNextPage(Lists::Latest));
    EXPECT_TRUE(Lists::checkHasNextPage(0));

    // A new object has nothing in memory, so the ids it shows can come only from the kept copy,
    // and no request is made.
    Lists again(kApproved);
    server.http().clearRequests();
    EXPECT_TRUE(again.showKept(Lists::Latest));
    EXPECT_EQ(idsOf(again.list(Lists::Latest)), (QList<qint64>{95001, 95002, 95003}));
    EXPECT_TRUE(commentRequests().isEmpty());
}

TEST_F(MineNovelCommentListsTest, AKeptListOfWholePagesIsShownWithoutARequestAndPagesOnFromItsEnd)
{
    struct Case {
        Lists::Type type;
        qint64 keptRows;
        QString next;
    };
    // The next page follows from the number of kept rows: 20 rows end on page 0, so page 1 is
    // asked for; 40 end on page 1, so page 2 is. An empty copy counts as page 0 and also goes on
    // to page 1.
    const QList<Case> cases{{Lists::Latest, 20, QStringLiteral("GET /novels/9104/Cmts?page=1&size=20&type=normal")},
                            {Lists::Sticky, 40, QStringLiteral("GET /novels/9104/Cmts?page=2&size=20&type=stick")},
                            {Lists::Latest, 0, QStringLiteral("GET /novels/9104/Cmts?page=1&size=20&type=normal")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keptRows);
        // Stored before the lists are made and read. The third case has the same key as the first
        // and replaces its 20 rows with none.
        QKCache::accountCache().setObject(
            rows(c.keptRows), Lists::cacheKey(kApproved, c.type, AccountService::currentAccountId()), Lists::kCacheSeconds);
        Lists lists(kApproved);
        // An empty kept list counts as nothing to show, although it is present in the cache.
        EXPECT_EQ(lists.showKept(c.type), c.keptRows > 0);
        server.http().clearRequests();
        lists.loadMore(c.type);
        ASSERT_TRUE(settled(lists));
        EXPECT_EQ(commentRequests(), QStringList{c.next});
    }
}

TEST_F(MineNovelCommentListsTest, AFailedNextPageIsAskedForAgainNotSkipped)
{
    Lists lists(9199); // a novel the desk does not have: every page fails
    lists.loadMore(Lists::Latest);
    ASSERT_TRUE(settled(lists));
    // The page number moves on only with a successful answer. Had it stayed at 1 after the
    // failure, the next call would ask for page 2 and leave a gap.
    EXPECT_EQ(lists.pageNo(Lists::Latest), 0);
    server.http().clearRequests();
    lists.loadMore(Lists::Latest);
    ASSERT_TRUE(settled(lists));
    EXPECT_EQ(commentRequests(), QStringList{QStringLiteral("GET /novels/9199/Cmts?page=1&size=20&type=normal")});
}

TEST_F(MineNovelCommentListsTest, StickingAndUnstickingMoveTheCommentByTimeAndRewriteBothKeptLists)
{
    Lists lists(kApproved);
    loadBoth(lists);
    // A comment is in one list at a time: once the service has taken the action it leaves the
    // latest list and enters the sticky one at the place its time gives.
    lists.stick(95002);
    ASSERT_TRUE(actionDone(lists, 95002));
    EXPECT_EQ(idsOf(lists.list(Lists::Latest)), (QList<qint64>{95001, 95003}));
    EXPECT_EQ(idsOf(lists.list(Lists::Sticky)), (QList<qint64>{95002, 95004})) << "above the older sticky comment";
    lists.stick(95003);
    ASSERT_TRUE(actionDone(lists, 95003));
    EXPECT_EQ(idsOf(lists.list(Lists::Sticky)), (QList<qint64>{95002, 95003, 95004}));
    lists.unstick(95002);
    ASSERT_TRUE(actionDone(lists, 95002));
    // Back between its former neighbours by time: below 95001, and 95003 is missing because it is
    // still sticky.
    EXPECT_EQ(idsOf(lists.list(Lists::Latest)), (QList<qint64>{95001, 95002}));
    EXPECT_EQ(idsOf(kept(Lists::Latest)), idsOf(lists.list(Lists::Latest)));
    EXPECT_EQ(idsOf(kept(Lists::Sticky)), idsOf(lists.list(Lists::Sticky)));
    EXPECT_EQ(authortest::deskWrites(server), (QStringList{"PUT /cmts/95002/action/stick", "PUT /cmts/95003/action/stick",
                                                           "DELETE /cmts/95002/action/stick"}));

    // The service agrees with what is shown.
    Lists fresh(kApproved);
    fresh.load(Lists::Sticky);
    ASSERT_TRUE(settled(fresh));
    EXPECT_EQ(idsOf(fresh.list(Lists::Sticky)), (QList<qint64>{95003, 95004}));
}

TEST_F(MineNovelCommentListsTest, AListNotShownYetTakesNoMovedCommentButLoadsWholeWithIt)
{
    Lists lists(kApproved);
    lists.load(Lists::Latest);
    ASSERT_TRUE(settled(lists));
    // The sticky list has not been loaded, so the comment leaves the latest list without being put
    // anywhere locally.
    lists.stick(95002);
    ASSERT_TRUE(actionDone(lists, 95002));
    EXPECT_EQ(idsOf(lists.list(Lists::Latest)), (QList<qint64>{95001, 95003}));
    EXPECT_TRUE(lists.list(Lists::Sticky).isEmpty());
    EXPECT_FALSE(lists.showKept(Lists::Sticky)) << "a kept copy of the moved comment alone would hide the others";
    // The full load brings the moved comment along with the one that was sticky before.
    lists.load(Lists::Sticky);
    ASSERT_TRUE(settled(lists));
    EXPECT_EQ(idsOf(lists.list(Lists::Sticky)), (QList<qint64>{95002, 95004}));
}

TEST_F(MineNovelCommentListsTest, ARefusedOrFailedActionChangesNoList)
{
    enum class Refusal { InTheEnvelope, ServerError };
    for (const Refusal refusal : {Refusal::InTheEnvelope, Refusal::ServerError}) {
        // Both switches are set in each round, so the second round runs with server errors alone
        // and not with the first round's refusal as well. Loading still works, as only actions are
        // refused.
        server.service().withAuthorDesk([refusal](fixture::AuthorDesk &desk) {
            desk.setRefuseCommentActions(refusal == Refusal::InTheEnvelope);
            desk.setRefuseWrites(refusal == Refusal::ServerError);
        });
        QStringList shown;
        Lists lists(kApproved, {}, [&shown](const QString &text) { shown << text; });
        loadBoth(lists);
        // Covers both directions of the move, and deletion from each of the two lists.
        const std::function<void()> actions[] = {[&] { lists.stick(95001); }, [&] { lists.unstick(95004); },
                                                 [&] { lists.remove(95002); }, [&] { lists.remove(95004); }};
        for (const auto &act : actions) {
            act();
            // Each action is finished before the next starts, so that two refusals do not overlap.
            ASSERT_TRUE(testsupport::waitUntil(
                [&] { return !lists.isActing(95001) && !lists.isActing(95002) && !lists.isActing(95004); }, 10000));
        }
        EXPECT_EQ(idsOf(lists.list(Lists::Latest)), (QList<qint64>{95001, 95002, 95003}));
        EXPECT_EQ(idsOf(lists.list(Lists::Sticky)), (QList<qint64>{95004}));
        // The kept copy has to stay as well, or the next show would differ from what the service
        // holds.
        EXPECT_EQ(idsOf(kept(Lists::Latest)), (QList<qint64>{95001, 95002, 95003}));
    }
    EXPECT_TRUE(authortest::deskWrites(server).isEmpty());
}

TEST_F(MineNovelCommentListsTest, ADeleteRemovesTheCommentItNamedWhereverTheListHasMovedItAndNoOther)
{
    Lists lists(kApproved);
    loadBoth(lists);
    lists.remove(95003);
    // While the request is on its way, a new comment comes first: every row moves down.
    lists.addPosted(row(95500, QStringLiteral("2026-12-14 10:00:00")));
    ASSERT_TRUE(actionDone(lists, 95003));
    EXPECT_EQ(idsOf(lists.list(Lists::Latest)), (QList<qint64>{95500, 95001, 95002}));
    EXPECT_EQ(authortest::deskWrites(server), QStringList{"DELETE /cmts/95003"});
}

TEST_F(MineNovelCommentListsTest, ACommentWithoutAnIdIsNeverSent)
{
    Lists lists(kApproved);
    loadBoth(lists);
    // Id 0 stands for a comment without an id. It is still shown, which makes the latest list four
    // rows long, but no action may be sent for it.
    lists.addPosted(row(0, QStringLiteral("2026-12-14 10:00:00")));
    server.http().clearRequests();
    lists.stick(0);
    lists.remove(0);
    testsupport::spinEventLoop(50); // nothing is sent within this time
    EXPECT_FALSE(lists.isActing(0));
    EXPECT_TRUE(commentRequests().isEmpty());
    EXPECT_EQ(lists.list(Lists::Latest).size(), 4);
}

TEST_F(MineNovelCommentListsTest, KeptListsBelongToTheirAccountAndGoAtSignOut)
{
    Lists lists(kApproved);
    loadBoth(lists);
    // Read before the session ends, because the check afterwards needs the key of the account that
    // has left.
    const qint64 author = AccountService::currentAccountId();
    ASSERT_GT(author, 0);
    // The account is part of the key, so a second author on the same device does not find the
    // first one's copy.
    EXPECT_FALSE(Lists::cacheKey(kApproved, Lists::Latest, author) == Lists::cacheKey(kApproved, Lists::Latest, author + 1));
    EXPECT_TRUE(QKCache::accountCache().objectForKey(Lists::cacheKey(kApproved, Lists::Latest, author + 1)).isNull());

    // Ending the session empties the account's cache, without the lists object taking part.
    AccountService::lostAccountSessions();
    EXPECT_TRUE(QKCache::accountCache().objectForKey(Lists::cacheKey(kApproved, Lists::Latest, author)).isNull());
    // The rows in memory are a separate matter: an object that outlives the session has to be told
    // to compare accounts and let them go.
    lists.dropIfAccountChanged();
    EXPECT_TRUE(lists.list(Lists::Latest).isEmpty());
    EXPECT_TRUE(lists.list(Lists::Sticky).isEmpty());
    EXPECT_FALSE(Lists(kApproved).showKept(Lists::Latest));
}

TEST(MineNovelCommentListsOrder, AMovedCommentGoesAboveTheFirstOlderRow)
{
    // Newest first, the order that insertion relies on.
    const QVariantList list{row(1, "2026-12-12T21:30:00"), row(2, "2026-12-12T20:05:00"), row(3, "2026-12-10T19:12:00")};
    struct Case {
        const char *time;
        QList<qint64> expected;
    };
    // A time of 12-11 23:40 is older than rows 1 and 2 but newer than row 3, so the comment lands
    // just above row 3. Times with a space in place of the T are read too: 21:30:01 is one second
    // newer than row 1 and goes on top.
    const QList<Case> cases{{"2026-12-13T08:00:00", {9, 1, 2, 3}}, {"2026-12-11T23:40:00", {1, 2, 9, 3}},
                            {"2026-12-12T20:05:00", {1, 2, 9, 3}},                     // the same time goes below
                            {"2026-01-01T00:00:00", {1, 2, 3, 9}}, {"", {1, 2, 3, 9}}, // no readable time: the end
                            {"2026-12-12 21:30:01", {9, 1, 2, 3}}};                    // a time written here
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        // Insertion changes the list it is given, so each case starts from its own copy.
        QVariantList into = list;
        Lists::insertByTime(into, row(9, QString::fromLatin1(c.time)));
        EXPECT_EQ(idsOf(into), c.expected);
    }
    QVariantList empty;
    Lists::insertByTime(empty, row(9, "2026-12-13T08:00:00"));
    EXPECT_EQ(idsOf(empty), QList<qint64>{9});
}

TEST(MineNovelCommentListsOrder, ThePageOfTheLastRowCountsWholePagesFromZero)
{
    // With 20 rows to a page, row 20 is the last of page 0 and row 21 the first of page 1. Zero
    // rows give page 0 and not a negative number.
    const QList<std::pair<qint64, qint64>> cases{{0, 0}, {1, 0}, {19, 0}, {20, 0}, {21, 1}, {40, 1}, {41, 2}};
    for (const auto &[count, page] : cases)
        EXPECT_EQ(Lists::getCurPageNo(count), page) << count;
}

} // namespace minenovelcommentliststest
