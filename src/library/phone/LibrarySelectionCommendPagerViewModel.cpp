#include "library/phone/LibrarySelectionCommendPagerViewModel.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "library/phone/LibraryCommendPagerViewModel.h"
#include "library/phone/StoreFrontAnswers.h"
#include "platform/Dispatch.h"

LibrarySelectionCommendPagerViewModel::LibrarySelectionCommendPagerViewModel() = default;
LibrarySelectionCommendPagerViewModel::~LibrarySelectionCommendPagerViewModel() = default;

void LibrarySelectionCommendPagerViewModel::reloadOnRemote(bool force)
{
    loadNovelList(QStringLiteral("vipnewpush"), 8, {}, force);
    loadNovelList(QStringLiteral("finishpush"), 6, QStringLiteral("intro"), force);
    loadNovelList(QStringLiteral("viphotpush"), 8, {}, force);
    if (!m_specialPushClint) {
        m_specialPushClint = std::make_unique<SpecialPushTitleGetClient>();
        m_specialPushClint->setDelegate(this);
    }
    m_specialPushClint->setCacheTime(ApiCacheTimeService::sharedInstance().minutesOfHomePage() * 60);
    m_specialPushClint->loadTitleForceOnRemote(force);
}

void LibrarySelectionCommendPagerViewModel::loadNovelList(const QString &filter, qint64 size, const QString &expand,
                                                          bool force)
{
    std::unique_ptr<NovelsGetClient> &client = m_novelClients[filter];
    if (!client) {
        client = std::make_unique<NovelsGetClient>();
        client->setDelegate(this);
    }
    client->setCacheTime(ApiCacheTimeService::sharedInstance().minutesOfSelectedCacheMins() * 60);
    QVariantMap parameters{{QStringLiteral("size"), size},
                           {QStringLiteral("filter"), filter},
                           {QStringLiteral("fields"), QLatin1String(LibraryCommendPagerViewModel::kNovelFields)}};
    if (!expand.isEmpty())
        parameters.insert(QStringLiteral("expand"), expand);
    client->loadDataWith(parameters, force);
}

void LibrarySelectionCommendPagerViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (!platform::Dispatch::isMainThread()) {
        StoreFrontAnswers::onMainThread(lifeGuard(), [this, client, response] { httpClient(client, response); });
        return;
    }
    if (m_specialPushClint && client == m_specialPushClint.get()) {
        if (!response.isAnswer()) {
            m_reload.sendNext(-1);
            return;
        }
        const QVariant banners = ApiEnvelope::data(response).toMap().value(QStringLiteral("vipPush"));
        if (banners.typeId() == QMetaType::QVariantList)
            m_vipTopPushhomePushList = StoreFrontAnswers::bannersWithoutAndroidWeb(banners);
        m_reload.sendNext(0);
        return;
    }
    if (!response.isAnswer())
        return;
    const QString filter = response.parameters.value(QStringLiteral("filter")).toString();
    const QVariantList data = ApiEnvelope::data(response).toList();
    if (filter == QLatin1String("vipnewpush")) {
        m_vipLastestPushList = data;
        m_reload.sendNext(2);
    } else if (filter == QLatin1String("viphotpush")) {
        m_vipHotPushList = data;
        m_reload.sendNext(1);
    } else if (filter == QLatin1String("finishpush")) {
        m_vipFinishPushList = data;
        m_reload.sendNext(3);
    }
}
