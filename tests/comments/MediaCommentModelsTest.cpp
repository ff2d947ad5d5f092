#include "MediaCommentTestSupport.h"

#include "comments/model/CommentMessages.h"
#include "comments/model/CommentPageList.h"
#include "comments/model/MediaCommentListViewModels.h"
#include "comments/model/NovelCommentViewModel.h"
#include "data/api/ApiCacheTimeService.h"

#include <QCoreApplication>

namespace {

using namespace commenttest;
using namespace mediatest;

// Sorted: the two lists, then the total.
// A list the cache lacks reloads the total and both lists; the total the load asked first
// is replaced by the reload's, which may find it sent already or not.
const QStringList kFirstLoad{"GET /comics/77/comiccmts?page=0&size=20&type=normal",
                             "GET /comics/77/comiccmts?page=0&size=3&type=stick", "HEAD /comics/77/comiccmts"};
QStringList withOneTotal(QStringList lines)
{
    std::sort(lines.begin(), lines.end());
    lines.removeDuplicates();
    return lines;
}
QStringList withoutTotals(QStringList lines)
{
    lines.removeIf([](const QString &line) { return line.startsWith("HEAD "); });
    return lines;
}

// A first load with nothing stored asks the total, then again with both lists. The first
// total may be answered before the second is asked or be dropped for it, so the load sends
// "200" three or four times: wait for what the lists and the total hold instead.
bool waitForLists(const MediaCommentListViewModel &model, qsizetype normal, qsizetype stick, qint64 total)
{
    return testsupport::waitUntil([&] {
        return model.shortNormalCmtList().size() == normal && model.shortStickCmtList().size() == stick
               && model.shortCmtCount() == total;
    });
}
bool allSucceeded(const QList<QString> &heard)
{
    return !heard.isEmpty() && std::all_of(heard.begin(), heard.end(), [](const QString &v) { return v == "200"; });
}

// --- The paging rule --------------------------------------------------------------------------------

TEST(CommentPaging, WholePagesAndTheLastPageAskedFor)
{
    struct Case {
        qint64 count, size;
        bool hasNext;
        qint64 current, next; // the counter a stored copy sets, and the page asked for next (-1 none)
    };
    const QList<Case> cases{
        {0, 20, true, 0, 1},  {19, 20, false, 0, -1}, {20, 20, true, 0, 1}, {25, 20, false, 1, -1},
        {40, 20, true, 1, 2}, {45, 20, false, 2, -1}, {0, 10, true, 0, 1},  {19, 10, false, 1, -1},
        {20, 10, true, 1, 2}, {25, 10, false, 2, -1}, {40, 10, true, 3, 4}, {45, 10, false, 4, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2").arg(c.count).arg(c.size).toStdString());
        EXPECT_EQ(MediaCommentListViewModel::checkHasNextPage(c.count, c.size), c.hasNext);
        EXPECT_EQ(MediaCommentListViewModel::getCurPageNo(c.count, c.size), c.current);
        CommentPageList list(c.size);
        list.takeCached(numbered(1, 0, int(c.count)));
        EXPECT_EQ(list.currentPage(), c.current);
        EXPECT_EQ(list.nextPage(), c.next);
    }
}

TEST(CommentPaging, OnePageAtATimeAndAFailedOrEmptyPageStopsPagingUntilPageZero)
{
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed" : "empty");
        CommentPageList list(20);
        list.beginPage(0);
        ASSERT_TRUE(list.takePage(0, numbered(1, 0, 20)));
        ASSERT_EQ(list.nextPage(), 1);
        list.beginPage(1);
        EXPECT_EQ(list.nextPage(), -1); // one request per list at a time
        if (failed)
            list.failPage();
        else
            EXPECT_FALSE(list.takePage(1, {}));
        EXPECT_EQ(list.currentPage(), 1); // one ahead of the list
        EXPECT_EQ(list.nextPage(), -1);
        EXPECT_EQ(list.items().size(), 20);
        // Page 0 again: without entries it keeps the list, and paging goes on.
        list.beginPage(0);
        EXPECT_FALSE(list.takePage(0, {}));
        EXPECT_EQ(list.items().size(), 20);
        EXPECT_EQ(list.nextPage(), 1);
    }
}

TEST(CommentPaging, APostGoesFirstAndTheListKeepsItsLengthPastAPage)
{
    struct Case {
        int before, after;
        qint64 next;
    };
    for (const Case c : {Case{5, 6, -1}, Case{19, 20, 1}, Case{20, 20, 1}, Case{40, 40, 2}}) {
        SCOPED_TRACE(c.before);
        CommentPageList list(20);
        list.takeCached(numbered(1, 0, c.before));
        list.prepend(QVariantMap{{"commentId", 500}});
        EXPECT_EQ(list.items().size(), c.after);
        EXPECT_EQ(list.items().first().toMap().value("commentId"), 500);
        EXPECT_EQ(list.nextPage(), c.next);
    }
    // The service now lists the post first, so its page 1 starts with the 20th shown before.
    CommentPageList list(20);
    list.takeCached(numbered(1, 0, 20));
    list.prepend(QVariantMap{{"commentId", 500}});
    list.beginPage(1);
    list.takePage(1, numbered(1, 19, 39));
    EXPECT_EQ(list.items().size(), 40);
    EXPECT_EQ(list.nextPage(), 2);
}

TEST(CommentPaging, AReplyGoesLastUncountedSoNoReplyIsSkipped)
{
    CommentPageList list(20);
    list.takeCached(numbered(1, 0, 20));
    list.append(QVariantMap{{"commentId", 500}});
    EXPECT_EQ(list.items().size(), 21);
    EXPECT_EQ(list.nextPage(), 1);
    // The service's page 1 starts with the reply already shown: the page is taken whole.
    list.beginPage(1);
    QVariantList page{QVariantMap{{"commentId", 500}}};
    page += numbered(1, 20, 39);
    list.takePage(1, page);
    EXPECT_EQ(list.items().size(), 41);
    EXPECT_EQ(list.nextPage(), 2);
}

// A later page that repeats comments already shown, as when new comments move the
// service's pages on, is appended whole and paging goes on.
TEST(CommentPaging, ALaterPageIsTakenWholeWhateverItRepeats)
{
    for (const int repeated : {0, 1, 5}) {
        SCOPED_TRACE(repeated);
        CommentPageList list(20);
        list.beginPage(0);
        ASSERT_TRUE(list.takePage(0, numbered(1, 0, 20)));
        list.beginPage(1);
        ASSERT_TRUE(list.takePage(1, numbered(1, 20 - repeated, 40 - repeated)));
        EXPECT_EQ(list.items().size(), 40);
        EXPECT_EQ(list.nextPage(), 2);
        list.beginPage(2);
        ASSERT_TRUE(list.takePage(2, numbered(1, 40 - repeated, 50 - repeated)));
        EXPECT_EQ(list.items().size(), 50);
        EXPECT_EQ(list.nextPage(), -1);
    }
}

// --- Comic and album lists ----------------------------------------------------------------------------

TEST(MediaCommentList, CacheFirstThenTheServiceOnceForEachList)
{
    ScriptedComments service;
    service.set(45);
    CacheClock clock;
    auto model = std::make_shared<ComicDetailCommentViewModel>(77, 0);
    Heard<QString> reloads(model->reloadSignal());
    Heard<qint64> remote(model->reladFromRemoteSignal());
    model->loadData();
    ASSERT_TRUE(waitForLists(*model, 20, 2, 45)); // the total and both lists
    EXPECT_EQ(remote.values, QList<qint64>{1});
    EXPECT_TRUE(allSucceeded(reloads.values)) << ::testing::PrintToString(reloads.values);
    EXPECT_EQ(withOneTotal(service.take()), kFirstLoad);

    // A second page for the list, stored whole. The total asked again above may come late.
    model->loadNextPageData();
    model->loadNextPageData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return model->shortNormalCmtList().size() == 40; }));
    EXPECT_EQ(withoutTotals(service.take()), QStringList{"GET /comics/77/comiccmts?page=1&size=20&type=normal"});

    // Another page opened within the lifetime shows the stored lists; only the total is asked.
    auto again = std::make_shared<ComicDetailCommentViewModel>(77, 0);
    Heard<QString> shown(again->reloadSignal());
    Heard<qint64> spinner(again->reladFromRemoteSignal());
    again->loadData();
    ASSERT_TRUE(shown.waitFor(2));
    EXPECT_TRUE(spinner.values.isEmpty());
    EXPECT_EQ(again->shortNormalCmtList().size(), 40);
    EXPECT_EQ(again->shortCmtCurrentPage(), 1);
    EXPECT_EQ(service.take(), QStringList{"HEAD /comics/77/comiccmts"});
    again->loadNextPageData();
    ASSERT_TRUE(shown.waitFor(3));
    EXPECT_EQ(again->shortNormalCmtList().size(), 45);
    EXPECT_EQ(service.take(), QStringList{"GET /comics/77/comiccmts?page=2&size=20&type=normal"});
    again->loadNextPageData();       // 45: the last page was short
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_TRUE(service.take().isEmpty());

    // Past the comment lifetime the stored copies count as gone.
    clock.now = clock.now.addSecs(qint64(ApiCacheTimeService::sharedInstance().minutesOfNovelCmt() * 60) + 1);
    auto later = std::make_shared<ComicDetailCommentViewModel>(77, 0);
    Heard<qint64> laterSpinner(later->reladFromRemoteSignal());
    later->loadData();
    ASSERT_TRUE(laterSpinner.waitFor(1));
    ASSERT_TRUE(service.server.waitForRequests(3));
    ASSERT_TRUE(testsupport::waitUntil([&] { return withOneTotal(service.server.requestLines()) == kFirstLoad; }));
}

// Without sticky comments the stored stick list is empty and counts as missing: a later load
// asks for the total, page 0 and the stick list again, so the list follows the new total.
TEST(MediaCommentList, AnEmptyStickListReloadsTheListsAndTheTotalEveryTime)
{
    ScriptedComments service;
    service.set(40);
    service.edit([](auto &script) { script.stick = 0; });
    CacheClock clock;
    auto model = std::make_shared<ComicDetailCommentViewModel>(77, 0);
    Heard<QString> reloads(model->reloadSignal());
    model->loadData();
    ASSERT_TRUE(waitForLists(*model, 20, 0, 40));
    ASSERT_TRUE(service.server.waitForRequests(3));
    model->loadNextPageData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return model->shortNormalCmtList().size() == 40; }));
    service.take();

    service.set(46);
    auto again = std::make_shared<ComicDetailCommentViewModel>(77, 0);
    Heard<QString> shown(again->reloadSignal());
    again->loadData();
    // The stored list, then the total and both lists; page 0 again, paging on from there.
    ASSERT_TRUE(waitForLists(*again, 20, 0, 46));
    ASSERT_TRUE(testsupport::waitUntil([&] { return withOneTotal(service.server.requestLines()) == kFirstLoad; }));
    EXPECT_TRUE(allSucceeded(shown.values)) << ::testing::PrintToString(shown.values);
    EXPECT_EQ(again->shortCmtCurrentPage(), 0);
}

TEST(MediaCommentList, ListsChangeOnTheMainThreadOnly)
{
    ScriptedComments service;
    service.set(20);
    CacheClock clock;
    auto comic = std::make_shared<ComicDetailCommentViewModel>(77, 0);
    comic->loadData();
    ASSERT_TRUE(waitForLists(*comic, 20, 2, 20));
    auto stored = std::make_shared<ComicDetailCommentViewModel>(77, 0);
    // The stored copy is read off the main thread; the total's answer may come before or after it.
    QList<bool> onMain;
    QList<qsizetype> sizesSeen;
    auto subscription = stored->reloadSignal().subscribe([&](const QString &) {
        onMain << (QThread::currentThread() == QCoreApplication::instance()->thread());
        sizesSeen << stored->shortNormalCmtList().size();
    });
    stored->loadData();
    ASSERT_TRUE(testsupport::waitUntil([&] { return onMain.size() >= 2; }));
    subscription.dispose();
    EXPECT_EQ(onMain, (QList<bool>{true, true}));
    EXPECT_TRUE(sizesSeen.contains(20)) << ::testing::PrintToString(sizesSeen);
    EXPECT_EQ(stored->shortNormalCmtList().size(), 20);
}

TEST(MediaCommentList, FailuresAndOddAnswersStillSignal)
{
    ScriptedComments service;
    service.set(40);
    auto model = std::make_shared<ComicDetailCommentViewModel>(77, 0);
    Heard<QString> reloads(model->reloadSignal());
    model->reloadData();
    ASSERT_TRUE(reloads.waitFor(3));
    ASSERT_EQ(model->shortNormalCmtList().size(), 20);

    // A failed next page: its message, and the counter stays one ahead until a pull.
    service.edit([](Script &s) { s.failPage = 1; });
    service.take();
    model->loadNextPageData();
    ASSERT_TRUE(reloads.waitFor(4));
    EXPECT_EQ(reloads.values.last(), CommentMessages::kFailed);
    EXPECT_EQ(model->shortCmtCurrentPage(), 1);
    service.edit([](Script &s) { s.failPage = -1; });
    model->loadNextPageData();
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(service.take().size(), 1);
    ASSERT_EQ(model->shortNormalCmtList().size(), 20);
    model->reloadData();
    ASSERT_TRUE(reloads.waitFor(7));
    model->loadNextPageData();
    ASSERT_TRUE(reloads.waitFor(8));
    EXPECT_EQ(model->shortNormalCmtList().size(), 40);

    // An answer without a list keeps the rows and tells "200".
    service.edit([](Script &s) { s.malformed = true; });
    model->reloadShortCmt();
    ASSERT_TRUE(reloads.waitFor(9));
    EXPECT_EQ(reloads.values.last(), "200");
    EXPECT_EQ(model->shortNormalCmtList().size(), 40);

    // Page 0 with nothing on it keeps the list and the stored copy too.
    service.edit([](Script &s) {
        s.malformed = false;
        s.total = 0;
    });
    model->reloadShortCmt();
    ASSERT_TRUE(reloads.waitFor(10));
    EXPECT_EQ(reloads.values.last(), "200");
    EXPECT_EQ(model->shortNormalCmtList().size(), 40);
    EXPECT_EQ(QKCache::commonCache().objectForKey("comic_detail_shortcmt_77_key").toList().size(), 40);

    // No id, or another type: nothing at all.
    service.take();
    for (auto idle :
         {std::make_shared<ComicDetailCommentViewModel>(0, 0), std::make_shared<ComicDetailCommentViewModel>(77, 1)}) {
        Heard<QString> none(idle->reloadSignal());
        idle->loadData();
        idle->loadNextPageData();
        testsupport::spinEventLoop(100); // nothing is heard within this time
        EXPECT_TRUE(none.values.isEmpty());
    }
    EXPECT_TRUE(service.take().isEmpty());
}

TEST(MediaCommentList, AgainstTheFixtureService)
{
    fixture::FixtureServer server;
    useFixture(server);
    for (const bool album : {false, true}) {
        std::shared_ptr<MediaCommentListViewModel> model;
        if (album)
            model = std::make_shared<MediaDetailCommentViewModel>(Board::kAlbumId, 0);
        else
            model = std::make_shared<ComicDetailCommentViewModel>(Board::kComicId, 0);
        Heard<QString> reloads(model->reloadSignal());
        model->loadData();
        ASSERT_TRUE(waitForLists(*model, Board::kMediaCount, 2, Board::kMediaCount));
        EXPECT_TRUE(allSucceeded(reloads.values)) << ::testing::PrintToString(reloads.values);
    }
}

// --- The tablet's novel comments ------------------------------------------------------------------

TEST(NovelCommentModel, APostGoesFirstAndPagingFollowsTheServicesPages)
{
    fixture::FixtureServer server;
    signIn(server);
    auto model = std::make_shared<NovelCommentViewModel>(Board::kNovelId, 0);
    Heard<QString> reloads(model->reloadSignal());
    Heard<QString> posts(model->postSignal());
    Heard<qint64> remote(model->reladFromRemoteSignal());
    model->loadData();
    ASSERT_TRUE(reloads.waitFor(2));
    EXPECT_EQ(remote.values, QList<qint64>{1});
    ASSERT_EQ(model->shortNormalCmtList().size(), 20);
    EXPECT_EQ(model->shortStickCmtList().size(), 3);

    model->postShortCmt(QStringLiteral("新的一条"));
    ASSERT_TRUE(posts.waitFor(1));
    ASSERT_TRUE(reloads.waitFor(3));
    EXPECT_EQ(posts.values, QList<QString>{"200"});
    EXPECT_EQ(remote.values, (QList<qint64>{1, 2}));
    // The list stays a page long; what it stored before stays stored.
    ASSERT_EQ(model->shortNormalCmtList().size(), 20);
    EXPECT_EQ(QKCache::commonCache().objectForKey(model->shortNormalCmtCacheKey()).toList().size(), 20);
    EXPECT_NE(QKCache::commonCache().objectForKey(model->shortNormalCmtCacheKey()).toList().first(),
              model->shortNormalCmtList().first());
    const QVariantMap first = model->shortNormalCmtList().first().toMap();
    EXPECT_EQ(first.value("content"), QStringLiteral("新的一条"));
    EXPECT_EQ(first.value("displayName"), AccountService::currentAccount()->nickName);
    EXPECT_GT(first.value("commentId").toLongLong(), 0);

    // The next page follows on from the service's pages, which now start with the post.
    model->loadNextPageData();
    ASSERT_TRUE(reloads.waitFor(4));
    EXPECT_EQ(model->shortNormalCmtList().size(), 31);
    QSet<qint64> ids;
    for (const QVariant &entry : model->shortNormalCmtList())
        ids.insert(entry.toMap().value("commentId").toLongLong());
    EXPECT_EQ(ids.size(), 31);
}

TEST(NovelCommentModel, ReviewsLikesAndTheStoredCopy)
{
    fixture::FixtureServer server;
    useFixture(server);
    auto model = std::make_shared<NovelCommentViewModel>(Board::kNovelId, 1);
    Heard<QString> reloads(model->reloadSignal());
    model->loadData();
    ASSERT_TRUE(reloads.waitFor(1));
    ASSERT_EQ(model->longCmtList().size(), Board::kReviewCount);
    const qint64 likes = model->longCmtList().at(2).toMap().value("favCount").toLongLong();
    model->addLongCmtFavCount(2);
    model->addLongCmtFavCount(Board::kReviewCount); // past the end: nothing
    EXPECT_EQ(model->longCmtList().at(2).toMap().value("favCount").toLongLong(), likes + 1);
    const QVariantList stored = QKCache::commonCache().objectForKey(model->longCmtCacheKey()).toList();
    ASSERT_EQ(stored.size(), Board::kReviewCount);
    EXPECT_EQ(stored.at(2).toMap().value("favCount").toLongLong(), likes + 1);

    // Switching to the short comments keeps the reviews; the same switch again loads nothing.
    server.http().clearRequests();
    model->changeCommetnType(0, Board::kNovelId);
    ASSERT_TRUE(reloads.waitFor(3));
    EXPECT_EQ(model->longCmtList().size(), Board::kReviewCount);
    const int requests = server.http().requestCount();
    EXPECT_EQ(requests, 2);
    model->changeCommetnType(0, Board::kNovelId);
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(server.http().requestCount(), requests);

    // Another novel starts from empty lists.
    model->changeCommetnType(0, 4242);
    EXPECT_TRUE(model->shortNormalCmtList().isEmpty());
    EXPECT_TRUE(model->longCmtList().isEmpty());
}

TEST(NovelCommentModel, APostIsTakenOnlyWhenTheServiceAnswers)
{
    fixture::FixtureServer server;
    useFixture(server);
    auto model = std::make_shared<NovelCommentViewModel>(Board::kNovelId, 0);
    Heard<QString> posts(model->postSignal());
    // Signed out: the service answers 502, which ends the session and asks to sign in.
    model->postShortCmt(QStringLiteral("没登录"));
    ASSERT_TRUE(posts.waitFor(1));
    EXPECT_EQ(posts.values.last(), CommentMessages::kSignInFirst);
    // Offline nothing goes out and nothing is shown.
    platform::Reachability::shared().setStatus(0);
    model->postLongComment(QStringLiteral("题目"), QStringLiteral("正文"), 8);
    ASSERT_TRUE(posts.waitFor(2));
    EXPECT_NE(posts.values.last(), "200");
    EXPECT_TRUE(model->shortNormalCmtList().isEmpty());
    EXPECT_TRUE(model->longCmtList().isEmpty());
}

} // namespace
