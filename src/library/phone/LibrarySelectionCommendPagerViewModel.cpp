#include "library/phone/LibrarySelectionCommendPagerViewModel.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "library/phone/StoreFrontAnswers.h"
#include "library/phone/StoreFrontPushClients.h"
#include "platform/Dispatch.h"

LibrarySelectionCommendPagerViewModel::LibrarySelectionCommendPagerViewModel()
    : m_clients(std::make_unique<StoreFrontPushClients>(this))
{
}

LibrarySelectionCommendPagerViewModel::~LibrarySelectionCommendPagerViewModel() = default;

void LibrarySelectionCommendPagerViewModel::reloadOnRemote(bool force)
{
    const double listSeconds = ApiCacheTimeService::sharedInstance().minutesOfSelectedCacheMins() * 60;
    m_clients->loadNovels(QStringLiteral("vipnewpush"), 8, {}, force, listSeconds);
    m_clients->loadNovels(QStringLiteral("finishpush"), 6, QStringLiteral("intro"), force, listSeconds);
    m_clients->loadNovels(QStringLiteral("viphotpush"), 8, {}, force, listSeconds);
    m_clients->loadTitle(force, ApiCacheTimeService::sharedInstance().minutesOfHomePage() * 60);
}

void LibrarySelectionCommendPagerViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (!platform::Dispatch::isMainThread()) {
        StoreFrontAnswers::onMainThread(lifeGuard(), [this, client, response] { httpClient(client, response); });
        return;
    }
    if (m_clients->isTitleClient(client)) {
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
    const QString filter = StoreFrontPushClients::filterOf(response);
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
