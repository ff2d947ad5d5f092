// The web pages in the real window: the areas that open them (the mine and settings
// pages) reach them through the hub by name, which the composition root installs.

#include "app/AppDelegate.h"

#include "data/api/ApiContext.h"
#include "foundation/screens/BasePagerContainerViewController.h"
#include "platform/Application.h"
#include "platform/Reachability.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"
#include "shell/web/AboutViewController.h"
#include "shell/web/CommonWebViewViewController.h"
#include "shell/web/SuggestionViewController.h"
#include "shell/web/WebScreens.h"
#include "shell/web/WebView.h"
#include "detail/web/BookDetailController.h"
#include "foundation/lists/OPHLoadMore.h"
#include "platform/PullToRefreshView.h"
#include "platform/ScrollView.h"
#include "platform/SocialShare.h"
#include "reader/engine/data/Book.h"

#include "../BookShelf/ShelfTestSupport.h"
#include "FixtureServer.h"

#include "ScreenshotPath.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct WebPages : ::testing::Test {
    AppDelegate delegate;

    void SetUp() override
    {
        ASSERT_TRUE(delegate.didFinishLaunching(QStringLiteral("CN")));
        testsupport::spinEventLoop(20);
        platform::Reachability::shared().setStatus(2);
    }
    static void push(platform::ViewController *screen)
    {
        ASSERT_NE(screen, nullptr);
        AppService::rootController()->pushViewController(screen, false);
    }
};

TEST_F(WebPages, TheAboutPageOpensInTheWindowByName)
{
    platform::ViewController *screen = AppService::screenNamed(HubScreenNames::about);
    auto *about = qobject_cast<AboutViewController *>(screen);
    push(screen);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return about->webView()->isVisible(); }, 30000));
    EXPECT_TRUE(delegate.window()->isAncestorOf(about->webView()));
    testsupport::spinEventLoop(500);
    EXPECT_TRUE(delegate.window()->saveScreenshot(shotPath(QStringLiteral("app_about.png"))));
}

TEST_F(WebPages, TheHelpPagerTheFeedbackFormAndAWebPageAreInstalled)
{
    testsupport::TestHttpServer server;
    ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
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
struct WebDetailPage : ::testing::Test {
    fixture::FixtureServer server;
    AppDelegate delegate;

    void SetUp() override
    {
        shelftest::useFixture(server);
        ASSERT_TRUE(delegate.didFinishLaunching(QStringLiteral("CN")));
        testsupport::spinEventLoop(20);
    }
};

TEST_F(WebDetailPage, ItsShareFetchesANovelTheDeviceDoesNotKeep)
{
    const QString base = server.baseUrl().toString() + QStringLiteral("/h5/ios");
    auto *page = new BookDetailController;
    page->setHtml5Base(base);
    page->setBookUrl(BookDetailController::detailUrl(base, 1003));
    AppService::rootController()->pushViewController(page, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->bookId() == 1003; }, 30000));
    EXPECT_EQ(page->currentBook(), nullptr) << "a novel the device does not keep";
    const auto fetched = [&] {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == "GET" && request.path == "/novels/1003";
        return count;
    };
    const int before = fetched();
    platform::SocialShare::shared().closePanel();
    page->shareBook();
    ASSERT_TRUE(testsupport::waitUntil([&] { return platform::SocialShare::shared().lastPanel().has_value(); }, 10000))
        << fetched() << " " << server.requestLines().join(u'\n').toStdString();
    EXPECT_GT(fetched(), before) << "the novel was fetched";
    ASSERT_NE(page->currentBook(), nullptr);
    EXPECT_EQ(page->currentBook()->novelName, QStringLiteral("机械心脏"));
    EXPECT_TRUE(platform::SocialShare::shared().lastPanel()->text.contains(QStringLiteral("《机械心脏》")));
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
    ASSERT_TRUE(testsupport::waitUntil([&] { return settled(1); }, 30000));

    platform::ScrollView *scroll = page->scrollView();
    scroll->beginDragging();
    for (qreal y : {-30.0, -80.0, -140.0})
        scroll->dragTo(QPointF(0, y));
    scroll->endDragging();
    EXPECT_EQ(page->tableController()->pullToRefreshView()->state(), platform::PullToRefreshView::Loading);
    ASSERT_TRUE(testsupport::waitUntil([&] { return settled(2); }, 30000));
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return page->tableController()->pullToRefreshView()->state() != platform::PullToRefreshView::Loading; }, 5000));

    scroll->beginDragging();
    for (qreal y : {30.0, 80.0, 140.0})
        scroll->dragTo(QPointF(0, y));
    scroll->endDragging();
    testsupport::spinEventLoop(300);  // no further page is asked for within this time
    EXPECT_NE(page->tableController()->loadMore()->state(), OPHLoadMore::Loading);
    EXPECT_EQ(pageLoads(), 2);
}

} // namespace
