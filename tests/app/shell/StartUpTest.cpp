// The application's start-up as the executable runs it: the order of its steps, the
// first-start language, the root with the store-front tab, the first activation, the
// login flag from the cached account, the push token, the kits' settings and the end.

#include "app/AppDelegate.h"
#include "app/SdkSettings.h"
#include "audio/screens/AudioEnterView.h"
#include "author/phone/MyNovelViewController.h"
#include "comics/detail/screens/ComicsDetailViewController.h"
#include "data/api/ApiContext.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/SettingViewModel.h"
#include "account/settings/SettingService.h"
#include "audio/AlbumService.h"
#include "author/phone/MyNovelViewModel.h"
#include "data/store/DBService.h"
#include "data/store/KeyValueService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/values/LocalStringHook.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/Analytics.h"
#include "platform/Application.h"
#include "platform/ApplicationState.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Keyboard.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/RemoteNotifications.h"
#include "platform/Sandbox.h"
#include "platform/SearchableIndex.h"
#include "platform/SocialShare.h"
#include "platform/TextField.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "shell/AppService.h"
#include "shell/EmptyTabViewController.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"
#include "shell/TabView.h"
#include "social/composer/RecentContactBuddyService.h"

#include "LogCapture.h"
#include "ScreenShape.h"
#include "ScreenshotPath.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Each test owns a fresh delegate, but nothing starts until the test calls launch(). That gap lets
// a test first store an account, write the kits' settings file or install a purchase engine, and
// then watch how the start-up takes it up. The delegate is a member of the fixture, so it outlives
// the test's own locals.
struct StartUp : ::testing::Test {
    AppDelegate delegate;

    // The region decides the first-start language, and "CN" is the default. After the launch the
    // event loop runs for a moment, so that work queued by the start-up is done before the test
    // looks. A failed assertion in here leaves only this helper, not the test that called it.
    void launch(const QString &region = QStringLiteral("CN"))
    {
        ASSERT_TRUE(delegate.didFinishLaunching(region));
        testsupport::spinEventLoop(20);
    }
    // Asks the root anew on each call, because the controller shown changes with every switch of
    // tab. A pointer kept from before a switch would still mean the old tab.
    static TabViewController *shownTab() { return RootViewController::sharedInstance().currentViewController(); }
};

TEST_F(StartUp, RunsItsStepsInTheDocumentedOrder)
{
    launch();
    // The whole list is compared, so a step that is missing, added, doubled or moved fails here. A
    // new start-up step has to be entered at its place in this list.
    EXPECT_EQ(delegate.startupSteps(),
              (QStringList{"reachability", "appService", "accountService", "bookshelfData", "firstStartDefaults",
                           "interfaceLanguage", "window", "purchaseEngine", "rootController", "audioPlayer",
                           "pushRegistration", "analytics", "socialShare", "loginStatus"}));
}

// The keyboard follows the focus from the start, before any screen with text input has
// been opened: a field of the first screen that takes the focus brings it up.
TEST_F(StartUp, TheKeyboardFollowsTheFocusFromTheStart)
{
    launch();
    // Qt gives a widget the keyboard focus only while its window is the active one, and activation
    // comes through the event loop. Without this wait the field below could ask for the focus too
    // early.
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.window()->isActiveWindow(); }));
    QObject listener;
    QStringList heard;
    // The notice is captured by value because the loop's list is gone by the time the observer
    // runs. The list of heard notices is captured by reference and so has to outlive the
    // observation.
    for (const QString &notice : {platform::Keyboard::willShowNotification, platform::Keyboard::willHideNotification})
        platform::NotificationCenter::defaultCenter().addObserver(
            &listener, notice, [&heard, notice](const platform::Notification &) { heard << notice; });
    auto *field = new platform::TextField(QRectF(10, 100, 200, 30), delegate.window()->rootWidget());
    field->show();
    field->becomeFirstResponder();
    // Gaining the focus may need a turn of the event loop, so it is waited for. The keyboard's
    // state is then read at once, both here and after the field resigns.
    ASSERT_TRUE(testsupport::waitUntil([&] { return field->isFirstResponder(); }));
    EXPECT_TRUE(platform::Keyboard::isShown());
    field->resignFirstResponder();
    EXPECT_FALSE(platform::Keyboard::isShown());
    // Exactly one show followed by one hide. A notice sent twice, or the two in the other order,
    // fails as well.
    EXPECT_EQ(heard, (QStringList{platform::Keyboard::willShowNotification, platform::Keyboard::willHideNotification}));
    // The observer writes into a local list, so it is taken off before that list goes out of
    // scope. Otherwise a later notice would write to a dead object.
    platform::NotificationCenter::defaultCenter().removeObserver(&listener);
}

// The shelf's stores are created at start-up, not on their first use: a session that
// ends before anybody opened the shelf still empties the shelf's tables and clears the
// chapters of shelf novels that nothing else keeps. The rows are written behind the
// stores' backs, as an earlier run would have left them.
TEST_F(StartUp, TheShelfStoresJoinTheSessionEndAtStartUp)
{
    launch();
    KeyValueService &kv = KeyValueService::sharedDefaultInstance();
    // Both novels stand on the shelf with one chapter record each. They differ in a single point,
    // the reading history, and that decides whose chapter survives.
    const qint64 kept = 71, cleared = 72;
    for (qint64 id : {kept, cleared}) {
        ASSERT_TRUE(kv.putObject(QVariantMap{{"novelId", id}, {"novelName", QStringLiteral("书")}}, QString::number(id),
                                 QStringLiteral("my_novels")));
        Article entry;
        entry.bookId = id;
        ASSERT_TRUE(DBService::sharedDefaultInstance().create(entry));
    }
    // Only novel 71 gets a history row. The downloaded list installed below is empty, so no
    // download can hold a chapter back, and the history alone tells 71 from 72.
    ASSERT_TRUE(kv.putObject(QVariantMap{{"novelId", kept}}, QString::number(kept), QStringLiteral("my_reading_history")));
    // What the download store will install when it is built.
    NovelService::setDownloadedNovels([] { return QList<std::shared_ptr<Novel>>{}; });

    // The session needs an account and a set login flag before it can be lost. The launch above
    // found no cached account, so both are set by hand.
    Account account;
    account.accountId = 9;
    AccountService::saveAccount(account);
    AccountService::sharedInstance().setLoginStatus(true);
    AccountService::lostAccountSessions();

    // Both shelf rows are gone, while the single history row stays. That remaining row is the
    // reason why the chapter of novel 71 is kept.
    EXPECT_EQ(kv.getCountFromTable(QStringLiteral("my_novels")), 0u);
    EXPECT_EQ(kv.getCountFromTable(QStringLiteral("my_reading_history")), 1u);
    // Counts the chapter records in the database itself instead of asking a service, so a value
    // held in memory cannot hide a record that was left behind or lost.
    const auto articlesOf = [](qint64 id) {
        return DBService::sharedDefaultInstance().exeQueryForInt(
            QStringLiteral("select count(*) from Article where bookId = ?"), {qlonglong(id)});
    };
    // For 71 the count is 1, as the history still names it. For 72 it is 0, as its shelf row was
    // all that held it.
    EXPECT_EQ(articlesOf(kept), 1);
    EXPECT_EQ(articlesOf(cleared), 0);
}

// The services joined at start-up do the work, as the settings page's "清除缓存" runs it.
TEST_F(StartUp, ClearingTheCachesTakesChapterTextsAndThePicturesHeldInMemory)
{
    launch();
    const qint64 novelId = 73;
    Article entry;
    entry.bookId = novelId;
    ASSERT_TRUE(DBService::sharedDefaultInstance().create(entry));
    const QString address = QStringLiteral("https://pictures.example/cover.png");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Saving an image does not create missing folders, so the cache's folder is made first. The
    // file is put straight at the path the loader uses for this address, and nothing has to be
    // downloaded.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(CoverImageLoader::cacheFilePath(address)).absolutePath()));
    ASSERT_TRUE(picture.save(CoverImageLoader::cacheFilePath(address), "PNG"));
    // This read matters to the last check. Without it only the file would be at stake, and a copy
    // left in memory could not be noticed.
    ASSERT_FALSE(CoverImageLoader::cachedImage(address).isNull()); // now held in memory too

    SettingViewModel::clearCache();

    EXPECT_EQ(DBService::sharedDefaultInstance().exeQueryForInt(
                  QStringLiteral("select count(*) from Article where bookId = ?"), {qlonglong(novelId)}),
              0);
    EXPECT_FALSE(QFile::exists(CoverImageLoader::cacheFilePath(address)));
    // The file is already known to be gone, so a picture returned here could only come from
    // memory. Clearing the disk alone would not pass.
    EXPECT_TRUE(CoverImageLoader::cachedImage(address).isNull());
}

// What the account kept of its own goes with its session, even when the account's
// record was stored again (a profile refresh) and so is read afresh at the end.
TEST_F(StartUp, ASignOutTakesTheAccountsOwnListsWithIt)
{
    launch();
    Account account;
    // The id returns as the ending of the table names below, as in "album_visits_table_9", and in
    // the two cache keys. Changing it here means changing it there too.
    account.accountId = 9;
    AccountService::saveAccount(account);
    AccountService::sharedInstance().setLoginStatus(true);
    AlbumService &albums = AlbumService::sharedInstance();
    albums.saveDuration(42, 501);
    albums.saveAlbumVisits({QVariantMap{{"albumId", 5}, {"chapterId", 501}}});
    KeyValueService &kv = KeyValueService::sharedInstance();
    // The row is written directly into the account's table of removals, standing for a removal
    // that has not been sent yet.
    ASSERT_TRUE(kv.putObject(QVariantMap{{"albumId", 5}}, QStringLiteral("5"), QStringLiteral("album_pocket_removals_9")));
    const QVariantList novels{QVariantMap{{"novelId", 1}, {"novelName", QStringLiteral("我的书")}}};
    // The same novel list is kept twice under keys made from the account's id: once in the
    // long-term cache, and once in the common cache with a lifetime in seconds. Both copies have
    // to go at the end.
    const QString longTermKey = MyNovelViewModel::accountKey(MyNovelViewModel::kLongTermCacheKey, 9);
    const QString shortKey = MyNovelViewModel::accountKey(MyNovelViewModel::kCacheKey, 9);
    QKCache::longTermCache().setObject(novels, longTermKey);
    QKCache::commonCache().setObject(novels, shortKey, MyNovelViewModel::kCacheSeconds);
    RecentContactBuddyService contacts;
    contacts.addBuddy(QVariantMap{{"userId", 3}, {"nickName", QStringLiteral("小林")}});
    // Proves that the contact was really stored. Otherwise the check for its absence at the end
    // would pass without anything having been removed.
    ASSERT_TRUE(kv.getObjectById(RecentContactBuddyService::kKey).isValid());
    // Stored a second time after all the lists are filled, so that the session's end meets a
    // record newer than the lists. Moved further up, this line would no longer test that case.
    AccountService::saveAccount(account);

    AccountService::lostAccountSessions();

    // One visit was saved above, so a count of 0 means that the row was removed with the session.
    EXPECT_EQ(kv.getCountFromTable(QStringLiteral("album_visits_table_9")), 0u);
    // Listened seconds and removals still to be sent wait for the account's return.
    EXPECT_EQ(kv.getCountFromTable(QStringLiteral("album_duration_table_9")), 1u);
    EXPECT_EQ(kv.getCountFromTable(QStringLiteral("album_pocket_removals_9")), 1u);
    // The two caches are emptied separately, so each is asked for its own key. A list left in
    // either one could show up again after the sign-out.
    EXPECT_FALSE(QKCache::longTermCache().objectForKey(longTermKey).isValid());
    EXPECT_FALSE(QKCache::commonCache().objectForKey(shortKey).isValid());
    EXPECT_FALSE(kv.getObjectById(RecentContactBuddyService::kKey).isValid());
}

TEST_F(StartUp, ThePurchaseEngineStartsAfterTheWindowAndStopsAtTheEnd)
{
    int started = 0;
    int stopped = 0;
    // Installed before the launch, because the engine is started during it. The hooks only count
    // their calls, which shows that each runs exactly once.
    AppDelegate::setPurchaseEngine([&] { ++started; }, [&] { ++stopped; });
    launch();
    const QStringList steps = delegate.startupSteps();
    // In the full order the window has index 6, the engine 7 and the root controller 8. A step
    // that is not in the list gives the index -1, so a missing engine step fails here too.
    EXPECT_EQ(steps.indexOf("purchaseEngine"), steps.indexOf("window") + 1);
    EXPECT_EQ(steps.indexOf("rootController"), steps.indexOf("purchaseEngine") + 1);
    EXPECT_EQ(started, 1);
    // Announces the end of the application while the delegate still lives, so the stop is seen to
    // come from the termination and not from the delegate's destructor.
    platform::ApplicationState::terminate();
    EXPECT_EQ(stopped, 1);
    // The hooks are set on the class and outlast this test, yet they refer to its local counters.
    // They are replaced by empty ones so that a later start does not call into variables that are
    // gone.
    AppDelegate::setPurchaseEngine({}, {});
}

TEST_F(StartUp, ShowsTheStoreFrontTabInTheWindow)
{
    launch();
    platform::Window *window = delegate.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(platform::Window::keyWindow(), window);
    EXPECT_EQ(window->size(), QSize(375, 667));
    TabViewController *tab = shownTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->title(), QStringLiteral("书城"));
    EXPECT_EQ(tab->tabView()->selected(), AppService::kStoreFrontTab);
    EXPECT_TRUE(tab->view()->isVisible());
    // A single entry on the stack means that the start-up has pushed no page. The search results
    // test counts on from this same 1.
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), 1);
    EXPECT_TRUE(AppService::rootController()->isNavigationBarHidden());
    EXPECT_TRUE(window->isAncestorOf(tab->view()));
}

TEST_F(StartUp, AFirstStartInHongKongShowsTraditionalChinese)
{
    launch(QStringLiteral("HK"));
    // The choice is also written to the settings, not just applied to the texts on screen.
    EXPECT_EQ(SettingService::sharedInstance().valueForKey(QStringLiteral("is.tc")), "1");
    EXPECT_EQ(shownTab()->title(), QStringLiteral("書城"));
    // Qt's dialog texts are looked up by context and source text through an installed translator,
    // a different way from the application's own titles. That is why one of them is checked
    // separately.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("尋找於：")) << "Qt's own texts too";
}

TEST_F(StartUp, TheFirstShowIsOneActivationAndFocusChangesAreNone)
{
    // Has to be in place before the launch, so that the jobs scheduled by the start-up are counted
    // on it. Its time is not moved on in this test, so the pending jobs stay pending and can be
    // added up.
    platform::ManualClock clock;
    launch();
    EXPECT_EQ(platform::ApplicationState::state(), platform::ApplicationState::State::Active);
    // The three jobs of the first activation, the store front's carousel turn, the
    // audio player's 5 s listening record and its status tick, which the floating
    // now-playing button follows.
    EXPECT_EQ(clock.pendingCount(), 3 + 3) << "the three jobs of the first activation";
    // A second window of the same application takes the focus and gives it back. The application
    // as a whole stays active, so this must not count as leaving and returning.
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(testsupport::waitUntil([&] { return QApplication::activeWindow() == &other; }));
    delegate.window()->activateWindow();
    EXPECT_TRUE(testsupport::waitUntil([&] { return QApplication::activeWindow() == delegate.window(); }));
    testsupport::spinEventLoop(20); // no activation follows within this time
    // Still 6. Had the change of focus been taken for an activation, its three jobs would have
    // raised the count to 9.
    EXPECT_EQ(clock.pendingCount(), 3 + 3);

    delegate.window()->showMinimized();
    // The background state has to be reached before the window is restored. Otherwise there would
    // be no way back into the active state to observe.
    EXPECT_TRUE(testsupport::waitUntil(
        [] { return platform::ApplicationState::state() == platform::ApplicationState::State::Background; }));
    delegate.window()->showNormal();
    // The result of the wait is not used, because the comparison that follows reports the actual
    // count if the time runs out. The 3 jobs of the first activation and 3 of the second make 6,
    // and the other 3 are unchanged, so 9 are expected.
    testsupport::waitUntil([&] { return clock.pendingCount() == 6 + 3; });
    EXPECT_EQ(clock.pendingCount(), 6 + 3) << "coming back from minimised is an activation";
}

TEST_F(StartUp, TheFoundationsTextsPassThroughTheInterfaceLanguage)
{
    launch(QStringLiteral("TW"));
    // Taiwan leads to traditional characters just as Hong Kong does. Here the text goes through
    // the hook directly, without any screen.
    EXPECT_EQ(LocalStringHook::localString(QStringLiteral("书城")), QStringLiteral("書城"));
    // No account was stored before this launch, so the start-up leaves the login flag off. The
    // test with a cached account shows the opposite case.
    EXPECT_FALSE(AccountService::sharedInstance().isLogin());
}

TEST_F(StartUp, TheAuthorsUploadPageLiesOnTheBookWebsiteOfTheSettings)
{
    // Asked before any website is set: the result is an empty address, not a bare "/upload"
    // without a host.
    EXPECT_TRUE(MyNovelViewController::submitNovelUrl().isEmpty()) << "no book website is built in";
    ApiContext::sharedInstance().setBookWebsite(QStringLiteral("https://books.example"));
    launch();
    EXPECT_EQ(MyNovelViewController::submitNovelUrl(), QUrl(QStringLiteral("https://books.example/upload")));
}

TEST_F(StartUp, SharingFindsACoverThatThePictureCacheHolds)
{
    launch();
    const QString address = QStringLiteral("https://img.example/shared-cover.png");
    // Also shows that the cache does not hold the picture yet, so the success at the end is due to
    // the file written in between.
    EXPECT_TRUE(AppService::imageWithURL(address).isNull()) << "nothing is downloaded for a share";
    QImage cover(12, 16, QImage::Format_RGB32);
    cover.fill(Qt::darkCyan);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(CoverImageLoader::cacheFilePath(address)).path()));
    ASSERT_TRUE(cover.save(CoverImageLoader::cacheFilePath(address), "PNG"));
    // The size of 12 by 16 identifies the cover, since an empty image or a placeholder of another
    // size would not match.
    EXPECT_EQ(AppService::imageWithURL(address).size(), cover.size());
}

TEST_F(StartUp, ACachedAccountIsSignedIn)
{
    Account account;
    account.accountId = 5;
    // Stored before the launch, because the login status is settled in the last step of the
    // start-up. An account saved afterwards would not be seen by that step.
    AccountService::saveAccount(account);
    launch();
    EXPECT_TRUE(AccountService::sharedInstance().isLogin());
}

TEST_F(StartUp, PushRegistrationKeepsTheTokenItIsGivenAndLogsItShortened)
{
    launch();
    platform::RemoteNotifications &push = platform::RemoteNotifications::shared();
    EXPECT_TRUE(push.isRegisteredForRemoteNotifications());
    EXPECT_EQ(push.userNotificationTypes(), 7);
    {
        // The capture is limited to this block, so the checks on the log look at what the delivery
        // of the token writes.
        LogCapture log;
        push.deliverDeviceToken(QByteArray::fromHex("0a1b2c3d4e5f60718293"));
        // The token has 10 bytes, or 20 hex digits. The log shows the first 3 bytes, "0a1b2c", and
        // the length. The next two checks make sure that neither the fourth byte, "3d", nor the
        // middle of the token gets into it.
        EXPECT_TRUE(LogCapture::text().contains(QStringLiteral("devToken:0a1b2c…(10 bytes)")));
        EXPECT_FALSE(LogCapture::text().contains(QStringLiteral("4e5f6071")));
        EXPECT_FALSE(LogCapture::text().contains(QStringLiteral("0a1b2c3d")));
    }
    // The setting keeps the whole token in angle brackets, in groups of 4 bytes: 4, 4 and the
    // remaining 2.
    EXPECT_EQ(SettingService::sharedInstance().valueForKey(QStringLiteral("notification_token")),
              QStringLiteral("<0a1b2c3d 4e5f6071 8293>"));
    // The icon starts at 3 and the payload carries 3 as well, so the 0 at the end can only come
    // from a reset on delivery and not from copying the payload's badge.
    platform::ApplicationState::setIconBadgeNumber(3);
    push.deliverPayload({{"aps", QVariantMap{{"badge", 3}}}});
    EXPECT_EQ(platform::ApplicationState::iconBadgeNumber(), 0);
}

TEST_F(StartUp, TheKitsCarryNoBuiltInKeys)
{
    launch();
    EXPECT_TRUE(platform::Analytics::shared().isStarted());
    EXPECT_TRUE(platform::Analytics::shared().appKey().isEmpty());
    platform::SocialShare &share = platform::SocialShare::shared();
    EXPECT_TRUE(share.appKey().isEmpty());
    for (const char *name : {"wechat", "qq", "sina", "facebook"}) {
        // The handlers are registered even without keys. Their presence is asserted first because
        // the next lines read through the optional.
        ASSERT_TRUE(share.platformHandler(QLatin1String(name)).has_value()) << name;
        EXPECT_TRUE(share.platformHandler(QLatin1String(name))->appId.isEmpty()) << name;
        EXPECT_TRUE(share.platformHandler(QLatin1String(name))->appSecret.isEmpty()) << name;
    }
    EXPECT_EQ(share.hiddenNotInstalledPlatforms(), (QStringList{"qq", "qzone", "wxsession", "wxtimeline"}));
    // With no app id set, the "wx123" scheme belongs to no kit and the address is refused. The
    // next test passes the same address with that id set and has it accepted.
    EXPECT_FALSE(delegate.openURL(QStringLiteral("wx123://oauth?code=1")));
}

TEST_F(StartUp, TheKitsTakeTheInstallationsKeys)
{
    // The settings file is written before the launch, because the kits are set up during it.
    QFile file(SdkSettings::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"appKey": "k", "wechatAppId": "wx123", "wechatAppSecret": "s", "callbackUrl": "https://cb.example"})");
    // Closing writes out what the file object still buffers, so the start-up reads the complete
    // text.
    file.close();
    launch();
    EXPECT_EQ(platform::Analytics::shared().appKey(), "k");
    EXPECT_EQ(platform::SocialShare::shared().platformHandler("wechat")->appId, "wx123");
    EXPECT_EQ(platform::SocialShare::shared().platformHandler("wechat")->url, "https://cb.example");
    // The scheme of the address equals the app id from the file, "wx123", and so the callback is
    // taken.
    EXPECT_TRUE(delegate.openURL(QStringLiteral("wx123://oauth?code=1")));
}

TEST_F(StartUp, SearchResultsOpenTheirDetailPagesAndUnknownOnesAreIgnored)
{
    launch();
    // An identifier is a kind and an id joined by a dot. The unknown kind "shop" is still answered
    // with true, but the stack stays at 1.
    EXPECT_TRUE(delegate.continueUserActivity({{platform::SearchableIndex::activityIdentifierKey, "shop.5"}}));
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), 1);
    EXPECT_TRUE(delegate.continueUserActivity({{platform::SearchableIndex::activityIdentifierKey, "comic.5"}}));
    ASSERT_EQ(AppService::rootController()->viewControllers().size(), 2);
    EXPECT_NE(qobject_cast<ComicsDetailViewController *>(AppService::rootController()->topViewController()), nullptr);
    // Pushed on top of the comic's page, which makes 3 entries. The number after the dot, 123, has
    // to arrive as the novel id of the page.
    EXPECT_TRUE(delegate.continueUserActivity({{platform::SearchableIndex::activityIdentifierKey, "novel.123"}}));
    ASSERT_EQ(AppService::rootController()->viewControllers().size(), 3);
    auto *page = qobject_cast<NovelDetailPhoneViewController *>(AppService::rootController()->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->novelDetailViewModel()->novelId(), 123);
}

TEST(StartUpEnd, TheNowPlayingButtonGoesWithTheDelegate)
{
    {
        AppDelegate delegate;
        ASSERT_TRUE(delegate.didFinishLaunching(QStringLiteral("CN")));
        // Shows that the button exists while the delegate lives, without which the null after the
        // block would prove nothing.
        ASSERT_NE(NowPlayingButton::shared(), nullptr);
    }
    EXPECT_EQ(NowPlayingButton::shared(), nullptr) << "kept to the exit, it would outlive the playback service";
}

TEST(StartUpEnd, TheTabletFormStartsShowsEveryTabAndEnds)
{
    // The end takes each tab's screen down with the window, the store front's pages and
    // their holders included; the sanitized build watches that nothing is touched after
    // it was freed.
    platform::Device::setIdiom(platform::Idiom::Tablet);
    // A QPointer turns null by itself when its object is destroyed, so it can be read after the
    // delegate has gone. A plain pointer would still hold the old address.
    QPointer<platform::Window> window;
    {
        AppDelegate delegate;
        ASSERT_TRUE(delegate.didFinishLaunching(QStringLiteral("CN")));
        window = delegate.window();
        testsupport::spinEventLoop(20);
        // The tab bar is fetched again for every press, as the controller on screen changes. The
        // event loop runs in between so that the switch is finished before the selection is read.
        for (int tab : {0, 2, 3, 1}) {
            RootViewController::sharedInstance().currentViewController()->tabView()->button(tab)->sendTouchUpInside();
            testsupport::spinEventLoop(10);
            EXPECT_EQ(RootViewController::sharedInstance().currentViewController()->tabView()->selected(), tab);
        }
        EXPECT_TRUE(screenshape::faultyIconTexts(delegate.window()).isEmpty());
        ASSERT_TRUE(delegate.window()->saveScreenshot(shotPath(QStringLiteral("app_started_tablet.png"))));
    }
    EXPECT_TRUE(window.isNull());
}

TEST_F(StartUp, TheEndStopsFollowingTheNetwork)
{
    launch();
    platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    // Shows first that a change of the network does reach the service. Only then does its absence
    // after the end mean anything.
    EXPECT_TRUE(testsupport::waitUntil([] { return AppService::networkStatus() == platform::Reachability::ViaWiFi; }));
    platform::ApplicationState::terminate();
    platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);
    testsupport::spinEventLoop(20); // the status does not follow within this time
    // The network now reports no connection, but the service still holds the last status it
    // received before the end.
    EXPECT_EQ(AppService::networkStatus(), platform::Reachability::ViaWiFi);
}

TEST_F(StartUp, EveryTabCanBeReachedAndLeft)
{
    launch();
    for (int tab : {0, 2, 3, 1}) {
        // The bar belongs to the tab shown at this moment, so it is taken anew in each round.
        // After the press the selection is read from the new tab's bar, not from this one.
        TabView *bar = shownTab()->tabView();
        bar->button(tab)->sendTouchUpInside();
        testsupport::spinEventLoop(10);
        // The phone's Mine tab is the account's page, the comments tab the wonderful
        // reviews; the others are empty until built.
        const QString title = tab == AppService::kMineTab       ? QStringLiteral("个人中心")
                              : tab == AppService::kCommentsTab ? QStringLiteral("精彩书评")
                                                                : EmptyTabViewController::tabTitle(tab);
        EXPECT_EQ(shownTab()->title(), title);
        EXPECT_EQ(shownTab()->tabView()->selected(), tab);
    }
    EXPECT_TRUE(screenshape::faultyIconTexts(delegate.window()).isEmpty());
    ASSERT_TRUE(delegate.window()->saveScreenshot(shotPath(QStringLiteral("app_started_phone.png"))));
}

} // namespace
