#include "detail/tablet/NovelDetailCommentLists.h"

#include "data/api/ApiCacheTimeService.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/CommentRequests.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "detail/tablet/NovelDetailActionViewModel.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "platform/Dispatch.h"

#include <QPointer>

namespace {

const QString kNovelId = QStringLiteral("novelId");
const QString kPage = QStringLiteral("page");
const QString kSize = QStringLiteral("size");

bool isAnswer(const HttpClientResponse &response)
{
    return response.responseType == HttpClientResponse::Network || response.responseType == HttpClientResponse::Cache;
}

double commentSeconds()
{
    return ApiCacheTimeService::sharedInstance().minutesOfNovelCmt() * 60;
}

template <class Client>
Client &made(std::unique_ptr<Client> &slot, HttpClientDelegate *delegate)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    if (!slot) {
        slot = std::make_unique<Client>();
        slot->setDelegate(delegate);
    }
    return *slot;
}

} // namespace

NovelDetailCommentLists::NovelDetailCommentLists(qint64 novelId, qint64 cmtType) : m_novelId(novelId), m_cmtType(cmtType) {}

NovelDetailCommentLists::~NovelDetailCommentLists()
{
    const auto cancel = [](auto &slot) {
        if (slot)
            slot->cancelAllRequests();
    };
    cancel(m_stickClient);
    cancel(m_shortClient);
    cancel(m_longClient);
    cancel(m_favClient);
}

QString NovelDetailCommentLists::cacheKey(const char *list) const
{
    return QStringLiteral("tablet_novel_detail_%1_%2_cmts_key").arg(m_novelId).arg(QLatin1String(list));
}

void NovelDetailCommentLists::loadData()
{
    const qint64 novelId = m_novelId;
    const qint64 kind = m_cmtType;
    const QString stickKey = cacheKey("stick");
    const QString normalKey = cacheKey(kind == Long ? "long" : "short");
    const QPointer<const QObject> guard(lifeGuard());
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [this, guard, novelId, kind, stickKey, normalKey] {
        ObjectDiskCache &cache = QKCache::commonCache();
        const QVariantList stick = kind == Short ? cache.objectForKey(stickKey).toList() : QVariantList();
        const QVariantList normal = cache.objectForKey(normalKey).toList();
        platform::Dispatch::mainAsync([this, guard, novelId, kind, stick, normal] {
            if (guard)
                takeCached(novelId, kind, stick, normal);
        });
    });
}

void NovelDetailCommentLists::takeCached(qint64 novelId, qint64 kind, const QVariantList &stick, const QVariantList &normal)
{
    // A switch since the read: what was read belongs to another list.
    if (novelId != m_novelId || kind != m_cmtType)
        return;
    if (kind == Long) {
        m_longCmtList = normal;
        m_longRequested = m_longReceived = normal.size() / kPageSize - 1;
    } else {
        m_shortStickCmtList = stick;
        m_shortNormalCmtList = normal;
        m_shortRequested = m_shortReceived = normal.size() / kPageSize - 1;
    }
    if (!normal.isEmpty() || !stick.isEmpty()) {
        m_reload.sendNext(QStringLiteral("200"));
        return;
    }
    m_reladFromRemote.sendNext(1);
    reloadData();
}

void NovelDetailCommentLists::requestPage(qint64 kind, qint64 page, bool stick)
{
    const QVariantMap parameters{{kNovelId, m_novelId}, {kPage, page}, {kSize, kPageSize}};
    if (kind == Long) {
        m_longRequested = page;
        NovelLongCmtGetClient &request = made(m_longClient, this);
        request.setCacheTime(commentSeconds());
        request.loadLongCmt(parameters, true);
        return;
    }
    if (stick) {
        QVariantMap sticky = parameters;
        sticky.insert(QStringLiteral("type"), QStringLiteral("stick"));
        NovelShortCmtGetClient &request = made(m_stickClient, this);
        request.setCacheTime(commentSeconds());
        request.loadCmt(sticky, true);
        return;
    }
    m_shortRequested = page;
    NovelShortCmtGetClient &request = made(m_shortClient, this);
    request.setCacheTime(commentSeconds());
    request.loadCmt(parameters, true);
}

void NovelDetailCommentLists::reloadData()
{
    if (m_novelId <= 0)
        return;
    if (m_cmtType == Short)
        requestPage(Short, 0, true);
    requestPage(m_cmtType, 0, false);
}

void NovelDetailCommentLists::reloadShortCmt()
{
    if (m_novelId > 0)
        requestPage(Short, 0, false);
}

void NovelDetailCommentLists::loadNextPageData()
{
    const bool isLong = m_cmtType == Long;
    const QVariantList &list = isLong ? m_longCmtList : m_shortNormalCmtList;
    const qint64 requested = isLong ? m_longRequested : m_shortRequested;
    const qint64 received = isLong ? m_longReceived : m_shortReceived;
    if (m_novelId <= 0 || list.isEmpty() || list.size() % kPageSize != 0 || requested != received)
        return;
    requestPage(m_cmtType, received + 1, false);
}

void NovelDetailCommentLists::changeCommetnType(qint64 cmtType, qint64 novelId)
{
    if (cmtType == m_cmtType && novelId == m_novelId)
        return;
    if (novelId != m_novelId) {
        m_shortStickCmtList.clear();
        m_shortNormalCmtList.clear();
        m_longCmtList.clear();
        m_shortRequested = m_shortReceived = m_longRequested = m_longReceived = -1;
    }
    m_cmtType = cmtType;
    m_novelId = novelId;
    loadData();
}

void NovelDetailCommentLists::addLongCmtFavCount(qint64 row)
{
    if (row < 0 || row >= m_longCmtList.size())
        return;
    QVariantMap review = m_longCmtList.at(row).toMap();
    review.insert(QStringLiteral("favCount"), NSDictionaryExtension::intForKey(review, QStringLiteral("favCount")) + 1);
    m_longCmtList[row] = review;
    QKCache::commonCache().setObject(m_longCmtList, cacheKey("long"), commentSeconds());
}

void NovelDetailCommentLists::favorComment(qint64 commentId)
{
    made(m_favClient, this).addFav(commentId);
}

void NovelDetailCommentLists::takePage(QVariantList &list, const HttpClientResponse &response, const char *cacheName,
                                       qint64 &received)
{
    if (!isAnswer(response))
        return m_reload.sendNext(NovelDetailActionViewModel::failureText(response));
    const qint64 page = response.parameters.value(kPage).toLongLong();
    const QVariantList items = response.responseObject.toMap().value(QStringLiteral("data")).toList();
    if (page == 0)
        list = items;
    else if (page == received + 1)
        list += items;
    else
        return;  // a page that no longer follows the list
    // An empty page ends the list: it stays a partial page, so no further page is asked.
    received = items.isEmpty() && page > 0 ? received : page;
    QKCache::commonCache().setObject(list, cacheKey(cacheName), commentSeconds());
    m_reload.sendNext(QStringLiteral("200"));
}

void NovelDetailCommentLists::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client == m_favClient.get())
        return m_fav.sendNext(isAnswer(response) ? QStringLiteral("200") : NovelDetailActionViewModel::failureText(response));
    if (response.parameters.value(kNovelId).toLongLong() != m_novelId)
        return;
    if (client == m_stickClient.get()) {
        qint64 stickPage = 0;
        return takePage(m_shortStickCmtList, response, "stick", stickPage);
    }
    // A failed page may be asked for again by the next scroll.
    if (!isAnswer(response)) {
        if (client == m_shortClient.get())
            m_shortRequested = m_shortReceived;
        else if (client == m_longClient.get())
            m_longRequested = m_longReceived;
    }
    if (client == m_shortClient.get())
        return takePage(m_shortNormalCmtList, response, "short", m_shortReceived);
    if (client == m_longClient.get())
        return takePage(m_longCmtList, response, "long", m_longReceived);
}
