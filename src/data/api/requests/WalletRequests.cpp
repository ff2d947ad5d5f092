/*
 * Describes the money requests as constant endpoints and gives each client a thin method that
 * passes its parameters on. Balance and ticket count name no store, while records, orders,
 * products and auto-subscribe switches do. Creating an order is the one request with a test of its
 * own, made against the signed-in account before the endpoint's checks. The order id read from its
 * answer goes by the same key, `orderId`, that receipt verification requires, so an order is
 * created before its receipt is verified.
 */
#include "data/api/requests/WalletRequests.h"

#include "data/api/ApiEnvelope.h"
#include "data/api/ApiHooks.h"
#include "data/api/HttpClientResponse.h"
#include "foundation/values/NSDictionaryExtension.h"

using namespace Catalogue;

namespace {

const QString kWalletRequestsNovelId = QStringLiteral("novelId");

// Shared by the consumption records and the orders, so a change to the lifetime or the caching
// rule here affects both lists.
Endpoint accountPages(const QString &path, QList<Check> checks = {})
{
    return {.path = path,
            .checks = std::move(checks),
            .store = Store::Account,
            .cacheWhen = CacheWhen::FirstPage,
            .lifetimeRule = Lifetime::Fixed,
            .lifetime = 1800,
            .cachePolicy = 3};
}

const Endpoint kMoney{.path = QStringLiteral("/user/money")};
// An answer to HEAD has no body under HTTP, so the count can only come in a header; there is no
// envelope data to read.
const Endpoint kTickets{.verb = HttpRequestHead, .path = QStringLiteral("/user/tickets")};
const Endpoint kConsumes = accountPages(
    QStringLiteral("/user/consumes"), {oneOf(QStringLiteral("type"), {QStringLiteral("chaps"), QStringLiteral("reward")})});
// Uses the common store, where the other kept answers in this group use the account's.
const Endpoint kProducts{.path = QStringLiteral("/user/iap/Products"),
                         .store = Store::Common,
                         .cacheWhen = CacheWhen::Always,
                         .lifetimeRule = Lifetime::Fixed,
                         .lifetime = 43200,
                         .cachePolicy = 3};
const Endpoint kCreateOrder{.verb = HttpRequestPost, .path = QStringLiteral("/user/iap/orders")};
// Same path as kCreateOrder: GET lists the orders, POST makes a new one.
const Endpoint kOrders = accountPages(QStringLiteral("/user/iap/orders"));
const Endpoint kVerify{.verb = HttpRequestPut,
                       .path = QStringLiteral("/secure/apple/iapverify"),
                       .checks = {present(QStringLiteral("orderId")), present(QStringLiteral("transactionReceipt")),
                                  present(QStringLiteral("transactionIdentifier"))}};
// `cacheWhen` is not named and stays at Endpoint's default, unlike kProducts, which sets it to
// Always.
const Endpoint kOrderedNovels{
    .path = QStringLiteral("/user/orderednovels"), .store = Store::Account, .lifetimeRule = Lifetime::Fixed, .lifetime = 1800};
const Endpoint kUpdateOrdered{.verb = HttpRequestPut,
                              .path = QStringLiteral("/user/orderednovels/{novelId}"),
                              .checks = {nonNegative(kWalletRequestsNovelId)}};
const Endpoint kBuy{.verb = HttpRequestPost,
                    .path = QStringLiteral("/novels/{novelId}/orderedchaps"),
                    .checks = {nonNegative(kWalletRequestsNovelId)}};

} // namespace

UserMoneyGetClient::UserMoneyGetClient() : CatalogueHttpClient(kMoney)
{
}

quint64 UserMoneyGetClient::loadUserMoney()
{
    return loadForced({});
}

UserTicketsHeadClient::UserTicketsHeadClient() : CatalogueHttpClient(kTickets)
{
}

quint64 UserTicketsHeadClient::loadTicketCount(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

ConsumesGetClient::ConsumesGetClient() : CatalogueHttpClient(kConsumes)
{
}

quint64 ConsumesGetClient::loadConsumes(const QVariantMap &parameters, bool forceOnRemote)
{
    return loadDataWith(parameters, forceOnRemote);
}

ProductsGetClient::ProductsGetClient() : CatalogueHttpClient(kProducts)
{
}

// A value that is no list converts to an empty one, so the caller cannot tell a failed answer from
// an empty product list by the result alone.
QVariantList ProductsGetClient::productsOf(const HttpClientResponse &response)
{
    return ApiEnvelope::data(response).toList();
}

quint64 ProductsGetClient::loadProductsOnRemote(bool onRemote)
{
    // The flag has no effect: true and false both lead to the forced load. The macro only quiets
    // the unused-parameter warning.
    Q_UNUSED(onRemote)
    return loadForced({});
}

CreateOrderPostClient::CreateOrderPostClient() : CatalogueHttpClient(kCreateOrder)
{
}

QString CreateOrderPostClient::orderIdOf(const HttpClientResponse &response)
{
    // Each step falls back to an empty value, so data of the wrong kind ends as an empty text. A
    // numeric id such as 42 comes out as "42".
    return ApiEnvelope::data(response).toMap().value(QStringLiteral("orderId")).toString();
}

quint64 CreateOrderPostClient::submitOrder(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

// Adds the account test in front of the base class's checks; returning false refuses the request.
bool CreateOrderPostClient::httpClientIsCorrectWithParametersData(BaseHttpClient *client, const QVariantMap &parameters)
{
    const std::optional<qint64> signedIn = ApiHooks::currentAccountId();
    // Must come before the comparison below, which reads the optional's value.
    if (!signedIn)
        return false;
    const QString accountId = QStringLiteral("accountId");
    // The id is compared only when the map holds one, and as text, so with account 42 signed in
    // both 42 and "42" pass while "43" is refused.
    if (parameters.contains(accountId)
        && NSDictionaryExtension::stringForKey(parameters, accountId) != QString::number(*signedIn))
        return false;
    // The base call keeps the ordinary parameter checks in force; without it this override would
    // replace them.
    return CatalogueHttpClient::httpClientIsCorrectWithParametersData(client, parameters);
}

OrderGetClient::OrderGetClient() : CatalogueHttpClient(kOrders)
{
}

quint64 OrderGetClient::loadOrders(qint64 page, bool forceOnRemote)
{
    // Page 2 is sent as `page` "2" with `size` 10. The endpoint has no check on the page, so the
    // caller must pass a sensible one.
    return loadDataWith({{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), 10}}, forceOnRemote);
}

IapverifyPutClient::IapverifyPutClient() : CatalogueHttpClient(kVerify)
{
}

quint64 IapverifyPutClient::verifyOrder(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

OrderedNovelsGetClient::OrderedNovelsGetClient() : CatalogueHttpClient(kOrderedNovels)
{
}

quint64 OrderedNovelsGetClient::loadNovels(const QVariantMap &parameters, bool forceOnRemote)
{
    Q_UNUSED(forceOnRemote)
    return loadForced(parameters);
}

OrderedNovelsPutClient::OrderedNovelsPutClient() : CatalogueHttpClient(kUpdateOrdered)
{
}

quint64 OrderedNovelsPutClient::updateNovels(const QVariantMap &parameters)
{
    return loadForced(parameters);
}

NovelOrderVIPPostClient::NovelOrderVIPPostClient() : CatalogueHttpClient(kBuy)
{
}

quint64 NovelOrderVIPPostClient::buy(const QVariantMap &parameters)
{
    // `novelId` fills the path and is the only value the endpoint checks; the choice of chapters
    // is passed on as the caller gave it.
    return loadForced(parameters);
}
