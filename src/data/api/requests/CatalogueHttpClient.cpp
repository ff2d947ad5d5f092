/*
 * Turns an endpoint description into the answers the request engine asks for: verb, URL, validity
 * of the parameters, and where, under which key and for how long an answer is kept. Parameters
 * pass the endpoint's checks and must yield a path. Reading and writing the cache both go through
 * store() and cacheKey(), so an answer is looked up where it was put. store() is virtual, and a
 * subclass that picks another store by parameters changes the caching and the account binding
 * together.
 */
#include "data/api/requests/CatalogueHttpClient.h"

#include "data/api/ApiPath.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/NSStringExtension.h"

using NSDictionaryExtension::intForKey;
using NSDictionaryExtension::stringForKey;

namespace Catalogue {

Check nonNegative(const QString &key)
{
    // The key is captured by value here and in the checks below, since a check lives on in its
    // endpoint long after this call has returned.
    return [key](const QVariantMap &p) { return intForKey(p, key) >= 0; };
}

Check between(const QString &key, qint64 low, qint64 high)
{
    return [key, low, high](const QVariantMap &p) {
        const qint64 value = intForKey(p, key);
        return value >= low && value <= high;
    };
}

Check atLeast(const QString &key, qint64 low)
{
    return [key, low](const QVariantMap &p) { return intForKey(p, key) >= low; };
}

Check notEmpty(const QString &key)
{
    return [key](const QVariantMap &p) { return NSStringExtension::notEmpty(stringForKey(p, key)); };
}

Check notBlank(const QString &key)
{
    return [key](const QVariantMap &p) { return !NSStringExtension::isEmpty(stringForKey(p, key)); };
}

Check present(const QString &key)
{
    return [key](const QVariantMap &p) { return p.contains(key); };
}

Check oneOf(const QString &key, const QStringList &values)
{
    return [key, values](const QVariantMap &p) {
        const QString text = stringForKey(p, key);
        // A null QString compares equal to an empty one, so without the first test a null text
        // would pass whenever `values` holds "".
        return !text.isNull() && values.contains(text);
    };
}

ObjectDiskCache *storeFor(Store store)
{
    switch (store) {
    case Store::Common: return &QKCache::commonCache();
    case Store::Account: return &QKCache::accountCache();
    case Store::AccountForeground: return &QKCache::accountForegroundCache();
    case Store::None: break;
    }
    // Null stands for "keeps nothing"; callers must test for it. The other pointers refer to
    // shared caches that the caller does not own.
    return nullptr;
}

} // namespace Catalogue

namespace {

// Gives the verb text used in cache keys. Multipart uploads share the name of their plain verb,
// and an unknown verb gives a null text.
QString methodName(uint verb)
{
    switch (verb) {
    case HttpRequestGet: return QStringLiteral("GET");
    case HttpRequestHead: return QStringLiteral("HEAD");
    case HttpRequestPost:
    case HttpRequestPostMultipart: return QStringLiteral("POST");
    case HttpRequestPut:
    case HttpRequestPutMultipart: return QStringLiteral("PUT");
    case HttpRequestPatch: return QStringLiteral("PATCH");
    case HttpRequestDelete: return QStringLiteral("DELETE");
    default: return QString();
    }
}

} // namespace

CatalogueHttpClient::CatalogueHttpClient(const Catalogue::Endpoint &endpoint) : m_endpoint(endpoint)
{
    // The client is its own validator, so the base class's validation ends in the two
    // httpClientIsCorrect... methods below, which subclasses can override.
    setValidator(this);
}

uint CatalogueHttpClient::requestType() const
{
    return m_endpoint.verb;
}

QString CatalogueHttpClient::constructingURL(const QVariantMap &parameters) const
{
    return ApiPath::withIds(m_endpoint.path, parameters);
}

bool CatalogueHttpClient::shouldCache(const QVariantMap &parameters) const
{
    switch (m_endpoint.cacheWhen) {
    case Catalogue::CacheWhen::Always: return true;
    // Pages count from 0 here, and a missing page also reads as 0, so a request without one is
    // treated as the first page.
    case Catalogue::CacheWhen::FirstPage: return intForKey(parameters, QStringLiteral("page")) == 0;
    case Catalogue::CacheWhen::Never: break;
    }
    return false;
}

bool CatalogueHttpClient::isAccountBound(const QVariantMap &parameters) const
{
    // Asks store() rather than the endpoint, so that a subclass's choice for these parameters
    // counts. The base class can still bind an answer that is kept in no account store.
    const Catalogue::Store kept = store(parameters);
    return kept == Catalogue::Store::Account || kept == Catalogue::Store::AccountForeground
           || BaseHttpClient::isAccountBound(parameters);
}

Catalogue::Store CatalogueHttpClient::store(const QVariantMap &parameters) const
{
    Q_UNUSED(parameters)
    return m_endpoint.store;
}

uint CatalogueHttpClient::cachePolicy() const
{
    return m_endpoint.cachePolicy;
}

double CatalogueHttpClient::cacheTime() const
{
    switch (m_endpoint.lifetimeRule) {
    // With a lifetime of 300, a set value of 60 gives 60, while 0 or less falls back to 300.
    case Catalogue::Lifetime::SetElseDefault: return secondsOfCache() > 0 ? secondsOfCache() : m_endpoint.lifetime;
    case Catalogue::Lifetime::Fixed: return m_endpoint.lifetime;
    case Catalogue::Lifetime::StoreDefault: break;
    }
    // There are no parameters to pass to store() here, so the default comes from the store named
    // in the endpoint.
    const ObjectDiskCache *store = Catalogue::storeFor(m_endpoint.store);
    return store ? store->defaultTimeoutInterval() : 0;
}

// A HEAD count and a GET list of one path keep different keys: the count's empty
// answer must never stand in for the list.
std::optional<QString> CatalogueHttpClient::cacheKey(const QVariantMap &parameters) const
{
    if (store(parameters) == Catalogue::Store::None)
        return std::nullopt;
    // Only the placeholders tell answers apart under a fixed key: requests that differ in any
    // other parameter share one entry.
    if (!m_endpoint.fixedKey.isEmpty())
        return ApiPath::withIds(m_endpoint.fixedKey, parameters);
    return QKCache::keyWithUrl(constructingURL(parameters), methodName(m_endpoint.verb), parameters);
}

QVariant CatalogueHttpClient::cacheObject(const QVariantMap &parameters) const
{
    const ObjectDiskCache *kept = Catalogue::storeFor(store(parameters));
    const std::optional<QString> key = cacheKey(parameters);
    // Without a store or a key the result is an invalid QVariant.
    return kept && key ? kept->objectForKey(*key) : QVariant();
}

void CatalogueHttpClient::cacheObjectWithParameters(const QVariant &object, const QVariantMap &parameters)
{
    ObjectDiskCache *kept = Catalogue::storeFor(store(parameters));
    const std::optional<QString> key = cacheKey(parameters);
    if (!kept || !key)
        return;
    // Passing no time lets the store that receives the object apply its own default, even when
    // store() chose another one than the endpoint names.
    if (m_endpoint.lifetimeRule == Catalogue::Lifetime::StoreDefault)
        kept->setObject(object, *key);
    else
        kept->setObject(object, *key, cacheTime());
}

bool CatalogueHttpClient::httpClientIsCorrectWithCallbackData(BaseHttpClient *client, const QVariantMap &data)
{
    // Every answer is accepted at this level; a subclass that expects a certain content has to
    // override this.
    Q_UNUSED(client)
    Q_UNUSED(data)
    return true;
}

bool CatalogueHttpClient::httpClientIsCorrectWithParametersData(BaseHttpClient *client, const QVariantMap &parameters)
{
    Q_UNUSED(client)
    for (const Catalogue::Check &check : m_endpoint.checks) {
        // The first failing check refuses the load; an endpoint without checks goes straight on to
        // the path test.
        if (!check(parameters))
            return false;
    }
    // A null text is how constructingURL() reports that no path could be built, so the load is
    // refused before anything is sent.
    return !constructingURL(parameters).isNull();
}
