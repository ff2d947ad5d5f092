#include "app/AppDelegate.h"

#include "audio/AlbumService.h"
#include "audio/AudioPlayerService.h"
#include "audio/media/MprisBridge.h"
#include "audio/media/NowPlayingCenter.h"

#include "BookShelf/BookcaseService.h"
#include "BookShelf/HistoryService.h"
#include "BookShelf/Transfer/LocalNovelService.h"
#include "account/Account.h"
#include "account/AccountService.h"
#include "account/settings/SettingService.h"
#include "app/Downloads.h"
#include "app/Hooks.h"
#include "app/Openers.h"
#include "app/SdkSettings.h"
#include "author/phone/MyNovelViewController.h"
#include "author/phone/MyNovelViewModel.h"
#include "comics/reader/store/ComicsConfigurationer.h"
#include "comics/reader/store/ComicsService.h"
#include "data/api/ApiContext.h"
#include "data/store/DBService.h"
#include "data/store/Database.h"
#include "data/store/DatabaseQueue.h"
#include "data/store/KeyValueService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/IcomoonIcon.h"
#include "platform/Analytics.h"
#include "platform/Application.h"
#include "platform/ApplicationState.h"
#include "platform/ApplicationStateWindow.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Keyboard.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/RemoteNotifications.h"
#include "platform/SearchableIndex.h"
#include "platform/SocialShare.h"
#include "platform/SystemLanguage.h"
#include "platform/ViewController.h"
#include "reader/engine/data/NovelService.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"
#include "shell/QKNavigationController.h"
#include "social/composer/RecentContactBuddyService.h"
#include "wallet/StoreService.h"

#include <QFontInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPalette>
#include <QSslSocket>

#include <utility>

namespace {
// The engine observes the store's queue from before the root screens exist, so
// transactions left from an earlier run reach it; tests may put another in its place.
std::function<void()> startPurchaseEngine = [] { StoreService::sharedInstance(); };
std::function<void()> stopPurchaseEngine = [] {
    if (StoreService::hasSharedInstance())
        StoreService::sharedInstance().removeTransactionObserver();
};

void followInterfaceLanguage()
{
    using platform::SystemLanguage::Script;
    platform::SystemLanguage::useChinese(LocaleService::sharedInstance().isTC() ? Script::Traditional : Script::Simplified);
}

// Once per process: the author's own novel list and the composer's recent contacts are
// the account's and go with its session (the list while the account is still the
// current one); "清除缓存" also empties the pictures held in memory.
void joinAccountListsAndPictureMemory()
{
    static const bool joined = [] {
        AccountService::addSessionLossParticipant(AccountService::SessionLossStage::BeforeAccountRecords,
                                                  &MyNovelViewModel::clearDataWhenLogout);
        AccountService::addSessionLossParticipant(AccountService::SessionLossStage::Stores,
                                                  [] { RecentContactBuddyService::clearDataWhenLogout(); });
        AppService::addCacheCleaner(AppService::CacheStep::PictureMemory, &CoverImageLoader::clearMemory);
        return true;
    }();
    Q_UNUSED(joined);
}
// The delegate that tells the user of a store's trouble; touched on the main thread only.
QPointer<AppDelegate> storeTroubleListener;
} // namespace

AppDelegate::AppDelegate(QObject *parent) : QObject(parent)
{
}

AppDelegate::~AppDelegate()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The button follows the playback service, a static that the exit would destroy first.
    app::removeNowPlayingButton();
    delete m_window.data();
}

platform::Window *AppDelegate::window() const
{
    return m_window;
}

void AppDelegate::setPurchaseEngine(std::function<void()> start, std::function<void()> stop)
{
    startPurchaseEngine = std::move(start);
    stopPurchaseEngine = std::move(stop);
}

QString AppDelegate::systemCountryCode()
{
    const QLocale::Territory territory = QLocale::system().territory();
    return territory == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(territory);
}

void AppDelegate::step(const char *name)
{
    m_steps << QLatin1String(name);
}

void AppDelegate::tellStoreTrouble()
{
    if (!m_window || std::exchange(m_toldStoreTrouble, true))
        return;
    UIViewZRProgressHUB::showResponseDataError(m_window);
}

bool AppDelegate::didFinishLaunching(const QString &countryCode)
{
    // Until the window shows, a store another process holds locked is not waited for: what
    // cannot be read or written then fails at once, and the user is told once the window
    // is there.
    store::Database::setWaitsForLocks(false);

    // What needs nothing of the main thread is made ready beside it while it loads the
    // network monitor and builds the screens: the two stores' files (made, with their
    // tables, on a first start); the TLS library, which Qt would otherwise load with the
    // first screen's first request, on the main thread; and what every screen's first
    // text needs once per process: the font database, the icon font, the system face.
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [] {
        KeyValueService::sharedDefaultInstance();
        DBService::sharedDefaultInstance();
    });
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [] { QSslSocket::supportsSsl(); });
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [] {
        IcomoonIcon::iconFontWithSize(12);
        QFontInfo(platform::Font::systemFont(15)).family();
    });

    // The layers below reach the stores above through hooks, in place before any service.
    app::installHooks();

    platform::Reachability::shared().startMonitoring();
    step("reachability");

    AppService::sharedInstance().observeReachability();
    step("appService");

    AccountService::sharedInstance();
    step("accountService");

    // The stores that keep account data join the session end before any session can end,
    // and hand the novel data rule the lists it reads (shelf, history); the local book
    // registry is there for the shelf and the transfer server; the reader reaches the
    // shelf through the hooks installed above.
    NovelService::sharedInstance();
    BookcaseService::sharedInstance();
    HistoryService::sharedInstance();
    LocalNovelService::sharedInstance();
    AlbumService::sharedInstance();
    // The comic store keeps the shelf's comic pocket and visits.
    ComicsService::sharedInstance();
    // The author's upload page lies on the book website of the settings; none is built in.
    MyNovelViewController::setBookWebsite(ApiContext::sharedInstance().bookWebsite());
    joinAccountListsAndPictureMemory();
    AppService::setComicReaderOrientationQuery(
        [] { return static_cast<int>(ComicsConfigurationer::sharedInstance().orientation().value()); });
    app::installDownloads();
    step("bookshelfData");

    AppService::appInitData(countryCode);
    step("firstStartDefaults");

    LocaleService::sharedInstance();
    // Qt's own widgets (the photo library's dialog) speak the interface's Chinese and
    // follow its setting; the interface language has read the setting again by the time
    // this hears of a change, as it observed first.
    followInterfaceLanguage();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("changeLanguage"), [](const platform::Notification &) { followInterfaceLanguage(); });
    step("interfaceLanguage");

    m_window = new platform::Window;
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_window->setPalette(palette);
    platform::ApplicationState::followWindow(m_window);
    // Every screen's text input moves its form with the keyboard, the first screen's too:
    // the keyboard follows the focus from here on, whichever screen opens first.
    platform::Keyboard::watchFocus();
    step("window");

    if (startPurchaseEngine) {
        startPurchaseEngine();
        step("purchaseEngine");
    }

    app::installOpeners();
    platform::setRootViewController(m_window, AppService::rootController());
    m_window->makeKeyAndVisible();
    step("rootController");

    // The stores were opened beside the steps above. One that keeps nothing written to it
    // (a damaged, locked or write-protected file, or one whose write or transaction another
    // process kept out) loses the sign-in, the shelf and the settings, so the user is told,
    // once: now, or when a store first finds it later.
    if (!KeyValueService::sharedDefaultInstance().keepsWrites() || !DBService::sharedDefaultInstance().keepsWrites())
        tellStoreTrouble();
    store::Database::setWaitsForLocks(true);
    storeTroubleListener = this;
    store::DatabaseQueue::setTroubleReporter([](const QString &, const QString &) {
        platform::Dispatch::mainAsync([] {
            if (storeTroubleListener)
                storeTroubleListener->tellStoreTrouble();
        });
    });

    // Remote commands (media keys, the desktop's player panel) reach the player the way
    // the navigation controller's remote-control events do; the panel exists only where
    // a session bus runs.
    AudioPlayerService::sharedInstance();
    NowPlayingCenter::sharedInstance().setRemoteControlReceiver(
        [](RemoteControlEvent event) { AudioPlayerService::sharedInstance().remoteControlReceivedWithEvent(event); });
    m_mediaPlayerBridge = new MprisBridge(m_window);
    m_mediaPlayerBridge->startOnSessionBus();
    app::installNowPlayingButton();
    step("audioPlayer");

    platform::RemoteNotifications &push = platform::RemoteNotifications::shared();
    push.setDeviceTokenHandler([this](const QByteArray &token) { didRegisterForRemoteNotificationsWithDeviceToken(token); });
    push.setPayloadHandler([this](const QVariantMap &payload) { didReceiveRemoteNotification(payload); });
    push.registerUserNotificationSettings(platform::RemoteNotifications::kBadge | platform::RemoteNotifications::kSound
                                          | platform::RemoteNotifications::kAlert);
    push.registerForRemoteNotifications();
    step("pushRegistration");

    platform::ApplicationState::setIconBadgeNumber(0);

    configAnalytics();
    step("analytics");
    configSocialShare();
    step("socialShare");

    if (const auto account = AccountService::currentAccount(); account && account->accountId >= 1)
        AccountService::sharedInstance().setLoginStatus(true);
    else
        AccountService::sharedInstance().setLoginStatus(false);
    step("loginStatus");

    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::ApplicationState::didBecomeActiveNotification,
                       [this](const platform::Notification &) { applicationDidBecomeActive(); });
    center.addObserver(this, platform::ApplicationState::willTerminateNotification,
                       [this](const platform::Notification &) { applicationWillTerminate(); });
    return true;
}

void AppDelegate::configAnalytics()
{
    platform::Analytics &analytics = platform::Analytics::shared();
    analytics.setAppVersion(ApiContext::sharedInstance().appVersion());
    analytics.setAppKey(SdkSettings::load().appKey);
    analytics.start();
    analytics.setBackgroundTaskEnabled(true);
}

void AppDelegate::configSocialShare()
{
    const SdkSettings keys = SdkSettings::load();
    platform::SocialShare &share = platform::SocialShare::shared();
    share.setAppKey(keys.appKey);
    share.setPlatformHandler(QStringLiteral("wechat"), {keys.wechatAppId, keys.wechatAppSecret, keys.callbackUrl});
    share.setPlatformHandler(QStringLiteral("qq"), {keys.qqAppId, keys.qqAppKey, keys.callbackUrl});
    share.setPlatformHandler(QStringLiteral("sina"), {keys.weiboAppKey, keys.weiboAppSecret, keys.weiboRedirectUrl});
    share.setPlatformHandler(QStringLiteral("facebook"), {keys.facebookAppId, {}, keys.callbackUrl});
    share.hideNotInstalledPlatforms(
        {QStringLiteral("qq"), QStringLiteral("qzone"), QStringLiteral("wxsession"), QStringLiteral("wxtimeline")});
}

void AppDelegate::applicationDidBecomeActive()
{
    platform::ApplicationState::setIconBadgeNumber(0);
}

void AppDelegate::applicationWillTerminate()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    AppService::sharedInstance().stopNetworkMonitoring();
    if (stopPurchaseEngine)
        stopPurchaseEngine();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &token)
{
    const QString text = platform::RemoteNotifications::describe(token);
    // The token addresses this device: the console gets only its first bytes.
    Log::info(
        QStringLiteral("apns -> 生成的devToken:%1…(%2 bytes)").arg(QString::fromLatin1(token.left(3).toHex())).arg(token.size()));
    SettingService::sharedInstance().saveValue(text, QStringLiteral("notification_token"));
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap &payload)
{
    Log::info(QStringLiteral("\napns -> didReceiveRemoteNotification,Receive Data:\n%1")
                  .arg(QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(payload)).toJson(QJsonDocument::Compact))));
    platform::ApplicationState::setIconBadgeNumber(0);
}

bool AppDelegate::continueUserActivity(const QVariantMap &userInfo)
{
    AppService::openSearchResult(userInfo.value(platform::SearchableIndex::activityIdentifierKey).toString());
    return true;
}

bool AppDelegate::openURL(const QString &url)
{
    return platform::SocialShare::shared().handleOpenURL(url);
}
