// The bridge's handlers driven by (name, data) as a page sends them, from a page in the
// application's window: which native screen each opens through the application's
// openers, with what, and where it goes. No web page is loaded.

#include "WebWindowSupport.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/LoginViewController.h"
#include "account/screens/PhoneLoginViewController.h"
#include "audio/screens/MediaDetailViewController.h"
#include "comics/detail/screens/ComicsDetailViewController.h"
#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/NovelCmtViewModel.h"
#include "comments/screens/CmtDetailViewController.h"
#include "comments/screens/NovelCmtViewController.h"
#include "data/api/ApiContext.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/screens/HudTips.h"
#include "platform/NavigationController.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "reader/menus/ContentViewController.h"
#include "shell/web/CommonWebPagerViewController.h"
#include "shell/web/CommonWebViewViewController.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageCore.h"
#include "wallet/BuyViewController.h"

#include <QJsonDocument>
#include <QPointer>

#include <gtest/gtest.h>

#include <optional>

namespace bridgehandlerswindowtest {

using namespace std::chrono_literals;

// Drives the bridge's handlers without a web view: a bare view controller stands on the
// application's stack, a WebPageCore is bound to it, and messages are dispatched to the core's
// bridge by name and data. The fixture keeps the page and its core as a pair, and the helpers
// judge what a message did by comparing the top of the stack with that page. A test therefore
// sends, waits for the stack to rest, inspects the screen and pops back to the page before it
// sends again. Tests that need another setting, such as a tablet or a stack of the page's own,
// rebuild the pair first.
struct BridgeHandlers : WebWindowTest {
    platform::ViewController *page = nullptr;
    // Guarded because the core dies with its page: once the page is popped this reads as null,
    // where a plain pointer would dangle.
    QPointer<WebPageCore> core;

    void SetUp() override
    {
        WebWindowTest::SetUp();
        openPage();
    }
    // A page on top of the application's stack with a full-screen core bound to it.
    void openPage()
    {
        page = new platform::ViewController;
        push(page);
        // opened() takes whatever differs from the page for a new screen, so the page must be on
        // top and at rest before the first message.
        waitFor([&] { return nav()->topViewController() == page && !nav()->isTransitioning(); });
        makeCore(WebPageCore::Form::FullScreen);
    }
    void makeCore(WebPageCore::Form form)
    {
        // The first call deletes null, which does nothing. Later calls replace the core, so a test
        // can bind another form to the same page or follow a change of `page`.
        delete core;
        core = new WebPageCore(page, form);
        core->bindJavascriptBridge();
    }

    // Sends the message; the answer the page's callback got, if any.
    std::optional<QVariant> send(const QString &name, const QVariantMap &data = {})
    {
        // The callback writes into this local, so only an answer given during dispatch is seen,
        // and the callback must not run after send() has returned.
        std::optional<QVariant> answer;
        core->bridge().dispatch(name, data, [&answer](const QVariant &value) { answer = value; });
        return answer;
    }
    // The screen the page opened over itself on the application's stack once the stack
    // has come to rest; nullptr when the page is still on top.
    platform::ViewController *opened()
    {
        // When nothing opens, this wait runs to its limit before nullptr comes back. Tests that
        // expect no screen step a short fixed time instead.
        waitFor([&] { return nav()->topViewController() != page && !nav()->isTransitioning(); });
        platform::ViewController *screen = nav()->topViewController();
        return screen == page ? nullptr : screen;
    }
    void backToPage()
    {
        nav()->popToViewController(page, false);
        waitFor([&] { return nav()->topViewController() == page && !nav()->isTransitioning(); });
    }
};

// What a screen the bridge opened was opened with, read back from the screen.
QVariantMap argumentsOf(platform::ViewController *screen)
{
    // A cast to another class gives null, so a screen falls through to the branch of its own
    // class. The keys used here must be spelled as in the rows' expected arguments.
    if (auto *comments = qobject_cast<NovelCmtViewController *>(screen)) {
        NovelCmtViewModel *model = comments->novelCmtViewModel();
        return {{"novelId", model->novelId()}, {"name", model->novelName().value()}, {"cmtType", model->cmtType().value()}};
    }
    if (auto *detail = qobject_cast<CmtDetailViewController *>(screen)) {
        CmtDetailViewModel *model = detail->cmtViewModel();
        return {{"novelId", model->novelId()}, {"cmtId", model->cmtId()}, {"cmtType", model->cmtType()}};
    }
    if (auto *novel = qobject_cast<NovelDetailPhoneViewController *>(screen))
        return {{"novelId", novel->novelDetailViewModel()->novelId()}};
    if (auto *album = qobject_cast<MediaDetailViewController *>(screen))
        return {{"novelId", album->novelId()}, {"albumId", album->albumId()}, {"author", album->authorName()}};
    if (auto *comic = qobject_cast<ComicsDetailViewController *>(screen))
        return {{"comicId", comic->hubItemId()}};
    // Screens without a branch, such as the phone login, report nothing; their rows expect no
    // arguments.
    return {};
}

// One message and what must come of it. `arguments` lists just the values to compare, and is not
// looked at when `opened` is null.
struct Row {
    const char *handler;
    QVariantMap data;
    const char *opened; // the class of the screen on top; nullptr: nothing opens
    QVariantMap arguments;
};

// All rows run against the same page and core, so a row that opens a screen has to leave the stack
// as it found it.
TEST_F(BridgeHandlers, EachHandlerOpensItsScreenWithTheMessagesData)
{
    // The showBookDetail rows mark out the address form: "novel/detail.html?nid=42" gives novel
    // 42, while two equals signs, none, nothing after the sign, or "4x" after it open nothing. An
    // id may come as the number 9 or the text "9", but 1.5, true, a list or a map is refused.
    const Row rows[] = {
        {"showSimpleCmt",
         {{"bookId", 7}, {"bookTitle", "书名"}},
         "NovelCmtViewController",
         {{"novelId", 7}, {"name", "书名"}, {"cmtType", 0}}},
        {"showLongCmt",
         {{"bookId", 7}, {"bookTitle", "书名"}},
         "NovelCmtViewController",
         {{"novelId", 7}, {"name", "书名"}, {"cmtType", 1}}},
        {"createLongCmt",
         {{"bookId", 8}, {"bookTitle", "长评"}},
         "NovelCmtViewController",
         {{"novelId", 8}, {"name", "长评"}, {"cmtType", 1}}},
        {"showSimpleCmtDetail",
         {{"bookId", 3}, {"cmtId", 11}},
         "CmtDetailViewController",
         {{"novelId", 3}, {"cmtId", 11}, {"cmtType", 0}}},
        {"showLongCmtDetail",
         {{"bookId", 3}, {"cmtId", 12}},
         "CmtDetailViewController",
         {{"novelId", 3}, {"cmtId", 12}, {"cmtType", 1}}},
        {"showBookDetail", {{"bookUrl", "novel/detail.html?nid=42"}}, "NovelDetailPhoneViewController", {{"novelId", 42}}},
        {"showBookDetail", {{"bookUrl", "a=1=2"}}, nullptr, {}},
        {"showBookDetail", {{"bookUrl", "novel/detail.html"}}, nullptr, {}},
        {"showBookDetail", {{"bookUrl", "detail.html?nid="}}, nullptr, {}},
        {"showBookDetail", {{"bookUrl", "detail.html?nid=4x"}}, nullptr, {}},
        {"showBookDetail2", {{"novelId", 9}}, "NovelDetailPhoneViewController", {{"novelId", 9}}},
        {"showBookDetail2", {{"novelId", "9"}}, "NovelDetailPhoneViewController", {{"novelId", 9}}},
        // Without a novel the detail is asked for novel 0, which the application has no page for.
        {"showBookDetail2", {}, nullptr, {}},
        {"showAlbumDetail",
         {{"albumId", 5}},
         "MediaDetailViewController",
         {{"novelId", 0}, {"albumId", 5}, {"author", QString()}}},
        {"showComicDetail", {{"comicId", 4}}, "ComicsDetailViewController", {{"comicId", 4}}},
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
        // Several rows share a handler name, so a failure is labelled with the data as well.
        SCOPED_TRACE(::testing::Message() << row.handler << " " << QJsonDocument::fromVariant(row.data).toJson().constData());
        EXPECT_EQ(send(QString::fromLatin1(row.handler), row.data), std::nullopt) << "named handlers never answer";
        if (!row.opened) {
            step(300ms); // nothing is opened within this time
            EXPECT_EQ(nav()->topViewController(), page);
            // A screen can also be presented over the page without touching the stack, so an
            // unchanged top alone would not prove that nothing opened.
            EXPECT_EQ(page->presentedViewController(), nullptr);
            continue;
        }
        platform::ViewController *screen = opened();
        // The lines below dereference the screen, so a missing one ends the whole test, with the
        // remaining rows not run.
        ASSERT_NE(screen, nullptr);
        // Compares the text of the exact class name; a subclass would not pass here as it would
        // with qobject_cast.
        EXPECT_STREQ(screen->metaObject()->className(), row.opened);
        const QVariantMap arguments = argumentsOf(screen);
        // Values are compared as text, so the integer type a model uses does not matter. A key the
        // screen did not report reads as "", so an expected 7 fails against it.
        for (auto it = row.arguments.begin(); it != row.arguments.end(); ++it)
            EXPECT_EQ(arguments.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        backToPage();
    }
}

TEST_F(BridgeHandlers, NamedScreensArePushedOnThePagesOwnStack)
{
    // A page in a navigation controller of its own, presented over the application's stack.
    platform::ViewController *below = nav()->topViewController();
    // From here `page` is the root of its own controller, and the fixture's first page, kept in
    // `below`, is the top of the application's stack.
    page = new platform::ViewController;
    auto *own = new platform::NavigationController(page);
    below->presentViewController(own, false);
    // Must follow the change of `page`, since makeCore binds to whatever `page` holds at that
    // moment.
    makeCore(WebPageCore::Form::FullScreen);

    send(QStringLiteral("showBookDetail2"), {{"novelId", 9}});
    // opened() is no use here: it watches the application's stack, whose top already differs from
    // `page`, and would return `below` at once.
    ASSERT_TRUE(waitFor([&] { return own->topViewController() != page; }));
    auto *detail = qobject_cast<NovelDetailPhoneViewController *>(own->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->novelDetailViewModel()->novelId(), 9);
    EXPECT_EQ(nav()->topViewController(), below);
}

// With no user both messages lead to the same phone login; what tells them apart is the reload
// flag on the core.
TEST_F(BridgeHandlers, GotoLoginReloadsThePageOnReturnButGotoPayDoesNot)
{
    send(QStringLiteral("gotoPay"));
    EXPECT_FALSE(core->needReloading());
    EXPECT_NE(qobject_cast<PhoneLoginViewController *>(opened()), nullptr);
    backToPage();

    send(QStringLiteral("gotoLogin"));
    // Read straight after the send, before the login screen has settled: the handler sets the flag
    // during dispatch.
    EXPECT_TRUE(core->needReloading());
    EXPECT_NE(qobject_cast<PhoneLoginViewController *>(opened()), nullptr);
    // Reloading uses the flag up, so one login leads to one reload.
    core->reloadIfNeeded();
    EXPECT_FALSE(core->needReloading());
}

TEST_F(BridgeHandlers, GotoPayWithAUserOpensTheRechargePage)
{
    Account account;
    account.accountId = 77;
    AccountService::saveAccount(account);
    // The saved account is what changes the outcome: without a current user the same message opens
    // the phone login.
    ASSERT_TRUE(AccountService::currentAccount());
    send(QStringLiteral("gotoPay"));
    EXPECT_NE(qobject_cast<BuyViewController *>(opened()), nullptr);
}

// SetUp replaces the base one instead of extending it, because the idiom has to be given at
// launch; the page and core are then made as on the phone.
struct TabletBridgeHandlers : BridgeHandlers {
    void SetUp() override
    {
        launch(platform::Idiom::Tablet);
        openPage();
    }
};

TEST_F(TabletBridgeHandlers, LoginIsPresentedInANavigationControllerOfItsOwn)
{
    const qsizetype stack = nav()->viewControllers().size();
    send(QStringLiteral("gotoLogin"));
    // The login never enters the application's stack, so the wait is on the page's presented
    // controller; opened() would find nothing.
    ASSERT_TRUE(waitFor([&] { return page->presentedViewController() != nullptr; }));
    auto *presented = qobject_cast<platform::NavigationController *>(page->presentedViewController());
    ASSERT_NE(presented, nullptr);
    EXPECT_NE(qobject_cast<LoginViewController *>(presented->topViewController()), nullptr);
    EXPECT_EQ(presented->modalPresentationStyle(), platform::ViewController::ModalPresentationStyle::FormSheet);
    // Gives a stray push time to show before the stack is compared with its earlier size.
    step(300ms);
    EXPECT_EQ(nav()->viewControllers().size(), stack);
    EXPECT_EQ(nav()->topViewController(), page);
}

TEST_F(BridgeHandlers, ShowCustomWebOpensOnlyWebAddressesAndOnlyAsAskedFor)
{
    const qsizetype stack = nav()->viewControllers().size();
    // Five messages that must open nothing, sent in a row and checked by one stack count. The
    // first and last carry a good address with a browser value of 2 or "one"; the three between
    // carry addresses that are not web addresses.
    send(QStringLiteral("showCustomWeb"), {{"url", "https://example.org/a"}, {"browser", 2}});
    send(QStringLiteral("showCustomWeb"), {{"url", "javascript:alert(1)"}});
    send(QStringLiteral("showCustomWeb"), {{"url", "file:///etc/passwd"}});
    send(QStringLiteral("showCustomWeb"), {{"url", "lintrove://open"}, {"browser", 1}});
    send(QStringLiteral("showCustomWeb"), {{"url", "https://example.org/a"}, {"browser", "one"}});
    step(300ms); // nothing is opened within this time
    EXPECT_EQ(nav()->viewControllers().size(), stack);

    // The address refused above, now without a browser value: it opens, so the value was the
    // reason for the refusal.
    send(QStringLiteral("showCustomWeb"), {{"url", "https://example.org/a"}});
    auto *web = qobject_cast<CommonWebViewViewController *>(opened());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->urlString(), QStringLiteral("https://example.org/a"));
    EXPECT_EQ(nav()->viewControllers().size(), stack + 1);
}

TEST_F(BridgeHandlers, SigninNovelPushesTheYellowSignInPageOnlyFromTheFullScreenPage)
{
    // Host, port and path are chosen to show how the page's address is derived: scheme, host and
    // port 8443 are kept, and the path /v1 gives way to /h5/ios/Signin.html, with the novel's id
    // as nid.
    ApiContext::sharedInstance().setOnlineApiBaseUrl(QStringLiteral("https://api.example.test:8443/v1"));
    const qsizetype stack = nav()->viewControllers().size();
    send(QStringLiteral("signinNovel"), {{"novelId", 8}});
    auto *signIn = qobject_cast<CommonWebPagerViewController *>(opened());
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->urlString(), QStringLiteral("https://api.example.test:8443/h5/ios/Signin.html?nid=8"));
    EXPECT_EQ(signIn->webViewBGColor(), QColor(254, 206, 0));
    EXPECT_EQ(nav()->viewControllers().size(), stack + 1);

    backToPage();
    // The same page with a paged core: the handler is not registered there, so the same message
    // goes nowhere.
    makeCore(WebPageCore::Form::Paged);
    EXPECT_FALSE(core->bridge().hasHandler(QStringLiteral("signinNovel")));
    send(QStringLiteral("signinNovel"), {{"novelId", 8}});
    step(300ms); // nothing is opened within this time
    EXPECT_EQ(nav()->topViewController(), page);
    // One fewer than the 17 of the full-screen form, the difference being signinNovel. A handler
    // added to both forms changes both counts.
    EXPECT_EQ(core->bridge().handlerNames().size(), 16);
    // The context is a shared instance that outlives this test, so it is pointed at the fixture's
    // server again.
    ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
}

TEST_F(BridgeHandlers, GoBackPopsThePage)
{
    // The first page stays beneath as the place to return to, while openPage() moves `page` and
    // `core` on to a second one.
    platform::ViewController *below = page;
    openPage();
    EXPECT_EQ(core->bridge().handlerNames().size(), 17);
    send(QStringLiteral("goBack"));
    EXPECT_TRUE(waitFor([&] { return nav()->topViewController() == below && !nav()->isTransitioning(); }));
    EXPECT_TRUE(core.isNull()) << "went with its page";
}

TEST_F(BridgeHandlers, ReadBookForANovelOnTheDeviceOpensTheReaderAtOnce)
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = 1001;
    novel->novelName = QStringLiteral("星海拾光录");
    // The lambda holds its own share of the novel, so the shelf can hand it out for as long as the
    // provider is set.
    NovelService::setShelfNovels([novel] { return QList<std::shared_ptr<Novel>>{novel}; });
    send(QStringLiteral("readBook"), {{"bookId", 1001}});
    // Taken without waiting, which is what proves that the reader was opened during dispatch.
    auto *reader = top<ReaderViewController>();
    send(QStringLiteral("openBookCategory"), {{"bookId", 1001}});
    auto *contents = top<ContentViewController>();
    // The shelf is emptied before the checks, because a failing ASSERT leaves the test at once and
    // would skip a reset placed after it.
    NovelService::setShelfNovels({});
    EXPECT_EQ(core->h5Helper(), nullptr) << "no request for a novel the device keeps";
    ASSERT_NE(reader, nullptr) << "opened at once";
    EXPECT_EQ(reader->book()._id, 1001);
    ASSERT_NE(contents, nullptr) << "opened at once";
    ASSERT_NE(contents->book(), nullptr);
    EXPECT_EQ(contents->book()->_id, 1001);
    EXPECT_EQ(UIViewControllerHudTips::hud_currentHUD(page), nullptr);
    // Called for its wait alone; the result is not used.
    waitForTop<ContentViewController>();
}

TEST_F(BridgeHandlers, ReadBookForAnUnknownNovelFetchesItKeepsItInTheHistoryAndOpensTheReader)
{
    // The novel must be absent at the start, or the message would take the immediate path and
    // fetch nothing.
    ASSERT_FALSE(NovelService::loadNovel(1002));

    send(QStringLiteral("readBook"), {{"bookId", 1002}});
    EXPECT_TRUE(waitFor([&] { return UIViewControllerHudTips::hud_currentHUD(page) != nullptr; }))
        << "a HUD while the novel is fetched";
    // Unlike a novel on the device, this one needs a reply from the service first, so the reader
    // has to be waited for.
    auto *reader = waitForTop<ReaderViewController>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->book()._id, 1002);
    // An ASSERT, since the next line dereferences the loaded novel.
    ASSERT_TRUE(NovelService::loadNovel(1002)) << "kept in the reading history";
    EXPECT_EQ(NovelService::loadNovel(1002)->novelName, QStringLiteral("青石巷的猫"));

    // The fetch above has stored the novel, so this second message finds it on the device and
    // needs no wait.
    send(QStringLiteral("openBookCategory"), {{"bookId", 1002}});
    auto *contents = top<ContentViewController>();
    ASSERT_NE(contents, nullptr) << "found on the device this time: opened at once";
    EXPECT_EQ(contents->book()->_id, 1002);
    waitForTop<ContentViewController>();
}

TEST_F(BridgeHandlers, ANovelTheServiceCannotGiveOpensNothingAndSaysSo)
{
    send(QStringLiteral("readBook"), {{"bookId", 999999}});
    EXPECT_TRUE(showsTip(page, QStringLiteral("请求出错，稍候再试")));
    EXPECT_EQ(nav()->topViewController(), page);
    // A failed fetch must leave no record behind, or a later message would find the novel on the
    // device.
    EXPECT_FALSE(NovelService::loadNovel(999999));
}

} // namespace bridgehandlerswindowtest
