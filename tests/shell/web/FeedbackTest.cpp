// The feedback form as a person fills it in: the checks before sending, the body with
// the device facts, the answer, and the help and feedback pager around it.

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/settings/SettingService.h"
#include "data/api/ApiContext.h"
#include "foundation/screens/BasePagerContainerViewController.h"
#include "foundation/screens/BasePagerViewModel.h"
#include "foundation/screens/HudTips.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"
#include "shell/web/CommonWebPagerViewController.h"
#include "shell/web/HelperViewModel.h"
#include "shell/web/SuggestionViewController.h"
#include "shell/web/WebView.h"

#include "ScreenshotPath.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedResponse;

QString tipOn(QWidget *host)
{
    platform::ProgressHUD *hud = UIViewHudTips::hud_currentHUD(host);
    return hud ? hud->labelText() : QString();
}

struct Feedback : ::testing::Test {
    testsupport::TestHttpServer server;
    platform::Window window;
    platform::ViewController *mine = new platform::ViewController;
    platform::NavigationController *navigation = new platform::NavigationController(mine);
    SuggestionViewController *form = SuggestionViewController::instance();

    void SetUp() override
    {
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        platform::Reachability::shared().setStatus(2);
        server.route("POST", "/FeedBacks", ScriptedResponse::envelope(201, QVariantMap{{"id", 1}}));
        platform::setRootViewController(&window, navigation);
        window.show();
        navigation->pushViewController(form, false);
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return window.isActiveWindow() && navigation->topViewController() == form && !navigation->isTransitioning();
        }));
    }

    void type(QWidget *input, const QString &text)
    {
        input->setFocus();
        QTest::keyClicks(input, text);
    }
    void fill(const QString &qq, const QString &email, const QString &phone, const QString &suggestion)
    {
        type(form->qqField(), qq);
        type(form->emailField(), email);
        type(form->mobileField(), phone);
        form->sugText()->setPlainText(suggestion);
    }
    void submit() { QTest::mouseClick(form->commitBtn(), Qt::LeftButton); }
    QList<testsupport::RecordedRequest> feedbacks() const
    {
        QList<testsupport::RecordedRequest> found;
        for (const auto &request : server.requests()) {
            if (request.path == "/FeedBacks")
                found << request;
        }
        return found;
    }
};

TEST_F(Feedback, ASuggestionWithAQQNumberIsSentWithTheDeviceFactsAndThanked)
{
    fill(QStringLiteral("12345"), QString(), QString(), QStringLiteral("希望增加夜间模式"));
    EXPECT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("feedback_form.png"))));
    submit();
    // The thanks shows when the answer arrives and hides on its own a little later, so it
    // is watched for before the page has gone, not looked up afterwards.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return tipOn(navigation->view()) == QStringLiteral("已经反馈，感谢您的建议"); }, 10000));
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }, 10000));
    ASSERT_EQ(feedbacks().size(), 1);
    const QVariantMap body = feedbacks()[0].json().toVariant().toMap();
    EXPECT_EQ(body.value("content").toString(),
              QStringLiteral("希望增加夜间模式  \n \n ") + SuggestionViewController::deviceInfo());
    EXPECT_EQ(body.value("qq").toString(), QStringLiteral("12345"));
    EXPECT_EQ(body.value("email").toString(), QString(""));
    EXPECT_TRUE(body.contains("email"));
    EXPECT_EQ(body.value("phone").toString(), QString(""));
}

TEST_F(Feedback, NothingIsSentWithoutAContactOrWithoutASuggestion)
{
    fill(QStringLiteral("  "), QStringLiteral(" "), QString(), QStringLiteral("建议"));
    submit();
    EXPECT_TRUE(testsupport::waitUntil([&] { return tipOn(form->view()) == QStringLiteral("请提供至少一种联系方式"); }));

    UIViewControllerHudTips::hud_hide(form);
    form->resetText();
    fill(QString(), QStringLiteral("reader@example.org"), QString(), QStringLiteral("  \n \t "));
    submit();
    EXPECT_TRUE(testsupport::waitUntil([&] { return tipOn(form->view()) == QStringLiteral("请输入建议内容"); }));
    testsupport::spinEventLoop(200);  // nothing is sent within this time
    EXPECT_TRUE(feedbacks().isEmpty());
    EXPECT_EQ(form->emailField()->text(), QStringLiteral("reader@example.org")) << "the inputs keep their texts";
}

TEST_F(Feedback, ARefusalShowsTheServicesMessageAndKeepsTheTexts)
{
    server.route("POST", "/FeedBacks", ScriptedResponse::envelope(400, {}, 400, QStringLiteral("内容过长"), 400));
    fill(QString(), QString(), QStringLiteral("13800000000"), QStringLiteral("很长的建议"));
    submit();
    ASSERT_TRUE(testsupport::waitUntil([&] { return tipOn(form->view()) == QStringLiteral("内容过长"); }, 10000));
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_EQ(form->mobileField()->text(), QStringLiteral("13800000000"));
    EXPECT_EQ(form->sugText()->toPlainText(), QStringLiteral("很长的建议"));
    EXPECT_EQ(feedbacks()[0].json().toVariant().toMap().value("phone").toString(), QStringLiteral("13800000000"));
}

TEST_F(Feedback, ReturnMovesThroughTheInputsAndNeverBreaksTheSuggestion)
{
    type(form->qqField(), QStringLiteral("1"));
    QTest::keyClick(form->qqField(), Qt::Key_Return);
    EXPECT_TRUE(form->emailField()->hasFocus());
    QTest::keyClick(form->emailField(), Qt::Key_Return);
    EXPECT_TRUE(form->mobileField()->hasFocus());
    QTest::keyClick(form->mobileField(), Qt::Key_Return);
    EXPECT_TRUE(form->sugText()->hasFocus());
    QTest::keyClicks(form->sugText(), QStringLiteral("ab"));
    QTest::keyClick(form->sugText(), Qt::Key_Return);
    EXPECT_EQ(form->sugText()->toPlainText(), QStringLiteral("ab"));
    EXPECT_FALSE(form->sugText()->hasFocus());
}

TEST_F(Feedback, TheDeviceFactsNameTheUserAndTheTokenTwice)
{
    SettingService::sharedInstance().saveValue(QStringLiteral("tok-1"), QStringLiteral("notification_token"));
    const QString signedOut = SuggestionViewController::deviceInfo();
    EXPECT_TRUE(signedOut.startsWith(QStringLiteral("[bundleid:") + platform::Bundle::identifier() + "]"));
    EXPECT_TRUE(signedOut.contains(QStringLiteral("[accountId:][token:tok-1][notitoken:tok-1][idfa:")));
    EXPECT_EQ(signedOut.count(QLatin1Char('[')), 10);
    EXPECT_TRUE(signedOut.contains(QStringLiteral("[ostype:ios")));

    Account account;
    account.accountId = 4242;
    AccountService::saveAccount(account);
    EXPECT_TRUE(SuggestionViewController::deviceInfo().contains(QStringLiteral("[accountId:4242]")));
}

TEST_F(Feedback, TheHelpPagerShowsTheHelpPageAndTheFormAndASendLeavesIt)
{
    server.route("GET", "/h5/ios/help.html",
                 ScriptedResponse::raw(QStringLiteral("<!DOCTYPE html><html><head><meta charset=utf-8><title>帮助</title>"
                                                      "<style>body{font-family:sans-serif;margin:16px}h2{font-size:17px}"
                                                      "p{color:#555;font-size:14px}</style></head><body>"
                                                      "<h2>如何购买VIP章节？</h2><p>在阅读页点击购买即可，余额不足时可先充值。</p>"
                                                      "<h2>下载的章节在哪里？</h2><p>书架的下载页中可以找到。</p></body></html>")
                                           .toUtf8(),
                                       200, "text/html; charset=utf-8"));
    navigation->popViewController(false);
    BasePagerContainerViewController *pager =
        HelperViewModel::viewRecordViewControllerWith(server.baseUrl().toString() + QStringLiteral("/h5/ios/help.html"));
    navigation->pushViewController(pager, false);
    EXPECT_EQ(pager->topTitleLabel()->text(), QStringLiteral("帮助反馈"));
    EXPECT_EQ(pager->viewModel()->subTitleList(), (QStringList{QStringLiteral("帮助"), QStringLiteral("反馈")}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requests().size() >= 1; }, 30000));
    testsupport::spinEventLoop(1500);  // the web view has no sign of its first paint: it paints within this time
    EXPECT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("help_feedback.png"))));

    auto *help = pager->viewModel()->vcForIndex(0);
    EXPECT_NE(qobject_cast<CommonWebPagerViewController *>(help), nullptr);
    delete help;
    pager->viewModel()->changeIndex(1);
    SuggestionViewController *tabForm = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        tabForm = pager->findChild<SuggestionViewController *>();
        return tabForm && tabForm->view()->isVisible();
    }, 10000));
    EXPECT_EQ(tabForm->menuView(), nullptr) << "the tab page has no bar of its own";
    type(tabForm->emailField(), QStringLiteral("reader@example.org"));
    tabForm->sugText()->setPlainText(QStringLiteral("谢谢"));
    QTest::mouseClick(tabForm->commitBtn(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }, 10000));
    EXPECT_EQ(navigation->topViewController(), mine);
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return tipOn(navigation->view()) == QStringLiteral("已经反馈，感谢您的建议"); }));
}

} // namespace
