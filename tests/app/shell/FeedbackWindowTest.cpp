// The feedback form in the application's window as a person fills it in, opened by name
// as the Mine pages open it: the checks before sending, the body with the device facts,
// the answer, and the help and feedback pager around it.

#include "TextBoxChecks.h"
#include "WebWindowSupport.h"

#include "foundation/screens/BasePagerContainerViewController.h"
#include "foundation/screens/BasePagerViewModel.h"
#include "foundation/screens/HudTips.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextView.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/web/CommonWebPagerViewController.h"
#include "shell/web/SuggestionViewController.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace feedbackwindowtest {

using testsupport::ScriptedResponse;

// Works the feedback form inside the launched application's window against scripted answers to
// POST /FeedBacks. SetUp notes the screen and stack depth beneath, pushes the form by name and
// waits until it is on top of an active window, which keyboard focus needs. The tests then fill,
// submit and look at three places: the tip on a view, the requests the server recorded, and the
// navigation stack. An accepted send takes the form away, so its thanks is sought on the
// navigation controller's view; a refusal leaves the form in place with the tip on its own view.
struct Feedback : WebWindowTest {
    platform::ViewController *below = nullptr;
    qsizetype stackBelow = 0;
    SuggestionViewController *form = nullptr;

    void SetUp() override
    {
        WebWindowTest::SetUp();
        // Accepting is the default answer; a test that needs a refusal routes the same path again
        // before it submits.
        server.http().route("POST", "/FeedBacks", ScriptedResponse::envelope(201, QVariantMap{{"id", 1}}));
        // Both are noted before the push; taken later they would include the form itself, and
        // backBelow would be true too early.
        below = nav()->topViewController();
        stackBelow = nav()->viewControllers().size();
        push(AppService::screenNamed(HubScreenNames::feedback));
        form = waitForTop<SuggestionViewController>();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(waitFor([&] { return delegate.window()->isActiveWindow(); }));
    }

    // Sends real key events to the focused input. They add to whatever text is already there, so a
    // second fill needs resetText first.
    static void typeInto(QWidget *input, const QString &text)
    {
        input->setFocus();
        QTest::keyClicks(input, text);
    }
    void fill(const QString &qq, const QString &email, const QString &phone, const QString &suggestion)
    {
        typeInto(form->qqField(), qq);
        typeInto(form->emailField(), email);
        typeInto(form->mobileField(), phone);
        // QTest::keyClicks sends Latin-1 characters only, so the Chinese suggestion is set whole
        // instead of typed.
        form->sugText()->setText(suggestion);
    }
    void submit() { tap(form->commitBtn()); }
    // The launch and other screens use the same server, so the list is narrowed to this path; it
    // is a copy, and must be fetched again to see later requests.
    QList<testsupport::RecordedRequest> feedbacks()
    {
        QList<testsupport::RecordedRequest> found;
        for (const auto &request : server.http().requests()) {
            if (request.path == "/FeedBacks")
                found << request;
        }
        return found;
    }
    // The depth alone is not enough: the stack can already be short while the transition is still
    // running.
    bool backBelow() { return nav()->viewControllers().size() == stackBelow && !nav()->isTransitioning(); }
};

TEST_F(Feedback, ASuggestionWithAQQNumberIsSentWithTheDeviceFactsAndThanked)
{
    fill(QStringLiteral("12345"), QString(), QString(), QStringLiteral("希望增加夜间模式"));
    shot(QStringLiteral("feedback_form.png"));
    submit();
    // The thanks shows when the answer arrives and hides on its own a little later, so it
    // is watched for before the page has gone, not looked up afterwards.
    ASSERT_TRUE(waitFor([&] { return shownTip(nav()->view()) == QStringLiteral("已经反馈，感谢您的建议"); }));
    ASSERT_TRUE(waitFor([&] { return backBelow(); }));
    ASSERT_EQ(feedbacks().size(), 1);
    const QVariantMap body = feedbacks()[0].json().toVariant().toMap();
    // The suggestion is joined to the device facts by two spaces, a newline, a space, a newline
    // and a space. The facts come from the form's own function, so this checks the joining and not
    // their content.
    EXPECT_EQ(body.value("content").toString(),
              QStringLiteral("希望增加夜间模式  \n \n ") + SuggestionViewController::deviceInfo());
    EXPECT_EQ(body.value("qq").toString(), QStringLiteral("12345"));
    EXPECT_EQ(body.value("email").toString(), QString(""));
    // A missing key would also read as an empty text, so only this line shows that the blank
    // address is really sent.
    EXPECT_TRUE(body.contains("email"));
    EXPECT_EQ(body.value("phone").toString(), QString(""));
}

TEST_F(Feedback, NothingIsSentWithoutAContactOrWithoutASuggestion)
{
    // Inputs holding only spaces count as no contact at all, although the suggestion is valid.
    fill(QStringLiteral("  "), QStringLiteral(" "), QString(), QStringLiteral("建议"));
    submit();
    EXPECT_TRUE(waitFor([&] { return shownTip(form->view()) == QStringLiteral("请提供至少一种联系方式"); }));

    // The first tip is taken down so that the next wait can be met only by the second submit.
    UIViewControllerHudTips::hud_hide(form);
    // Without this the e-mail input would still hold its space, and the typed address would no
    // longer match the text expected at the end.
    form->resetText();
    // The contact is now good and the suggestion is nothing but spaces, a newline and a tab, which
    // must count as empty.
    fill(QString(), QStringLiteral("reader@example.org"), QString(), QStringLiteral("  \n \t "));
    submit();
    EXPECT_TRUE(waitFor([&] { return shownTip(form->view()) == QStringLiteral("请输入建议内容"); }));
    passEngineTime(200); // nothing reaches the server within this time
    EXPECT_TRUE(feedbacks().isEmpty());
    EXPECT_EQ(form->emailField()->text(), QStringLiteral("reader@example.org")) << "the inputs keep their texts";
}

// Refused by the HTTP status, or inside a 200 by the envelope, with or without words of
// its own: the form stays with its texts and says why.
TEST_F(Feedback, ARefusalShowsTheServicesMessageAndKeepsTheTexts)
{
    // Only the first row passes the final argument, which sets the HTTP status; the other two
    // arrive as 200 and are refused by the envelope's code. The last row carries no message, so
    // the form must supply its own words.
    const struct {
        const char *what;
        ScriptedResponse answer;
        QString tip;
    } refusals[] = {
        {"HTTP 400", ScriptedResponse::envelope(400, {}, 400, QStringLiteral("内容过长"), 400), QStringLiteral("内容过长")},
        {"a 200 whose envelope says 500", ScriptedResponse::envelope(500, {}, 500, QStringLiteral("反馈太频繁")),
         QStringLiteral("反馈太频繁")},
        {"a 200 whose envelope says 403 without words", ScriptedResponse::envelope(403, {}, 403),
         QStringLiteral("服务器开小差了，请稍后重试！")},
    };
    qsizetype sent = 0;
    for (const auto &refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        server.http().route("POST", "/FeedBacks", refusal.answer);
        // The form is shared by all rows: the previous row's tip and texts go first, or the typed
        // number would be appended to the old one.
        UIViewControllerHudTips::hud_hide(form);
        form->resetText();
        fill(QString(), QString(), QStringLiteral("13800000000"), QStringLiteral("很长的建议"));
        submit();
        ASSERT_TRUE(waitFor([&] { return shownTip(form->view()) == refusal.tip; }));
        EXPECT_EQ(nav()->topViewController(), form);
        EXPECT_EQ(form->mobileField()->text(), QStringLiteral("13800000000"));
        EXPECT_EQ(form->sugText()->text(), QStringLiteral("很长的建议"));
        // The server's record grows over the rows, so the expected counts are 1, 2 and 3; a row
        // that sent twice or not at all fails here.
        ASSERT_EQ(feedbacks().size(), ++sent);
        EXPECT_EQ(feedbacks().last().json().toVariant().toMap().value("phone").toString(), QStringLiteral("13800000000"));
    }
}

// The form's bottom follows the keyboard over the keyboard's own quarter second, up and
// down, rather than jumping.
TEST_F(Feedback, TheFormMovesWithTheKeyboard)
{
    const qreal down = SuggestionViewController::keyboardHiddenBottom;
    // The keyboard is 216 high, as in the frame below, and the form's bottom rests 44 lower than
    // its top edge: 216 - 44 = 172.
    const qreal up = 216 - 44;
    EXPECT_EQ(form->bottonConstraint(), down);
    // The form follows the keyboard once it is up, not while it is announced.
    const QVariantMap frame{{QStringLiteral("frame"), QRectF(0, 568 - 216, 320, 216)}};
    // Only the announcement is posted, without the keyboard coming up; 300 ms would be enough for
    // the whole movement, had it begun.
    platform::NotificationCenter::defaultCenter().post(platform::Keyboard::willShowNotification, nullptr, frame);
    step(300ms);
    EXPECT_EQ(form->bottonConstraint(), down);
    platform::Keyboard::postWillShow();
    // 100 ms of the 250 ms movement have passed, so the value must lie strictly between its two
    // ends.
    step(100ms);
    EXPECT_GT(form->bottonConstraint(), down);
    EXPECT_LT(form->bottonConstraint(), up);
    // Now 300 ms in all, past the end of the movement, so the exact end value can be expected.
    step(200ms);
    EXPECT_EQ(form->bottonConstraint(), up);
    shot(QStringLiteral("feedback_keyboard_up.png"));
    platform::Keyboard::postWillHide();
    step(100ms);
    EXPECT_GT(form->bottonConstraint(), down);
    EXPECT_LT(form->bottonConstraint(), up);
    step(200ms);
    EXPECT_EQ(form->bottonConstraint(), down);
}

TEST_F(Feedback, ReturnMovesThroughTheInputsAndNeverBreaksTheSuggestion)
{
    // Return hands the focus from QQ to e-mail to phone to suggestion, each step starting from the
    // field the last one reached.
    typeInto(form->qqField(), QStringLiteral("1"));
    QTest::keyClick(form->qqField(), Qt::Key_Return);
    EXPECT_TRUE(form->emailField()->hasFocus());
    QTest::keyClick(form->emailField(), Qt::Key_Return);
    EXPECT_TRUE(form->mobileField()->hasFocus());
    QTest::keyClick(form->mobileField(), Qt::Key_Return);
    EXPECT_TRUE(form->sugText()->isFirstResponder());
    QTest::keyClicks(form->sugText()->editor(), QStringLiteral("ab"));
    // In the suggestion Return ends the editing: no newline is added to "ab" and the box gives up
    // the focus.
    QTest::keyClick(form->sugText()->editor(), Qt::Key_Return);
    EXPECT_EQ(form->sugText()->text(), QStringLiteral("ab"));
    EXPECT_FALSE(form->sugText()->isFirstResponder());
}

// A suggestion longer than its box scrolls to the caret as it is typed, under the
// platform's thin indicator; no desktop scroll bar stands in the form.
TEST_F(Feedback, ALongSuggestionScrollsUnderTheThinIndicatorAndShowsNoDesktopBar)
{
    // Typing here brings the keyboard up first, so the later tap meets the box where it has come
    // to rest and not in mid-movement.
    typeInto(form->qqField(), QStringLiteral("12345"));
    // The form has risen with the keyboard before the suggestion is written.
    step(300ms);
    platform::TextView *box = form->sugText();
    // A Qt text editor takes mouse events on its viewport, so the tap is aimed there and not at
    // the editor around it.
    tapField(box->editor()->viewport());
    step(300ms);
    ASSERT_TRUE(box->isFirstResponder());
    QString text;
    // The sentence has 22 characters, so thirty of them make 660, far more than the box can show.
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("希望增加夜间模式，晚上看书的时候屏幕太亮了。");
    textboxchecks::commitText(box, text);
    // Kept short, because the indicator is to be seen while it still shows; the full second
    // further down is what lets it go.
    step(20ms);

    textboxchecks::expectScrolledUnderTheThinIndicator(box, form->view());
    shot(QStringLiteral("feedback_form_long_text.png"));

    step(1s);
    EXPECT_FALSE(box->scrollIndicator()->isShowing()) << "gone once the text rests";
}

TEST_F(Feedback, TheHelpPagerShowsTheHelpPageAndTheFormAndASendLeavesIt)
{
    server.http().route(
        "GET", "/h5/ios/help.html",
        ScriptedResponse::raw(QStringLiteral("<!DOCTYPE html><html><head><meta charset=utf-8><title>帮助</title>"
                                             "<style>body{font-family:sans-serif;margin:16px}h2{font-size:17px}"
                                             "p{color:#555;font-size:14px}</style></head><body>"
                                             "<h2>如何购买VIP章节？</h2><p>在阅读页点击购买即可，余额不足时可先充值。</p>"
                                             "<h2>下载的章节在哪里？</h2><p>书架的下载页中可以找到。</p></body></html>")
                                  .toUtf8(),
                              200, "text/html; charset=utf-8"));
    // SetUp has already pushed the plain form. It is removed, and the base depth awaited, so that
    // backBelow at the end can only mean that the pager has left; the form member must not be used
    // from here on.
    nav()->popViewController(false);
    ASSERT_TRUE(waitFor([&] { return backBelow(); }));
    const auto helpRequests = [&] {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.path == "/h5/ios/help.html";
        return count;
    };
    // The page's address travels as a named parameter; the cast gives null for a screen of another
    // type, which the assertion catches.
    auto *pager = qobject_cast<BasePagerContainerViewController *>(AppService::screenNamed(
        HubScreenNames::helpAndFeedback,
        {{QStringLiteral("url"), QString(server.baseUrl().toString() + QStringLiteral("/h5/ios/help.html"))}}));
    ASSERT_NE(pager, nullptr);
    push(pager);
    EXPECT_EQ(pager->topTitleLabel()->text(), QStringLiteral("帮助反馈"));
    EXPECT_EQ(pager->viewModel()->subTitleList(), (QStringList{QStringLiteral("帮助"), QStringLiteral("反馈")}));
    ASSERT_TRUE(waitForEngine([&] { return helpRequests() >= 1; }));
    passEngineTime(1500); // the web view has no sign of its first paint: it paints within this time
    shot(QStringLiteral("help_feedback.png"));

    auto *help = pager->viewModel()->vcForIndex(0);
    EXPECT_NE(qobject_cast<CommonWebPagerViewController *>(help), nullptr);
    // The test frees the controller that vcForIndex returned, having needed only its type; the
    // pager goes on to be used without it.
    delete help;
    pager->viewModel()->changeIndex(1);
    SuggestionViewController *tabForm = nullptr;
    // The form is looked up anew on each try, since it may not exist until the tab has changed,
    // and it must be visible before it can be typed into.
    ASSERT_TRUE(waitFor([&] {
        tabForm = pager->findChild<SuggestionViewController *>();
        return tabForm && tabForm->view()->isVisible();
    }));
    EXPECT_EQ(tabForm->menuView(), nullptr) << "the tab page has no bar of its own";
    typeInto(tabForm->emailField(), QStringLiteral("reader@example.org"));
    tabForm->sugText()->setText(QStringLiteral("谢谢"));
    tap(tabForm->commitBtn());
    // The form is a page within the pager here, so a send must take the whole pager off the stack,
    // down to the screen noted in SetUp.
    ASSERT_TRUE(waitFor([&] { return backBelow(); }));
    EXPECT_EQ(nav()->topViewController(), below);
    EXPECT_TRUE(waitFor([&] { return shownTip(nav()->view()) == QStringLiteral("已经反馈，感谢您的建议"); }));
}

} // namespace feedbackwindowtest
