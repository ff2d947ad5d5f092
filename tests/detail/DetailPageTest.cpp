// The detail page's own rules in a window: nothing opens from the information buttons
// before the details are there (the page says it is loading), the action layer keeps one
// dialog and replaces it with another, the share link is https, and the sign-in page
// stays on the simplified-Chinese path.

#include "DetailTestSupport.h"

#include "detail/phone/DetailLook.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelInfoTableViewCell.h"
#include "foundation/lists/QKTableView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "shell/AppService.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"
#include "shell/SiteLinks.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace detailtest;

namespace {

struct DetailPage : ::testing::Test {
    // Made before the window and gone after it, so the page's requests end while it lives.
    std::unique_ptr<fixture::FixtureServer> server;
    platform::Window window;
    QStringList opened;  // names and readers the hub was asked for

    void SetUp() override
    {
        window.resize(375, 667);
        platform::setRootViewController(&window, AppService::rootController());
        window.makeKeyAndVisible();
        HubOpeners openers;
        openers.bookWithNovel = [](const std::shared_ptr<Novel> &) { return std::shared_ptr<Book>(); };
        openers.novelReader = [this](const std::shared_ptr<Book> &) -> platform::ViewController * {
            opened << QStringLiteral("reader");
            return new platform::ViewController;
        };
        for (const QString &name : {QString(HubScreenNames::chapterDirectory), QString(HubScreenNames::novelDownload)})
            openers.screens.insert(name, [this, name](const QVariantMap &) -> platform::ViewController * {
                opened << name;
                return new platform::ViewController;
            });
        AppService::setOpeners(openers);
    }

    void TearDown() override
    {
        // What the page started besides its own requests (the visit report, the
        // directory, covers) ends before the services it went through do.
        testsupport::spinEventLoop(500);
    }

    void useFixtureServer()
    {
        server = std::make_unique<fixture::FixtureServer>();
        useFixture(*server);
    }

    NovelDetailPhoneViewController *show(qint64 novelId)
    {
        auto *page = NovelDetailPhoneViewController::instanceWithNovelId(novelId);
        AppService::rootController()->pushViewController(page, false);
        EXPECT_TRUE(testsupport::waitUntil([page] {
            return AppService::rootController()->topViewController() == page && !AppService::rootController()->isTransitioning();
        }));
        return page;
    }

    static QStringList hudTexts(platform::ViewController *page)
    {
        QStringList texts;
        for (auto *hud : page->view()->findChildren<platform::ProgressHUD *>())
            texts << hud->labelText();
        return texts;
    }
};

TEST_F(DetailPage, BeforeTheDetailsArriveTheButtonsOpenNothingAndSaySo)
{
    testsupport::TestHttpServer silent;
    ApiContext::sharedInstance().setOnlineApiBaseUrl(silent.baseUrl().toString());
    platform::Reachability::shared().setStatus(2);
    // The details never come; everything else answers.
    silent.setHandler([](const testsupport::RecordedRequest &request) {
        if (request.path == "/novels/1001")
            return testsupport::ScriptedResponse::dripping(1000);
        return testsupport::ScriptedResponse::envelope(200, QVariantList());
    });
    NovelDetailPhoneViewController *page = show(1001);
    NovelInfoTableViewCell *info = page->novelInfoTableViewCell();
    for (platform::Button *button : {info->mainReadButton(), info->mainCategoryButton(), info->mainCacheButton()}) {
        button->sendTouchUpInside();
        testsupport::waitUntil([&] { return hudTexts(page).contains(QStringLiteral("正在加载小说信息，请稍候")); });
        EXPECT_TRUE(hudTexts(page).contains(QStringLiteral("正在加载小说信息，请稍候")));
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(info->mainReadButton()->titleColor(), DetailLook::grey(0.7)) << "drawn disabled";
    page->shareButton()->sendTouchUpInside();  // nothing to share yet: nothing happens
}

TEST_F(DetailPage, OnceTheDetailsAreThereTheButtonsOpenTheirScreens)
{
    useFixtureServer();
    NovelDetailPhoneViewController *page = show(1002);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->novelDetailViewModel()->novel() != nullptr; }, 10000));
    NovelInfoTableViewCell *info = page->novelInfoTableViewCell();
    info->mainCategoryButton()->sendTouchUpInside();
    info->mainCacheButton()->sendTouchUpInside();
    info->mainReadButton()->sendTouchUpInside();
    EXPECT_EQ(opened, (QStringList{"ContentViewController", "DownloadViewController", "reader"}));
}

TEST_F(DetailPage, TheActionLayerKeepsOneDialogAndReplacesItWithAnother)
{
    useFixtureServer();
    int made = 0;
    for (qint64 type : {1, 3, 4, 5})
        AppService::openers().screens.insert(NovelDetailPhoneViewController::actionDialogName(type),
                                             [&made](const QVariantMap &arguments) -> platform::ViewController * {
                                                 ++made;
                                                 EXPECT_TRUE(arguments.value("viewModel").value<std::shared_ptr<NovelDetailViewModel>>());
                                                 return new platform::ViewController;
                                             });
    NovelDetailPhoneViewController *page = show(1001);
    page->openActionLayer(3);
    page->openActionLayer(3);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(page->actionLayerType(), 3);
    EXPECT_FALSE(page->actionLayerView()->isHidden());
    page->openActionLayer(4);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(page->actionLayerType(), 4);
    page->novelDetailViewModel()->closeActionWindow();
    EXPECT_EQ(page->actionLayerType(), 0);
    EXPECT_TRUE(page->actionLayerView()->isHidden());
}

TEST_F(DetailPage, TheShareLinkIsHttpsAndTheSignInPageStaysSimplified)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("http://api.example.org:8080"));
    EXPECT_EQ(SiteLinks::novelPage(1001), QStringLiteral("https://api.example.org:8080/b/1001/"));
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("https://api.example.org/v1"));
    EXPECT_EQ(SiteLinks::novelPage(7), QStringLiteral("https://api.example.org/b/7/"));
    EXPECT_EQ(NovelDetailPhoneViewController::signInPageUrl(7),
              QStringLiteral("https://api.example.org/h5/ios/Signin.html?nid=7"));
}

TEST_F(DetailPage, AWorkOfTheSameNovelOpensNothing)
{
    useFixtureServer();
    NovelDetailPhoneViewController *page = show(1001);
    const int depth = int(AppService::rootController()->viewControllers().size());
    page->mediaDetailAuthorNovelsTableViewCellItemSelect({{"novelId", 1001}});
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), depth);
    page->mediaDetailRecommendTableViewCellItemTap({{"novelId", 1004}});
    testsupport::waitUntil([depth] { return AppService::rootController()->viewControllers().size() == depth + 1; });
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), depth + 1);
}

} // namespace
