// The promotion page over its refreshable web panel and the plain web screen in the
// application's window, with real pages from a loopback server of their own: the
// promotion page takes its title from the page and shares what a trusted page asks it to
// (nothing without "shareUrl", nothing for a page without the bridge); pulling the panel
// down reloads it, pulling up loads nothing; the plain screen shows a page with no title
// or HUD and nothing with the network down.

#include "WebWindowSupport.h"

#include "foundation/lists/OPHLoadMore.h"
#include "platform/Label.h"
#include "platform/PullToRefreshView.h"
#include "platform/ScrollView.h"
#include "platform/SharePanelView.h"
#include "platform/SocialShare.h"
#include "shell/web/AdSpreadViewController.h"
#include "shell/web/QKWebView.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebView.h"
#include "shell/web/ZRBaseWebViewController.h"

#include <gtest/gtest.h>

namespace promotionwebviewswindowtest {

using testsupport::ScriptedResponse;

// Loads real pages into the promotion screen, the bare refreshable panel and the plain web screen,
// and checks what passes between page and application. This page notes its side in window.ready,
// window.answer and window.heard, which the tests read by evaluating script; the application's
// side shows in the title, the tips, SocialShare and the page server's record. Sharing and
// listening depend on the page's origin being in WebPageTrust, so a test that wants them adds it
// before showing the screen, and TearDown empties the list.
const QByteArray kSpreadPage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>春季阅读季</title>
<style>body{margin:0;font-family:sans-serif;background:#f0f0f0}.banner{height:140px;margin:16px;border-radius:8px;
background:#3a8f6b;color:#fff;font-size:24px;line-height:140px;text-align:center}p{margin:16px;font-size:15px;color:#555}
</style></head>
<body><div class="banner">读好书 · 赢月票</div><p>活动期间每天登录阅读，即可领取月票与书券。</p>
<p id="heard"></p>
<script>
  window.heard = null;
  window.answer = undefined;
  window.ready = false;
  document.addEventListener('LintroveBridgeReady', function () { window.ready = true; });
  LintroveBridge.onMessage = function (data) { window.heard = data; };
  LintroveBridge.send({hello: 1}, function (answer) { window.answer = answer; });
</script></body></html>)HTML";

// The pages come from a server apart from the inherited one, so their origin can be trusted or
// left foreign without touching the service, and their requests are counted separately.
struct PromotionWebViews : WebWindowTest {
    testsupport::TestHttpServer pages;

    void SetUp() override
    {
        WebWindowTest::SetUp();
        pages.route("GET", "/spread.html", ScriptedResponse::raw(kSpreadPage, 200, "text/html; charset=utf-8"));
    }
    void TearDown() override
    {
        // The list is static and outlives the test; an origin left in it would carry over into the
        // next one.
        WebPageTrust::clearTrustedOrigins();
        WebWindowTest::TearDown();
    }

    QString address() const { return pages.baseUrl().toString() + QStringLiteral("/spread.html"); }
    // Only the page's exact path counts, so anything else the web engine may fetch, such as an
    // icon, does not disturb the expected numbers.
    int pageRequests() const
    {
        int count = 0;
        for (const auto &request : pages.requests())
            count += request.path == "/spread.html";
        return count;
    }
    // Nothing in the application opens these screens by name, so the test pushes them.
    void show(platform::ViewController *screen)
    {
        push(screen);
        // A failed assertion ends only this helper, not the calling test, which goes on with the
        // failure recorded.
        ASSERT_TRUE(waitFor([&] { return nav()->topViewController() == screen && !nav()->isTransitioning(); }));
    }
    AdSpreadViewController *showSpread()
    {
        auto *page = new AdSpreadViewController;
        page->setUrl(address());
        show(page);
        return page;
    }
    void askToShare(WebView *web, const QString &data)
    {
        // The data is pasted into the script as it stands, so callers must pass a valid JavaScript
        // object literal. The closing "true" gives the script a plain value in place of the call's
        // own result.
        evaluate(web, QStringLiteral("LintroveBridge.callHandler('spreadShare', %1); true").arg(data));
    }
    // Asks to share where no panel may open.
    void shareAsked(WebView *web, const QString &data)
    {
        // For requests that must be refused: it always spends the full time, since the absence of
        // a panel has no event to wait for.
        askToShare(web, data);
        passEngineTime(300); // no panel opens within this time
    }
};

TEST_F(PromotionWebViews, TheSpreadPageTakesItsTitleAndSharesOnlyWithAShareAddress)
{
    // Must come before the page is shown, because the page's inline script uses the bridge as soon
    // as it runs.
    WebPageTrust::addTrustedOrigin(pages.baseUrl());
    AdSpreadViewController *page = showSpread();
    ASSERT_TRUE(waitForEngine([&] { return page->topBarTitleLabel()->text() == QStringLiteral("春季阅读季"); }));
    // The outer webView is the refreshable panel, the inner one the web view that runs the page's
    // script.
    WebView *web = page->webView()->webView();
    const QWidget *window = delegate.window();
    // The panel starts 64 below the top and fills the rest; a window of 320 by 568 would give it
    // 320 by 504.
    EXPECT_EQ(page->webView()->frame(), QRectF(0, 64, window->width(), window->height() - 64));
    // The title leaves 82 free on either side, so it stays centred: a window 320 wide gives it
    // 156.
    EXPECT_EQ(page->topBarTitleLabel()->frame(), QRectF(82, 34, window->width() - 164, 19));
    // The title can be there before the bridge has announced itself, so the page's own ready flag
    // is awaited separately.
    ASSERT_TRUE(waitForEngine([&] { return evaluate(web, QStringLiteral("window.ready")) == QVariant(true); }, 10000));
    // The page starts with an undefined answer, so an empty text proves that the reply came back
    // through the bridge.
    EXPECT_EQ(evaluate(web, QStringLiteral("window.answer")), QVariant(QString())) << "the default handler answers ''";
    EXPECT_FALSE(page->webView()->reloading());
    EXPECT_TRUE(shownTip(page->webView()).isEmpty()) << "the loading HUD went with the load";

    shareAsked(web, QStringLiteral("{title: '春季阅读季', content: '来读书', picurl: 'https://example.org/p.png'}"));
    EXPECT_FALSE(platform::SocialShare::shared().lastPanel().has_value()) << "no share address, no panel";
    shareAsked(web, QStringLiteral("{shareUrl: 7, title: 't', content: 'c', picurl: ''}"));
    EXPECT_FALSE(platform::SocialShare::shared().lastPanel().has_value()) << "an address that is not a text";
    // Sent without the fixed delay of the refused requests, as the wait below ends as soon as the
    // panel opens.
    askToShare(web, QStringLiteral("{shareUrl: 'https://example.org/s', title: '春季阅读季', content: '来读书',"
                                   " picurl: 'https://example.org/p.png'}"));
    waitForEngine([] { return platform::SocialShare::shared().lastPanel().has_value(); }, 5000);
    const auto &panel = platform::SocialShare::shared().lastPanel();
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->presenter, page);
    // The shared text is the content, a space and the address; the title is not part of it and is
    // found in the share data instead.
    EXPECT_EQ(panel->text, QStringLiteral("来读书 https://example.org/s"));
    EXPECT_EQ(platform::SocialShare::shared().defaultShareData().title, QStringLiteral("春季阅读季"));
    // Drawn over the page, until a tap beside its card closes it.
    platform::SharePanelView *drawn = platform::SocialShare::shared().panelView();
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_EQ(drawn->platforms(), (QStringList{"sina", "facebook"}));
    shot(QStringLiteral("share_panel_spread_page_phone.png"));
    tap(QPointF(window->width() / 2.0, 120));
    // The panel's pointer is asked for again, since closing clears it; the earlier one must not be
    // used after the tap.
    EXPECT_TRUE(waitFor([] { return !platform::SocialShare::shared().panelView(); }));

    // The panel's message reaches the page's own listener.
    page->webView()->send(QVariantMap{{"from", "app"}});
    // The listener's value is null until the message arrives, and the "&&" keeps the script from
    // reading a member of null meanwhile.
    ASSERT_TRUE(waitForEngine(
        [&] { return evaluate(web, QStringLiteral("window.heard && window.heard.from")) == QVariant("app"); }, 5000));
    shot(QStringLiteral("web_spread_page.png"));
}

TEST_F(PromotionWebViews, AForeignSpreadPageCannotShareOrHearThePanel)
{
    // No origin is added here, yet the page still loads and gives its title: a missing trust takes
    // away the bridge, not the page.
    AdSpreadViewController *page = showSpread();
    ASSERT_TRUE(waitForEngine([&] { return page->topBarTitleLabel()->text() == QStringLiteral("春季阅读季"); }));
    WebView *web = page->webView()->webView();
    EXPECT_FALSE(web->isBridgeExposed());
    // The data has a proper text address like the one that opened the panel in the test before, so
    // only the page's origin can account for the refusal.
    shareAsked(web, QStringLiteral("{shareUrl: 'https://example.org/s', title: 't', content: 'c', picurl: ''}"));
    EXPECT_FALSE(platform::SocialShare::shared().lastPanel().has_value());
    page->webView()->send(QVariantMap{{"from", "app"}});
    passEngineTime(300); // nothing is heard within this time
    // The page sets this to null before it touches the bridge, so an empty value means that no
    // message was delivered.
    EXPECT_EQ(evaluate(web, QStringLiteral("window.heard")), QVariant());
}

TEST_F(PromotionWebViews, ASpreadPageWithoutAnAddressEndsItsHud)
{
    // An empty address and a "javascript:" one are treated alike: neither reaches the web view,
    // whose address stays empty.
    for (const QString &address : {QString(), QStringLiteral("javascript:alert(1)")}) {
        auto *page = new AdSpreadViewController;
        page->setUrl(address);
        show(page);
        passEngineTime(500); // no load starts within this time
        EXPECT_EQ(UIViewHudTips::hud_currentHUD(page->webView()), nullptr) << "no spinner is left turning";
        EXPECT_FALSE(page->webView()->reloading());
        EXPECT_TRUE(page->webView()->webView()->url().isEmpty());
    }
}

TEST_F(PromotionWebViews, PullingDownReloadsAndPullingUpLoadsNothing)
{
    WebPageTrust::addTrustedOrigin(pages.baseUrl());
    auto *screen = new platform::ViewController;
    // The screen is shown first, so the panel made next takes the bounds of a view that is already
    // in place.
    show(screen);
    auto *panel = new QKWebView(screen->view()->bounds(), screen->view());
    // A Qt child widget added to a parent that is already visible stays hidden until it is shown.
    panel->show();
    int finished = 0;
    // Counts finished loads, so the waits for 1 and then 2 tell the first load from the reload.
    panel->setWhenLoadFinish([&finished](WebView *) { ++finished; });
    panel->loadURL(address());
    ASSERT_TRUE(waitForEngine([&] { return finished == 1; }));
    const QDateTime firstLoad = panel->refreshDate();
    EXPECT_EQ(pageRequests(), 1);

    platform::ScrollView *scroll = panel->scrollView();
    scroll->beginDragging();
    // Negative offsets draw the content down past its top, in steps as a finger would; the reload
    // starts on release.
    for (qreal y : {-30.0, -80.0, -140.0})
        scroll->dragTo(QPointF(0, y));
    scroll->endDragging();
    EXPECT_EQ(panel->tableController()->pullToRefreshView()->state(), platform::PullToRefreshView::Loading);
    ASSERT_TRUE(waitForEngine([&] { return finished == 2; }));
    EXPECT_EQ(pageRequests(), 2);
    // Not strictly later, since two quick loads may carry the same time.
    EXPECT_GE(panel->refreshDate(), firstLoad);
    EXPECT_NE(panel->tableController()->pullToRefreshView()->state(), platform::PullToRefreshView::Loading);

    scroll->beginDragging();
    // The same distances the other way, past the bottom: far enough to set off a reload at the
    // top, yet here neither a request nor a finished load may follow.
    for (qreal y : {30.0, 80.0, 140.0})
        scroll->dragTo(QPointF(0, y));
    scroll->endDragging();
    passEngineTime(500); // nothing more is loaded within this time
    EXPECT_NE(panel->tableController()->loadMore()->state(), OPHLoadMore::Loading);
    EXPECT_EQ(pageRequests(), 2);
    EXPECT_EQ(finished, 2);
}

TEST_F(PromotionWebViews, ThePlainScreenShowsThePageAloneAndNothingOffline)
{
    auto *screen = new ZRBaseWebViewController;
    screen->setUrlString(address());
    show(screen);
    // Not loading is also true before a load has begun, so the recorded request is needed to show
    // that it has started and ended.
    ASSERT_TRUE(waitForEngine([&] { return pageRequests() == 1 && !screen->webView()->isLoading(); }));
    passEngineTime(300); // no title or tip follows within this time
    // This screen gives the page its whole view, where the promotion page keeps 64 free at the
    // top.
    EXPECT_EQ(screen->webView()->frame(), screen->view()->bounds());
    EXPECT_TRUE(screen->navTitleLabel()->text().isEmpty()) << "the page's title is not shown";
    EXPECT_TRUE(shownTip(screen->view()).isEmpty());
    shot(QStringLiteral("web_plain_page.png"));

    // The network goes down before the second screen is made, so that screen never sees a
    // connection; the first one stays beneath it.
    platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);
    auto *offline = new ZRBaseWebViewController;
    offline->setUrlString(address());
    show(offline);
    EXPECT_TRUE(waitFor([&] { return shownTip(offline->view()) == QStringLiteral("没有网络"); }));
    passEngineTime(300); // nothing is sent within this time
    // The single request is the first screen's; a second would mean that the offline screen had
    // asked for the page after all.
    EXPECT_EQ(pageRequests(), 1);
    EXPECT_TRUE(offline->webView()->url().isEmpty());
}

} // namespace promotionwebviewswindowtest
