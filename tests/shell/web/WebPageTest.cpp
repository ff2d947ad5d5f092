// Real pages in the web engine, served by the loopback server: a page of a trusted
// origin calls the bridge from its script and hears the answer; a foreign page loads
// without the bridge. The full web page screen leaves a screenshot.

#include "WebTestSupport.h"

#include "account/settings/SettingService.h"
#include "data/api/ApiContext.h"
#include "foundation/screens/HudTips.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "platform/Application.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Reachability.h"
#include "shell/web/CommonWebPagerViewController.h"
#include "shell/web/CommonWebViewViewController.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebView.h"

#include "ScreenshotPath.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedResponse;

// The page opens the native detail of novel 42 and shows what the default handler
// answered; it notes in its title when the bridge connected.
const QByteArray kBridgePage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>活动页</title>
<style>body{margin:0;font-family:sans-serif;background:#fff8ee}h1{font-size:20px;margin:16px}
p{margin:16px;font-size:15px;color:#555}.banner{height:120px;margin:16px;border-radius:8px;background:#af5c58;
color:#fff;font-size:22px;line-height:120px;text-align:center}</style></head>
<body><div class="banner">本周推荐</div><h1>青柚书 · 活动</h1><p id="state">等待桥接…</p>
<script>
  window.bridgeReady = false;
  window.answer = null;
  document.addEventListener('LintroveBridgeReady', function () {
    window.bridgeReady = true;
    document.getElementById('state').textContent = '桥接已连接';
  });
  LintroveBridge.send({hello: 1}, function (answer) {
    window.answer = answer;
    document.getElementById('answer').textContent = '应答已收到';
  });
  function openNovel() { LintroveBridge.callHandler('showBookDetail2', {novelId: 42}); }
</script><p id="answer"></p><button id="open" onclick="openNovel()" style="margin:16px;font-size:16px">查看作品</button>
</body></html>)HTML";

using webtest::shownTip;

struct WebPage : ::testing::Test {
    testsupport::TestHttpServer server;
    webtest::RecordingHub hub;
    platform::Window window;

    void SetUp() override
    {
        platform::Reachability::shared().setStatus(2);
        server.route("GET", "/h5/ios/bridge.html",
                     ScriptedResponse::raw(kBridgePage, 200, "text/html; charset=utf-8"));
    }
    void TearDown() override { WebPageTrust::clearTrustedOrigins(); }

    QString pageAddress(const testsupport::TestHttpServer &on) const
    {
        return on.baseUrl().toString() + QStringLiteral("/h5/ios/bridge.html");
    }

    CommonWebViewViewController *show(const QString &address)
    {
        auto *screen = CommonWebViewViewController::initWithUrl(address);
        platform::setRootViewController(&window, new platform::NavigationController(screen));
        window.show();
        return screen;
    }

    static QVariant evaluate(WebView *view, const QString &script) { return webtest::evaluate(view, script); }
};

TEST_F(WebPage, TheServicesPageCallsTheBridgeAndHearsTheAnswer)
{
    WebPageTrust::addTrustedOrigin(server.baseUrl());
    CommonWebViewViewController *screen = show(pageAddress(server));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return evaluate(screen->webView(), QStringLiteral("window.answer")) == QVariant(QString()); }, 30000))
        << "the default handler answers with an empty text";
    EXPECT_TRUE(screen->webView()->isBridgeExposed());
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->navTitleLabel()->text() == QStringLiteral("活动页"); }));
    testsupport::spinEventLoop(500);  // the web view has no sign of its first paint: it paints within this time
    EXPECT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("web_page.png"))));

    evaluate(screen->webView(), QStringLiteral("document.getElementById('open').click(); true"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !hub.opened.empty(); }, 10000));
    EXPECT_EQ(hub.opened[0].name, HubScreenNames::novelDetail);
    EXPECT_EQ(hub.opened[0].arguments.value("novelId").toLongLong(), 42);
}

TEST_F(WebPage, AForeignPageLoadsWithoutTheBridge)
{
    // Trusted: another origin on the same host. The page comes from this server's port.
    testsupport::TestHttpServer trusted;
    WebPageTrust::addTrustedOrigin(trusted.baseUrl());
    CommonWebViewViewController *screen = show(pageAddress(server));
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->navTitleLabel()->text() == QStringLiteral("活动页"); }, 30000));
    testsupport::spinEventLoop(500);  // no bridge is exposed within this time
    EXPECT_FALSE(screen->webView()->isBridgeExposed());
    EXPECT_EQ(evaluate(screen->webView(), QStringLiteral("window.bridgeReady")), QVariant(false));
    EXPECT_EQ(evaluate(screen->webView(), QStringLiteral("typeof qt")), QVariant(QStringLiteral("undefined")));
    evaluate(screen->webView(), QStringLiteral("document.getElementById('open').click(); true"));
    testsupport::spinEventLoop(500);  // nothing is opened within this time
    EXPECT_TRUE(hub.opened.empty());
}

// A foreign page on its way to a trusted one: while the trusted page is still being
// fetched the foreign page is the one shown, and it gets no channel; the trusted page
// gets it once loaded and its script connects. Both ways there: the page's own link
// and the application's load.
TEST_F(WebPage, AForeignPageGetsNoBridgeWhileItsNavigationToATrustedPageIsPending)
{
    testsupport::TestHttpServer trusted;
    WebPageTrust::addTrustedOrigin(trusted.baseUrl());
    trusted.route("GET", "/h5/ios/bridge.html",
                  ScriptedResponse::raw(kBridgePage, 200, "text/html; charset=utf-8").withDelay(2500));
    const QString target = pageAddress(trusted);
    for (const bool byThePage : {true, false}) {
        SCOPED_TRACE(byThePage ? "the page's own navigation" : "the application's load");
        trusted.clearRequests();
        CommonWebViewViewController *screen = show(pageAddress(server));
        WebView *view = screen->webView();
        ASSERT_TRUE(testsupport::waitUntil([&] { return screen->navTitleLabel()->text() == QStringLiteral("活动页"); }, 30000));
        ASSERT_FALSE(view->isBridgeExposed());

        if (byThePage)
            evaluate(view, QStringLiteral("location.href = '%1'; true").arg(target));
        else
            view->loadUrl(QUrl(target));
        ASSERT_TRUE(trusted.waitForRequests(1, 10000));
        testsupport::spinEventLoop(300);  // no bridge is exposed within this time
        EXPECT_FALSE(view->isBridgeExposed()) << "while the foreign page is still shown";
        EXPECT_EQ(evaluate(view, QStringLiteral("typeof qt")), QVariant(QStringLiteral("undefined")));

        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return evaluate(view, QStringLiteral("window.answer")) == QVariant(QString()); }, 30000))
            << "the trusted page connects once it is shown";
        EXPECT_TRUE(view->isBridgeExposed());
        EXPECT_EQ(view->url().port(), trusted.port());
    }
}

TEST_F(WebPage, AViewNarrowedToSomePagesHearsNoOtherPage)
{
    WebPageTrust::addTrustedOrigin(server.baseUrl());
    CommonWebViewViewController *screen = show(pageAddress(server));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return evaluate(screen->webView(), QStringLiteral("window.answer")) == QVariant(QString()); }, 30000));
    // The page may still have the bridge, but the view no longer shows pages like it.
    screen->webView()->setNavigationFilter([](const QUrl &url) { return url.path().endsWith(QStringLiteral("/other.html")); });
    evaluate(screen->webView(), QStringLiteral("document.getElementById('open').click(); true"));
    testsupport::spinEventLoop(500);  // nothing is opened within this time
    EXPECT_TRUE(hub.opened.empty());

    screen->webView()->setNavigationFilter({});
    evaluate(screen->webView(), QStringLiteral("document.getElementById('open').click(); true"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !hub.opened.empty(); }, 10000));
}

TEST_F(WebPage, ThePagedPageHasTheGreyOrTheGivenBackground)
{
    auto *plain = CommonWebPagerViewController::initWithUrl(QString());
    EXPECT_EQ(plain->webViewBGColor(), QColor(234, 234, 234));
    auto *yellow = CommonWebPagerViewController::initWithUrl(QString(), QColor(254, 206, 0));
    EXPECT_EQ(yellow->webViewBGColor(), QColor(254, 206, 0));
    delete plain;
    delete yellow;
}

TEST_F(WebPage, WithTheNetworkDownNothingIsRequested)
{
    platform::Reachability::shared().setStatus(0);
    WebPageTrust::addTrustedOrigin(server.baseUrl());
    CommonWebViewViewController *screen = show(pageAddress(server));
    testsupport::waitUntil([&] { return !shownTip(screen->view()).isEmpty(); });
    testsupport::spinEventLoop(500);  // nothing is sent within this time
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(screen->webView()->url().isEmpty());
    EXPECT_EQ(shownTip(screen->view()), QStringLiteral("你的网络不能连上互联网！"));
}

TEST_F(WebPage, WithTheNetworkDownThePagedPageSaysSoInTheInterfaceLanguage)
{
    SettingService::sharedInstance().saveValue(QStringLiteral("1"), QStringLiteral("is.tc"));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    platform::Reachability::shared().setStatus(0);
    const QString traditional = LocaleService::sharedInstance().localString(QStringLiteral("你的网络不能连上互联网！"));
    auto *page = CommonWebPagerViewController::initWithUrl(pageAddress(server));
    platform::setRootViewController(&window, new platform::NavigationController(page));
    window.show();
    EXPECT_NE(traditional, QStringLiteral("你的网络不能连上互联网！"));
    EXPECT_TRUE(testsupport::waitUntil([&] { return shownTip(page->view()) == traditional; }));
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
