#include "library/phone/LibrarySelectionCommendPagerViewModel.h"

#include "data/api/ApiCacheTimeService.h"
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
    const StoreFrontAnswers::PagerAnswer answer = StoreFrontAnswers::pagerAnswer(m_clients->isTitleClient(client), response);
    if (answer.fromTitle) {
        if (!answer.accepted) {
            m_reload.sendNext(-1);
            return;
        }
        if (const std::optional<QVariantList> banners = answer.banners(QStringLiteral("vipPush")))
            m_vipTopPushhomePushList = *banners;
        m_reload.sendNext(0);
        return;
    }
    if (!answer.accepted)
        return;
    if (answer.filter == QLatin1String("vipnewpush")) {
        m_vipLastestPushList = answer.novels;
        m_reload.sendNext(2);
    } else if (answer.filter == QLatin1String("viphotpush")) {
        m_vipHotPushList = answer.novels;
        m_reload.sendNext(1);
    } else if (answer.filter == QLatin1String("finishpush")) {
        m_vipFinishPushList = answer.novels;
        m_reload.sendNext(3);
    }
}
