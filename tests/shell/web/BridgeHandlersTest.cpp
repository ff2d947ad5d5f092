// The bridge's handlers driven by (name, data) as a page sends them: which native
// screen each opens, with what, and what the page hears back. No page is shown.

#include "WebTestSupport.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/ApiContext.h"
#include "foundation/screens/HudTips.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/SocialShare.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "shell/HubScreenNames.h"
#include "shell/web/CommonWebPagerViewController.h"
#include "shell/web/CommonWebViewViewController.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageCore.h"

#include "FixtureServer.h"
#include "TestSupport.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <optional>

namespace {

using webtest::Opened;

struct Bridge : ::testing::Test {
    webtest::RecordingHub hub;
    platform::ViewController *page = new platform::ViewController;
    platform::NavigationController navigation{page};
    WebPageCore *core = nullptr;

    void SetUp() override { makeCore(WebPageCore::Form::FullScreen); }

    void makeCore(WebPageCore::Form form)
    {
        delete core;
        core = new WebPageCore(page, form);
        core->bindJavascriptBridge();
    }

    // Sends the message; the answer the page's callback got, if any.
    std::optional<QVariant> send(const QString &name, const QVariantMap &data = {})
    {
        std::optional<QVariant> answer;
        core->bridge().dispatch(name, data, [&answer](const QVariant &value) { answer = value; });
        return answer;
    }
    platform::ViewController *top() const { return navigation.topViewController(); }
};

struct Row {
    const char *handler;
    QVariantMap data;
    const char *opened;  // nullptr: nothing opens
    QVariantMap arguments;
};

TEST_F(Bridge, EachHandlerOpensItsScreenWithTheMessagesData)
{
    const Row rows[] = {
        {"showSimpleCmt", {{"bookId", 7}, {"bookTitle", "书名"}}, "NovelCmtViewController",
         {{"novelId", 7}, {"name", "书名"}, {"cmtType", 0}}},
        {"showLongCmt", {{"bookId", 7}, {"bookTitle", "书名"}}, "NovelCmtViewController",
         {{"novelId", 7}, {"name", "书名"}, {"cmtType", 1}}},
        {"createLongCmt", {{"bookId", 8}, {"bookTitle", "长评"}}, "NovelCmtViewController",
         {{"novelId", 8}, {"name", "长评"}, {"cmtType", 1}}},
        {"showSimpleCmtDetail", {{"bookId", 3}, {"cmtId", 11}}, "CmtDetailViewController",
         {{"novelId", 3}, {"cmtId", 11}, {"cmtType", 0}}},
        {"showLongCmtDetail", {{"bookId", 3}, {"cmtId", 12}}, "CmtDetailViewController",
         {{"novelId", 3}, {"cmtId", 12}, {"cmtType", 1}}},
        {"showBookDetail", {{"bookUrl", "novel/detail.html?nid=42"}}, "NovelDetailPhoneViewController",
         {{"novelId", 42}}},
        {"showBookDetail", {{"bookUrl", "a=1=2"}}, nullptr, {}},
        {"showBookDetail", {{"bookUrl", "novel/detail.html"}}, nullptr, {}},
        {"showBookDetail", {{"bookUrl", "detail.html?nid="}}, nullptr, {}},
        {"showBookDetail", {{"bookUrl", "detail.html?nid=4x"}}, nullptr, {}},
        {"showBookDetail2", {{"novelId", 9}}, "NovelDetailPhoneViewController", {{"novelId", 9}}},
        {"showBookDetail2", {{"novelId", "9"}}, "NovelDetailPhoneViewController", {{"novelId", 9}}},
        {"showBookDetail2", {}, "NovelDetailPhoneViewController", {{"novelId", 0}}},
        {"showAlbumDetail", {{"albumId", 5}}, "album", {{"novelId", 0}, {"albumId", 5}, {"author", QString()}}},
        {"showComicDetail", {{"comicId", 4}}, "comicDetail", {{"comicId", 4}}},
        {"gotoPay", {}, "PhoneLoginViewController", {}},
        // Data of the wrong kind opens nothing.
        {"showSimpleCmt", {{"bookId", "abc"}, {"bookTitle", "书名"}}, nullptr, {}},
        {"showSimpleCmt", {{"bookId", 1.5}, {"bookTitle", "书名"}}, nullptr, {}},
        {"showSimpleCmt", {{"bookId", 7}, {"bookTitle", 5}}, nullptr, {}},
        {"showSimpleCmtDetail", {{"bookId", 3}, {"cmtId", QVariantMap{}}}, nullptr, {}},
        {"showBookDetail2", {{"novelId", true}}, nullptr, {}},
        {"showBookDetail", {{"bookUrl", 42}}, nullptr, {}},
        {"showAlbumDetail", {{"albumId", QVariantList{5}}}, nullptr, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(::testing::Message() << row.handler << " " << QJsonDocument::fromVariant(row.data).toJson().constData());
        hub.opened.clear();
        EXPECT_EQ(send(QString::fromLatin1(row.handler), row.data), std::nullopt) << "named handlers never answer";
        if (!row.opened) {
            EXPECT_TRUE(hub.opened.empty());
            continue;
        }
        ASSERT_EQ(hub.opened.size(), 1u);
        EXPECT_EQ(hub.opened[0].name, QString::fromLatin1(row.opened));
        for (auto it = row.arguments.begin(); it != row.arguments.end(); ++it)
            EXPECT_EQ(hub.opened[0].arguments.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }
}

TEST_F(Bridge, NamedScreensArePushedOnThePagesOwnStack)
{
    send(QStringLiteral("showBookDetail2"), {{"novelId", 9}});
    ASSERT_TRUE(testsupport::waitUntil([&] { return top() != page; }));
    EXPECT_EQ(top()->objectName(), QStringLiteral("NovelDetailPhoneViewController"));
}

TEST_F(Bridge, AMessageWithoutANameIsAnsweredWithAnEmptyText)
{
    const auto answer = send(QString(), {{"anything", 1}});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->typeId(), QMetaType::QString);
    EXPECT_TRUE(answer->toString().isEmpty());
    EXPECT_FALSE(core->bridge().dispatch(QStringLiteral("noSuchHandler"), QVariantMap{}));
    EXPECT_FALSE(core->bridge().dispatch(QString(), QVariant(QStringLiteral("not an object"))));
}

TEST_F(Bridge, GotoLoginReloadsThePageOnReturnButGotoPayDoesNot)
{
    send(QStringLiteral("gotoPay"));
    EXPECT_FALSE(core->needReloading());
    ASSERT_EQ(hub.opened.size(), 1u);
    EXPECT_EQ(hub.opened[0].name, HubScreenNames::phoneLogin);

    send(QStringLiteral("gotoLogin"));
    EXPECT_TRUE(core->needReloading());
    ASSERT_EQ(hub.opened.size(), 2u);
    EXPECT_EQ(hub.opened[1].name, HubScreenNames::phoneLogin);
    core->reloadIfNeeded();
    EXPECT_FALSE(core->needReloading());
}

TEST_F(Bridge, GotoPayWithAUserOpensTheRechargePage)
{
    Account account;
    account.accountId = 77;
    AccountService::saveAccount(account);
    ASSERT_TRUE(AccountService::currentAccount());
    send(QStringLiteral("gotoPay"));
    ASSERT_EQ(hub.opened.size(), 1u);
    EXPECT_EQ(hub.opened[0].name, HubScreenNames::recharge);
}

TEST_F(Bridge, OnATabletLoginAndRechargeArePresented)
{
    platform::Device::setIdiom(platform::Idiom::Tablet);
    send(QStringLiteral("gotoLogin"));
    ASSERT_EQ(hub.opened.size(), 1u);
    EXPECT_EQ(hub.opened[0].name, HubScreenNames::tabletLogin);
    EXPECT_NE(page->presentedViewController(), nullptr);
    EXPECT_EQ(navigation.viewControllers().size(), 1);
}

TEST_F(Bridge, ShowCustomWebOpensOnlyWebAddressesAndOnlyAsAskedFor)
{
    send(QStringLiteral("showCustomWeb"), {{"url", "https://example.org/a"}, {"browser", 2}});
    send(QStringLiteral("showCustomWeb"), {{"url", "javascript:alert(1)"}});
    send(QStringLiteral("showCustomWeb"), {{"url", "file:///etc/passwd"}});
    send(QStringLiteral("showCustomWeb"), {{"url", "lintrove://open"}, {"browser", 1}});
    send(QStringLiteral("showCustomWeb"), {{"url", "https://example.org/a"}, {"browser", "one"}});
    testsupport::spinEventLoop(50);  // nothing is opened within this time
    EXPECT_EQ(navigation.viewControllers().size(), 1);

    send(QStringLiteral("showCustomWeb"), {{"url", "https://example.org/a"}});
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation.viewControllers().size() == 2; }));
    auto *opened = qobject_cast<CommonWebViewViewController *>(top());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->urlString(), QStringLiteral("https://example.org/a"));
}

TEST_F(Bridge, SigninNovelPushesTheYellowSignInPageOnlyFromTheFullScreenPage)
{
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("https://api.example.test:8443/v1"));
    send(QStringLiteral("signinNovel"), {{"novelId", 8}});
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation.viewControllers().size() == 2; }));
    auto *signIn = qobject_cast<CommonWebPagerViewController *>(top());
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->urlString(), QStringLiteral("https://api.example.test:8443/h5/ios/Signin.html?nid=8"));
    EXPECT_EQ(signIn->webViewBGColor(), QColor(254, 206, 0));

    navigation.popViewController(false);
    makeCore(WebPageCore::Form::Paged);
    EXPECT_FALSE(core->bridge().hasHandler(QStringLiteral("signinNovel")));
    send(QStringLiteral("signinNovel"), {{"novelId", 8}});
    testsupport::spinEventLoop(50);  // nothing is opened within this time
    EXPECT_EQ(navigation.viewControllers().size(), 1);
    EXPECT_EQ(core->bridge().handlerNames().size(), 16);
}

TEST_F(Bridge, GoBackPopsThePage)
{
    auto *second = new platform::ViewController;
    navigation.pushViewController(second, false);
    delete core;
    core = new WebPageCore(second, WebPageCore::Form::FullScreen);
    core->bindJavascriptBridge();
    EXPECT_EQ(core->bridge().handlerNames().size(), 17);
    send(QStringLiteral("goBack"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation.viewControllers().size() == 1; }));
    core = nullptr;  // went with its page
}

TEST_F(Bridge, DoShareHandsTheFourTextsToTheSharePanel)
{
    send(QStringLiteral("doShare"),
         {{"title", "标题"}, {"content", "内容"}, {"imageUrl", "https://example.org/p.png"}, {"url", "https://example.org/s"}});
    const auto &panel = platform::SocialShare::shared().lastPanel();
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->text, QStringLiteral("内容"));
    EXPECT_EQ(platform::SocialShare::shared().defaultShareData().title, QStringLiteral("标题"));
}

TEST_F(Bridge, ReadBookForANovelOnTheDeviceOpensTheReaderAtOnce)
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = 1001;
    novel->novelName = QStringLiteral("星海拾光录");
    NovelService::setShelfNovels([novel] { return QList<std::shared_ptr<Novel>>{novel}; });
    send(QStringLiteral("readBook"), {{"bookId", 1001}});
    send(QStringLiteral("openBookCategory"), {{"bookId", 1001}});
    NovelService::setShelfNovels({});
    EXPECT_EQ(core->h5Helper(), nullptr) << "no request for a novel the device keeps";
    ASSERT_EQ(hub.opened.size(), 2u);
    EXPECT_EQ(hub.opened[0].name, QStringLiteral("novelReader"));
    EXPECT_EQ(hub.opened[0].arguments.value("book").value<std::shared_ptr<Book>>()->_id, 1001);
    EXPECT_EQ(hub.opened[1].name, HubScreenNames::chapterDirectory);
    EXPECT_EQ(hub.opened[1].arguments.value("book").value<std::shared_ptr<Book>>()->_id, 1001);
    EXPECT_EQ(UIViewControllerHudTips::hud_currentHUD(page), nullptr);
}

TEST_F(Bridge, ReadBookForAnUnknownNovelFetchesItKeepsItInTheHistoryAndOpensTheReader)
{
    fixture::FixtureServer server;
    ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
    platform::Reachability::shared().setStatus(2);
    ASSERT_FALSE(NovelService::loadNovel(1002));

    send(QStringLiteral("readBook"), {{"bookId", 1002}});
    EXPECT_TRUE(testsupport::waitUntil([&] { return UIViewControllerHudTips::hud_currentHUD(page) != nullptr; }, 2000))
        << "a HUD while the novel is fetched";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !hub.opened.empty(); }, 10000));
    EXPECT_EQ(hub.opened[0].name, QStringLiteral("novelReader"));
    EXPECT_EQ(hub.opened[0].arguments.value("book").value<std::shared_ptr<Book>>()->_id, 1002);
    ASSERT_TRUE(NovelService::loadNovel(1002)) << "kept in the reading history";
    EXPECT_EQ(NovelService::loadNovel(1002)->novelName, QStringLiteral("青石巷的猫"));

    hub.opened.clear();
    send(QStringLiteral("openBookCategory"), {{"bookId", 1002}});
    ASSERT_EQ(hub.opened.size(), 1u) << "found on the device this time";
    EXPECT_EQ(hub.opened[0].name, HubScreenNames::chapterDirectory);
}

TEST_F(Bridge, ANovelTheServiceCannotGiveOpensNothingAndSaysSo)
{
    fixture::FixtureServer server;
    ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
    platform::Reachability::shared().setStatus(2);

    send(QStringLiteral("readBook"), {{"bookId", 999999}});
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            platform::ProgressHUD *hud = UIViewControllerHudTips::hud_currentHUD(page);
            return hud && hud->labelText() == QStringLiteral("请求出错，稍候再试");
        },
        10000));
    EXPECT_TRUE(hub.opened.empty());
    EXPECT_FALSE(NovelService::loadNovel(999999));
}

} // namespace
