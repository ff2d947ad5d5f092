// The user page's models: the tab model's current tab, the tab pages' lists with their
// long-term cached copies (shown at once, replaced by the answer, shared between the
// novels and favourites tabs), what a failed or empty answer leaves, the strip's tab
// texts and the follow list's titles.

#include "social/user/UserActionHeaderView.h"
#include "social/user/UserFollowViewController.h"
#include "social/user/UserTabModels.h"
#include "social/user/UserViewModel.h"

#include "foundation/screens/BaseSinglePagerViewController.h"

#include "TestHttpServer.h"
#include "TestSupport.h"

#include "data/api/ApiContext.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "platform/Label.h"
#include "platform/Reachability.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedResponse;
using testsupport::TestHttpServer;
using testsupport::waitUntil;

// The cache keys written out in the tests end in this number, so a change here must be made in
// them as well.
constexpr qint64 kAccount = 10001;

// Builds a list as the service would send it, one map for each id. The caller names the id's key
// because albums, novels and comments each use their own; 5001 gets the name "第5001部".
QVariantList items(const QString &idKey, std::initializer_list<qint64> ids)
{
    QVariantList list;
    for (qint64 id : ids)
        list << QVariantMap{{idKey, id}, {QStringLiteral("name"), QStringLiteral("第%1部").arg(id)}};
    return list;
}

// The reverse of items(): the ids in list order, so one comparison checks content and order
// together. An entry without the key gives 0 and makes the comparison fail.
QList<qint64> ids(const QVariantList &list, const QString &idKey)
{
    QList<qint64> out;
    for (const QVariant &item : list)
        out << item.toMap().value(idKey).toLongLong();
    return out;
}

// The server is a member, so it is made before SetUp reads its address, and each test gets its
// own. SetUp runs before the test's body, so the address and the Wi-Fi status are in place before
// a model sends its first request.
struct UserTabService : ::testing::Test {
    TestHttpServer http;
    void SetUp() override
    {
        ApiContext::sharedInstance().setOnlineApiBaseUrl(http.baseUrl().toString());
        platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    }
};

TEST(UserViewModelTest, StartsOnTheFeedTabWithTheSampleCountsAndHearsOnlyRealChanges)
{
    UserViewModel model(kAccount);
    EXPECT_EQ(model.currentTabIndex(), 0);
    EXPECT_EQ(model.albumCount(), 6);
    EXPECT_EQ(model.novelCount(), 43);
    EXPECT_EQ(model.commentCount(), 12);
    EXPECT_EQ(model.favCount(), 312);
    QList<qint64> heard;
    auto subscription = model.currentTabIndexSignal().subscribe([&heard](qint64 tab) { heard << tab; });
    // The subscription and the four changes give just three values. Tab 0 is already current and
    // is heard once in all, and the second 3 repeats the first and adds nothing.
    model.changeActionType(0);
    model.changeActionType(3);
    model.changeActionType(3);
    model.changeActionType(1);
    EXPECT_EQ(heard, (QList<qint64>{0, 3, 1}));
    subscription.dispose();
}

TEST_F(UserTabService, MakesANewPageForEachTabAndNoneOutsideThem)
{
    UserViewModel model(kAccount);
    // The tabs run from 0 to 4, so these are the nearest values outside them at either end.
    for (qint64 tab : {-1, 5})
        EXPECT_EQ(model.vcForIndex(tab), nullptr) << tab;
    BaseSinglePagerViewController *first = model.vcForIndex(4);
    // Pages are not kept by the model: each call makes another, and the caller must delete it, as
    // is done at the end.
    BaseSinglePagerViewController *second = model.vcForIndex(4);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->index(), 4);
    delete first;
    delete second;
}

TEST(UserStripTest, TheFeedTabHasNoNumberAndTheOthersShowTheirCounts)
{
    UserViewModel model(kAccount);
    // One cell takes every case in turn, so each fill must replace the whole text the one before
    // it left. The last case shows that a count of 0 is still written out.
    UserActionCollectionViewCell cell;
    const struct {
        std::function<void()> fill;
        QString text;
    } cases[] = {
        {[&] { cell.feed(); }, QStringLiteral("动态")},
        {[&] { cell.album(model.albumCount()); }, QStringLiteral("音频 6")},
        {[&] { cell.novel(model.novelCount()); }, QStringLiteral("小说 43")},
        {[&] { cell.comment(model.commentCount()); }, QStringLiteral("书评 12")},
        {[&] { cell.fav(model.favCount()); }, QStringLiteral("收藏 312")},
        {[&] { cell.album(0); }, QStringLiteral("音频 0")},
    };
    for (const auto &c : cases) {
        c.fill();
        EXPECT_EQ(cell.nameLabel()->attributedText()->string(), c.text);
    }
    // Only the count is in the count's colour.
    cell.fav(312);
    const platform::AttributedString text = *cell.nameLabel()->attributedText();
    EXPECT_EQ(text.attributesAt(0).foregroundColor, UserActionCollectionViewCell::kTitleColor);
    // In "收藏 312" the title takes places 0 and 1, the space place 2 and the digits 3 to 5, so
    // place 4 is inside the number.
    EXPECT_EQ(text.attributesAt(4).foregroundColor, UserActionCollectionViewCell::kCountColor);

    // Focus marks only the cell of that tab.
    cell.focus(2);
    // The cell was last filled as favourites, which is tab 4, so a focus on tab 2 is not its own.
    EXPECT_TRUE(cell.currentFlagView()->isHidden());
    cell.focus(4);
    EXPECT_FALSE(cell.currentFlagView()->isHidden());
    EXPECT_EQ(cell.nameLabel()->attributedText()->attributesAt(0).foregroundColor, UserActionCollectionViewCell::kFocusColor);
    // A cell taken for reuse must drop the mark, or it would carry it to whichever tab it shows
    // next.
    cell.prepareForReuse();
    EXPECT_TRUE(cell.currentFlagView()->isHidden());
}

TEST(UserFollowViewModelTest, TypeZeroIsTheFollowListAndAnyOtherTheFans)
{
    EXPECT_EQ(UserFollowViewModel(7, 0).title(), QStringLiteral("关注"));
    EXPECT_EQ(UserFollowViewModel(7, 1).title(), QStringLiteral("粉丝"));
    // Type 2 shows that the title tests for 0 and treats all the rest alike, not only 1.
    EXPECT_EQ(UserFollowViewModel(7, 2).title(), QStringLiteral("粉丝"));
    EXPECT_EQ(UserFollowTableViewCell::placeholderIntro().size(), 238);
}

TEST_F(UserTabService, AlbumsStartFromTheCachedCopyAndAnEmptyAnswerLeavesItAlone)
{
    const QString key = QStringLiteral("user.album.view.model.10001");
    http.respond("GET", "/albums", ScriptedResponse::envelope(200, items(QStringLiteral("albumId"), {5001, 5002})));
    {
        // The inner scope ends this model before the cache is read, so what is found there has
        // outlived the model that stored it.
        UserAlbumViewModel model(kAccount);
        EXPECT_EQ(model.cacheKey(), key);
        // Nothing is cached at this point, so the list stays empty until the answer comes.
        EXPECT_TRUE(model.audioList().isEmpty());
        int reloads = 0;
        // Only the value 4 is counted; any other value on the signal leaves the count as it is.
        auto s = model.reloadSignal().subscribe([&reloads](qint64 v) { reloads += v == 4; });
        ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
        EXPECT_EQ(ids(model.audioList(), QStringLiteral("albumId")), (QList<qint64>{5001, 5002}));
        const QUrlQuery query = http.lastRequest().query();
        EXPECT_EQ(query.queryItemValue(QStringLiteral("filter")), QStringLiteral("latest"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("size")), QStringLiteral("10"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("page")), QStringLiteral("0"));
        // The subscription writes to the local counter, so it ends before that counter goes out of
        // scope.
        s.dispose();
    }
    EXPECT_EQ(ids(QKCache::longTermCache().objectForKey(key).toList(), QStringLiteral("albumId")),
              (QList<qint64>{5001, 5002}));

    // A new model shows the copy before its own answer, which here is empty.
    http.respond("GET", "/albums", ScriptedResponse::envelope(200, QVariantList()));
    // Counted before the model is made, so the wait below is for this model's own request and not
    // for an earlier one.
    const int before = int(http.requests().size());
    UserAlbumViewModel again(kAccount);
    // Checked without running the event loop in between, so the list can only have come from the
    // cache.
    EXPECT_EQ(ids(again.audioList(), QStringLiteral("albumId")), (QList<qint64>{5001, 5002}));
    ASSERT_TRUE(waitUntil([&] { return int(http.requests().size()) > before; }));
    testsupport::spinEventLoop(100); // the empty answer lands and changes nothing within this time
    EXPECT_EQ(again.audioList().size(), 2);
    EXPECT_EQ(QKCache::longTermCache().objectForKey(key).toList().size(), 2);
}

TEST_F(UserTabService, AnAnswerForAModelThatHasGoneChangesNothing)
{
    http.respond("GET", "/albums", ScriptedResponse::envelope(200, items(QStringLiteral("albumId"), {5003})).withDelay(300));
    {
        UserAlbumViewModel model(kAccount);
        // The server records a request before it starts the delay, so this returns while the
        // answer still has most of its 300 ms to go. The model is then destroyed with the request
        // open.
        ASSERT_TRUE(waitUntil([&] { return !http.requests().isEmpty(); }));
    }
    testsupport::spinEventLoop(500); // the late answer lands and stores nothing within this time
    EXPECT_FALSE(QKCache::longTermCache().hasObjectForKey(QStringLiteral("user.album.view.model.10001")));
}

TEST_F(UserTabService, TheNovelsAnswerIsWhatANewFavouritesTabShowsAtOnce)
{
    // Uses route and not respond: it sets the one answer for this path and drops any given before.
    http.route("GET", "/novels", ScriptedResponse::envelope(200, items(QStringLiteral("novelId"), {1001, 1002, 1003})));
    {
        UserNovelViewModel novels(kAccount);
        EXPECT_TRUE(novels.novelList().isEmpty());
        QList<qint64> codes;
        auto s = novels.reloadSignal().subscribe([&codes](const QVariantMap &v) { codes << v.value("code").toLongLong(); });
        ASSERT_TRUE(waitUntil([&] { return !codes.isEmpty(); }));
        // Code 1 reports a load that worked; the failing load in the next test reports -1.
        EXPECT_EQ(codes.first(), 1);
        const QUrlQuery query = http.lastRequest().query();
        EXPECT_EQ(query.queryItemValue(QStringLiteral("filter")), QStringLiteral("hotpush"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("size")), QStringLiteral("8"));
        // Decoded in full, so the check holds whether the client sends the commas plain or
        // percent-encoded.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("fields"), QUrl::FullyDecoded),
                  QStringLiteral("novelId,novelName,novelCover,typeId,authorName"));
        s.dispose();
    }
    // Made after the novels model has gone and checked with no wait, so its list comes from the
    // cache and not from an answer. Both tabs use the novels key, so changing that key in one
    // model alone would break the sharing.
    UserFavViewModel favourites(kAccount);
    EXPECT_EQ(favourites.cacheKey(), QStringLiteral("user.novel.view.model.10001"));
    EXPECT_EQ(ids(favourites.novelList(), QStringLiteral("novelId")), (QList<qint64>{1001, 1002, 1003}));
}

TEST_F(UserTabService, AFailedNovelsLoadSaysSoAndKeepsTheList)
{
    // Stored before the model is made, because the model takes its starting list from the cache
    // when it is constructed.
    QKCache::longTermCache().setObject(items(QStringLiteral("novelId"), {1004}),
                                       QStringLiteral("user.novel.view.model.10001"));
    // The failure is given both as the HTTP status and as the code inside the envelope.
    http.route("GET", "/novels", ScriptedResponse::envelope(500, {}, 500, QStringLiteral("服务器错误"), 500));
    UserNovelViewModel novels(kAccount);
    QList<qint64> codes;
    auto s = novels.reloadSignal().subscribe([&codes](const QVariantMap &v) { codes << v.value("code").toLongLong(); });
    ASSERT_TRUE(waitUntil([&] { return !codes.isEmpty(); }));
    EXPECT_EQ(codes.first(), -1);
    // The failed load must leave the list that came from the cache.
    EXPECT_EQ(ids(novels.novelList(), QStringLiteral("novelId")), (QList<qint64>{1004}));
    s.dispose();
}

TEST(UserCommentViewModelTest, ShowsOnlyANonEmptyCachedListAndLoadsNothing)
{
    const QString key = QStringLiteral("user.comment.view.model.10001");
    // Each check makes a temporary model that reads the cache in its constructor, so the cache
    // must be filled before the line that checks it.
    EXPECT_TRUE(UserCommentViewModel(kAccount).commentList().isEmpty());
    QKCache::longTermCache().setObject(QVariantList(), key);
    // A stored empty list has the same result as no stored list.
    EXPECT_TRUE(UserCommentViewModel(kAccount).commentList().isEmpty());
    QKCache::longTermCache().setObject(items(QStringLiteral("cmtId"), {9201, 9202}), key);
    EXPECT_EQ(ids(UserCommentViewModel(kAccount).commentList(), QStringLiteral("cmtId")), (QList<qint64>{9201, 9202}));
    // The key includes the account, so the list stored for 10001 isn't found for 10002.
    EXPECT_TRUE(UserCommentViewModel(kAccount + 1).commentList().isEmpty());
}

} // namespace
