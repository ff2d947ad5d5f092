/*
 * Fills the recommend page's lists, title and extra banner entries, first from the common cache
 * and then from the service where a copy is empty. loadData reads the copies on a background queue
 * and hands them to takeKept on the main thread, which fills the lists and starts the missing
 * requests. Answers arrive in httpClient, which replaces the list, stores its copy and sends its
 * status. The kFilters table ties these steps together, and Kept::lists follows its order.
 */
#include "library/tablet/LibCommendContentViewModel.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "library/phone/StoreFrontPushClients.h"
#include "library/tablet/TabletNovelList.h"
#include "platform/Device.h"
#include "platform/Dispatch.h"

#include <QPointer>

namespace {

// One row per list: the name sent to the service, the word in the cache key and the status sent
// when it arrives. The first two can differ: "newpush" is kept under
// "book_lib_recommend_lastestpush_key" and announced with "202".
struct Filter {
    const char *filter;
    const char *cacheWord;
    const char *status;
};
// In the order the cache pass and the reload take them.
const Filter kFilters[] = {
    {"toppush", "toppush", "200"},
    {"hotpush", "hotpush", "201"},
    {"newpush", "lastestpush", "202"},
    {"specialpush", "specialpush", "203"},
};

const Filter *filterNamed(const QString &name)
{
    for (const Filter &f : kFilters) {
        if (name == QLatin1String(f.filter))
            return &f;
    }
    return nullptr;
}

double homePageLifetime()
{
    return ApiCacheTimeService::sharedInstance().minutesOfHomePage() * 60;
}

} // namespace

// The copies of one cache pass, read off the main thread.
struct LibCommendContentViewModel::Kept {
    // Entry i belongs to kFilters[i]. The other two stay QVariant so that a missing copy can be
    // told from an empty one.
    QVariantList lists[4];
    QVariant homePush;
    QVariant title;
};

LibCommendContentViewModel::LibCommendContentViewModel() : m_clients(std::make_unique<StoreFrontPushClients>(this))
{
}

// The clients end their requests as they go.
LibCommendContentViewModel::~LibCommendContentViewModel() = default;

QString LibCommendContentViewModel::cacheKey(const char *word)
{
    return QStringLiteral("book_lib_recommend_%1_key").arg(QLatin1String(word));
}

// Gives a pointer to the member itself, so callers change the list in place; an unknown filter
// gives null.
QVariantList *LibCommendContentViewModel::listOf(const QString &filter)
{
    if (filter == QLatin1String("toppush"))
        return &m_topPushList;
    if (filter == QLatin1String("hotpush"))
        return &m_hotPushList;
    if (filter == QLatin1String("newpush"))
        return &m_lastestPushList;
    if (filter == QLatin1String("specialpush"))
        return &m_specialPushList;
    return nullptr;
}

void LibCommendContentViewModel::loadData()
{
    // The background block uses only the cache and static data, no member of this object. The
    // guard is tested back on the main thread, before takeKept touches the object.
    const QPointer<const QObject> guard(lifeGuard());
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [this, guard] {
        ObjectDiskCache &cache = QKCache::commonCache();
        Kept kept;
        for (int i = 0; i < 4; ++i)
            kept.lists[i] = cache.objectForKey(cacheKey(kFilters[i].cacheWord)).toList();
        kept.homePush = cache.objectForKey(cacheKey("specialhomepush"));
        kept.title = cache.objectForKey(cacheKey("specialPushTitle"));
        platform::Dispatch::mainAsync([this, guard, kept] {
            if (guard)
                takeKept(kept);
        });
    });
}

void LibCommendContentViewModel::takeKept(const Kept &kept)
{
    // Each list is judged alone. An empty copy starts a request but leaves what is already in
    // memory on show until the answer comes.
    for (int i = 0; i < 4; ++i) {
        QVariantList *list = listOf(QLatin1String(kFilters[i].filter));
        if (!kept.lists[i].isEmpty())
            *list = kept.lists[i];
        else
            loadListOnRemote(QLatin1String(kFilters[i].filter), true);
    }
    if (kept.homePush.isValid())
        m_topPushhomePushList = kept.homePush.toList();
    if (kept.title.isValid())
        m_specialTitle = kept.title.toString();
    // The title request also brings the extra banner entries, but a missing title alone decides
    // whether it is sent.
    if (m_specialTitle.isEmpty())
        loadSpecialPushTitleOnRemote(true);

    // Lists still in memory from an earlier load count here as well, not only the copies just
    // read.
    if (m_topPushList.isEmpty() && m_hotPushList.isEmpty() && m_lastestPushList.isEmpty() && m_specialPushList.isEmpty())
        m_reladFromRemote.sendNext(1);
    else
        m_reload.sendNext(QStringLiteral("201"));
}

void LibCommendContentViewModel::reloadOnRemote(bool force)
{
    for (const Filter &f : kFilters)
        loadListOnRemote(QLatin1String(f.filter), force);
    loadSpecialPushTitleOnRemote(force);
}

void LibCommendContentViewModel::loadListOnRemote(const QString &filter, bool force)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    const bool longList = filter == QLatin1String("hotpush") || filter == QLatin1String("newpush");
    // Hot and new push ask for 10 novels on a tablet and 8 elsewhere; top and special push ask for
    // 6. Only the top push also asks for the intro, which the carousel pages show.
    const qint64 size = longList ? (platform::Device::isTablet() ? 10 : 8) : 6;
    m_clients->loadNovels(filter, size, filter == QLatin1String("toppush") ? QStringLiteral("intro") : QString(), force);
}

void LibCommendContentViewModel::loadSpecialPushTitleOnRemote(bool force)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    m_clients->loadTitle(force);
}

void LibCommendContentViewModel::takeTitle(const HttpClientResponse &response)
{
    if (response.accepted(AnswerRule::AnsweredEnvelope)) {
        const QVariantMap data = ApiEnvelope::data(response).toMap();
        const QVariant subject = data.value(QStringLiteral("novelSpecialSubject"));
        // A subject that is missing or not a string keeps the earlier title and its copy.
        if (subject.typeId() == QMetaType::QString) {
            m_specialTitle = subject.toString();
            QKCache::commonCache().setObject(m_specialTitle, cacheKey("specialPushTitle"), homePageLifetime());
        }
        const QVariantList homePush = data.value(QStringLiteral("homePush")).toList();
        if (!homePush.isEmpty()) {
            m_topPushhomePushList = homePush;
            QKCache::commonCache().setObject(homePush, cacheKey("specialhomepush"), homePageLifetime());
        }
    }
    m_reload.sendNext(QStringLiteral("203"));
}

void LibCommendContentViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    // Title answers are sorted out first, since they belong to no filter and have their own rules.
    if (m_clients->isTitleClient(client)) {
        takeTitle(response);
        return;
    }
    if (!m_clients->isNovelsClientOf(client, response))
        return;
    const QString filter = StoreFrontPushClients::filterOf(response);
    if (!response.accepted(AnswerRule::AnsweredEnvelope)) {
        m_reload.sendNext(TabletNovelList::failureText(response));
        return;
    }
    const Filter *known = filterNamed(filter);
    QVariantList *list = listOf(filter);
    if (!known || !list)
        return;
    *list = ApiEnvelope::data(response).toList();
    // An accepted but empty answer empties the list too. Its empty copy makes the next cache pass
    // ask the service again.
    QKCache::commonCache().setObject(*list, cacheKey(known->cacheWord), homePageLifetime());
    m_reload.sendNext(QLatin1String(known->status));
}
