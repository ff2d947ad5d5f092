/*
 * Drives CmtDetailViewModel against a fixture server, from loading one comment with its novel to
 * paging, liking and replying. Each test starts the server, sets it up through useFixture or
 * signIn, builds a model from a novel id and a comment id, and connects Heard recorders before
 * calling the model, so that signals sent inside a call are caught too. The recorders count from
 * their creation, which is why the numbers given to waitFor grow through a test. Failures arrive
 * as maps with code -1 and the words in msg.
 */
#include "CommentTestSupport.h"

#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/ShortCmtFormViewModel.h"
#include "data/api/BookLibService.h"

namespace {

using namespace commenttest;

TEST(CmtDetailModel, OneReviewWithItsNovelAndReplyPages)
{
    fixture::FixtureServer server;
    useFixture(server);
    auto model = CmtDetailViewModel::longCmtinstanceOfNovel(Board::kNovelId, Board::kReviewWithReplies);
    Heard<QVariantMap> loads(model->loadCmtSignal());
    Heard<QVariantMap> replies(model->loadReplySignal());
    model->loadCmt();
    model->loadReply();
    // Two signals are expected because the comment and its novel are reported separately, in an
    // order the test does not fix.
    ASSERT_TRUE(loads.waitFor(2));
    ASSERT_TRUE(replies.waitFor(1));
    EXPECT_EQ(model->cmtDict().value("commentId"), Board::kReviewWithReplies);
    EXPECT_FALSE(model->cmtDict().value("title").toString().isEmpty());
    EXPECT_EQ(model->novelDict().value("novelName"), QStringLiteral("青石巷的猫"));
    EXPECT_EQ(model->replyList().size(), 20);

    // Exactly 20 replies: page 1 comes back empty and ends paging.
    model->loadNextReply();
    ASSERT_TRUE(replies.waitFor(2));
    EXPECT_TRUE(model->isLoadingAll());
    EXPECT_EQ(model->currentPageNo(), 1);
    model->loadNextReply();
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    // Still two: once isLoadingAll is true, loadNextReply brings no further signal.
    EXPECT_EQ(replies.values.size(), 2);
    const QStringList lines = requestLines(server);
    EXPECT_TRUE(lines.contains("GET /lcmts/9201?cmtId=9201"));
    EXPECT_TRUE(lines.contains("GET /lcmts/9201/replys?cmtId=9201&page=1&size=20"));
}

TEST(CmtDetailModel, AShortCommentWithFortyFiveReplies)
{
    fixture::FixtureServer server;
    useFixture(server);
    auto model = CmtDetailViewModel::shortCmtinstanceOfNovel(Board::kNovelId, Board::kShortWithReplies);
    Heard<QVariantMap> replies(model->loadReplySignal());
    model->loadReply();
    model->loadNextReply(); // a page is out: nothing
    ASSERT_TRUE(replies.waitFor(1));
    // The 45 replies arrive as 20, 20 and 5. The short page 2 does not end paging here: the third
    // round is still answered, and leaves the list at 45.
    QList<int> sizes{int(model->replyList().size())};
    for (int page = 1; page <= 3; ++page) {
        model->loadNextReply();
        ASSERT_TRUE(replies.waitFor(page + 1));
        sizes << int(model->replyList().size());
    }
    EXPECT_EQ(sizes, (QList<int>{20, 40, 45, 45}));
    EXPECT_TRUE(model->isLoadingAll());

    // A reload empties the list before page 0 fills it again, and paging may go on.
    model->reloadReply();
    // The fifth signal: page 0, the three rounds above, then the reload.
    ASSERT_TRUE(replies.waitFor(5));
    EXPECT_EQ(model->replyList().size(), 20);
    EXPECT_EQ(model->currentPageNo(), 0);
    EXPECT_FALSE(model->isLoadingAll());
    EXPECT_TRUE(requestLines(server).contains("GET /cmts/9001/replys?cmtId=9001&page=2&size=20"));
}

TEST(CmtDetailModel, TheNovelFromTheCommonCacheIsReportedAtOnce)
{
    fixture::FixtureServer server;
    useFixture(server);
    // The entry has to be stored before loadCmt, under the key the model itself looks up, or the
    // novel would not be there to report inside the call.
    BookLibService::sharedInstance().setLocalObjectByKey(QVariantMap{{"novelName", QStringLiteral("缓存里的书")}},
                                                         CmtDetailViewModel::novelDetailKey(Board::kNovelId), 10);
    auto model = CmtDetailViewModel::shortCmtinstanceOfNovel(Board::kNovelId, 9002);
    Heard<QVariantMap> loads(model->loadCmtSignal());
    model->loadCmt();
    // No event loop has run since loadCmt, so this count proves that the cached novel was reported
    // synchronously. The second signal, waited for below, is the comment from the server.
    ASSERT_EQ(loads.values.size(), 1); // inside the call
    EXPECT_EQ(model->novelDict().value("novelName"), QStringLiteral("缓存里的书"));
    ASSERT_TRUE(loads.waitFor(2));
    EXPECT_EQ(model->cmtDict().value("commentId"), 9002);
    EXPECT_TRUE(requestLines(server).filter("GET /novels/").isEmpty());
}

TEST(CmtDetailModel, FailuresKeepWhatWasLoadedAndSayWhy)
{
    fixture::FixtureServer server;
    useFixture(server);
    auto model = CmtDetailViewModel::shortCmtinstanceOfNovel(Board::kNovelId, 424242);
    Heard<QVariantMap> loads(model->loadCmtSignal());
    Heard<QVariantMap> replies(model->loadReplySignal());
    model->loadCmt();
    model->loadReply();
    ASSERT_TRUE(loads.waitFor(2));
    ASSERT_TRUE(replies.waitFor(1));
    // One of the two loads fails and the other does not, so the signals are told apart by their
    // code and not by their position.
    QStringList messages;
    for (const QVariantMap &v : loads.values)
        if (v.value("code") == -1)
            messages << v.value("msg").toString();
    EXPECT_EQ(messages, QStringList{"请求的内容不存在"});
    EXPECT_EQ(replies.values.at(0), (QVariantMap{{"code", -1}, {"msg", "请求的内容不存在"}}));
    // The flag must drop after a failure too; left set, it would claim that a page is still on its
    // way.
    EXPECT_FALSE(model->isLoadingReply());

    platform::Reachability::shared().setStatus(0);
    Heard<QVariantMap> likes(model->addFavSignal());
    model->addFav();
    ASSERT_TRUE(likes.waitFor(1));
    EXPECT_EQ(likes.values.at(0), (QVariantMap{{"code", -1}, {"msg", "没有网络"}}));
}

TEST(CmtDetailModel, ALikeAndAReplyThatReloadsTheReplies)
{
    fixture::FixtureServer server;
    signIn(server);
    auto model = CmtDetailViewModel::longCmtinstanceOfNovel(Board::kNovelId, 9203);
    Heard<QVariantMap> likes(model->addFavSignal());
    Heard<QVariantMap> replies(model->loadReplySignal());
    model->addFav();
    ASSERT_TRUE(likes.waitFor(1));
    EXPECT_EQ(likes.values.at(0), (QVariantMap{{"code", 1}}));

    Heard<bool> opened(model->openReplyFormSignal());
    model->openReply();
    // openReply signals inside the call, so no wait is needed.
    EXPECT_EQ(opened.values.size(), 1);
    ShortCmtFormViewModel &form = model->getShortCmtFormViewModel();
    // A second call gives the same form, so a target set through one reference is seen through
    // another.
    EXPECT_EQ(&form, &model->getShortCmtFormViewModel());
    form.replyCmt(model->cmtId(), ShortCmtFormViewModel::kReplyToLong);
    form.replyUser(QStringLiteral("远帆"));
    // replyUserName() supplies the "@远帆: " prefix, and the caller puts it before the text, as the
    // stored content below shows.
    form.postCmt(form.replyUserName() + QStringLiteral("说得对"));
    // No loadReply was called in this test, so this signal comes from the reload that the accepted
    // post starts.
    ASSERT_TRUE(replies.waitFor(1));
    ASSERT_FALSE(model->replyList().isEmpty());
    EXPECT_EQ(model->replyList().first().toMap().value("content"), QStringLiteral("@远帆: 说得对"));
    EXPECT_TRUE(requestLines(server).contains("POST /lcmts/9203/replys"));
}

} // namespace
