// The web pages in the real window: the areas that open them (the mine and settings
// pages) reach them through the hub by name, which the composition root installs.

#include "WebWindowSupport.h"

#include "detail/web/BookDetailController.h"
#include "foundation/lists/OPHLoadMore.h"
#include "foundation/screens/BasePagerContainerViewController.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/PullToRefreshView.h"
#include "platform/ScrollView.h"
#include "platform/SharePanelView.h"
#include "platform/SocialShare.h"
#include "reader/engine/data/Book.h"
#include "shell/AppService.h"
#include "shell/HubScreen.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"
#include "shell/web/AboutViewController.h"
#include "shell/web/CommonWebViewViewController.h"
#include "shell/web/JsBridge.h"
#include "shell/web/SuggestionViewController.h"
#include "shell/web/WebPageCore.h"
#include "shell/web/WebScreens.h"
#include "shell/web/WebView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace webpagestest {

struct WebPages : WebWindowTest {};

TEST_F(WebPages, TheAboutPageOpensInTheWindowByName)
{
    platform::ViewController *screen = AppService::screenNamed(HubScreenNames::about);
    auto *about = qobject_cast<AboutViewController *>(screen);
    push(screen);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(waitForEngine([&] { return about->webView()->isVisible(); }));
    EXPECT_TRUE(delegate.window()->isAncestorOf(about->webView()));
    // The page fills in the version once loaded; the picture shows it.
    const auto versionShown = [&] {
        return evaluate(about->webView(), QStringLiteral("(document.getElementById('version')||{}).textContent")).toString()
               == AboutViewController::versionText();
    };
    EXPECT_TRUE(waitForEngine(versionShown));
    passEngineTime(500); // the web view has no sign of its first paint: it paints within this time
    shot(QStringLiteral("app_about.png"));
}

TEST_F(WebPages, TheHelpPagerTheFeedbackFormAndAWebPageAreInstalled)
{
    auto *pager = qobject_cast<BasePagerContainerViewController *>(AppService::screenNamed(HubScreenNames::helpAndFeedback));
    ASSERT_NE(pager, nullptr);
    delete pager;
    auto *form = qobject_cast<SuggestionViewController *>(AppService::screenNamed(HubScreenNames::feedback));
    push(form);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->menuView(), nullptr) << "the full-screen form has its own bar";
    EXPECT_EQ(AppService::screenNamed(HubScreenNames::webPage), nullptr) << "a web page needs its address";
    auto *page = qobject_cast<CommonWebViewViewController *>(
        AppService::screenNamed(HubScreenNames::webPage, {{"url", QString(server.baseUrl().toString() + "/x.html")}}));
    ASSERT_NE(page, nullptr);
    delete page;
}

// Nothing in the application opens the web detail page, so the test does. Its share
// fetches a novel the device does not keep, then shares it.
struct WebDetailPage : WebWindowTest {
    // The detail page of novel 1003 on the application's stack, over the service's page.
    BookDetailController *openDetailPage()
    {
        serveDetailPage();
        const QString base = server.baseUrl().toString() + QStringLiteral("/h5/ios");
        auto *page = new BookDetailController;
        page->setHtml5Base(base);
        page->setBookUrl(BookDetailController::detailUrl(base, 1003));
        AppService::rootController()->pushViewController(page, false);
        return page;
    }
    // A detail page of the service's kind: it draws the background the application hands it.
    void serveDetailPage()
    {
        server.http().route(
            "GET", "/h5/ios/Detail.html",
            testsupport::ScriptedResponse::raw(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><script>"
                                                              "function loadbg(png){document.body.style.background="
                                                              "'url(data:image/png;base64,'+png+')';}</script></head>"
                                                              "<body><h2>机械心脏</h2><p>苍穹 著 · 科幻</p></body></html>")
                                                   .toUtf8(),
                                               200, "text/html; charset=utf-8"));
    }
};

// The detail page takes no share, no page and no closing from its script: those three
// names are answered as a message without a name is, and nothing opens.
TEST_F(WebDetailPage, ItsBridgeAnswersTheWebPagesOwnHandlersWithNothing)
{
    BookDetailController *page = openDetailPage();
    ASSERT_NE(page->webView(), nullptr);
    platform::SocialShare::shared().closePanel();
    const QVariantMap share{
        {"title", "t"}, {"content", "c"}, {"imageUrl", "https://example.org/i.png"}, {"url", "https://example.org/"}};
    const std::pair<const char *, QVariantMap> messages[] = {
        {"doShare", share},
        {"showCustomWeb", {{"url", "https://example.org/a"}}},
        {"goBack", {}},
    };
    for (const auto &[name, data] : messages) {
        SCOPED_TRACE(name);
        QVariant answer;
        EXPECT_TRUE(page->core()->bridge().dispatch(QString::fromLatin1(name), data, [&](const QVariant &a) { answer = a; }));
        EXPECT_EQ(answer, QVariant(QString()));
        step(500ms);
        EXPECT_EQ(nav()->topViewController(), page);
        EXPECT_FALSE(platform::SocialShare::shared().lastPanel().has_value());
    }
}

// A novel the page's script reads or browses becomes the page's own, so a share after it
// needs no lookup.
TEST_F(WebDetailPage, ReadingANovelFromThePageMakesItThePagesNovel)
{
    BookDetailController *page = openDetailPage();
    ASSERT_NE(page->webView(), nullptr);
    EXPECT_EQ(page->currentBook(), nullptr);
    page->core()->bridge().dispatch(QStringLiteral("readBook"), QVariantMap{{"bookId", 1002}});
    ASSERT_TRUE(waitFor([&] { return page->currentBook() != nullptr; }));
    EXPECT_EQ(page->currentBook()->_id, 1002);
}

// A screen that tells the navigation hub it is the tablet login form.
class LoginFormStandIn : public platform::ViewController, public HubScreen {
public:
    HubScreenKind hubScreenKind() const override { return HubScreenKind::TabletLogin; }
};

// Shown again after a login form over it, the page loads again: the login may have
// changed what it shows.
TEST_F(WebDetailPage, ShownAgainOverTheLoginFormItLoadsAgain)
{
    BookDetailController *page = openDetailPage();
    ASSERT_NE(page->webView(), nullptr);
    const auto loads = [&] { return server.http().requestLines().filter(QStringLiteral("GET /h5/ios/Detail.html")).size(); };
    ASSERT_TRUE(waitForEngine([&] { return loads() == 1 && !page->webView()->isLoading(); }));
    nav()->pushViewController(new LoginFormStandIn, false);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<LoginFormStandIn *>(nav()->topViewController()) != nullptr; }));
    AppService::sharedInstance().willShowViewController(nav(), page, true);
    EXPECT_TRUE(waitForEngine([&] { return loads() == 2; }));
}

// A page that failed to load still gets its background, as a loaded one does.
TEST_F(WebDetailPage, AFailedLoadStillDrawsTheBackground)
{
    BookDetailController *page = openDetailPage();
    WebView *web = page->webView();
    ASSERT_NE(web, nullptr);
    bool loaded = false;
    QObject::connect(web, &WebView::loadFinished, page, [&loaded] { loaded = true; });
    ASSERT_TRUE(waitForEngine([&] { return loaded; }));
    const QString background = QStringLiteral("document.body.style.background");
    ASSERT_TRUE(waitForEngine([&] { return evaluate(web, background).toString().contains(QStringLiteral("base64")); }));
    evaluate(web, background + QStringLiteral(" = ''"));
    const QDateTime before = page->refreshDate();
    Q_EMIT web->loadFinished(false);
    EXPECT_GE(page->refreshDate(), before);
    EXPECT_TRUE(waitForEngine([&] { return evaluate(web, background).toString().contains(QStringLiteral("base64")); }));
}

TEST_F(WebDetailPage, ItsShareFetchesANovelTheDeviceDoesNotKeep)
{
    // The page's visit record fetches the same novel and keeps it once answered: its
    // answers are kept back until the share has asked, so the device does not keep it yet.
    const auto held = std::make_shared<std::atomic_bool>(true);
    server.http().setHold(
        [held](const testsupport::RecordedRequest &request) { return request.path == "/novels/1003" && held->load(); });
    BookDetailController *page = openDetailPage();
    WebView *web = page->webView();
    ASSERT_NE(web, nullptr);
    bool loaded = false;
    QObject::connect(web, &WebView::loadFinished, page, [&loaded] { loaded = true; });
    ASSERT_TRUE(waitForEngine([&] { return page->bookId() == 1003; }));
    // The share is pressed on the page as a person sees it: loaded and faded in.
    ASSERT_TRUE(waitForEngine([&] { return loaded; }));
    step(450ms);
    ASSERT_EQ(web->alpha(), 1);
    passEngineTime(500); // the page's first paint
    EXPECT_EQ(page->currentBook(), nullptr) << "a novel the device does not keep";
    const auto fetched = [&] {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == "GET" && request.path == "/novels/1003";
        return count;
    };
    const int before = fetched();
    platform::SocialShare::shared().closePanel();
    ASSERT_EQ(page->shareLabel()->text(), QStringLiteral("分享"));
    tap(page->shareLabel());
    held->store(false);
    ASSERT_TRUE(waitFor([&] { return platform::SocialShare::shared().lastPanel().has_value(); }))
        << fetched() << " " << server.requestLines().join(u'\n').toStdString();
    EXPECT_GT(fetched(), before) << "the novel was fetched";
    ASSERT_NE(page->currentBook(), nullptr);
    EXPECT_EQ(page->currentBook()->novelName, QStringLiteral("机械心脏"));
    EXPECT_TRUE(platform::SocialShare::shared().lastPanel()->text.contains(QStringLiteral("《机械心脏》")));
    // The panel is drawn over the page.
    platform::SharePanelView *panel = platform::SocialShare::shared().panelView();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->platforms(), (QStringList{"sina", "facebook"}));
    EXPECT_TRUE(touchable(panel->buttonForPlatform(QStringLiteral("facebook"))));
    shot(QStringLiteral("share_panel_web_detail_phone.png"));
    platform::SocialShare::shared().closePanel();
}

TEST_F(WebDetailPage, PullingTheWebPageDownLoadsItAgainAndPullingUpLoadsNothing)
{
    const QString base = server.baseUrl().toString() + QStringLiteral("/h5/ios");
    auto *page = new BookDetailController;
    page->setHtml5Base(base);
    page->setBookUrl(BookDetailController::detailUrl(base, 1003));
    AppService::rootController()->pushViewController(page, false);
    const auto pageLoads = [&] {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == "GET" && request.path.endsWith("/Detail.html");
        return count;
    };
    const auto settled = [&](int loads) { return pageLoads() == loads && !page->reloading(); };
    ASSERT_TRUE(waitForEngine([&] { return settled(1); }));

    platform::ScrollView *scroll = page->scrollView();
    scroll->beginDragging();
    for (qreal y : {-30.0, -80.0, -140.0})
        scroll->dragTo(QPointF(0, y));
    scroll->endDragging();
    EXPECT_EQ(page->tableController()->pullToRefreshView()->state(), platform::PullToRefreshView::Loading);
    ASSERT_TRUE(waitForEngine([&] { return settled(2); }));
    EXPECT_TRUE(waitFor(
        [&] { return page->tableController()->pullToRefreshView()->state() != platform::PullToRefreshView::Loading; }));

    scroll->beginDragging();
    for (qreal y : {30.0, 80.0, 140.0})
        scroll->dragTo(QPointF(0, y));
    scroll->endDragging();
    passEngineTime(300); // no further page is asked for within this time
    EXPECT_NE(page->tableController()->loadMore()->state(), OPHLoadMore::Loading);
    EXPECT_EQ(pageLoads(), 2);
}

// The page stays hidden under the loading indicator while it loads; once loaded the
// indicator goes and the page fades in over 0.4 s.
TEST_F(WebDetailPage, ThePageFadesInOnceLoaded)
{
    BookDetailController *page = openDetailPage();
    WebView *web = page->webView();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->alpha(), 0);

    std::optional<qreal> atLoadEnd;
    bool indicatorAtLoadEnd = false;
    QObject::connect(web, &WebView::loadFinished, page, [&, web] {
        atLoadEnd = web->alpha();
        indicatorAtLoadEnd = !platform::ProgressHUD::allHUDsForView(page->view()).isEmpty();
    });
    ASSERT_TRUE(waitForEngine([&] { return atLoadEnd.has_value(); }));
    EXPECT_EQ(*atLoadEnd, 0) << "hidden until the load has ended";
    EXPECT_TRUE(indicatorAtLoadEnd) << "the loading indicator shows while it loads";
    step(100ms);
    EXPECT_GT(web->alpha(), 0);
    EXPECT_LT(web->alpha(), 1) << "still fading in";
    step(350ms);
    EXPECT_EQ(web->alpha(), 1);
    EXPECT_TRUE(waitFor([&] { return platform::ProgressHUD::allHUDsForView(page->view()).isEmpty(); }));
    passEngineTime(500); // the page's first paint
    shot(QStringLiteral("detail_web_page.png"));
}

} // namespace webpagestest
