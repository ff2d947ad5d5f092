/*
 * Checks the detail models behind one comment and its replies: what they hold in memory, what they
 * write to the cache and which requests they send. ScriptedComments plays the service where a test
 * needs chosen reply counts, a failing page or a malformed answer; the other tests use the fixture
 * server. Loading is reported by signals, one for the comment and one for the replies page, so a
 * first load is heard twice. Replies are paged from 0 in twenties, and a stored list lets a model
 * open again without a request. Likes and replies are then followed, accepted or refused, through
 * counts and lists.
 */
#include "MediaCommentTestSupport.h"

#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/CommentDetailModels.h"
#include "comments/model/CommentMessages.h"
#include "comments/model/NovelCmtViewModel.h"

namespace {

using namespace commenttest;
using namespace mediatest;

// replyNum is what the opener believes and is independent of the number of replies the scripted
// service holds, so a test can open the comment with an outdated count.
QVariantMap commentFive(qint64 replyNum)
{
    return {{"commentId", 5}, {"content", "五号评论"}, {"replyNum", replyNum}};
}

TEST(MediaCommentDetail, RepliesPageOnUntilAShortOrEmptyPage)
{
    ScriptedComments service;
    // The comment opened with 20 replies; 45 are there by now.
    service.set(0, 45);
    auto model = std::make_shared<ComicsShortCommentDetailViewModel>(commentFive(20));
    Heard<QString> reloads(model->reloadSignal());
    Heard<qint64> remote(model->reladFromRemoteSignal());
    model->loadData();
    ASSERT_TRUE(reloads.waitFor(2)); // the comment held, then page 0
    // The model was given the whole comment and this signal stays silent; the review test below
    // builds its model from an id alone and hears it once.
    EXPECT_TRUE(remote.values.isEmpty());
    EXPECT_EQ(model->replayList().size(), 20);
    QList<qsizetype> sizes;
    for (int page = 1; page <= 3; ++page) {
        model->loadNextPageData();
        model->loadNextPageData(); // one page on its way at a time
        // The result of the wait is dropped: page 2 brings 5 of 20 and ends paging, so in the
        // third round the time may run out without a signal. The request list below shows that no
        // page 3 was asked for.
        testsupport::waitUntil([&] { return reloads.values.size() >= 2 + page; }, 2000);
        sizes << model->replayList().size();
    }
    EXPECT_EQ(sizes, (QList<qsizetype>{40, 45, 45}));
    // Six calls of loadNextPageData led to two requests. take() also clears the record, so the
    // reopened model below starts from none.
    EXPECT_EQ(service.take(), (QStringList{"GET /comiccmts/5/replys?page=0&size=20", "GET /comiccmts/5/replys?page=1&size=20",
                                           "GET /comiccmts/5/replys?page=2&size=20"}));

    // Opened again: the stored replies at once, no request, and paging goes on from there.
    auto again = std::make_shared<ComicsShortCommentDetailViewModel>(commentFive(20));
    Heard<QString> shown(again->reloadSignal());
    again->loadData();
    ASSERT_TRUE(shown.waitFor(1));
    // The stored list comes back together with the page reached: 45 replies at 20 a page end on
    // page 2. With currentPage back at 0, paging would ask for page 1 again.
    EXPECT_EQ(again->replayList().size(), 45);
    EXPECT_EQ(again->currentPage(), 2);
    EXPECT_TRUE(service.take().isEmpty());
}

TEST(MediaCommentDetail, EmptyFailedAndIdlessComments)
{
    ScriptedComments service;
    service.set(0, 0);
    auto model = std::make_shared<MediaShortCommentDetailViewModel>(commentFive(0));
    Heard<QString> reloads(model->reloadSignal());
    model->loadData();
    ASSERT_TRUE(reloads.waitFor(2));
    // An empty page 0 is a success: one "200" for the comment held and one for the empty list.
    EXPECT_EQ(reloads.values, (QList<QString>{"200", "200"}));
    EXPECT_TRUE(model->replayList().isEmpty());
    EXPECT_EQ(service.take(), QStringList{"GET /albumcmts/5/replys?page=0&size=20"});

    service.edit([](Script &s) { s.failPage = 0; });
    model->reloadData();
    // The third signal overall: the failed reload is reported with kFailed in place of "200".
    ASSERT_TRUE(reloads.waitFor(3));
    EXPECT_EQ(reloads.values.last(), CommentMessages::kFailed);
    // An empty list at page 0 passes the paging rule: the next page asked for is page 1.
    service.take();
    model->loadNextPageData();
    // The reload's own request was taken out above, so the one waited for here belongs to the
    // paging call.
    ASSERT_TRUE(service.server.waitForRequests(1));
    EXPECT_EQ(service.take(), QStringList{"GET /albumcmts/5/replys?page=1&size=20"});

    // A missing id, a zero and a negative one all end as cmtId 0, and with that id neither loading
    // nor paging signals anything.
    for (const QVariantMap &opened :
         {QVariantMap{{"content", "无号"}}, QVariantMap{{"commentId", 0}}, QVariantMap{{"commentId", -3}}}) {
        auto idle = std::make_shared<ComicsShortCommentDetailViewModel>(opened);
        Heard<QString> none(idle->reloadSignal());
        Heard<qint64> noneRemote(idle->reladFromRemoteSignal());
        idle->loadData();
        idle->loadNextPageData();
        testsupport::spinEventLoop(100); // nothing is asked for or heard within this time
        EXPECT_EQ(idle->cmtId(), 0);
        EXPECT_TRUE(none.values.isEmpty());
        EXPECT_TRUE(noneRemote.values.isEmpty());
    }
}

TEST(NovelCommentDetail, RepliesSentAreKeptAndCounted)
{
    struct Case {
        int before;
        int after;
    };
    // One service for the process: the session keeps the address it started with.
    ScriptedComments service;
    // 19 becomes 20 and just fills a page, 20 becomes 21 and passes it, and 39 becomes 40 at the
    // end of the second page. These are the sizes around which page arithmetic can slip.
    for (const Case c : {Case{19, 20}, Case{20, 21}, Case{39, 40}}) {
        SCOPED_TRACE(c.before);
        service.set(0, c.before);
        auto model = std::make_shared<ShortCmtDetailViewModel>(qint64(5));
        Heard<QString> reloads(model->reloadSignal());
        Heard<QString> posts(model->postReplaySignal());
        // Each round works on comment 5 and so shares cache keys with the round before; reloadData
        // has to replace what that round stored, or the size check below fails.
        model->reloadData();
        ASSERT_TRUE(reloads.waitFor(2));
        // With 39 replies page 0 brings 20, so page 1 must be loaded before the list holds them
        // all.
        if (c.before > 20) {
            model->loadNextPageData();
            ASSERT_TRUE(reloads.waitFor(3));
        }
        ASSERT_EQ(model->replayList().size(), c.before);
        const qint64 replies = model->detailCommentDict().value("replyNum").toLongLong();
        // Two signals so far, or three when page 1 was loaded; the sent reply must add one more.
        const int heard = int(reloads.values.size());
        model->postShortReplayCmt(QStringLiteral("回一句"));
        ASSERT_TRUE(posts.waitFor(1));
        ASSERT_TRUE(reloads.waitFor(heard + 1));
        EXPECT_EQ(posts.values, QList<QString>{"200"});
        EXPECT_EQ(model->replayList().size(), c.after);
        // The reply joins the end of the list in hand while the first entry is still 1001, so the
        // pages already loaded stay in place.
        EXPECT_EQ(model->replayList().last().toMap().value("content"), QStringLiteral("回一句"));
        EXPECT_EQ(model->replayList().first().toMap().value("commentId"), 1001);
        EXPECT_EQ(model->detailCommentDict().value("replyNum").toLongLong(), replies + 1);
        // The cache must move along with memory: a count or a list left behind there would bring
        // back the old state at the next opening.
        EXPECT_EQ(QKCache::commonCache().objectForKey(model->cmtDetailCacheKey()).toMap().value("replyNum").toLongLong(),
                  replies + 1);
        EXPECT_EQ(QKCache::commonCache().objectForKey(model->cmtReplayListCacheKey()).toList().size(), c.after);
    }
}

TEST(NovelCommentDetail, ARepliesPageWithoutRepliesKeepsTheListAndEndsTheLoading)
{
    ScriptedComments service;
    service.set(0, 20);
    auto model = std::make_shared<ShortCmtDetailViewModel>(qint64(5));
    Heard<QString> reloads(model->reloadSignal());
    model->reloadData();
    ASSERT_TRUE(reloads.waitFor(2));
    ASSERT_EQ(model->replayList().size(), 20);
    for (const bool malformed : {false, true}) {
        SCOPED_TRACE(malformed ? "no list" : "no replies");
        // replies stays 0 in both rounds and the second also sets malformed, so an answer without
        // a list has to end like one with an empty list.
        service.edit([malformed](Script &s) {
            s.replies = 0;
            s.malformed = malformed;
        });
        const int heard = int(reloads.values.size());
        model->reloadData();
        // Two signals for each reload, the comment and the replies page. The second must come even
        // when the page brings nothing, since a listener learns from it that loading is over.
        ASSERT_TRUE(reloads.waitFor(heard + 2));
        EXPECT_EQ(reloads.values.last(), "200");
        // An empty page 0 does not replace a list that has entries, neither here nor in the cache.
        EXPECT_EQ(model->replayList().size(), 20);
        EXPECT_EQ(QKCache::commonCache().objectForKey(model->cmtReplayListCacheKey()).toList().size(), 20);
    }
}

TEST(NovelCommentDetail, AReviewItsLikeAndTheSignedOutReply)
{
    fixture::FixtureServer server;
    useFixture(server);
    auto model = std::make_shared<LongCmtDetailViewModel>(qint64(Board::kReviewWithReplies));
    Heard<QString> reloads(model->reloadSignal());
    Heard<qint64> remote(model->reladFromRemoteSignal());
    Heard<QString> likes(model->favSignal());
    Heard<QString> posts(model->postReplaySignal());
    model->loadData();
    ASSERT_TRUE(reloads.waitFor(2));
    EXPECT_EQ(remote.values, QList<qint64>{1});
    EXPECT_EQ(model->detailCommentDict().value("commentId"), Board::kReviewWithReplies);
    EXPECT_EQ(model->replayList().size(), 20);
    // A review and a short comment can carry the same number, so their keys must differ or one
    // would overwrite the other in the cache.
    EXPECT_NE(model->cmtDetailCacheKey(), ShortCmtDetailViewModel(qint64(Board::kReviewWithReplies)).cmtDetailCacheKey());

    // Read before the like, so that the check is on the step of one and does not depend on the
    // fixture's number.
    const qint64 favs = model->detailCommentDict().value("favCount").toLongLong();
    model->favorComment(Board::kReviewWithReplies);
    ASSERT_TRUE(likes.waitFor(1));
    EXPECT_EQ(likes.values.last(), "200");
    EXPECT_EQ(model->detailCommentDict().value("favCount").toLongLong(), favs + 1);
    EXPECT_EQ(QKCache::commonCache().objectForKey(model->cmtDetailCacheKey()).toMap().value("favCount").toLongLong(),
              favs + 1);

    // A like through a model of id 0 (the lists like reviews this way) changes nothing it holds.
    auto lists = std::make_shared<LongCmtDetailViewModel>(qint64(0));
    Heard<QString> listLikes(lists->favSignal());
    lists->favorComment(Board::kReviewWithReplies);
    ASSERT_TRUE(listLikes.waitFor(1));
    EXPECT_EQ(listLikes.values.last(), "200");
    EXPECT_TRUE(lists->detailCommentDict().isEmpty());

    // Nobody is signed in, yet the like above went through; a reply is turned down with its own
    // words and the list stays as it was.
    model->postLongReplayCmt(QStringLiteral("未登录的回复"));
    ASSERT_TRUE(posts.waitFor(1));
    EXPECT_EQ(posts.values.last(), QStringLiteral("您当前尚未登陆，需要登陆后才能提交回复"));
    EXPECT_EQ(model->replayList().size(), 20);
}

// A like or a reply refused inside a 200 counts nothing: every model says the service's
// words and keeps its counts and lists.
TEST(NovelCommentDetail, ALikeOrAReplyRefusedInsideA200CountsNothing)
{
    using testsupport::ScriptedResponse;
    fixture::FixtureServer server;
    // Signed in, so that the reply reaches the scripted refusal and does not end at the sign-in
    // message seen in the test above.
    signIn(server);
    const ScriptedResponse refused = ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("操作太频繁"));
    // Just the like and the reply of this one review are scripted to refuse; loading it still
    // works, which gives the counts to compare with.
    server.http().route("PUT", QByteArray("/lcmts/") + QByteArray::number(Board::kReviewWithReplies) + "/action/fav", refused);
    server.http().route("POST", QByteArray("/lcmts/") + QByteArray::number(Board::kReviewWithReplies) + "/replys", refused);

    auto model = std::make_shared<LongCmtDetailViewModel>(qint64(Board::kReviewWithReplies));
    Heard<QString> reloads(model->reloadSignal());
    Heard<QString> likes(model->favSignal());
    Heard<QString> posts(model->postReplaySignal());
    model->loadData();
    ASSERT_TRUE(reloads.waitFor(2));
    const qint64 favs = model->detailCommentDict().value("favCount").toLongLong();
    const qsizetype replies = model->replayList().size();
    // Both requests may be out together. Each result has its own signal, so the order of the
    // answers does not matter.
    model->favorComment(Board::kReviewWithReplies);
    model->postLongReplayCmt(QStringLiteral("回一句"));
    ASSERT_TRUE(likes.waitFor(1));
    ASSERT_TRUE(posts.waitFor(1));
    EXPECT_EQ(likes.values.last(), QStringLiteral("操作太频繁"));
    EXPECT_EQ(posts.values.last(), QStringLiteral("操作太频繁"));
    EXPECT_EQ(model->detailCommentDict().value("favCount").toLongLong(), favs);
    EXPECT_EQ(model->replayList().size(), replies);

    NovelCmtViewModel list(Board::kNovelId, QString(), 1);
    Heard<QVariantMap> listLikes(list.addFavSignal());
    list.addFav(Board::kReviewWithReplies);
    ASSERT_TRUE(listLikes.waitFor(1));
    // This model and the one below report through a map, with the service's words in msg, where
    // the detail model above sends the bare words as a string.
    EXPECT_EQ(listLikes.values.at(0), (QVariantMap{{"code", -1}, {"msg", QStringLiteral("操作太频繁")}}));

    auto detail = CmtDetailViewModel::longCmtinstanceOfNovel(Board::kNovelId, Board::kReviewWithReplies);
    Heard<QVariantMap> detailLikes(detail->addFavSignal());
    detail->addFav();
    ASSERT_TRUE(detailLikes.waitFor(1));
    EXPECT_EQ(detailLikes.values.at(0).value("code"), -1);
    EXPECT_EQ(detailLikes.values.at(0).value("msg"), QStringLiteral("操作太频繁"));
}

} // namespace
