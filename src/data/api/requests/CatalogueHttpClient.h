#pragma once
// The shared shape of the request catalogue: one class per endpoint of the content
// service, each described by a CatalogueEndpoint (verb, path, parameter checks, store,
// lifetime and key) and adding only its entry operations and what is particular to it.
//
// Paths: "{key}" in a pattern takes the integer under key as decimal text (ApiPath), so
// no parameter can move a request to another endpoint; classes with text in their path
// build it with ApiPath::textSegment and refuse the load when it gives none.
//
// Caching: a class with a store keeps every successful answer there under its key (the
// request key of its path, the verb it sends and the parameters, unless a fixed key is
// named) and gets the long-term offline copy by the engine's rule; a class without one
// keeps nothing. Only reads are ever answered from a store (see BaseHttpClient).

#include "data/api/BaseHttpClient.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class ObjectDiskCache;

namespace Catalogue {

// A test of the parameter dictionary; every test of an endpoint must pass.
using Check = std::function<bool(const QVariantMap &parameters)>;

// The integer under key (missing reads 0) is 0 or more.
Check nonNegative(const QString &key);
// The integer under key lies in low..high.
Check between(const QString &key, qint64 low, qint64 high);
Check atLeast(const QString &key, qint64 low);
// The text under key is present and not of length 0 (a text of spaces passes).
Check notEmpty(const QString &key);
// The text under key is present and holds more than white space and line breaks.
Check notBlank(const QString &key);
// The key is present, whatever its value.
Check present(const QString &key);
// The text under key is one of `values`.
Check oneOf(const QString &key, const QStringList &values);

enum class Store { None, Common, Account, AccountForeground };
// When an online, unforced load may be answered from the store.
enum class CacheWhen { Never, Always, FirstPage };
enum class Lifetime {
    SetElseDefault, // the seconds set with setCacheTime() when above 0, else `lifetime`
    Fixed,          // `lifetime`, whatever was set
    StoreDefault,   // the store's own default
};

struct Endpoint {
    uint verb = HttpRequestGet;
    QString path = {};
    QList<Check> checks = {};
    Store store = Store::None;
    CacheWhen cacheWhen = CacheWhen::Never;
    Lifetime lifetimeRule = Lifetime::SetElseDefault;
    double lifetime = 0;
    QString fixedKey = {}; // with "{key}" placeholders as in path; empty: the request key
    uint cachePolicy = 0;
};

ObjectDiskCache *storeFor(Store store);

} // namespace Catalogue

class CatalogueHttpClient : public BaseHttpClient, public HttpClientProtocol, public HttpClientValidator {
public:
    // `endpoint` must outlive the object (the catalogue's descriptions are static).
    explicit CatalogueHttpClient(const Catalogue::Endpoint &endpoint);

    uint requestType() const override;
    // The endpoint's path with the ids placed; a null text when none can be built.
    QString constructingURL(const QVariantMap &parameters) const override;
    bool shouldCache(const QVariantMap &parameters) const override;
    // Also every answer kept in an account store.
    bool isAccountBound(const QVariantMap &parameters) const override;
    uint cachePolicy() const override;
    double cacheTime() const override;
    std::optional<QString> cacheKey(const QVariantMap &parameters) const override;
    QVariant cacheObject(const QVariantMap &parameters) const override;
    void cacheObjectWithParameters(const QVariant &object, const QVariantMap &parameters) override;

    bool httpClientIsCorrectWithCallbackData(BaseHttpClient *client, const QVariantMap &data) override;
    // The endpoint's checks, and a path that can be built.
    bool httpClientIsCorrectWithParametersData(BaseHttpClient *client, const QVariantMap &parameters) override;

    const Catalogue::Endpoint &endpoint() const { return m_endpoint; }
    // Where the answer to `parameters` is kept; the endpoint's store unless a class says
    // otherwise.
    virtual Catalogue::Store store(const QVariantMap &parameters) const;

protected:
    quint64 loadForced(const QVariantMap &parameters) { return loadDataWith(parameters, true); }

private:
    const Catalogue::Endpoint &m_endpoint;
};
