/*
 * Keeps HTTP clients alive between loads so that an answer can later be matched to the client that
 * asked. A load makes its client on first use, hands it the shared delegate and starts the
 * request. The delegate then passes the answering client back to the two identity checks.
 */
#include "library/phone/StoreFrontPushClients.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/NovelRequests.h"

#include <QVariantMap>

StoreFrontPushClients::StoreFrontPushClients(HttpClientDelegate *delegate) : m_delegate(delegate)
{
}

StoreFrontPushClients::~StoreFrontPushClients() = default;

void StoreFrontPushClients::loadNovels(const QString &filter, qint64 size, const QString &expand, bool force,
                                       std::optional<double> cacheSeconds)
{
    std::unique_ptr<NovelsGetClient> &client = m_novels[filter];
    if (!client) {
        client = std::make_unique<NovelsGetClient>();
        client->setDelegate(m_delegate);
    }
    // Without a value the client keeps the cache time it already has, including one set by an
    // earlier call.
    if (cacheSeconds)
        client->setCacheTime(*cacheSeconds);
    QVariantMap parameters{{QStringLiteral("size"), size},
                           {QStringLiteral("filter"), filter},
                           {QStringLiteral("fields"), QLatin1String(kNovelFields)}};
    if (!expand.isEmpty())
        parameters.insert(QStringLiteral("expand"), expand);
    client->loadDataWith(parameters, force);
}

void StoreFrontPushClients::loadTitle(bool force, std::optional<double> cacheSeconds)
{
    if (!m_title) {
        m_title = std::make_unique<SpecialPushTitleGetClient>();
        m_title->setDelegate(m_delegate);
    }
    if (cacheSeconds)
        m_title->setCacheTime(*cacheSeconds);
    m_title->loadTitleForceOnRemote(force);
}

bool StoreFrontPushClients::isTitleClient(const BaseHttpClient *client) const
{
    // The first test keeps a null client from matching while no title client exists.
    return m_title && client == m_title.get();
}

bool StoreFrontPushClients::isNovelsClientOf(const BaseHttpClient *client, const HttpClientResponse &response) const
{
    // A lookup with find adds no empty entry for an unknown filter, as operator[] would.
    const auto owner = m_novels.find(filterOf(response));
    return owner != m_novels.end() && owner->second.get() == client;
}

QString StoreFrontPushClients::filterOf(const HttpClientResponse &response)
{
    return response.parameters.value(QStringLiteral("filter")).toString();
}
