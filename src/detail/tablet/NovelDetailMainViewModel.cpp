#include "detail/tablet/NovelDetailMainViewModel.h"

#include "BookShelf/HistoryService.h"
#include "BookShelf/ShelfRecords.h"
#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/Dispatch.h"
#include "shell/LocaleService.h"

#include <QPointer>

using NSDictionaryExtension::intForKey;

namespace {

const QString kAuthorId = QStringLiteral("authorId");
const QString kAuthorName = QStringLiteral("authorName");
const QString kTypeId = QStringLiteral("typeId");

// A name only when it is a text that is not blank; the JSON null is none.
QString nameIn(const QVariantMap &detail)
{
    const QVariant name = detail.value(kAuthorName);
    if (name.typeId() != QMetaType::QString || NSStringExtension::isEmpty(name.toString()))
        return {};
    return name.toString();
}

double seconds(double minutes)
{
    return minutes * 60;
}

double novelInfoSeconds()
{
    return seconds(ApiCacheTimeService::sharedInstance().minutesOfNovelInfo());
}

} // namespace

// The cached copies of one first load, read on the caller's thread.
struct NovelDetailMainViewModel::Cached {
    QVariantMap detail;
    qint64 authorId = -1;
    QString authorName;
    qint64 typeId = 0;
    QVariantMap author;
    QVariantList authorNovels;
    QVariantList recommendations;
};

NovelDetailMainViewModel::NovelDetailMainViewModel(qint64 novelId, qint64 typeId, const QString &authorName)
    : m_novelId(novelId), m_typeId(typeId)
{
    if (!NSStringExtension::isEmpty(authorName))
        m_authorName = authorName;
}

NovelDetailMainViewModel::~NovelDetailMainViewModel()
{
    const auto cancel = [](auto &slot) {
        if (slot)
            slot->cancelAllRequests();
    };
    cancel(m_novelsDetailsGetClient);
    cancel(m_authorsGetClient);
    cancel(m_authorNovelGetClient);
    cancel(m_mayLikeClint);
}

QString NovelDetailMainViewModel::detailKey(qint64 novelId)
{
    return QStringLiteral("book_novel_detail_%1_key").arg(novelId);
}

QString NovelDetailMainViewModel::authorKey(qint64 authorId)
{
    return QStringLiteral("book_novel_detail_author_%1_key").arg(authorId);
}

QString NovelDetailMainViewModel::authorNovelsKey(const QString &authorName)
{
    return QStringLiteral("book_novel_detail_mynovel_%1_key").arg(authorName);
}

QString NovelDetailMainViewModel::recommendKey(qint64 typeId)
{
    return QStringLiteral("book_novel_detail_recom_%1_key").arg(typeId);
}

void NovelDetailMainViewModel::formatCacheKey()
{
    m_detailCacheKey = detailKey(m_novelId);
    m_authorInfoCacheKey = authorKey(m_authorId);
    m_authorNovelListCacheKey = authorNovelsKey(m_authorName);
    m_novelRemommendListCacheKey = recommendKey(m_typeId);
}

template <class Client>
Client &NovelDetailMainViewModel::client(std::unique_ptr<Client> &slot)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    if (!slot) {
        slot = std::make_unique<Client>();
        slot->setDelegate(this);
    }
    return *slot;
}

// --- First load ---------------------------------------------------------------------------

void NovelDetailMainViewModel::loadData()
{
    // The ids the opener gave, taken now; what the cached details add is worked out on a
    // global queue on copies, and only the main thread fills the containers.
    Cached cached;
    cached.authorId = m_authorId;
    cached.authorName = m_authorName;
    cached.typeId = m_typeId;
    const qint64 novelId = m_novelId;
    const QPointer<const QObject> guard(lifeGuard());
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [this, guard, novelId, cached]() mutable {
        readCached(novelId, cached);
        platform::Dispatch::mainAsync([this, guard, cached] {
            if (guard)
                takeCached(cached);
        });
    });
}

void NovelDetailMainViewModel::readCached(qint64 novelId, Cached &cached)
{
    ObjectDiskCache &cache = QKCache::commonCache();
    if (novelId > 0)
        cached.detail = cache.objectForKey(detailKey(novelId)).toMap();
    if (cached.authorId <= 0 && !cached.detail.isEmpty())
        cached.authorId = intForKey(cached.detail, kAuthorId);
    if (cached.authorId > 0)
        cached.author = cache.objectForKey(authorKey(cached.authorId)).toMap();
    if (cached.authorName.isEmpty())
        cached.authorName = nameIn(cached.detail);
    if (!cached.authorName.isEmpty())
        cached.authorNovels = cache.objectForKey(authorNovelsKey(cached.authorName)).toList();
    if (cached.typeId <= 0 && cached.detail.contains(kTypeId))
        cached.typeId = intForKey(cached.detail, kTypeId);
    if (cached.typeId > 0)
        cached.recommendations = cache.objectForKey(recommendKey(cached.typeId)).toList();
}

void NovelDetailMainViewModel::takeCached(const Cached &cached)
{
    if (m_authorId <= 0)
        m_authorId = cached.authorId;
    if (m_authorName.isEmpty())
        m_authorName = cached.authorName;
    if (m_typeId <= 0)
        m_typeId = cached.typeId;
    formatCacheKey();

    if (m_novelId > 0) {
        if (!cached.detail.isEmpty())
            m_novelDetailDict = cached.detail;
        else
            loadDetailsOnRemote(true);
    }
    if (m_authorId > 0) {
        if (!cached.author.isEmpty())
            m_authorInfoDict = cached.author;
        else
            loadAuthorInfoOnRemote(m_authorId, true);
    }
    if (!m_authorName.isEmpty()) {
        if (!cached.authorNovels.isEmpty())
            m_authorNovelList = cached.authorNovels;
        else
            loadAuthorNovelsByName(m_authorName, true);
    }
    if (m_typeId > 0) {
        if (!cached.recommendations.isEmpty())
            m_novelRemommendList = cached.recommendations;
        else
            loadRemommendNovels(m_typeId, true);
    }
    if (!m_novelDetailDict.isEmpty())
        m_reload.sendNext(QStringLiteral("200"));
    else
        m_reladFromRemote.sendNext(1);
}

// --- Network loads ------------------------------------------------------------------------

void NovelDetailMainViewModel::reloadData()
{
    formatCacheKey();
    reloadOnRemote(true);
}

void NovelDetailMainViewModel::reloadOnRemote(bool force)
{
    loadDetailsOnRemote(force);
    loadAuthorInfoOnRemote(m_authorId, force);
    loadAuthorNovelsByName(m_authorName, force);
    loadRemommendNovels(m_typeId, force);
}

void NovelDetailMainViewModel::loadDetailsOnRemote(bool force)
{
    if (m_novelId <= 0)
        return;
    client(m_novelsDetailsGetClient).loadNovels(m_novelId, force);
}

void NovelDetailMainViewModel::loadAuthorInfoOnRemote(qint64 authorId, bool force)
{
    if (authorId <= 0)
        return;
    client(m_authorsGetClient).load(authorId, force);
}

void NovelDetailMainViewModel::loadAuthorNovelsByName(const QString &authorName, bool force)
{
    if (NSStringExtension::isEmpty(authorName))
        return;
    client(m_authorNovelGetClient).loadAuthorNovelsWithName(authorName, force);
}

void NovelDetailMainViewModel::loadRemommendNovels(qint64 typeId, bool force)
{
    if (typeId <= 0)
        return;
    client(m_mayLikeClint)
        .loadDataWith({{QStringLiteral("maylike"), QStringLiteral("1")},
                       {QStringLiteral("size"), 4},
                       {QStringLiteral("filter"), QStringLiteral("recom")},
                       {QStringLiteral("tid"), typeId},
                       {QStringLiteral("fields"), QStringLiteral("novelId,novelName,novelCover,typeId,authorName")}},
                      force);
}

// --- Answers ------------------------------------------------------------------------------

void NovelDetailMainViewModel::saveDetailDict(const QVariantMap &detail)
{
    if (detail.isEmpty())
        return;
    m_novelDetailDict = detail;
    QKCache::commonCache().setObject(m_novelDetailDict, detailKey(m_novelId), novelInfoSeconds());
}

void NovelDetailMainViewModel::addLocalRecord(const QVariantMap &detail)
{
    HistoryService::sharedInstance().addNovel(NovelRecord::build(detail));
}

void NovelDetailMainViewModel::sendFailure(const HttpClientResponse &response)
{
    const QVariantMap status = ApiEnvelope::status(response);
    const QVariant message = status.value(QStringLiteral("msg"));
    if (message.typeId() == QMetaType::QString && !message.toString().isEmpty())
        return m_reload.sendNext(message.toString());
    m_reload.sendNext(response.msg);
}

void NovelDetailMainViewModel::checkDetailInterfaceResult(const HttpClientResponse &response)
{
    if (!response.accepted(AnswerRule::AnsweredEnvelope))
        return sendFailure(response);
    const QVariant data = ApiEnvelope::data(response);
    const QVariantMap detail = data.toMap();
    // An answer that holds no novel, or another novel than the one asked for, changes
    // nothing; the page still hears of it, or its loading HUD would wait for ever.
    const bool usable = data.typeId() == QMetaType::QVariantMap && !detail.isEmpty()
                        && (!detail.contains(QStringLiteral("novelId"))
                            || intForKey(detail, QStringLiteral("novelId")) == m_novelId);
    if (!usable)
        return m_reload.sendNext(LocaleService::sharedInstance().localString(noNovelText));
    m_novelDetailDict = detail;
    QKCache::commonCache().setObject(m_novelDetailDict, detailKey(m_novelId), novelInfoSeconds());
    if (m_typeId < 1) {
        m_typeId = intForKey(detail, kTypeId);
        loadRemommendNovels(m_typeId, true);
    }
    if (m_authorId < 1) {
        m_authorId = intForKey(detail, kAuthorId);
        loadAuthorInfoOnRemote(m_authorId, true);
    }
    const QString name = nameIn(detail);
    if (m_authorName.isEmpty() && m_authorNovelList.isEmpty() && !name.isEmpty()) {
        m_authorName = name;
        loadAuthorNovelsByName(m_authorName, true);
    }
    formatCacheKey();
    m_reload.sendNext(QStringLiteral("200"));
    addLocalRecord(m_novelDetailDict);
}

void NovelDetailMainViewModel::checkAuthorInfoInterfaceResult(const HttpClientResponse &response)
{
    if (!response.accepted(AnswerRule::AnsweredEnvelope))
        return sendFailure(response);
    const QVariant data = ApiEnvelope::data(response);
    if (data.typeId() != QMetaType::QVariantMap || data.toMap().isEmpty())
        return;
    m_authorInfoDict = data.toMap();
    QKCache::commonCache().setObject(m_authorInfoDict, m_authorInfoCacheKey,
                                     seconds(ApiCacheTimeService::sharedInstance().minutesOfAuthorInfo()));
    m_reload.sendNext(QStringLiteral("201"));
}

void NovelDetailMainViewModel::checkListResult(const HttpClientResponse &response, QVariantList &list, const QString &key,
                                               double lifetime, const char *status)
{
    if (!response.accepted(AnswerRule::AnsweredEnvelope))
        return sendFailure(response);
    const QVariant data = ApiEnvelope::data(response);
    if (data.typeId() != QMetaType::QVariantList || data.toList().isEmpty())
        return;
    list = data.toList();
    QKCache::commonCache().setObject(list, key, lifetime);
    m_reload.sendNext(QLatin1String(status));
}

void NovelDetailMainViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client == m_novelsDetailsGetClient.get())
        return checkDetailInterfaceResult(response);
    if (client == m_authorsGetClient.get())
        return checkAuthorInfoInterfaceResult(response);
    if (client == m_authorNovelGetClient.get())
        return checkListResult(response, m_authorNovelList, m_authorNovelListCacheKey, novelInfoSeconds(), "202");
    if (client == m_mayLikeClint.get())
        return checkListResult(response, m_novelRemommendList, m_novelRemommendListCacheKey,
                               seconds(ApiCacheTimeService::sharedInstance().minutesOfMayLike()), "203");
}
