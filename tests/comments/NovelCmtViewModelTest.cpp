/*
 * Drives NovelCmtViewModel against a fixture service reached over HTTP, apart from one test of the
 * comment type that loads nothing. The usual course is to start the server, point the app at it
 * with useFixture or signIn, build the model, and attach a Heard to one of its signals. After a
 * load, waitFor blocks until that signal has been heard a given number of times in total, so the
 * counts grow through a test. The lists, page numbers and recorded request lines are then compared
 * with the board's contents.
 */
#include "CommentTestSupport.h"

#include "comments/model/LongCmtFormViewModel.h"
#include "comments/model/NovelCmtViewModel.h"
#include "comments/model/ShortCmtFormViewModel.h"
#include "reader/engine/data/Novel.h"

namespace {

using namespace commenttest;

// An entry without a commentId comes out as 0 instead of being skipped, so it shows up as a
// mismatch in the comparison.
QList<qint64> idsOf(const QVariantList &list)
{
    QList<qint64> ids;
    for (const QVariant &c : list)
        ids << c.toMap().value("commentId").toLongLong();
    return ids;
}

// The ids expected of a list in service order: range(9001, 12) is 9001 to 9012.
QList<qint64> range(qint64 first, int count)
{
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids << first + i;
    return ids;
}

TEST(NovelCmtModel, TotalsComeFromTheHeadAnswers)
{
    fixture::FixtureServer server;
    useFixture(server);
    Novel novel;
    novel.novelId = Board::kNovelId;
    novel.novelName = QStringLiteral("青石巷的猫");
    auto model = NovelCmtViewModel::instanceWithNovel(novel, 1);
    EXPECT_EQ(model->cmtType().value(), 1);
    EXPECT_EQ(model->novelName().value(), QStringLiteral("青石巷的猫"));
    // Nothing in this test calls a load, yet both totals arrive. They are awaited together because
    // each has its own request.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return model->shortCmtCount().value() == Board::kShortCount && model->longCmtCount().value() == Board::kReviewCount;
    }));
    const QStringList lines = requestLines(server);
    // value(0) gives an empty string when no request was recorded, so the check fails without an
    // out-of-range access. The reviews' total is asked for before the short comments' one.
    EXPECT_EQ(lines.value(0), "HEAD /novels/1002/lcmts?novelId=1002");
    EXPECT_EQ(lines.value(1), "HEAD /novels/1002/Cmts?novelId=1002");
}

TEST(NovelCmtModel, ShortCommentsPageByTwelveWithThreeStickyUntilAnEmptyPage)
{
    fixture::FixtureServer server;
    useFixture(server);
    NovelCmtViewModel model(Board::kNovelId, QStringLiteral("青石巷的猫"), 0);
    Heard<QVariantMap> results(model.loadShortCmtSignal());

    model.loadShortCmt();
    EXPECT_TRUE(model.isLoadingShortCmt());
    EXPECT_TRUE(model.isLoadingStickCmt());
    model.loadNextShortCmt(); // a page is out: nothing
    // The first load sends two requests, the normal page and the sticky one, and both report on
    // this signal. Waiting for one result could leave either list still empty.
    ASSERT_TRUE(results.waitFor(2));
    EXPECT_EQ(idsOf(model.shortCmtList()), range(9001, 12));
    EXPECT_EQ(idsOf(model.recommandCmtList()), range(9101, 3));
    EXPECT_FALSE(model.isLoadAllShortCmt());
    EXPECT_EQ(model.currentShortPagerNo(), 0);
    // The two results are equal maps, so a listener cannot tell from them which of the two lists
    // has arrived.
    for (const QVariantMap &r : results.values)
        EXPECT_EQ(r, (QVariantMap{{"code", 1}, {"type", 0}}));

    // Pages 1 and 2 (the last holds 6); page 3 comes back empty and ends the list.
    for (int page = 1; page <= 3; ++page) {
        // The count is taken before the load, so heard + 1 can be met by this page's answer alone.
        const int heard = results.values.size();
        model.loadNextShortCmt();
        ASSERT_TRUE(results.waitFor(heard + 1)) << page;
        EXPECT_EQ(results.values.size(), heard + 1) << "no sticky request with a next page";
    }
    EXPECT_EQ(idsOf(model.shortCmtList()), range(9001, 30));
    EXPECT_TRUE(model.isLoadAllShortCmt());
    // The empty page 3 does not move the page number, which stays at 2, the last page that brought
    // comments: 12 + 12 + 6 = 30.
    EXPECT_EQ(model.currentShortPagerNo(), 2);
    const QStringList lines = requestLines(server);
    EXPECT_EQ(lines.filter("type=stick").size(), 1);
    EXPECT_TRUE(lines.contains("GET /novels/1002/Cmts?novelId=1002&page=0&size=3&type=stick"));
    // Page 3 was really requested, so the six comments of page 2, fewer than twelve, did not end
    // the list.
    EXPECT_TRUE(lines.contains("GET /novels/1002/Cmts?novelId=1002&page=3&size=12"));
}

TEST(NovelCmtModel, ReviewsPageBySixAndAReloadStartsOver)
{
    fixture::FixtureServer server;
    useFixture(server);
    NovelCmtViewModel model(Board::kNovelId, QString(), 1);
    Heard<QVariantMap> results(model.loadLongCmtSignal());
    model.loadLongCmt();
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_EQ(idsOf(model.longCmtList()), range(9201, 6));
    model.loadNextLongCmt();
    ASSERT_TRUE(results.waitFor(2));
    // The second page adds two reviews to the first six. Being short does not mark the list as
    // complete, as the check on isLoadAllLongCmt shows.
    EXPECT_EQ(idsOf(model.longCmtList()), range(9201, 8));
    EXPECT_EQ(model.currentLongPagerNo(), 1);
    EXPECT_FALSE(model.isLoadAllLongCmt());
    model.reloadLongCmt();
    ASSERT_TRUE(results.waitFor(3));
    // A reload replaces the list: six reviews again, not the eight from before plus another six.
    EXPECT_EQ(idsOf(model.longCmtList()), range(9201, 6));
    EXPECT_EQ(results.values.last(), (QVariantMap{{"code", 1}, {"type", 1}}));
}

TEST(NovelCmtModel, AFailedPageChangesNothingAndIsAskedForAgain)
{
    fixture::FixtureServer server;
    useFixture(server);
    NovelCmtViewModel model(Board::kNovelId, QString(), 0);
    Heard<QVariantMap> results(model.loadShortCmtSignal());
    model.loadShortCmt();
    ASSERT_TRUE(results.waitFor(2));
    // With this status the next load fails without reaching the service, which the request count
    // at the end of the test confirms.
    platform::Reachability::shared().setStatus(0);
    model.loadNextShortCmt();
    ASSERT_TRUE(results.waitFor(3));
    EXPECT_EQ(results.values.last(), (QVariantMap{{"code", -1}, {"type", 0}}));
    EXPECT_EQ(model.shortCmtList().size(), 12);
    // The page number stays at 0 after the failure, so the next call asks for page 1 again and
    // leaves no gap.
    EXPECT_EQ(model.currentShortPagerNo(), 0);
    EXPECT_FALSE(model.isLoadingShortCmt());
    platform::Reachability::shared().setStatus(2);
    model.loadNextShortCmt();
    ASSERT_TRUE(results.waitFor(4));
    EXPECT_EQ(model.currentShortPagerNo(), 1);
    EXPECT_EQ(requestLines(server).filter("page=1&size=12").size(), 1);
}

TEST(NovelCmtModel, ChangingTheTypeOnlyOnADifference)
{
    NovelCmtViewModel model(1, QString(), 0);
    Heard<qint64> types(model.cmtType().signal());
    model.changeCmtType(0);
    model.changeCmtType(1);
    model.changeCmtType(1);
    // Three calls leave two values: the second change to 1 adds nothing.
    EXPECT_EQ(types.values, (QList<qint64>{0, 1}));
}

TEST(NovelCmtModel, LikesAReviewAndSaysWhyNot)
{
    fixture::FixtureServer server;
    useFixture(server);
    NovelCmtViewModel model(Board::kNovelId, QString(), 1);
    Heard<QVariantMap> likes(model.addFavSignal());
    model.addFav(9202);
    ASSERT_TRUE(likes.waitFor(1));
    EXPECT_EQ(likes.values.at(0), (QVariantMap{{"code", 1}, {"cmtId", 9202}}));
    model.addFav(9001); // not a review: refused with the service's message
    ASSERT_TRUE(likes.waitFor(2));
    EXPECT_EQ(likes.values.at(1).value("code"), -1);
    EXPECT_EQ(likes.values.at(1).value("msg"), "请求的内容不存在");
    platform::Reachability::shared().setStatus(0);
    model.addFav(9202);
    ASSERT_TRUE(likes.waitFor(3));
    // The whole map is compared, so a like that fails for lack of a network must not carry a
    // cmtId.
    EXPECT_EQ(likes.values.at(2), (QVariantMap{{"code", -1}, {"msg", "没有网络"}}));

    // The like counted on the service.
    platform::Reachability::shared().setStatus(2);
    model.reloadLongCmt();
    // Attached after the reload was started, this relies on the answer being delivered while
    // waitFor runs the event loop.
    Heard<QVariantMap> lists(model.loadLongCmtSignal());
    ASSERT_TRUE(lists.waitFor(1));
    // Reviews start at 9201, so index 1 is 9202, the one liked above.
    EXPECT_EQ(model.longCmtList().at(1).toMap().value("favCount"), 4);
}

TEST(NovelCmtModel, PostsReloadWhatTheyChanged)
{
    fixture::FixtureServer server;
    signIn(server);
    NovelCmtViewModel model(Board::kNovelId, QString(), 0);
    Heard<QVariantMap> shortLists(model.loadShortCmtSignal());
    Heard<QVariantMap> longLists(model.loadLongCmtSignal());
    model.loadShortCmt();
    ASSERT_TRUE(shortLists.waitFor(2));

    ShortCmtFormViewModel &shortForm = model.getShortCmtFormViewModel();
    // The form is one object per model, so a reference kept by the caller stays the one in use.
    EXPECT_EQ(&shortForm, &model.getShortCmtFormViewModel());
    shortForm.postCmt(QStringLiteral("新来的[em:qkgirl:002]"));
    ASSERT_TRUE(shortLists.waitFor(4)); // page 0 and the sticky ones, from the service
    EXPECT_EQ(model.shortCmtList().first().toMap().value("content"), QStringLiteral("新来的[em:qkgirl:002]"));
    EXPECT_EQ(model.shortCmtCount().value(), 0) << "the total is not reloaded";

    LongCmtFormViewModel &longForm = model.getLongCmtFormViewModel();
    longForm.postComment(QStringLiteral("标题"), QStringLiteral("长评内容"), 9);
    // No reviews were loaded before, so the first result on this signal comes from the post.
    ASSERT_TRUE(longLists.waitFor(1));
    // Unlike the short comments' total, the reviews' total is fetched again after a post.
    ASSERT_TRUE(testsupport::waitUntil([&] { return model.longCmtCount().value() == Board::kReviewCount + 1; }));
    EXPECT_EQ(model.longCmtList().first().toMap().value("title"), QStringLiteral("标题"));
}

} // namespace
