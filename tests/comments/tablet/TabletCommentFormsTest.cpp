// The tablet popups over their models against the fixture service: what they refuse,
// the stars, a popup without a model, a post and what the host hears, the keyboard.

#include "TabletCommentTestSupport.h"

#include "ScreenshotPath.h"

#include "comments/model/CommentDetailModels.h"
#include "comments/model/NovelCommentViewModel.h"
#include "comments/tablet/AddLongCommentViewController.h"
#include "comments/tablet/AddShortCommentViewController.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

#include <QPlainTextEdit>

namespace {

using namespace commenttest;
using namespace tablettest;
namespace popup = UIViewControllerZRPopupViewController;

// What a form told its host, in order of arrival. Tests compare sizes as well as last entries, so
// a message sent twice shows up.
struct Heard {
    // The text with the tag the form sent along: in these tests 1 comes after a post that was
    // taken and 2 after cancel.
    QList<QPair<QString, qint64>> published;
    QList<bool> keyboard;
};

// A host screen for a form: what the form tells it, and the form over its screen.
template <class Form, class Delegate>
struct FormHost : Delegate {
    Heard heard;
    Host host;
    // Becomes null if the form is deleted early, which lets the destructor tell whether there is
    // still a form to detach.
    QPointer<Form> presented;
    // The host's screen takes the form down with its view: the form must not tell this
    // fixture, whose screen is half gone by then.
    ~FormHost() override
    {
        // This body runs before the members are destroyed, so the form is still whole here; the
        // host's screen goes only afterwards.
        if (presented)
            presented->setDelegate(nullptr);
    }
    // Only records. The popup is not dismissed here, so a test can go on using the same form after
    // a cancel or a post.
    void published(const QString &text, qint64 tag) { heard.published.append({text, tag}); }
    void keyboardShownOrHidden(bool shown)
    {
        heard.keyboard.append(shown);
        // Lays the popup out again for the new keyboard state, as a host must: the form only
        // reports the change, and the lift checked in the keyboard test comes from this call.
        popup::reSetFrameAndSubviews(platform::Screen::statusBarOrientation(), host.screen.view(), shown);
    }
    Form *present(Form *form)
    {
        // The delegate is set before the form is presented, so nothing it reports while appearing
        // is lost. The wait for full opacity uses EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        presented = form;
        form->setDelegate(this);
        popup::presentPopupViewController(&host.screen, form, popup::Fade);
        EXPECT_TRUE(testsupport::waitUntil([&] { return form->view()->alpha() == 1; }));
        return form;
    }
    // A form of the host's screen that posts through the novel's `model`, shown.
    Form *presentFor(const std::shared_ptr<NovelCommentViewModel> &model)
    {
        auto *form = new Form(&host.screen);
        form->setNovelCommentViewModel(model);
        return present(form);
    }
};

// The two delegate interfaces name their callbacks differently, so the shared template cannot
// override them itself; each host forwards its own pair to the common recorders.
struct ShortHost : FormHost<AddShortCommentViewController, AddShortCommentViewControllerDelegate> {
    void AddShortCommentViewControllerDelegatePublish(const QString &text, qint64 tag) override { published(text, tag); }
    void AddShortCommentViewControllerDelegateKeyboardShowOrHide(bool shown) override { keyboardShownOrHidden(shown); }
};

struct LongHost : FormHost<AddLongCommentViewController, AddLongCommentViewControllerDelegate> {
    void AddLongCommentViewControllerDelegatePublish(const QString &text, qint64 tag) override { published(text, tag); }
    void AddLongCommentViewControllerDelegateKeyboardShowOrHide(bool shown) override { keyboardShownOrHidden(shown); }
};

// The posts the service received, in order, with everything from the first question mark cut off.
// Sign-in requests are left out, so a test may sign in at any point without changing its count.
// For example, "POST /novels/1002/lcmts?a=1" is kept as "POST /novels/1002/lcmts".
QStringList posts(fixture::FixtureServer &server)
{
    QStringList lines;
    for (const QString &line : requestLines(server))
        if (line.startsWith("POST /") && !line.startsWith("POST /sessions"))
            lines << line.section(u'?', 0, 0);
    return lines;
}

// The novel's comment model for a reader signed in: 0 its short comments, 1 its reviews.
std::shared_ptr<NovelCommentViewModel> signedInNovelModel(fixture::FixtureServer &server, qint64 type)
{
    // Signing in comes first so that whatever the model sends already belongs to a signed-in
    // reader.
    signIn(server);
    return std::make_shared<NovelCommentViewModel>(Board::kNovelId, type);
}

// Touches the rating view at a share of its width, halfway down: 0.5 is the middle of the row of
// stars. Going through bounds keeps the fractions independent of the view's real size.
void touchStars(AddLongCommentViewController *form, float fraction)
{
    ZRStarRatingView *stars = form->startRatingView();
    stars->changeStarForegroundViewWithPoint(QPointF(stars->bounds().width() * fraction, stars->bounds().height() / 2));
}

TEST(TabletCommentForms, TheShortPopupRefusesWhatItMustAndSendsTheTrimmedText)
{
    fixture::FixtureServer server;
    auto model = signedInNovelModel(server, 0);
    ShortHost shown;
    auto *form = shown.presentFor(model);
    form->setInitParam(QStringLiteral("发表评论"), QStringLiteral("请输入评论内容，不超过1000个中文字符"), QString());
    EXPECT_EQ(form->titleLabel()->text(), QStringLiteral("发表评论"));
    EXPECT_EQ(form->contentTextView()->placeholder(), QStringLiteral("请输入评论内容，不超过1000个中文字符"));

    // The first text is nothing but whitespace, including the full-width space U+3000, so it must
    // count as empty. The second is 1001 characters, one over the limit.
    const struct {
        QString text;
        QString tip;
    } refused[] = {
        {QStringLiteral(" \n\u3000"), QStringLiteral("请输入内容，内容不能为空！")},
        {QString(1001, u'长'), QStringLiteral("内容过长，请控制在1000字内！")},
    };
    for (const auto &c : refused) {
        form->contentTextView()->setText(c.text);
        form->sureBtn()->sendTouchUpInside();
        // Reading a tip also hides it, so the second round cannot pass on the tip of the first.
        EXPECT_EQ(shown.host.tip(), c.tip);
    }
    EXPECT_EQ(posts(server), QStringList());
    EXPECT_TRUE(shown.heard.published.isEmpty()) << "a refused text leaves the popup open";

    // Cancel hands the host the box's content unchecked.
    form->contentTextView()->setText(QStringLiteral("  "));
    // Cancel reports tag 2 and, unlike confirm, does not refuse a text of blanks. The fixture
    // leaves the popup up, so the same form is used for the accepted post below.
    form->cancelBtn()->sendTouchUpInside();
    ASSERT_EQ(shown.heard.published.size(), 1);
    EXPECT_EQ(shown.heard.published.last(), qMakePair(QStringLiteral("  "), qint64(2)));

    // Untrimmed this is 2 + 5 + 994 + 3 = 1004 characters, trimmed it is 999. It is accepted, so
    // the limit is measured on the trimmed text and not on what stands in the box.
    const QString text = QStringLiteral("\n 刚好一千字") + QString(994, u'字') + QStringLiteral("  \n");
    form->contentTextView()->setText(text);
    form->sureBtn()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown.heard.published.size() == 2; }, 10000));
    // Two forms of one text: the host gets it as typed, with tag 1, while the list entry checked
    // below holds the trimmed one.
    EXPECT_EQ(shown.heard.published.last(), qMakePair(text, qint64(1))) << "the host hears the untrimmed text";
    EXPECT_EQ(posts(server).size(), 1);
    EXPECT_EQ(model->shortNormalCmtList().value(0).toMap().value(QStringLiteral("content")).toString(), text.trimmed());
}

// Nothing could go out, so the popup says so and stays open instead of closing as if sent.
TEST(TabletCommentForms, APopupWithoutTheModelOfItsModeSaysItCannotSend)
{
    fixture::FixtureServer server;
    signIn(server);
    auto reviewModel = std::make_shared<LongCmtDetailViewModel>(Board::kReviewWithReplies);
    // Each mode is paired with the lack of the model it needs. The first two get a review's model,
    // which is of no use to them, so having some model is not enough; the reply to a review gets
    // none. The value 7 is none of the modes named here and must end in the same tip.
    const struct {
        quint64 mode;
        bool withReviewModel;
    } cases[] = {{AddShortCommentViewController::NewComment, true},
                 {AddShortCommentViewController::ReplyToShort, true},
                 {AddShortCommentViewController::ReplyToLong, false},
                 {7, true}};
    for (const auto &c : cases) {
        // A new host for each case, so no tip or recorded message carries over from the one
        // before.
        ShortHost shown;
        auto *form = new AddShortCommentViewController(&shown.host.screen);
        form->setAddCommentOrReplayType(c.mode);
        if (c.withReviewModel)
            form->setLongCmtDetailViewModel(reviewModel);
        // Presented directly instead of through presentFor, which would set the novel's model and
        // so defeat the case.
        shown.present(form);
        form->contentTextView()->setText(QStringLiteral("写点什么"));
        form->sureBtn()->sendTouchUpInside();
        EXPECT_EQ(shown.host.tip(), QStringLiteral("暂时无法发送，请稍后再试")) << c.mode;
        EXPECT_TRUE(shown.heard.published.isEmpty()) << c.mode;
    }
    LongHost review;
    auto *form = review.present(new AddLongCommentViewController(&review.host.screen));
    // Title, text and stars are all filled in, which leaves the missing model as the only reason
    // to refuse.
    form->titleTextField()->setText(QStringLiteral("标题"));
    form->contentTextView()->setText(QStringLiteral("正文"));
    touchStars(form, 0.5f);
    form->sureBtn()->sendTouchUpInside();
    EXPECT_EQ(review.host.tip(), QStringLiteral("暂时无法发送，请稍后再试"));
    EXPECT_TRUE(review.heard.published.isEmpty());
    // One server stood behind all the cases above, so this single check covers the short popup in
    // every mode and the review popup.
    EXPECT_EQ(posts(server), QStringList());
}

TEST(TabletCommentForms, AReplyGoesThroughTheCommentsModelAndAFailureKeepsThePopupOpen)
{
    fixture::FixtureServer server;
    // The fixture is put to use without signing in, so that the first confirm is refused by the
    // service and not by the popup's own checks.
    useFixture(server);
    auto model = std::make_shared<ShortCmtDetailViewModel>(Board::kShortWithReplies);
    ShortHost shown;
    auto *form = new AddShortCommentViewController(&shown.host.screen);
    form->setAddCommentOrReplayType(AddShortCommentViewController::ReplyToShort);
    form->setShortCmtDetailViewModel(model);
    shown.present(form);
    form->contentTextView()->setText(QStringLiteral("@书友: 同感"));
    // Signed out: the service refuses and the popup shows why, keeping the text.
    form->sureBtn()->sendTouchUpInside();
    // Reading the tip waits up to three seconds for one to appear, so this line also waits for the
    // refusal to come back before the checks that follow.
    EXPECT_FALSE(shown.host.tip().isEmpty());
    EXPECT_TRUE(shown.heard.published.isEmpty());
    EXPECT_EQ(form->contentTextView()->text(), QStringLiteral("@书友: 同感"));

    // The same popup with the same text is confirmed again, so a refusal must also leave the form
    // able to send.
    signIn(server);
    form->sureBtn()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shown.heard.published.isEmpty(); }, 10000));
    EXPECT_EQ(shown.heard.published.last().second, 1);
    EXPECT_EQ(posts(server).size(), 2) << "the refused one and the one taken";
    // The new reply is looked for at the end of the reply list, whereas a new comment on the novel
    // is looked for at the front of its list.
    EXPECT_EQ(model->replayList().last().toMap().value(QStringLiteral("content")).toString(), QStringLiteral("@书友: 同感"));
}

// A review refused inside a 200 is not posted: the popup stays with its text, says the
// service's words and the list gains nothing.
TEST(TabletCommentForms, AReviewRefusedInsideA200KeepsThePopupAndAddsNothing)
{
    fixture::FixtureServer server;
    auto model = signedInNovelModel(server, 1);
    // The scripted refusal still carries a comment id, 77, so finding an id in the answer must not
    // be taken as proof that the review was posted.
    server.http().route(
        "POST", "/novels/1002/lcmts",
        testsupport::ScriptedResponse::envelope(500, QVariantMap{{"cmtId", 77}}, 500, QStringLiteral("评论太频繁")));
    LongHost shown;
    auto *form = shown.presentFor(model);
    // Taken before the confirm, so the size can be compared across the refusal.
    const qsizetype before = model->longCmtList().size();
    touchStars(form, 0.5f);
    form->titleTextField()->setText(QStringLiteral("灯塔"));
    form->contentTextView()->setText(QStringLiteral("夜色很好"));
    form->sureBtn()->sendTouchUpInside();
    // Each pass reads and hides the tip that is up, so another tip showing first is passed over
    // until the service's own words come.
    ASSERT_TRUE(testsupport::waitUntil([&] { return shown.host.tip() == QStringLiteral("评论太频繁"); }, 10000));
    EXPECT_TRUE(shown.heard.published.isEmpty());
    EXPECT_EQ(form->contentTextView()->text(), QStringLiteral("夜色很好"));
    EXPECT_EQ(model->longCmtList().size(), before);
}

TEST(TabletCommentForms, TheStarsScoreWholeTenths)
{
    fixture::FixtureServer server;
    auto model = signedInNovelModel(server, 1);
    LongHost shown;
    auto *form = shown.presentFor(model);
    EXPECT_EQ(form->startRatingTipLabel()->text(), QStringLiteral("滑动星星评分"));
    EXPECT_EQ(form->getScore(), 0);

    // The text is filled in now so that the first confirm below can fail on the title alone.
    form->contentTextView()->setText(QStringLiteral("夜色很好"));

    // A touch between two tenths scores the higher one: 0.30 gives 3, 0.31 gives 4 and 0.11 gives
    // 2. Scores 3 and 4 share a verdict, and a touch at the very left takes the score back to 0
    // and brings back the prompt shown before any touch.
    const struct {
        float fraction;
        double score;
        const char *verdict;
    } touches[] = {{0.30f, 3, "平庸之作，不看也罢"},   {0.31f, 4, "平庸之作，不看也罢"}, {0.9f, 9, "很好，公认的佳作"},
                   {1.0f, 10, "很完美，绝对不容错过"}, {0.0f, 0, "滑动星星评分"},        {0.11f, 2, "很差，完全是浪费时间"}};
    for (const auto &t : touches) {
        touchStars(form, t.fraction);
        EXPECT_EQ(form->getScore(), t.score) << t.fraction;
        EXPECT_EQ(form->startRatingTipLabel()->text(), QString::fromUtf8(t.verdict)) << t.fraction;
    }

    // 21 characters, one over the title's limit of 20. The refusal leaves the popup up, so the
    // corrected title below goes into the same form.
    form->titleTextField()->setText(QString(21, u'题'));
    form->sureBtn()->sendTouchUpInside();
    EXPECT_EQ(shown.host.tip(), QStringLiteral("标题最长为20个中文！"));

    // The stars were last left at a score of 2, so they are touched again; 0.31 makes the 4 points
    // expected in the posted review.
    touchStars(form, 0.31f);
    form->titleTextField()->setText(QStringLiteral(" 灯塔 "));
    form->sureBtn()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shown.heard.published.isEmpty(); }, 10000));
    // The host hears the review's text and not its title. The title is checked in the list
    // instead, where it has lost the blanks typed around it.
    EXPECT_EQ(shown.heard.published.last(), qMakePair(QStringLiteral("夜色很好"), qint64(1)));
    const QVariantMap posted = model->longCmtList().value(0).toMap();
    EXPECT_EQ(posted.value(QStringLiteral("title")).toString(), QStringLiteral("灯塔"));
    EXPECT_EQ(posted.value(QStringLiteral("point")).toInt(), 4);
}

// An untouched rating is no ground for refusal, unlike an empty text or an overlong title: the
// review goes out with 0 points.
TEST(TabletCommentForms, AReviewWhoseStarsWereNeverTouchedPostsAZero)
{
    fixture::FixtureServer server;
    auto model = signedInNovelModel(server, 1);
    LongHost shown;
    auto *form = shown.presentFor(model);
    form->titleTextField()->setText(QStringLiteral("灯塔"));
    form->contentTextView()->setText(QStringLiteral("夜色很好"));
    form->sureBtn()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shown.heard.published.isEmpty(); }, 10000));
    EXPECT_EQ(posts(server).size(), 1);
    EXPECT_EQ(model->longCmtList().value(0).toMap().value(QStringLiteral("point")).toInt(), 0);
}

// Two quick taps on confirm send one comment: the second comes while the first post is on
// its way and is let go.
TEST(TabletCommentForms, ASecondConfirmWhileThePostIsOnItsWaySendsNothingMore)
{
    fixture::FixtureServer server;
    auto shortModel = signedInNovelModel(server, 0);
    ShortHost shortShown;
    auto *shortForm = shortShown.presentFor(shortModel);
    shortForm->contentTextView()->setText(QStringLiteral("只说一次"));
    shortForm->sureBtn()->sendTouchUpInside();
    // The form must count as sending as soon as the tap returns, before the event loop has run.
    // The second tap follows with no wait, so this flag has to be up already for it to be let go.
    EXPECT_TRUE(shortForm->isSending());
    shortForm->sureBtn()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shortShown.heard.published.isEmpty(); }, 10000));

    // The review popup needs a model of the review type. The reader is signed in already, so it is
    // made directly and not through the helper, which would sign in again.
    auto longModel = std::make_shared<NovelCommentViewModel>(Board::kNovelId, 1);
    LongHost longShown;
    auto *longForm = longShown.presentFor(longModel);
    longForm->titleTextField()->setText(QStringLiteral("一次"));
    longForm->contentTextView()->setText(QStringLiteral("只写一篇"));
    longForm->sureBtn()->sendTouchUpInside();
    EXPECT_TRUE(longForm->isSending());
    longForm->sureBtn()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !longShown.heard.published.isEmpty(); }, 10000));

    // Time for a second post to have gone out had one been sent.
    testsupport::spinEventLoop(300);
    // One post from each popup makes two. On a mismatch the message lists the posts, which tells
    // which popup sent twice.
    EXPECT_EQ(posts(server).size(), 2) << posts(server).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(shortShown.heard.published.size(), 1);
    EXPECT_EQ(longShown.heard.published.size(), 1);
}

TEST(TabletCommentForms, TheKeyboardLiftsThePopupAboveIt)
{
    fixture::FixtureServer server;
    auto model = signedInNovelModel(server, 0);
    ShortHost shortShown;
    auto *shortForm = shortShown.presentFor(model);
    // The third argument is the text the box starts with, here a mention of 6 characters, so the
    // caret is expected at position 6.
    shortForm->setInitParam(QStringLiteral("回复评论"), QStringLiteral("请输入回复内容，不超过1000个中文字符"),
                            QStringLiteral("@书友甲: "));
    QWidget *hostView = shortShown.host.screen.view();
    // Landscape: the keyboard takes the lowest 382 points, and the popup keeps 10 above it.
    platform::Keyboard::postWillHide();
    testsupport::spinEventLoop(100); // the popup stays where it is within this time
    EXPECT_EQ(frameIn(hostView, shortForm->view()).center().y(), kLandscape.height() / 2);
    // The box takes the focus before the keyboard is announced, the order in which a reader's tap
    // brings it up.
    shortForm->contentTextView()->becomeFirstResponder();
    platform::Keyboard::postWillShow();
    // The outcome of the wait is not used; the assertion after it stops the test before last() is
    // called on an empty list.
    testsupport::waitUntil([&] { return !shortShown.heard.keyboard.isEmpty(); });
    ASSERT_FALSE(shortShown.heard.keyboard.isEmpty());
    EXPECT_TRUE(shortShown.heard.keyboard.last());
    // With the numbers put in, the popup's lower edge may lie at 768 - 382 - 10 = 376 at most.
    EXPECT_LE(frameIn(hostView, shortForm->view()).bottom(), kLandscape.height() - 382 - 10);
    // The caret waits after the mention, where the reply is typed.
    EXPECT_EQ(shortForm->contentTextView()->editor()->textCursor().position(), QStringLiteral("@书友甲: ").size());
    EXPECT_TRUE(shortShown.host.save(shotPath(QStringLiteral("tablet_comment_short_popup_keyboard.png"))));

    LongHost longShown;
    // Nothing is confirmed in this half, so the short comments' model serves the review popup as
    // well.
    auto *longForm = longShown.presentFor(model);
    touchStars(longForm, 0.8f);
    longForm->titleTextField()->setText(QStringLiteral("灯塔"));
    longForm->titleTextField()->becomeFirstResponder();
    platform::Keyboard::postWillShow();
    testsupport::waitUntil([&] { return !longShown.heard.keyboard.isEmpty(); });
    ASSERT_FALSE(longShown.heard.keyboard.isEmpty());
    EXPECT_TRUE(longShown.heard.keyboard.last());
    EXPECT_TRUE(longShown.host.save(shotPath(QStringLiteral("tablet_comment_review_popup_keyboard.png"))));
}

} // namespace
