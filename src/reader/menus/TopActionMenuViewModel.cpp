#include "reader/menus/TopActionMenuViewModel.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/CommentRequests.h"
#include "data/store/KeyValueService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/values/NSDictionaryExtension.h"

const QString TopActionMenuViewModel::kCountTable = QStringLiteral("book_cmt_count");

QString TopActionMenuViewModel::countKey(qint64 bookId)
{
    return QStringLiteral("book_cmt_count_%1").arg(bookId);
}

TopActionMenuViewModel::TopActionMenuViewModel(const Book &book) : m_model(book), m_localNovel(book.local != 0)
{
    const QVariant stored = KeyValueService::sharedInstance().getNumberById(countKey(m_model._id), kCountTable);
    if (stored.isValid())
        m_commentCount.setValue(stored.toLongLong());
    if (m_model.local == 0)
        loadCmtCount();
}

TopActionMenuViewModel::~TopActionMenuViewModel()
{
    if (m_client) {
        m_client->setDelegate(nullptr);
        m_client->cancelAllRequests();
    }
}

void TopActionMenuViewModel::loadCmtCount()
{
    if (m_model.isLocal())
        return;
    const QString key = countKey(m_model._id);
    const QVariant asked = QKCache::foregroundCache().objectForKey(key);
    if (asked.isValid()) {
        m_commentCount.setValue(asked.toLongLong());
        return;
    }
    if (m_client) {
        m_client->cancelAllRequests();
    } else {
        m_client = std::make_unique<NovelShortCmtCoutHeadClient>();
        m_client->setDelegate(this);
    }
    m_client->loadCmtCount({{QStringLiteral("novelId"), m_model._id}});
}

void TopActionMenuViewModel::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_client.get() || response.responseType != HttpClientResponse::Network)
        return;
    const QString header = response.headerField(QStringLiteral("x-total-count"));
    if (header.isNull())
        return;
    // Read as the typed getters read any number: its leading integer, 0 for no number.
    const QString name = QStringLiteral("x-total-count");
    QVariantMap fields;
    fields.insert(name, header);
    const qint64 count = NSDictionaryExtension::numberForKey(fields, name).toLongLong();
    m_commentCount.setValue(count);
    const QString key = countKey(m_model._id);
    QKCache::foregroundCache().setObject(count, key);
    KeyValueService::sharedInstance().putNumber(count, key, kCountTable);
}
