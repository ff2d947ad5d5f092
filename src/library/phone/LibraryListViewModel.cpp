#include "library/phone/LibraryListViewModel.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/screens/PageNumbers.h"
#include "platform/Dispatch.h"

#include <QPointer>

namespace {

using Minutes = double (ApiCacheTimeService::*)() const;

QVariantMap ranking(const char *rtype, std::initializer_list<std::pair<const char *, const char *>> more = {})
{
    QVariantMap parameters{{QStringLiteral("rtype"), QString::fromLatin1(rtype)}};
    for (const auto &[key, value] : more)
        parameters.insert(QString::fromLatin1(key), QString::fromLatin1(value));
    return parameters;
}

QVariantMap novels(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QVariantMap parameters;
    for (const auto &[key, value] : pairs)
        parameters.insert(QString::fromLatin1(key), QString::fromLatin1(value));
    return parameters;
}

} // namespace

std::optional<LibraryListViewModel::ListType> LibraryListViewModel::listType(quint64 libraryListType)
{
    const Minutes latest = &ApiCacheTimeService::minutesOfLatestList;
    const Minutes rank = &ApiCacheTimeService::minutesOfRankList;
    const Minutes jp = &ApiCacheTimeService::minutesOfRqList;
    const Minutes type = &ApiCacheTimeService::minutesOfTypeList;
    switch (libraryListType) {
    case 1: return ListType{false, novels({{"filter", "latest"}}), latest};
    case 2: return ListType{false, novels({{"filter", "latest-signnvip"}}), latest};
    case 3: return ListType{true, ranking("view", {{"ntype", "origin"}}), rank};
    case 4: return ListType{true, ranking("sale"), rank};
    case 5: return ListType{true, ranking("view", {{"ntype", "jp"}}), rank};
    case 6: return ListType{true, ranking("newhit"), rank};
    case 7: return ListType{true, ranking("ticket"), rank};
    case 8: return ListType{true, ranking("mark"), rank};
    case 9: return ListType{false, novels({{"ntype", "jp"}, {"filter", "latest"}}), jp};
    case 10: return ListType{true, ranking("view", {{"ntype", "jp"}}), jp};
    case 11: return ListType{false, novels({{"ntype", "jp"}, {"filter", "finish"}}), jp};
    case 12: return ListType{false, novels({{"filter", "latest"}}), type};
    case 13: return ListType{true, ranking("view", {{"timeRange", "week"}}), type};
    case 14: return ListType{true, ranking("fav", {{"timeRange", "all"}}), type};
    default: return std::nullopt;
    }
}

LibraryListViewModel::LibraryListViewModel(quint64 libraryListType, qint64 typeId)
    : m_libraryListType(libraryListType),
      m_tid(typeId),
      m_type(listType(libraryListType)),
      m_cacheKey(QStringLiteral("library_get_novels_%1_%2").arg(libraryListType).arg(typeId))
{
    m_ranks = m_type && m_type->ranks;
    // Types outside the table ask for the plain newest list, as the paged lists do.
    if (m_ranks)
        m_httpClient = std::make_unique<RanksGetClient>();
    else
        m_httpClient = std::make_unique<NovelsGetClient>();
    m_httpClient->setDelegate(this);
}

LibraryListViewModel::~LibraryListViewModel()
{
    m_httpClient->cancelAllRequests();
}

QVariantMap LibraryListViewModel::configParamForPage(qint64 page) const
{
    QVariantMap parameters{{QStringLiteral("page"), page},
                           {QStringLiteral("fields"), QLatin1String(kFields)},
                           {QStringLiteral("expand"), QLatin1String(kExpand)}};
    if (!m_ranks)
        parameters.insert(QStringLiteral("size"), kPageSize);
    if (m_type) {
        for (auto it = m_type->parameters.cbegin(); it != m_type->parameters.cend(); ++it)
            parameters.insert(it.key(), it.value());
        if (m_libraryListType >= 12)
            parameters.insert(QStringLiteral("tid"), m_tid);
    }
    return parameters;
}

double LibraryListViewModel::loadCacheTime() const
{
    if (!m_type)
        return 0;
    return (ApiCacheTimeService::sharedInstance().*(m_type->minutes))() * 60;
}

void LibraryListViewModel::loadData()
{
    const QString key = m_cacheKey;
    // Whether the view model is still there is asked on the main thread only.
    const QPointer<const QObject> guard(lifeGuard());
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [this, key, guard] {
        const QVariantList kept = QKCache::commonCache().objectForKey(key).toList();
        platform::Dispatch::mainAsync([this, kept, guard] {
            if (guard)
                takeKeptCopy(kept);
        });
    });
}

void LibraryListViewModel::takeKeptCopy(const QVariantList &kept)
{
    if (!kept.isEmpty()) {
        m_list = kept;
        m_currentPage = PageNumbers::getCurPageNo(m_list.size(), kPageSize);
        m_reload.sendNext(0);
        return;
    }
    reloadData();
    m_reladFromRemote.sendNext(1);
}

void LibraryListViewModel::reloadData()
{
    if (m_loading)
        return;
    requestPage(0);
}

void LibraryListViewModel::loadNext()
{
    if (m_loading || m_ranks || m_loadedAll)
        return;
    requestPage(m_currentPage + 1);
}

void LibraryListViewModel::requestPage(qint64 page)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    m_loading = true;
    m_pendingPage = page;
    m_httpClient->setCacheTime(loadCacheTime());
    m_httpClient->loadDataWith(configParamForPage(page), true);
}

void LibraryListViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_httpClient.get())
        return;
    const qint64 page = response.parameters.value(QStringLiteral("page")).toLongLong();
    if (!m_pendingPage || *m_pendingPage != page)
        return;
    m_pendingPage.reset();
    m_loading = false;
    const QVariant data = ApiEnvelope::data(response);
    if (!response.accepted(AnswerRule::AnsweredEnvelope) || data.typeId() != QMetaType::QVariantList) {
        m_reload.sendNext(-1);
        return;
    }
    const QVariantList novels = data.toList();
    if (page == 0) {
        m_list.clear();
        m_loadedAll = false;
    } else if (novels.isEmpty()) {
        m_loadedAll = true;
    }
    m_list.append(novels);
    if (!m_ranks)
        m_currentPage = page;
    // The list's own copy keeps the cache's default lifetime; the type's lifetime is the
    // request's own copy's.
    QKCache::commonCache().setObject(m_list, m_cacheKey);
    m_reload.sendNext(page);
}
