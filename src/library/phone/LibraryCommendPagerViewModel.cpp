#include "library/phone/LibraryCommendPagerViewModel.h"

#include "BookShelf/ShelfRecords.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/AudioApiManager.h"
#include "data/api/ComiscApiManager.h"
#include "data/api/HttpClientResponse.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "library/phone/StoreFrontAnswers.h"
#include "library/phone/StoreFrontPushClients.h"
#include "library/records/NovelCoverFile.h"
#include "platform/Dispatch.h"
#include "shell/AppService.h"

#include <functional>

const QString LibraryCommendPagerViewModel::kAlbumListCacheKey = QStringLiteral(
    "library_commend_pager_view_model_album_list");
const QString LibraryCommendPagerViewModel::kGoodComicListCacheKey = QStringLiteral(
    "library_commend_pager_view_model_goodcomic_list");

// A list kept in the common cache by the view model itself (albums, comics).
struct LibraryCommendPagerViewModel::CachedList {
    QString cacheKey;
    QVariantList *list;
    qint64 value;
    std::function<ApiSession::Signal()> request;
    platform::reactive::Disposable running;
};

LibraryCommendPagerViewModel::LibraryCommendPagerViewModel()
    : m_clients(std::make_unique<StoreFrontPushClients>(this)),
      m_albums(new CachedList{
          kAlbumListCacheKey, &m_audioList, 4, [] { return AudioApiManager::loadAlbumsFilter({}, {}, 10, 0); }, {}}),
      m_comics(new CachedList{kGoodComicListCacheKey,
                              &m_goodComicList,
                              5,
                              [] { return ComiscApiManager::loadComicsFilter(QStringLiteral("goodpush"), {}, 6, 0); },
                              {}})
{
}

LibraryCommendPagerViewModel::~LibraryCommendPagerViewModel()
{
    m_albums->running.dispose();
    m_comics->running.dispose();
}

void LibraryCommendPagerViewModel::reloadOnRemote(bool force)
{
    const double homeSeconds = ApiCacheTimeService::sharedInstance().minutesOfHomePage() * 60;
    m_clients->loadNovels(QStringLiteral("toppush"), 6, QStringLiteral("intro"), force, homeSeconds);
    m_clients->loadNovels(QStringLiteral("hotpush"), 8, {}, force, homeSeconds);
    m_clients->loadNovels(QStringLiteral("newpush"), 8, {}, force, homeSeconds);
    m_clients->loadNovels(QStringLiteral("specialpush"), 6, {}, force, homeSeconds);
    m_clients->loadTitle(force, homeSeconds);
    loadCachedList(*m_albums, force);
    loadCachedList(*m_comics, force);
}

void LibraryCommendPagerViewModel::loadCachedList(CachedList &cached, bool force)
{
    ObjectDiskCache &cache = QKCache::commonCache();
    const QVariantList stored = cache.objectForKey(cached.cacheKey).toList();
    if (!stored.isEmpty()) {
        // Shown with the page's next reload; no signal.
        *cached.list = stored;
        if (!force)
            return;
    }
    cached.running.dispose();
    const QObject *guard = lifeGuard();
    CachedList *target = &cached;
    cached.running = cached.request().subscribe([this, guard, target](const ApiResponse &answer) {
        StoreFrontAnswers::onMainThread(guard, [this, target, answer] { takeListAnswer(*target, answer); });
    });
}

void LibraryCommendPagerViewModel::takeListAnswer(CachedList &cached, const ApiResponse &answer)
{
    const QVariantList list = ApiEnvelope::dataList(answer);
    if (list.isEmpty())
        return;
    *cached.list = list;
    QKCache::commonCache().setObject(list, cached.cacheKey, ApiCacheTimeService::sharedInstance().minutesOfMayLike() * 60);
    m_reload.sendNext(cached.value);
}

void LibraryCommendPagerViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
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
        const QVariant subject = answer.title.value(QStringLiteral("novelSpecialSubject"));
        if (subject.typeId() == QMetaType::QString) {
            m_specialTitle = subject.toString();
            m_reload.sendNext(3);
        }
        if (const std::optional<QVariantList> banners = answer.banners(QStringLiteral("homePush")))
            m_topPushhomePushList = *banners;
        m_reload.sendNext(0);
        return;
    }
    if (!answer.accepted)
        return;
    const QString &filter = answer.filter;
    const QVariantList &data = answer.novels;
    if (filter == QLatin1String("toppush")) {
        m_topPushList = data;
        m_reload.sendNext(0);
    } else if (filter == QLatin1String("hotpush")) {
        m_hotPushList = data;
        addSpotlightIndex(data);
        m_reload.sendNext(1);
    } else if (filter == QLatin1String("newpush")) {
        m_lastestPushList = data;
        addSpotlightIndex(data);
        m_reload.sendNext(2);
    } else if (filter == QLatin1String("specialpush")) {
        m_specialPushList = data;
        addSpotlightIndex(data);
        m_reload.sendNext(3);
    }
}

void LibraryCommendPagerViewModel::addSpotlightIndex(const QVariantList &list)
{
    if (list.isEmpty())
        return;
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Low, [list] {
        QList<AppService::SpotlightRecord> records;
        for (const QVariant &item : list) {
            const Novel novel = NovelRecord::build(item.toMap());
            records.append(
                {QStringLiteral("novel"), novel.novelId, novel.novelName, novel.intro, NovelCoverFile::path(novel), {}});
        }
        AppService::addNovelToSpotlight(records);
    });
}
