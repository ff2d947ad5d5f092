// Real pages in the web engine in the application's window, served by a loopback server
// of their own: a page of a trusted origin calls the bridge from its script, hears the
// answer and opens the native novel detail through the application's openers, even while
// one of its pictures has not come; a foreign page loads without the bridge. The full web
// page screen leaves a screenshot.

#include "WebWindowSupport.h"

#include "account/SettingViewModel.h"
#include "account/settings/SettingService.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/SharePanelView.h"
#include "platform/SocialShare.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/web/CommonWebPagerViewController.h"
#include "shell/web/CommonWebViewViewController.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

namespace webpagewindowtest {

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

// The same page with a picture that comes only when the test lets it.
const QByteArray kLatePicturePath = "/h5/ios/late.svg";
QByteArray pageWithLatePicture()
{
    return QByteArray(kBridgePage).replace("<h1>", "<img src=\"late.svg\" width=\"40\" height=\"40\"><h1>");
}

struct WebPage : WebWindowTest {
    testsupport::TestHttpServer pages;
    // While set, the late picture's answers wait on every server that serves it.
    std::shared_ptr<std::atomic_bool> pictureHeld = std::make_shared<std::atomic_bool>(true);

    void SetUp() override
    {
        WebWindowTest::SetUp();
        pages.route("GET", "/h5/ios/bridge.html", ScriptedResponse::raw(kBridgePage, 200, "text/html; charset=utf-8"));
    }
    void TearDown() override
    {
        pictureHeld->store(false);
        WebPageTrust::clearTrustedOrigins();
        WebWindowTest::TearDown();
    }

    static QString pageAddress(const testsupport::TestHttpServer &on)
    {
        return on.baseUrl().toString() + QStringLiteral("/h5/ios/bridge.html");
    }
    static QString latePicturePageAddress(const testsupport::TestHttpServer &on)
    {
        return on.baseUrl().toString() + QStringLiteral("/h5/ios/picture.html");
    }
    // Serves the page with the late picture, `page` its answer, and keeps the picture back.
    void serveLatePicturePage(testsupport::TestHttpServer &on, const ScriptedResponse &page)
    {
        on.route("GET", "/h5/ios/picture.html", page);
        on.route("GET", kLatePicturePath,
                 ScriptedResponse::raw(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"/>)", 200,
                                       "image/svg+xml"));
        on.setHold([held = pictureHeld](const testsupport::RecordedRequest &request) {
            return request.path == kLatePicturePath && held->load();
        });
    }
    void serveLatePicturePage(testsupport::TestHttpServer &on)
    {
        serveLatePicturePage(on, ScriptedResponse::raw(pageWithLatePicture(), 200, "text/html; charset=utf-8"));
    }
    static bool latePictureAsked(const testsupport::TestHttpServer &on)
    {
        const QList<testsupport::RecordedRequest> requests = on.requests();
        return std::any_of(requests.begin(), requests.end(),
                           [](const testsupport::RecordedRequest &request) { return request.path == kLatePicturePath; });
    }
    // Whether the page's script heard the default handler's answer (an empty text).
    bool answered(WebView *view) { return evaluate(view, QStringLiteral("window.answer")) == QVariant(QString()); }

    // The web page screen for the address, opened by name and on top.
    CommonWebViewViewController *show(const QString &address)
    {
        push(AppService::screenNamed(HubScreenNames::webPage, {{QStringLiteral("url"), address}}));
        return waitForTop<CommonWebViewViewController>();
    }
    void clickOpen(CommonWebViewViewController *screen)
    {
        evaluate(screen->webView(), QStringLiteral("document.getElementById('open').click(); true"));
    }
    // The page's button opened the native detail of novel 42.
    static bool novelOpened()
    {
        auto *detail = top<NovelDetailPhoneViewController>();
        return detail && detail->novelDetailViewModel()->novelId() == 42;
    }
};

TEST_F(WebPage, TheServicesPageCallsTheBridgeAndHearsTheAnswer)
{
    WebPageTrust::addTrustedOrigin(pages.baseUrl());
    CommonWebViewViewController *screen = show(pageAddress(pages));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForEngine([&] { return answered(screen->webView()); }))
        << "the default handler answers with an empty text";
    EXPECT_TRUE(screen->webView()->isBridgeExposed());
    ASSERT_TRUE(waitForEngine([&] { return screen->navTitleLabel()->text() == QStringLiteral("活动页"); }, 15000));
    passEngineTime(500); // the web view has no sign of its first paint: it paints within this time
    shot(QStringLiteral("web_page.png"));

    clickOpen(screen);
    EXPECT_TRUE(waitForEngine([&] { return novelOpened(); }, 10000)) << nav()->topViewController()->metaObject()->className();
}

// The page's own share button asks the application to share ("doShare"): the share
// panel is drawn over the page with what the page gave.
TEST_F(WebPage, ThePagesShareButtonDrawsTheSharePanelOverThePage)
{
    const QByteArray sharePage =
        QByteArray(kBridgePage)
            .replace("</body>", "<button id=\"share\" onclick=\"LintroveBridge.callHandler('doShare', {title: '本周推荐', "
                                "content: '一起来读', imageUrl: '', url: 'https://example.org/week'})\" "
                                "style=\"margin:16px;font-size:16px\">分享</button></body>");
    pages.route("GET", "/h5/ios/share.html", ScriptedResponse::raw(sharePage, 200, "text/html; charset=utf-8"));
    WebPageTrust::addTrustedOrigin(pages.baseUrl());
    CommonWebViewViewController *screen = show(pages.baseUrl().toString() + QStringLiteral("/h5/ios/share.html"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForEngine([&] { return answered(screen->webView()); }));
    passEngineTime(500);

    evaluate(screen->webView(), QStringLiteral("document.getElementById('share').click(); true"));
    platform::SocialShare &kit = platform::SocialShare::shared();
    ASSERT_TRUE(waitForEngine([&] { return kit.panelView() && kit.panelView()->isVisible(); }, 10000));
    EXPECT_EQ(kit.lastPanel()->presenter, screen);
    EXPECT_EQ(kit.lastPanel()->text, QStringLiteral("一起来读"));
    EXPECT_EQ(kit.defaultShareData().title, QStringLiteral("本周推荐"));
    EXPECT_EQ(kit.panelView()->platforms(), (QStringList{"sina", "facebook"}));
    EXPECT_TRUE(touchable(kit.panelView()->buttonForPlatform(QStringLiteral("sina"))));
    shot(QStringLiteral("share_panel_web_page_phone.png"));
    kit.closePanel();
    EXPECT_EQ(nav()->topViewController(), screen);
}

// The bridge comes with the trusted page itself, not with the last of its pictures: the
// page hears the answer and opens the novel while its picture is still on its way.
TEST_F(WebPage, ATrustedPageHasTheBridgeWhileItsPictureIsStillComing)
{
    WebPageTrust::addTrustedOrigin(pages.baseUrl());
    serveLatePicturePage(pages);
    CommonWebViewViewController *screen = show(latePicturePageAddress(pages));
    ASSERT_NE(screen, nullptr);
    WebView *view = screen->webView();
    ASSERT_TRUE(waitForEngine([&] { return latePictureAsked(pages); }));
    ASSERT_TRUE(waitForEngine([&] { return answered(view); })) << "the default handler answers before the picture comes";
    EXPECT_TRUE(view->isBridgeExposed());
    EXPECT_TRUE(view->isLoading()) << "the picture is still held";
    EXPECT_EQ(evaluate(view, QStringLiteral("document.images[0].complete")), QVariant(false));

    clickOpen(screen);
    EXPECT_TRUE(waitForEngine([&] { return novelOpened(); }, 10000)) << nav()->topViewController()->metaObject()->className();
}

// "清除缓存" also drops what the pages keep: a page the engine would have shown from its
// cache is asked of the server again.
TEST_F(WebPage, ClearingTheCachesDropsTheAnswersThePagesKept)
{
    pages.route("GET", "/kept.html",
                ScriptedResponse::raw("<html><body>kept</body></html>", 200, "text/html; charset=utf-8")
                    .withHeader("Cache-Control", "max-age=3600"));
    pages.route("GET", "/between.html",
                ScriptedResponse::raw("<html><body>between</body></html>", 200, "text/html; charset=utf-8"));
    const QUrl kept(pages.baseUrl().toString() + QStringLiteral("/kept.html"));
    const QUrl between(pages.baseUrl().toString() + QStringLiteral("/between.html"));
    const auto asked = [&] {
        const QList<testsupport::RecordedRequest> requests = pages.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const testsupport::RecordedRequest &request) { return request.path == "/kept.html"; });
    };
    CommonWebViewViewController *screen = show(kept.toString());
    ASSERT_NE(screen, nullptr);
    WebView *view = screen->webView();
    const auto showAgain = [&] {
        ASSERT_TRUE(view->loadUrl(between));
        ASSERT_TRUE(waitForEngine([&] { return view->url() == between && !view->isLoading(); }, 15000));
        ASSERT_TRUE(view->loadUrl(kept));
        ASSERT_TRUE(waitForEngine([&] { return view->url() == kept && !view->isLoading(); }, 15000));
    };
    ASSERT_TRUE(waitForEngine([&] { return asked() == 1 && !view->isLoading(); }, 15000));
    showAgain();
    EXPECT_EQ(asked(), 1) << "shown again from what the page kept";

    SettingViewModel::clearCache();
    // The engine empties its cache on its own time and gives no word when done; a page
    // asked for meanwhile can be dropped with it.
    passEngineTime(1000);
    showAgain();
    EXPECT_EQ(asked(), 2);
}

TEST_F(WebPage, AForeignPageLoadsWithoutTheBridge)
{
    // Trusted: another origin on the same host. The page comes from this server's port.
    testsupport::TestHttpServer trusted;
    WebPageTrust::addTrustedOrigin(trusted.baseUrl());
    CommonWebViewViewController *screen = show(pageAddress(pages));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForEngine([&] { return screen->navTitleLabel()->text() == QStringLiteral("活动页"); }));
    passEngineTime(500); // no bridge is exposed within this time
    EXPECT_FALSE(screen->webView()->isBridgeExposed());
    EXPECT_EQ(evaluate(screen->webView(), QStringLiteral("window.bridgeReady")), QVariant(false));
    EXPECT_EQ(evaluate(screen->webView(), QStringLiteral("typeof qt")), QVariant(QStringLiteral("undefined")));
    clickOpen(screen);
    passEngineTime(500); // nothing is opened within this time
    EXPECT_EQ(nav()->topViewController(), screen);
}

// A foreign page on its way to a trusted one: while the trusted page is still being
// fetched the foreign page is the one shown, and it gets no channel; the trusted page
// gets it once shown, its picture still to come, and its script connects. Both ways
// there: the page's own link and the application's load.
TEST_F(WebPage, AForeignPageGetsNoBridgeWhileItsNavigationToATrustedPageIsPending)
{
    testsupport::TestHttpServer trusted;
    WebPageTrust::addTrustedOrigin(trusted.baseUrl());
    serveLatePicturePage(trusted,
                         ScriptedResponse::raw(pageWithLatePicture(), 200, "text/html; charset=utf-8").withDelay(2500));
    const QString target = latePicturePageAddress(trusted);
    for (const bool byThePage : {true, false}) {
        SCOPED_TRACE(byThePage ? "the page's own navigation" : "the application's load");
        trusted.clearRequests();
        CommonWebViewViewController *screen = show(pageAddress(pages));
        ASSERT_NE(screen, nullptr);
        WebView *view = screen->webView();
        ASSERT_TRUE(waitForEngine([&] { return screen->navTitleLabel()->text() == QStringLiteral("活动页"); }));
        ASSERT_FALSE(view->isBridgeExposed());

        if (byThePage)
            evaluate(view, QStringLiteral("location.href = '%1'; true").arg(target));
        else
            view->loadUrl(QUrl(target));
        ASSERT_TRUE(waitForEngine([&] { return trusted.requests().size() >= 1; }, 10000));
        passEngineTime(300); // no bridge is exposed within this time
        EXPECT_FALSE(view->isBridgeExposed()) << "while the foreign page is still shown";
        EXPECT_EQ(evaluate(view, QStringLiteral("typeof qt")), QVariant(QStringLiteral("undefined")));

        ASSERT_TRUE(waitForEngine([&] { return answered(view); })) << "the trusted page connects once it is shown";
        EXPECT_TRUE(view->isBridgeExposed());
        EXPECT_EQ(view->url().port(), trusted.port());
        EXPECT_TRUE(view->isLoading()) << "its picture is still held";
    }
}

// A trusted page sent on to a foreign one, straight there or through a trusted address
// that redirects there: the foreign page gets no channel and is not heard.
TEST_F(WebPage, ATrustedPageSentOnToAForeignOneLeavesItWithoutTheBridge)
{
    testsupport::TestHttpServer foreign;
    foreign.route("GET", "/h5/ios/bridge.html", ScriptedResponse::raw(kBridgePage, 200, "text/html; charset=utf-8"));
    WebPageTrust::addTrustedOrigin(pages.baseUrl());
    serveLatePicturePage(pages);
    const QString onward = pages.baseUrl().toString() + QStringLiteral("/h5/ios/onward");
    pages.route("GET", "/h5/ios/onward", ScriptedResponse::redirect(pageAddress(foreign).toUtf8()));
    struct Way {
        const char *name;
        QString target;
        bool byThePage;
    };
    const Way ways[] = {
        {"the page's own link", pageAddress(foreign), true},
        {"the page's link to an address that redirects", onward, true},
        {"the application's load of that address", onward, false},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        CommonWebViewViewController *screen = show(latePicturePageAddress(pages));
        ASSERT_NE(screen, nullptr);
        WebView *view = screen->webView();
        ASSERT_TRUE(waitForEngine([&] { return answered(view); }));

        if (way.byThePage)
            evaluate(view, QStringLiteral("location.href = '%1'; true").arg(way.target));
        else
            view->loadUrl(QUrl(way.target));
        ASSERT_TRUE(waitForEngine([&] {
            return evaluate(view, QStringLiteral("location.port + ' ' + document.readyState"))
                   == QVariant(QStringLiteral("%1 complete").arg(foreign.port()));
        }));
        passEngineTime(500); // no bridge is exposed within this time
        EXPECT_FALSE(view->isBridgeExposed());
        EXPECT_EQ(evaluate(view, QStringLiteral("window.bridgeReady")), QVariant(false));
        EXPECT_EQ(evaluate(view, QStringLiteral("typeof qt")), QVariant(QStringLiteral("undefined")));
        clickOpen(screen);
        passEngineTime(500); // nothing is opened within this time
        EXPECT_EQ(nav()->topViewController(), screen);
    }
}

// A trusted page sent on to a trusted address that cannot be reached: the engine's error
// page, whose script starts while the channel is being taken away, gets no bridge and
// does not bring the application down.
TEST_F(WebPage, TheErrorPageAfterATrustedPageHasNoBridge)
{
    WebPageTrust::addTrustedOrigin(pages.baseUrl());
    QUrl unreachable;
    {
        testsupport::TestHttpServer gone;
        WebPageTrust::addTrustedOrigin(gone.baseUrl());
        unreachable = QUrl(pageAddress(gone));
    }
    CommonWebViewViewController *screen = show(pageAddress(pages));
    ASSERT_NE(screen, nullptr);
    WebView *view = screen->webView();
    ASSERT_TRUE(waitForEngine([&] { return answered(view); }));

    ASSERT_TRUE(view->loadUrl(unreachable));
    ASSERT_TRUE(waitForEngine([&] { return view->url() == unreachable && !view->isLoading(); }));
    passEngineTime(1000); // the error page's scripts have run within this time
    EXPECT_FALSE(view->isBridgeExposed());
}

TEST_F(WebPage, AViewNarrowedToSomePagesHearsNoOtherPage)
{
    WebPageTrust::addTrustedOrigin(pages.baseUrl());
    CommonWebViewViewController *screen = show(pageAddress(pages));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForEngine([&] { return answered(screen->webView()); }));
    // The page may still have the bridge, but the view no longer shows pages like it.
    screen->webView()->setNavigationFilter([](const QUrl &url) { return url.path().endsWith(QStringLiteral("/other.html")); });
    clickOpen(screen);
    passEngineTime(500); // nothing is opened within this time
    EXPECT_EQ(nav()->topViewController(), screen);

    screen->webView()->setNavigationFilter({});
    clickOpen(screen);
    EXPECT_TRUE(waitForEngine([&] { return novelOpened(); }, 10000));
}

TEST_F(WebPage, WithTheNetworkDownNothingIsRequested)
{
    platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);
    WebPageTrust::addTrustedOrigin(pages.baseUrl());
    CommonWebViewViewController *screen = show(pageAddress(pages));
    ASSERT_NE(screen, nullptr);
    waitFor([&] { return !shownTip(screen->view()).isEmpty(); });
    passEngineTime(500); // nothing is sent within this time
    EXPECT_TRUE(pages.requests().isEmpty());
    EXPECT_TRUE(screen->webView()->url().isEmpty());
    EXPECT_EQ(shownTip(screen->view()), QStringLiteral("你的网络不能连上互联网！"));
}

TEST_F(WebPage, WithTheNetworkDownThePagedPageSaysSoInTheInterfaceLanguage)
{
    SettingService::sharedInstance().saveValue(QStringLiteral("1"), QStringLiteral("is.tc"));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);
    const QString traditional = LocaleService::sharedInstance().localString(QStringLiteral("你的网络不能连上互联网！"));
    auto *page = CommonWebPagerViewController::initWithUrl(pageAddress(pages));
    push(page);
    EXPECT_NE(traditional, QStringLiteral("你的网络不能连上互联网！"));
    EXPECT_TRUE(waitFor([&] { return shownTip(page->view()) == traditional; }));
    EXPECT_TRUE(pages.requests().isEmpty());
}

} // namespace webpagewindowtest
