#pragma once
// Requests of the user's money: balance and ticket count, consumption records, in-app
// purchase products, orders and receipt verification, the per-novel auto-subscribe
// switches, and buying VIP chapters. The ticket count comes in "X-Total-Count".

#include "data/api/requests/CatalogueHttpClient.h"

// GET /user/money, always from the network.
class UserMoneyGetClient : public CatalogueHttpClient {
public:
    UserMoneyGetClient();
    quint64 loadUserMoney();
};

// HEAD /user/tickets, always from the network.
class UserTicketsHeadClient : public CatalogueHttpClient {
public:
    UserTicketsHeadClient();
    quint64 loadTicketCount(const QVariantMap &parameters);
};

// GET /user/consumes: `type` "chaps" or "reward"; every page kept 1800 s, only the
// first answered from the store while online.
class ConsumesGetClient : public CatalogueHttpClient {
public:
    ConsumesGetClient();
    quint64 loadConsumes(const QVariantMap &parameters, bool forceOnRemote);
};

// GET /user/iap/Products, always from the network while online; kept 43200 s for
// offline use.
class ProductsGetClient : public CatalogueHttpClient {
public:
    ProductsGetClient();
    quint64 loadProductsOnRemote(bool onRemote);
    // The products on sale, one map each; an answer without a list has none.
    static QVariantList productsOf(const HttpClientResponse &response);
};

// POST /user/iap/orders. Refused (type 5) while nobody is signed in and when its
// `accountId` is not the signed-in account's (ApiHooks::currentAccountId), so a
// purchase can never be credited to another account.
class CreateOrderPostClient : public CatalogueHttpClient {
public:
    CreateOrderPostClient();
    quint64 submitOrder(const QVariantMap &parameters);
    // The new order's id ("orderId") as text; empty when the answer has no order.
    static QString orderIdOf(const HttpClientResponse &response);
    bool httpClientIsCorrectWithParametersData(BaseHttpClient *client, const QVariantMap &parameters) override;
};

// GET /user/iap/orders, paged with `page` as text and `size` 10; like ConsumesGetClient.
class OrderGetClient : public CatalogueHttpClient {
public:
    OrderGetClient();
    quint64 loadOrders(qint64 page, bool forceOnRemote);
};

// PUT /secure/apple/iapverify: `orderId`, `transactionReceipt` and
// `transactionIdentifier` must be present.
class IapverifyPutClient : public CatalogueHttpClient {
public:
    IapverifyPutClient();
    quint64 verifyOrder(const QVariantMap &parameters);
};

// GET /user/orderednovels, always from the network while online; kept 1800 s.
class OrderedNovelsGetClient : public CatalogueHttpClient {
public:
    OrderedNovelsGetClient();
    quint64 loadNovels(const QVariantMap &parameters, bool forceOnRemote);
};

// PUT /user/orderednovels/{novelId}: a novel's auto-subscribe switch.
class OrderedNovelsPutClient : public CatalogueHttpClient {
public:
    OrderedNovelsPutClient();
    quint64 updateNovels(const QVariantMap &parameters);
};

// POST /novels/{novelId}/orderedchaps: buys chapters with the balance.
class NovelOrderVIPPostClient : public CatalogueHttpClient {
public:
    NovelOrderVIPPostClient();
    quint64 buy(const QVariantMap &parameters);
};
