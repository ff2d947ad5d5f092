#include "account/SettingViewModel.h"

#include "account/settings/SettingService.h"
#include "data/api/ApiContext.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/InstallationRequests.h"
#include "platform/NotificationCenter.h"
#include "shell/AppServiceCore.h"
#include "shell/SiteLinks.h"

#include <QDesktopServices>
#include <QUrl>

const QString SettingViewModel::kIsTc = QStringLiteral("is.tc");
const QString SettingViewModel::kWifiPictures = QStringLiteral("download.image.only.via.wifi");
const QString SettingViewModel::kUpdateNotices = QStringLiteral("recive.update.notification");

SettingViewModel::SettingViewModel() = default;

SettingViewModel::~SettingViewModel() = default;

bool SettingViewModel::isOn(const QString &key)
{
    return SettingService::sharedInstance().integerForKey(key) != 0;
}

void SettingViewModel::setTraditionalChinese(bool on)
{
    SettingService::sharedInstance().saveInteger(on ? 1 : 0, kIsTc);
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
}

void SettingViewModel::setPicturesOnlyViaWifi(bool on)
{
    SettingService::sharedInstance().saveInteger(on ? 1 : 0, kWifiPictures);
}

void SettingViewModel::savePushSetting(bool enable, PushDone done)
{
    m_pushDone = std::move(done);
    if (!m_pushSettingPutClient) {
        m_pushSettingPutClient = std::make_unique<PushSettingPutClient>();
        m_pushSettingPutClient->setDelegate(this);
    }
    m_pushSettingPutClient->putPushSettting(enable);
}

void SettingViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_pushSettingPutClient.get())
        return;
    QString refusal;
    if (response.accepted(AnswerRule::NetworkEnvelope)) {
        // What was sent, not where the switch stands now.
        const bool sent = response.parameters.value(QStringLiteral("enablePush")).toBool();
        SettingService::sharedInstance().saveInteger(sent ? 1 : 0, kUpdateNotices);
    } else {
        const QVariant msg = ApiEnvelope::status(response).value(QStringLiteral("msg"));
        refusal = msg.typeId() == QMetaType::QString ? msg.toString() : QString();
    }
    if (m_pushDone)
        m_pushDone(refusal);
}

QUrl SettingViewModel::rateUsAddress()
{
    const QString configured = ApiContext::sharedInstance().rateUsUrl();
    QUrl page = configured.isEmpty() ? SiteLinks::httpsOrigin() : QUrl(configured);
    if (configured.isEmpty() && !page.isEmpty())
        page.setPath(QStringLiteral("/"));
    const QString scheme = page.scheme();
    if (!page.isValid() || page.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return {};
    return page;
}

void SettingViewModel::rateUs()
{
    const QUrl page = rateUsAddress();
    if (!page.isEmpty())
        QDesktopServices::openUrl(page);
}

QString SettingViewModel::cacheSize()
{
    return AppServiceCore::appCacheSize();
}

void SettingViewModel::clearCache()
{
    AppServiceCore::cleanCache();
    AppServiceCore::clearUrlCache();
}
