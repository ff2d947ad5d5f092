// The phone comment forms over their models against the fixture service: what they
// refuse, the reply prefix, the emoticon pad, the stars, the keyboard and a post.

#include "CommentTestSupport.h"

#include "comments/model/LongCmtFormViewModel.h"
#include "comments/model/ShortCmtFormViewModel.h"
#include "comments/phone/EmoticonPicker.h"
#include "comments/phone/NovelLongCmtFormViewController.h"
#include "comments/phone/NovelShortCmtFormViewController.h"
#include "foundation/screens/HudTips.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/TextField.h"
#include "platform/TextView.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace {

using namespace commenttest;

// A form shown the way its host shows it: a child of a page, over the page's whole view.
template <class Form>
struct Hosted {
    // Tips are looked up in this page's view, not in the form's own, so a test reads them through
    // tip().
    platform::ViewController host;
    Form *form;
    explicit Hosted(Form *made) : form(made)
    {
        host.view()->setFrame(QRectF(0, 0, 320, 568));
        host.addChildViewController(form);
        form->view()->setFrame(QRectF(0, 0, 320, 568));
        host.view()->addSubview(form->view());
        // The begin and end calls are a pair that tells the form it is about to appear and has
        // appeared. They come after the view is in place, so the form appears at its full size.
        form->beginAppearanceTransition(true, false);
        form->endAppearanceTransition();
        host.view()->show();
        // Lets work queued by the show run before a test reads the form.
        QCoreApplication::processEvents();
    }
    // Tips are shown one turn of the run loop later.
    QString tip()
    {
        // Polls for up to two seconds for a HUD that is not already on its way out. If none comes
        // the pointer stays null and the result is a null string, so the caller's comparison fails
        // instead of the test hanging.
        platform::ProgressHUD *shown = nullptr;
        testsupport::waitUntil(
            [&] {
                for (platform::ProgressHUD *hud : platform::ProgressHUD::allHUDsForView(host.view()))
                    if (!hud->isHiding())
                        shown = hud;
                return shown != nullptr;
            },
            2000);
        // The text is taken before the hide below, because the pointer may no longer be good once
        // the HUD has gone.
        const QString text = shown ? shown->labelText() : QString();
        // Gone before the next tip, so each check reads its own.
        UIViewHudTips::hud_hide(host.view());
        testsupport::waitUntil([&] { return platform::ProgressHUD::allHUDsForView(host.view()).isEmpty(); }, 2000);
        return text;
    }
};

// Lists the POST requests the server has seen, without the sign-in ones and cut at the question
// mark. "POST /a?b=1" becomes "POST /a", and a line without a query stays whole. Tests can then
// compare the exact list of what was sent.
QStringList posts(fixture::FixtureServer &server)
{
    QStringList lines;
    for (const QString &line : requestLines(server))
        if (line.startsWith("POST /") && !line.startsWith("POST /sessions"))
            lines << line.section(u'?', 0, 0);
    return lines;
}

TEST(CommentFormScreens, AnEmptyShortCommentIsRefusedButASpaceIsSent)
{
    // Declared first so that it is destroyed last, after the form and the model that talk to it.
    fixture::FixtureServer server;
    signIn(server);
    auto model = std::make_shared<ShortCmtFormViewModel>(Board::kNovelId);
    Hosted<NovelShortCmtFormViewController> shown(NovelShortCmtFormViewController::instanceWithViewModel(model));
    {
        // A refusal's tip hides itself a second after the tap: on a busy machine the main
        // thread may come round to it only after that. The tips wait for the test here.
        platform::ManualClock clock;
        for (const QString &text : {QString(), QStringLiteral("")}) {
            shown.form->textField()->setText(text);
            shown.form->sendButton()->sendTouchUpInside();
            EXPECT_EQ(shown.tip(), QStringLiteral("不能发表空评论！")) << text.toStdString();
        }
    }
    // The condition never holds, so this is a plain pause of 200 ms. It gives a request sent by
    // mistake time to reach the server before the list is expected to be empty.
    testsupport::waitUntil([] { return false; }, 200);
    EXPECT_EQ(posts(server), QStringList());

    // Only a text with no characters at all is refused; the short form does not trim. The review
    // form further down does treat blanks alone as nothing.
    shown.form->textField()->setText(QStringLiteral(" "));
    shown.form->sendButton()->sendTouchUpInside();
    // The list was empty just before, so one entry can only be this comment.
    ASSERT_TRUE(testsupport::waitUntil([&] { return posts(server).size() == 1; }, 10000));
}

TEST(CommentFormScreens, AReplyStartsWithItsPrefixTakesEmoticonsAtTheEndAndClosesOnceSent)
{
    fixture::FixtureServer server;
    signIn(server);
    auto model = std::make_shared<ShortCmtFormViewModel>(Board::kNovelId);
    // The model learns whom and what it answers before the form is built, because the form's field
    // already holds the prefix when it is first read. The comment's id and the reply kind lead to
    // the path checked after sending.
    model->replyUser(QStringLiteral("书友甲"));
    model->replyCmt(Board::kShortWithReplies, ShortCmtFormViewModel::kReplyToShort);
    model->openShortCmtFormWithKeyboard(false);
    Hosted<NovelShortCmtFormViewController> shown(NovelShortCmtFormViewController::instanceWithViewModel(model));
    NovelShortCmtFormViewController *form = shown.form;
    EXPECT_EQ(form->textField()->text(), QStringLiteral("@书友甲: "));
    EXPECT_FALSE(form->toggleShowsEmoticon()) << "opened on the pad, the toggle offers the keyboard";
    EXPECT_EQ(form->formRightConstant(), NovelShortCmtFormViewController::kFormRight);
    EXPECT_EQ(form->sendButton()->title(), QStringLiteral("发射"));

    // Two emoticons go to the end, wherever the caret stands.
    platform::CollectionView *grid = form->iconContainerView()->collectionView();
    // The picker is laid out first and its grid second. Without these passes the grid might have
    // no cells yet and the lookup below could return null.
    form->iconContainerView()->layoutIfNeeded();
    grid->layoutIfNeeded();
    // Items count from zero and emoticons from one, so item 0 gives code 001 and item 7 gives code
    // 008.
    for (int item : {0, 7}) {
        platform::CollectionViewCell *cell = grid->cellForItemAtIndexPath(platform::IndexPath::forItem(item, 0));
        ASSERT_NE(cell, nullptr);
        // No real touch takes place, so the selection is handed to the grid's delegate directly.
        grid->delegate()->didSelectItemAtIndexPath(grid, platform::IndexPath::forItem(item, 0));
    }
    EXPECT_EQ(form->textField()->text(), QStringLiteral("@书友甲: [em:qkgirl:001][em:qkgirl:008]"));

    // Connected before the tap so the closing is not missed. The wait looks only at the last value
    // heard, so an earlier true does not matter.
    Heard<bool> open(model->shortCmtFormOpen().signal());
    form->sendButton()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !open.values.isEmpty() && !open.values.last(); }, 10000));
    EXPECT_EQ(posts(server), QStringList{QStringLiteral("POST /cmts/9001/replys")});
    EXPECT_EQ(shown.tip(), QStringLiteral("发表成功"));
    // After a successful post the field is emptied completely, the reply prefix included.
    EXPECT_EQ(form->textField()->text(), QString());
}

TEST(CommentFormScreens, TheKeyboardLiftsTheBarOffThePad)
{
    auto model = std::make_shared<ShortCmtFormViewModel>(Board::kNovelId);
    Hosted<NovelShortCmtFormViewController> shown(NovelShortCmtFormViewController::instanceWithViewModel(model));
    // The notification is posted by hand in place of a real keyboard. Its frame starts at 352 and
    // is 216 high, so it ends at 568, the bottom of the host's view.
    platform::NotificationCenter::defaultCenter().post(platform::Keyboard::willShowNotification, nullptr,
                                                       {{"frame", QRectF(0, 352, 320, 216)}});
    // The bar already stands above the pad, so it rises only by what the keyboard is taller than
    // the pad, not by the full 216.
    EXPECT_EQ(shown.form->containerBottonSpace(), 216 - NovelShortCmtFormViewController::kPadHeight);
    platform::NotificationCenter::defaultCenter().post(platform::Keyboard::willHideNotification);
    EXPECT_EQ(shown.form->containerBottonSpace(), 0);
    // A tap outside the bar and the pad closes the form through its model.
    model->openShortCmtFormWithKeyboard(true);
    // The model's value is read straight after this call with no wait, so the closing has to
    // happen within it.
    shown.form->tapBgView();
    EXPECT_FALSE(model->shortCmtFormOpen().value());
}

TEST(CommentFormScreens, TheReviewStarsScoreWholeStarsWithTheirWords)
{
    auto model = std::make_shared<LongCmtFormViewModel>(Board::kNovelId);
    Hosted<NovelLongCmtFormViewController> shown(NovelLongCmtFormViewController::instanceWithViewModel(model));
    NovelLongCmtFormViewController *form = shown.form;
    // The form starts with a score of 6 and its words before any star is touched.
    EXPECT_EQ(form->score(), 6);
    EXPECT_EQ(form->startLabel()->text(), QStringLiteral("一般，不妨一看"));
    // The score is ten times the fraction, rounded up: 0.55 gives 5.5 and so 6, and 0.01 gives 1
    // instead of 0. The floats 0.3f and 0.8f lie a hair above their decimals, so rounding up in
    // double precision would give 4 and 9 where 3 and 8 are expected. A score of 0 shares the
    // words of 1.
    const struct {
        float fraction;
        int score;
        const char *words;
    } touches[] = {{0.55f, 6, "一般，不妨一看"},
                   {0.01f, 1, "很差，完全是浪费时间"},
                   {0.0f, 0, "很差，完全是浪费时间"},
                   {0.3f, 3, "平庸之作，不看也罢"},
                   {0.8f, 8, "很好，公认的佳作"}};
    for (const auto &touch : touches) {
        // Calls the form's own callback the way the star view would, with the view itself as the
        // sender.
        form->starRatingView(form->starRatingView(), touch.fraction);
        EXPECT_EQ(form->score(), touch.score) << touch.fraction;
        EXPECT_EQ(form->startLabel()->text(), QString::fromUtf8(touch.words));
    }
}

TEST(CommentFormScreens, TheReviewPanelFillsTheRoomAboveTheKeyboard)
{
    auto model = std::make_shared<LongCmtFormViewModel>(Board::kNovelId);
    Hosted<NovelLongCmtFormViewController> shown(NovelLongCmtFormViewController::instanceWithViewModel(model));
    NovelLongCmtFormViewController *form = shown.form;
    EXPECT_EQ(form->containerHeight(), 300);
    // With the keyboard away the panel is centred: (568 - 300) / 2 is 134.
    EXPECT_EQ(form->containerBottonSpace(), 134);
    platform::NotificationCenter::defaultCenter().post(platform::Keyboard::willShowNotification, nullptr,
                                                       {{"frame", QRectF(0, 352, 320, 216)}});
    // The keyboard leaves 568 - 216 = 352 above it. The panel takes 332 of that, which keeps 20
    // free at the top.
    EXPECT_EQ(form->containerHeight(), 332);
    EXPECT_EQ(form->containerBottonSpace(), 216);
    // The two values above are the form's layout numbers; this one checks that they have reached
    // the real frame.
    EXPECT_EQ(form->containerView()->frame().bottom(), 568 - 216);
    platform::NotificationCenter::defaultCenter().post(platform::Keyboard::willHideNotification);
    // Hiding must bring back both numbers, or the panel would stay stretched and raised.
    EXPECT_EQ(form->containerHeight(), 300);
    EXPECT_EQ(form->containerBottonSpace(), 134);
}

TEST(CommentFormScreens, AReviewNeedsATitleAndABodyThenIsSentAsTyped)
{
    fixture::FixtureServer server;
    signIn(server);
    auto model = std::make_shared<LongCmtFormViewModel>(Board::kNovelId);
    // Opened first, so that the closed state checked after the post is a real change.
    model->openLongCmtForm();
    Hosted<NovelLongCmtFormViewController> shown(NovelLongCmtFormViewController::instanceWithViewModel(model));
    NovelLongCmtFormViewController *form = shown.form;
    QList<bool> finished;
    QObject::connect(form, &NovelLongCmtFormViewController::finished, [&finished](bool posted) { finished << posted; });

    // The body is valid here, so the refusal can only come from the title. Two blanks count as no
    // title.
    form->titleField()->setText(QStringLiteral("  "));
    form->mainTextView()->setText(QStringLiteral("正文"));
    form->sureButton()->sendTouchUpInside();
    EXPECT_EQ(shown.tip(), QStringLiteral("请输入评论标题"));
    // Now the title passes and the body fails, since a line break alone counts as empty too.
    form->titleField()->setText(QStringLiteral(" 好书 "));
    form->mainTextView()->setText(QStringLiteral("\n"));
    form->sureButton()->sendTouchUpInside();
    EXPECT_EQ(shown.tip(), QStringLiteral("请输入评论内容"));
    EXPECT_EQ(posts(server), QStringList());

    form->mainTextView()->setText(QStringLiteral("值得一看。"));
    // A fraction of 0.8 sets the score to 8, which is the point looked for in the request.
    form->starRatingView(form->starRatingView(), 0.8f);
    form->sureButton()->sendTouchUpInside();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !finished.isEmpty(); }, 10000));
    // The signal comes once, with true for a review that was posted; neither refusal above has
    // raised it.
    EXPECT_EQ(finished, QList<bool>{true});
    EXPECT_FALSE(model->longCmtFormOpen().value());
    EXPECT_EQ(posts(server), QStringList{QStringLiteral("POST /novels/1002/lcmts")});
    const auto bodies = server.http().requests();
    for (const auto &request : bodies)
        if (request.method == "POST" && request.path == "/novels/1002/lcmts") {
            // The title travels with its outer blanks. Trimming serves only the check for
            // emptiness and does not change what is sent.
            const QVariantMap sent = QJsonDocument::fromJson(request.body).toVariant().toMap();
            EXPECT_EQ(sent.value("title").toString(), QStringLiteral(" 好书 "));
            EXPECT_EQ(sent.value("point").toLongLong(), 8);
        }
}

TEST(CommentFormScreens, CancellingTheReviewClosesItWithoutSending)
{
    auto model = std::make_shared<LongCmtFormViewModel>(Board::kNovelId);
    model->openLongCmtForm();
    Hosted<NovelLongCmtFormViewController> shown(NovelLongCmtFormViewController::instanceWithViewModel(model));
    QList<bool> finished;
    QObject::connect(shown.form, &NovelLongCmtFormViewController::finished, [&finished](bool posted) { finished << posted; });
    // Both effects are read straight after the tap, so cancelling must not wait for anything. The
    // signal carries false because nothing was posted.
    shown.form->cancleButton()->sendTouchUpInside();
    EXPECT_FALSE(model->longCmtFormOpen().value());
    EXPECT_EQ(finished, QList<bool>{false});
}

} // namespace
