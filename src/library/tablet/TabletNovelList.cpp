#include "library/tablet/TabletNovelList.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/BaseHttpClient.h"
#include "data/api/HttpClientResponse.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/screens/PageNumbers.h"
#include "platform/Dispatch.h"

namespace {

qint64 pageOf(const QVariantMap &parameters)
{
    return parameters.value(QStringLiteral("page")).toLongLong();
}

} // namespace

void TabletNovelList::takeKept(const QVariantList &kept)
{
    m_pending.reset();
    m_list = kept;
    m_currentPage = m_pageSize > 0 ? PageNumbers::getCurPageNo(m_list.size(), m_pageSize) : 0;
}

bool TabletNovelList::canLoadNextPage() const
{
    if (m_pageSize <= 0 || m_pending)
        return false;
    const qint64 count = m_list.size();
    return PageNumbers::checkHasNextPage(count, m_pageSize) && m_currentPage == PageNumbers::getCurPageNo(count, m_pageSize);
}

void TabletNovelList::request(BaseHttpClient &client, const QVariantMap &parameters)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    m_pending = parameters;
    m_currentPage = pageOf(parameters);
    client.loadDataWith(parameters, true);
}

QString TabletNovelList::failureText(const HttpClientResponse &response)
{
    const QVariantMap status = ApiEnvelope::status(response);
    const QVariant msg = status.value(QStringLiteral("msg"));
    if (msg.typeId() == QMetaType::QString)
        return msg.toString();
    return response.msg;
}

TabletNovelList::Answer TabletNovelList::take(const HttpClientResponse &response, QString *failure)
{
    if (!m_pending || response.parameters != *m_pending)
        return Answer::Stale;
    const qint64 page = pageOf(response.parameters);
    m_pending.reset();
    if (!response.accepted(AnswerRule::AnsweredEnvelope)) {
        if (failure)
            *failure = failureText(response);
        return Answer::Failed;
    }
    const QVariant data = ApiEnvelope::data(response);
    const QVariantList novels = data.toList();
    if (data.typeId() != QMetaType::QVariantList || novels.isEmpty())
        return Answer::Empty;
    if (page <= 0 || m_pageSize <= 0)
        m_list = novels;
    else
        m_list = m_list.mid(0, page * m_pageSize) + novels;
    return Answer::Taken;
}

std::optional<QString> TabletNovelList::takeAndKeep(const HttpClientResponse &response, const QString &cacheKey,
                                                    double seconds, WhenEmpty whenEmpty)
{
    QString failure;
    switch (take(response, &failure)) {
    case Answer::Stale: return std::nullopt;
    case Answer::Taken: QKCache::commonCache().setObject(m_list, cacheKey, seconds); break;
    case Answer::Empty:
        if (whenEmpty == WhenEmpty::Clear)
            m_list.clear();
        break;
    case Answer::Failed: return failure;
    }
    return QStringLiteral("200");
}
