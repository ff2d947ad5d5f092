#include "shell/AppService.h"

#include "account/settings/SettingService.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiContext.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiHooks.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/InstallationRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "platform/ApplicationState.h"
#include "platform/Device.h"
#include "platform/ImageDownloader.h"
#include "platform/Log.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "platform/PictureDecoding.h"
#include "platform/Reachability.h"
#include "shell/AppConfig.h"
#include "shell/SystemInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QUrl>

#include <optional>

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::longLongForKey;
using NSDictionaryExtension::stringForKey;

namespace {

std::function<int()> comicReaderOrientation;
std::function<void()> audioEnterViewHider;

QString orEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The three switches of one "VerSetting" entry, in the order they are stored.
const char *const kSwitchFields[] = {"TicketVisible", "ShowInPagerImages", "AutoLogin"};
const char *const kSwitchSettings[] = {"TicketVisible", "show.in.pager.images", "auto.login"};

} // namespace

AppService &AppService::sharedInstance()
{
    static AppService *instance = new AppService;
    return *instance;
}

AppService::AppService()
{
    ApiHooks::setDeviceInfoReporter([] { AppService::sharedInstance().doSendbackDeviceInfo(); });
    // An activation is the application coming back (or starting), not a window taking
    // the keyboard focus: the platform's life cycle tells them apart.
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::ApplicationState::didBecomeActiveNotification,
                       [this](const platform::Notification &) { applicationResume(); });
    center.addObserver(this, platform::ApplicationState::didEnterBackgroundNotification,
                       [this](const platform::Notification &) { applicationDidEnterBackground(); });
    if (!platform::Device::isTablet())
        m_audioEnterViewSwitch = true;
}

void AppService::applicationDidEnterBackground()
{
    QKCache::foregroundCache().removeAllObjects();
    QKCache::accountForegroundCache().removeAllObjects();
}

void AppService::appInitData(const QString &countryCode)
{
    SettingService &settings = SettingService::sharedInstance();
    for (const char *key : {"show.in.pager.images", "download.image.only.via.wifi"}) {
        if (!settings.settingByKey(QLatin1String(key)))
            settings.saveInteger(1, QLatin1String(key));
    }
    const QString tcKey = QStringLiteral("is.tc");
    if (countryCode.isEmpty() || settings.settingByKey(tcKey))
        return;
    static const QStringList traditionalRegions{QStringLiteral("HK"), QStringLiteral("SG"), QStringLiteral("TW"),
                                                QStringLiteral("MO")};
    settings.saveInteger(traditionalRegions.contains(countryCode) ? 1 : 0, tcKey);
}

AppService::~AppService()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void AppService::observeReachability()
{
    platform::Reachability::shared().setChangeHandler(
        [](int status) { AppService::sharedInstance().reachabilityChanged(status); });
}

void AppService::stopNetworkMonitoring()
{
    platform::Reachability &monitor = platform::Reachability::shared();
    monitor.stopMonitoring();
    monitor.setChangeHandler({});
}

void AppService::reachabilityChanged(int status)
{
    Log::info(QStringLiteral("network status: %1").arg(status));
    setNetworkStatus(status);
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("kQKNetworkStatusChanged"), this);
    if (status == platform::Reachability::ViaMobileData || status == platform::Reachability::ViaWiFi) {
        if (const auto accountId = ApiHooks::currentAccountId(); accountId && *accountId > 0)
            ApiHooks::reloadUserInfo();
    }
}

int AppService::supportedInterfaceOrientations() const
{
    if (platform::Device::isTablet()) {
        platform::NotificationCenter::defaultCenter().post(QStringLiteral("ScreenChangeNotification"));
        return kOrientationMaskAll;
    }
    if (m_needChangeInterfaceOrientation)
        return kOrientationMaskAll;
    if (m_needComicReaderChangeInterfaceOrientation)
        return comicReaderOrientation && comicReaderOrientation() == 1 ? kOrientationMaskAll : kOrientationMaskPortrait;
    return kOrientationMaskPortrait;
}

void AppService::setComicReaderOrientationQuery(std::function<int()> query)
{
    comicReaderOrientation = std::move(query);
}

void AppService::setAudioEnterViewHider(std::function<void()> hide)
{
    audioEnterViewHider = std::move(hide);
}

void AppService::setAudioEnterViewSwitch(bool on)
{
    m_audioEnterViewSwitch = on;
    if (!on && audioEnterViewHider)
        audioEnterViewHider();
}

void AppService::applicationResume()
{
    using platform::MainClock::after;
    after(kDeviceInfoDelay, [] { AppService::sharedInstance().doSendbackDeviceInfo(); });
    after(kConfigDelay, [] { AppService::sharedInstance().doLoadConfig(); });
    after(kPushSettingDelay, [] { AppService::sharedInstance().doLoadPushSetting(); });
}

void AppService::doLoadConfig()
{
    if (!m_configGetClient) {
        m_configGetClient = std::make_unique<ConfigGetClient>();
        m_configGetClient->setDelegate(this);
    }
    Log::info(QStringLiteral("------   begin to load config"));
    m_configGetClient->loadConfig();
}

void AppService::doSendbackDeviceInfo()
{
    if (!m_deviceInfosPostClient) {
        m_deviceInfosPostClient = std::make_unique<DeviceInfosPostClient>();
        m_deviceInfosPostClient->setDelegate(this);
    }
    m_deviceInfosPostClient->sendbackInfo(deviceInfo());
}

void AppService::doLoadPushSetting()
{
    if (!m_pushSettingGetClient) {
        m_pushSettingGetClient = std::make_unique<PushSettingGetClient>();
        m_pushSettingGetClient->setDelegate(this);
    }
    m_pushSettingGetClient->loadPushSetting();
}

QVariantMap AppService::deviceInfo()
{
    const ApiContext &context = ApiContext::sharedInstance();
    const auto accountId = ApiHooks::currentAccountId();
    return {{QStringLiteral("bundleid"), orEmpty(context.appName())},
            {QStringLiteral("version"), orEmpty(context.appVersion())},
            {QStringLiteral("buildversion"), orEmpty(context.appBuildVersion())},
            {QStringLiteral("accountid"), accountId ? QString::number(*accountId) : QStringLiteral("")},
            {QStringLiteral("token"),
             orEmpty(SettingService::sharedInstance().valueForKey(QStringLiteral("notification_token")))},
            {QStringLiteral("idfa"), orEmpty(SystemInfo::getIDFA())},
            {QStringLiteral("idfv"), orEmpty(SystemInfo::getIDFV())}};
}

void AppService::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client == m_pushSettingGetClient.get())
        handlePushSetting(response);
    else if (client == m_deviceInfosPostClient.get())
        return; // no retry: the next activation or login sends the report again
    else if (client == m_configGetClient.get())
        handleConfig(response);
}

void AppService::handlePushSetting(const HttpClientResponse &response)
{
    if (response.responseType != HttpClientResponse::Network)
        return;
    const QVariantMap data = ApiEnvelope::data(response).toMap();
    const qint64 enablePush = intForKey(data, QStringLiteral("enablePush"));
    if (enablePush == 0 || enablePush == 1)
        SettingService::sharedInstance().saveInteger(enablePush, QStringLiteral("recive.update.notification"));
}

void AppService::handleConfig(const HttpClientResponse &response)
{
    if (response.responseType != HttpClientResponse::Network) {
        const QString msg = ApiEnvelope::message(response);
        if (!msg.isEmpty())
            Log::info(QStringLiteral("----- error:%1").arg(msg));
        return;
    }
    const QVariantMap data = ApiEnvelope::data(response).toMap();
    ApiCacheTimeService::sharedInstance().updateOnlineConfig(data.value(QStringLiteral("CacheSetting")).toMap());

    SettingService &settings = SettingService::sharedInstance();
    if (data.contains(QStringLiteral("AdSpread"))) {
        const QVariantMap ad = data.value(QStringLiteral("AdSpread")).toMap();
        settings.saveInteger(intForKey(ad, QStringLiteral("on")), QStringLiteral("AdSpread.on"));
        for (const char *field : {"img", "imgtc", "openurl"})
            settings.saveValue(stringForKey(ad, QLatin1String(field)), QStringLiteral("AdSpread.") + QLatin1String(field));
        settings.saveLongLong(longLongForKey(ad, QStringLiteral("updatetime")), QStringLiteral("AdSpread.updatetime"));
        const QString folder = AppConfig::appAdSpreadDir();
        savePngImage(stringForKey(ad, QStringLiteral("img")), folder);
        savePngImage(stringForKey(ad, QStringLiteral("imgtc")), folder);
    }

    // Start from the fixed fallback, or the "default" entry; an entry for this version
    // overrides each switch it names.
    qint64 switches[] = {0, 1, 0};
    std::optional<QVariantMap> defaultEntry;
    std::optional<QVariantMap> versionEntry;
    const QString appVersion = ApiContext::sharedInstance().appVersion();
    for (const QVariant &item : data.value(QStringLiteral("VerSetting")).toList()) {
        const QVariantMap entry = item.toMap();
        const QVariant version = entry.value(QStringLiteral("version"));
        if (version.typeId() != QMetaType::QString)
            continue;
        if (version.toString() == QLatin1String("default"))
            defaultEntry = entry;
        else if (version.toString() == appVersion)
            versionEntry = entry;
    }
    for (int i = 0; i < 3; ++i) {
        const QString field = QLatin1String(kSwitchFields[i]);
        if (defaultEntry)
            switches[i] = intForKey(*defaultEntry, field);
        if (versionEntry && versionEntry->contains(field))
            switches[i] = intForKey(*versionEntry, field);
        if (switches[i] == 0 || switches[i] == 1)
            settings.saveInteger(switches[i], QLatin1String(kSwitchSettings[i]));
    }
    if (switches[2] == 1 && !ApiHooks::currentAccountId())
        guestLogin();
}

void AppService::savePngImage(const QString &address, const QString &folder)
{
    const QUrl url(address);
    if (address.isEmpty() || !url.isValid()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    // The file is named by the address's last path component, which must stay a plain name.
    const QString name = url.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return;
    const QString target = QDir(folder).filePath(name);
    if (QFileInfo::exists(target))
        return;
    // The picture downloader bounds the body and the time, as for every picture.
    platform::ImageDownloader::shared().download(url, false, [url, target](const QByteArray &data, const QString &error) {
        const QImage image = error.isEmpty() ? platform::PictureDecoding::fromData(data) : QImage();
        if (image.isNull()) {
            Log::info(
                QStringLiteral("---------  save image error:%1").arg(error.isEmpty() ? QStringLiteral("not a picture") : error));
            return;
        }
        Log::info(QStringLiteral("-------------  save image ok:%1").arg(url.toString()));
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            Log::error(QStringLiteral("could not write %1").arg(target));
    });
}
