/*
 * Checks what the comment forms for novels, comics, albums and reviews send to the service and
 * what they tell their listeners. The table tests list PostCases: shortPost and reviewPost wrap a
 * model in a function that subscribes and then posts, and run calls it, waits for the result and
 * checks it together with the POST lines recorded meanwhile. Models report either a map with code
 * and msg or a plain string, and both are turned into text so that one table can hold them. The
 * server must be set up, signed in or not, before run is called.
 */
#include "CommentTestSupport.h"

#include "comments/model/LongCmtFormViewModel.h"
#include "comments/model/MediaCommentFormViewModels.h"
#include "comments/model/ShortCmtFormViewModel.h"

#include <QRegularExpression>

#include <functional>

namespace {

using namespace commenttest;

// One post and what it must bring: the request sent, and the result as text
// ("1", "-1 <msg>" for novel models, the comic and album models' text as sent).
struct PostCase {
    const char *name;
    bool signedIn;
    // Starts the post and hands the result to done, either before returning, as the case with the
    // unknown mode does, or later from the event loop.
    std::function<void(std::function<void(QString)> done)> post;
    QString request; // "" when nothing may reach the service
    QString result;
};

// Only code 1 counts as success. Any other code, or a map without one, gives "-1 " and the
// message: code 500 with 评论太频繁 reads "-1 评论太频繁".
QString novelResult(const QVariantMap &value)
{
    const qint64 code = value.value("code").toLongLong();
    return code == 1 ? QStringLiteral("1") : QStringLiteral("-1 ") + value.value("msg").toString();
}

// Prepares a post but sends nothing yet. The returned function holds its own shared pointer to the
// model, so the model lives as long as the case does, even when the answer arrives after the
// function has returned.
template <class Model>
std::function<void(std::function<void(QString)>)> shortPost(std::shared_ptr<Model> model, qint64 mode, qint64 cmtId,
                                                            QString text)
{
    return [=](std::function<void(QString)> done) {
        // The target is set and the listener attached before the post; a result sent during
        // postCmt itself would otherwise be missed.
        model->replyCmt(cmtId, mode);
        model->postSignal().subscribe([done](const auto &value) {
            // The choice has to be made at compile time: done takes a QString and novelResult a
            // map, so the branch for the other type would not compile.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>)
                done(value);
            else
                done(novelResult(value));
        });
        model->postCmt(text);
    };
}

// The case keeps the model until the answer came; the subscription holds only `done`,
// so nothing keeps the model alive but the case.
std::function<void(std::function<void(QString)>)> reviewPost(std::shared_ptr<LongCmtFormViewModel> model, QString title)
{
    return [=](std::function<void(QString)> done) {
        model->postSignal().subscribe([done](const QVariantMap &v) { done(novelResult(v)); });
        model->postComment(title, QStringLiteral("内容"), 8);
    };
}

// Runs one case and checks both its result and the post it sent. ASSERT_TRUE leaves only this
// function, so after a timeout the caller still goes on with the next case.
void run(fixture::FixtureServer &server, const PostCase &c)
{
    SCOPED_TRACE(c.name);
    // The cases of a table share one server, whose list of requests keeps growing; counting first
    // lets the check below skip what earlier cases sent.
    const int before = server.http().requests().size();
    std::optional<QString> result;
    c.post([&result](QString value) { result = value; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }, 10000));
    EXPECT_EQ(*result, c.result);
    // Other traffic (the account's own loads) may come between; the post is the one sent.
    QStringList posts;
    for (const QString &line : requestLines(server).mid(before))
        if (line.startsWith("POST /") && !line.startsWith("POST /sessions"))
            posts << line.section(u'?', 0, 0);
    // Compares the whole list, so a post sent twice fails just like one not sent, and a case with
    // an empty request must have sent no post at all.
    EXPECT_EQ(posts, c.request.isEmpty() ? QStringList() : QStringList{c.request});
}

TEST(CommentForms, PostModesAndResults)
{
    const qint64 novel = Board::kNovelId;
    const QList<PostCase> cases{
        {"novel, new", true, shortPost(std::make_shared<ShortCmtFormViewModel>(novel), -1, 0, "好看[em:qkgirl:001]"),
         "POST /novels/1002/Cmts", "1"},
        {"novel, reply to short", true, shortPost(std::make_shared<ShortCmtFormViewModel>(novel), 0, 9001, "@远帆: 同感"),
         "POST /cmts/9001/replys", "1"},
        {"novel, reply to long", true, shortPost(std::make_shared<ShortCmtFormViewModel>(novel), 1, 9201, "写得好"),
         "POST /lcmts/9201/replys", "1"},
        {"novel, unknown mode", true,
         [novel](std::function<void(QString)> done) {
             // Mode 7 is none of the modes used above and brings no answer, so the case calls done
             // itself; otherwise run would wait out its ten seconds and fail.
             auto model = std::make_shared<ShortCmtFormViewModel>(novel);
             model->replyCmt(9001, 7);
             model->postSignal().subscribe([done](const QVariantMap &v) { done(novelResult(v)); });
             model->postCmt("x");
             done(QStringLiteral("nothing"));
         },
         "", "nothing"},
        {"novel, empty text", true, shortPost(std::make_shared<ShortCmtFormViewModel>(novel), -1, 0, ""), "", "-1 参数错误"},
        {"comic, new", true, shortPost(std::make_shared<ComicShortCommentInputFormViewModel>(Board::kComicId), -1, 0, "x"),
         "POST /comics/501/comiccmts", "200"},
        // A comment page's model posts to the comment's replies whatever its comic.
        {"comic, reply", true, shortPost(std::make_shared<ComicShortCommentInputFormViewModel>(0), 0, 9301, "x"),
         "POST /comiccmts/9301/replys", "200"},
        {"album, reply", true, shortPost(std::make_shared<MediaShortCommentInputFormViewModel>(Board::kAlbumId), 0, 9401, "x"),
         "POST /albumcmts/9401/replys", "200"},
        {"album, new", true, shortPost(std::make_shared<MediaShortCommentInputFormViewModel>(Board::kAlbumId), -1, 0, "x"),
         "POST /albums/5001/albumcmts", "200"},
        {"album, refused with a message", true,
         shortPost(std::make_shared<MediaShortCommentInputFormViewModel>(Board::kAlbumId), -1, 0, ""),
         "POST /albums/5001/albumcmts", "评论内容不能为空"},
        {"review", true, reviewPost(std::make_shared<LongCmtFormViewModel>(novel), "标题"), "POST /novels/1002/lcmts", "1"},
        {"review without title", true, reviewPost(std::make_shared<LongCmtFormViewModel>(novel), ""), "", "-1 参数错误"},
    };
    fixture::FixtureServer server;
    signIn(server);
    for (const PostCase &c : cases)
        run(server, c);
}

// The expected requests are not empty: the post goes out even without a session, and the refusal
// is reported afterwards, by the novel form as a map and by the other two as plain text.
TEST(CommentForms, SignedOutPostsAreRefusedAndSaySo)
{
    const QString signInFirst = QStringLiteral("您当前尚未登陆，需要登陆后才能提交评论");
    const QList<PostCase> cases{
        {"novel", false, shortPost(std::make_shared<ShortCmtFormViewModel>(Board::kNovelId), -1, 0, "x"),
         "POST /novels/1002/Cmts", QStringLiteral("-1 登录已失效，请重新登录")},
        {"comic", false, shortPost(std::make_shared<ComicShortCommentInputFormViewModel>(Board::kComicId), -1, 0, "x"),
         "POST /comics/501/comiccmts", signInFirst},
        {"album", false, shortPost(std::make_shared<MediaShortCommentInputFormViewModel>(Board::kAlbumId), -1, 0, "x"),
         "POST /albums/5001/albumcmts", signInFirst},
    };
    fixture::FixtureServer server;
    useFixture(server);
    for (const PostCase &c : cases)
        run(server, c);
}

// A 200 whose envelope refuses the post is no post: every form says the service's words
// (or its own when there are none), and a reply keeps its target.
TEST(CommentForms, APostRefusedInsideA200FailsAndSaysWhy)
{
    using testsupport::ScriptedResponse;
    const qint64 novel = Board::kNovelId;
    fixture::FixtureServer server;
    signIn(server);
    const ScriptedResponse refused = ScriptedResponse::envelope(500, QVariantMap{}, 500, QStringLiteral("评论太频繁"));
    const ScriptedResponse silent = ScriptedResponse::envelope(403, QVariantMap{});
    for (const char *path : {"/novels/1002/Cmts", "/cmts/9001/replys", "/novels/1002/lcmts", "/albums/5001/albumcmts"})
        server.http().route("POST", path, refused);
    server.http().route("POST", "/comics/501/comiccmts", silent);
    auto reply = std::make_shared<ShortCmtFormViewModel>(novel);
    const QList<PostCase> cases{
        {"novel, new", true, shortPost(std::make_shared<ShortCmtFormViewModel>(novel), -1, 0, "好看"),
         "POST /novels/1002/Cmts", "-1 评论太频繁"},
        {"novel, reply to short", true, shortPost(reply, 0, 9001, "同感"), "POST /cmts/9001/replys", "-1 评论太频繁"},
        {"review", true, reviewPost(std::make_shared<LongCmtFormViewModel>(novel), "标题"), "POST /novels/1002/lcmts",
         "-1 评论太频繁"},
        {"album, new", true, shortPost(std::make_shared<MediaShortCommentInputFormViewModel>(Board::kAlbumId), -1, 0, "x"),
         "POST /albums/5001/albumcmts", "评论太频繁"},
        {"comic, new, without words", true,
         shortPost(std::make_shared<ComicShortCommentInputFormViewModel>(Board::kComicId), -1, 0, "x"),
         "POST /comics/501/comiccmts", "操作不成功，请稍候再试"},
    };
    for (const PostCase &c : cases)
        run(server, c);
    // A successful post sets the type back to kNewComment; this one failed, so the mode 0 set by
    // the case must still be there.
    EXPECT_EQ(reply->cmtType(), ShortCmtFormViewModel::kReplyToShort) << "the reply's target stays for another try";
}

TEST(CommentForms, WithoutNetworkEveryFormSaysSo)
{
    fixture::FixtureServer server;
    signIn(server);
    // Turned off only after signing in, which needs the service. The status belongs to a shared
    // object, so it holds for both forms below.
    platform::Reachability::shared().setStatus(0);
    ShortCmtFormViewModel shortForm(Board::kNovelId);
    LongCmtFormViewModel longForm(Board::kNovelId);
    // Subscribed before posting, since the result may come during the call. Declared after the
    // forms, the two listeners are destroyed first and let go while the signals still exist.
    Heard<QVariantMap> shortResults(shortForm.postSignal());
    Heard<QVariantMap> longResults(longForm.postSignal());
    shortForm.postCmt("x");
    longForm.postComment("t", "x", 6);
    ASSERT_TRUE(shortResults.waitFor(1));
    ASSERT_TRUE(longResults.waitFor(1));
    EXPECT_EQ(novelResult(shortResults.values.at(0)), "-1 没有网络");
    EXPECT_EQ(novelResult(longResults.values.at(0)), "-1 没有网络");
}

TEST(CommentForms, AnAlbumPostThatGetsNoAnswerStillSaysWhy)
{
    auto server = std::make_unique<fixture::FixtureServer>();
    signIn(*server);
    server.reset(); // the service is gone: no answer at all
    MediaShortCommentInputFormViewModel album(Board::kAlbumId);
    Heard<QString> results(album.postSignal());
    album.postCmt("x");
    // Waits twice as long as the default, as a failed connection may take longer to report than an
    // answer.
    ASSERT_TRUE(results.waitFor(1, 20000));
    EXPECT_EQ(results.values.at(0), "操作不成功，请稍候再试");
}

TEST(CommentForms, AfterAPostTheReplyTargetAndItsPrefixAreCleared)
{
    fixture::FixtureServer server;
    signIn(server);
    ShortCmtFormViewModel form(Board::kNovelId);
    EXPECT_EQ(form.type().value(), 1);
    form.replyUser(QStringLiteral("远帆%1"));
    EXPECT_EQ(form.replyUserName(), QStringLiteral("@远帆%1: ")); // joined, never formatted
    // A null name changes nothing: the prefix made from the earlier name stays.
    form.replyUser(QString());
    EXPECT_EQ(form.replyUserName(), QStringLiteral("@远帆%1: "));
    form.replyCmt(9001, ShortCmtFormViewModel::kReplyToShort);

    Heard<QVariantMap> results(form.postSignal());
    form.postCmt(form.replyUserName() + QStringLiteral("同感"));
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_EQ(results.values.at(0).value("code"), 1);
    EXPECT_EQ(form.cmtType(), ShortCmtFormViewModel::kNewComment);
    EXPECT_TRUE(form.replyUserName().isNull());

    // The next post is a new comment, through a request object of its own.
    form.postCmt(QStringLiteral("新评论"));
    ASSERT_TRUE(results.waitFor(2));
    // The sign-in's own reads (balance, tickets) may still arrive in between: only the posts count.
    const QStringList posts = requestLines(server).filter(QRegularExpression("^POST /(novels|cmts)/"));
    // One form has posted to two places: first to the replies of 9001, then, with the target
    // cleared, to the novel itself.
    EXPECT_EQ(posts, (QStringList{"POST /cmts/9001/replys", "POST /novels/1002/Cmts"}));
}

TEST(CommentForms, OpenAndCloseFlags)
{
    ShortCmtFormViewModel form(1);
    Heard<bool> open(form.shortCmtFormOpen().signal());
    // Each value of the keyboard flag is kept as given, whichever came before.
    form.openShortCmtFormWithKeyboard(true);
    EXPECT_TRUE(form.openWithKeyboard());
    form.openShortCmtFormWithKeyboard(false);
    EXPECT_FALSE(form.openWithKeyboard());
    form.closeShortCmtForm();
    // The first false is the current value, sent on subscribing. Both openings send true, though
    // the second does not change the flag, and closing sends false.
    EXPECT_EQ(open.values, (QList<bool>{false, true, true, false}));
    LongCmtFormViewModel review(1);
    review.openLongCmtForm();
    EXPECT_TRUE(review.longCmtFormOpen().value());
    review.closeLongCmtForm();
    EXPECT_FALSE(review.longCmtFormOpen().value());
}

} // namespace
