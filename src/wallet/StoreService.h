#pragma once
// The purchase engine: turns a tap on a recharge product into coupons on the account.
// It loads the products, creates a server order, asks the store for the product and
// queues the payment with the order id as the payment's application user name,
// observes the queue, uploads the application's receipt for verification, finishes
// the store transaction once the service has decided and reloads the balance.
//
// Two key-value tables carry a purchase across restarts: "DoIapOrderIdTable" (order id
// -> product id, from the payment until the store reports it, or until a check finds
// that the store holds no transaction for it) and "WaitingIapVerifyTable" (a purchase
// the service has not decided on yet: {type "syn", orderId, transactionReceipt (the
// application's receipt in Base64, empty when there was none), transactionIdentifier},
// which is also the verification request's body; the receipt is a payment record and
// never goes to the console). A row with a receipt shorter than two characters is not
// uploaded but asks the store for a receipt. A waiting row goes only on a verdict:
// accepted (status httpCode 200..204) or refused for good (an invalid-receipt answer,
// see verdictOf). Anything else (502 and other server errors, a transport failure, a
// timeout) is reported each time and keeps the row for a bounded number of retries
// with growing waits; after that it waits for the next check (start-up, a product
// reload, a records refresh).
//
// Nobody signed in, no order is made: a purchase needs an account to credit.
//
// A transaction that carries no order id is reported ("查询不到订单") and left
// unfinished: no order row can be told to be its own.
//
// Everything runs on the main thread. One pair of listeners serves the process: the
// page that installed them last hears every report, and a page clears only what it
// installed.

#include "data/api/HttpClientProtocol.h"
#include "platform/PaymentQueue.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

class CreateOrderPostClient;
class HttpClientResponse;
class IapverifyPutClient;
class KeyValueService;
class ProductsGetClient;

class StoreService : public HttpClientDelegate,
                     public platform::PaymentTransactionObserver,
                     public platform::StoreRequestDelegate {
public:
    using Block = std::function<void(int code, const QString &message)>;

    static const QString kOrderTable;   // "DoIapOrderIdTable"
    static const QString kWaitingTable; // "WaitingIapVerifyTable"
    // Immediate retries of one receipt after answers that decide nothing, waiting
    // kFirstRetrySeconds, then twice as long each time.
    static constexpr int kMaxRetries = 4;
    static constexpr double kFirstRetrySeconds = 2.0;

    // The one engine over the default queue and key-value store; observes the queue
    // and checks pending receipts when made.
    static StoreService &sharedInstance();
    static bool hasSharedInstance();

    StoreService(platform::PaymentQueue &queue, KeyValueService &store);
    ~StoreService() override;

    void loadProducts();
    void reloadProducts();
    const QVariantList &productNameList() const { return m_productNameList; }
    void buyProducts(const QString &productIdentifier);

    // Install a listener for `owner`; it is not called once the owner is gone.
    void setProductsBlock(const QObject *owner, Block block);
    void setPayBlock(const QObject *owner, Block block);
    // Clears the listeners `owner` installed; those of another page stay.
    void clearBlocks(const QObject *owner);

    void doCheckIAP();
    void removeTransactionObserver();

    enum class Verdict { Accepted, Refused, Undecided };
    // Accepted: a network answer whose status httpCode is 200..204. Refused: an answer
    // with a status whose httpCode is a 4xx that is not about the session or the load
    // (401, 403, 408, 429) and whose errorCode is positive and not the session's 502.
    // Anything else decides nothing.
    static Verdict verdictOf(const HttpClientResponse &response);

    // HttpClientDelegate
    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;
    // PaymentTransactionObserver
    void paymentQueueUpdatedTransactions(platform::PaymentQueue &queue,
                                         const QList<platform::PaymentTransaction> &transactions) override;
    void paymentQueueRestoreCompletedTransactionsFailed(platform::PaymentQueue &queue, const QString &error) override;
    // StoreRequestDelegate
    void productsRequestDidReceive(platform::ProductsRequest *request, const QList<platform::StoreProduct> &products,
                                   const QStringList &invalidIdentifiers) override;
    void requestDidFinish(platform::StoreRequest *request) override;
    void requestDidFail(platform::StoreRequest *request, const QString &errorDescription) override;

private:
    struct Listener {
        QPointer<const QObject> owner;
        Block block;
    };
    void report(Listener &listener, int code, const QString &message);
    void pay(int code, const QString &message) { report(m_payBlock, code, message); }

    void answerProducts(const HttpClientResponse &response);
    void answerOrder(const HttpClientResponse &response);
    void answerVerify(const HttpClientResponse &response);
    void payProduction(const QString &productIdentifier, const QString &orderId);
    void completeTransaction(const platform::PaymentTransaction &transaction);
    void failedTransaction(const platform::PaymentTransaction &transaction);
    void restoreTransaction(const platform::PaymentTransaction &transaction);
    // The application's receipt in Base64; empty when there is no receipt file.
    QString readReceipt() const;
    // The receipt the waiting row under `key` holds for that transaction, if any.
    QString keptReceipt(const QString &key, const QString &transactionIdentifier) const;
    static QVariantMap waitingRow(const QString &orderId, const QString &receipt, const QString &transactionIdentifier);
    // Writes the waiting row and uploads it.
    void submit(const QString &key, const QString &orderId, const QString &transactionIdentifier, const QString &receipt);
    // Uploads the waiting row under `key`; one without a receipt asks the store for one
    // instead. False when nothing was sent.
    bool verifyRow(const QString &key);
    void refreshReceipt(const QString &orderId, const QString &productIdentifier, const QString &transactionIdentifier);
    void finishRecorded(const QString &key);
    void scheduleRetry(const QString &key);
    // The purchased transaction of the order still on the store's queue, if any.
    QString transactionForOrder(const QString &orderId) const;
    // Whether the store's queue holds a transaction of the order in any state.
    bool storeHoldsOrder(const QString &orderId) const;

    platform::PaymentQueue &m_queue;
    KeyValueService &m_store;
    bool m_isCheckIAP = false;
    QVariantList m_productNameList;
    Listener m_productsBlock;
    Listener m_payBlock;
    std::unique_ptr<ProductsGetClient> m_productsClient;
    std::unique_ptr<CreateOrderPostClient> m_submitOrderClient;
    std::unique_ptr<IapverifyPutClient> m_iapverifyPutClient;
    // Row key (order id, else transaction id) -> the transaction waiting for a verdict.
    QHash<QString, QString> m_transactionDict;
    // Store requests in flight, with the order each belongs to.
    std::map<platform::StoreRequest *, std::unique_ptr<platform::StoreRequest>> m_storeRequests;
    QHash<platform::StoreRequest *, QString> m_productRequestOrders;
    QSet<QString> m_uploading;
    QHash<QString, int> m_failures;
    bool m_observing = false;
    platform::Lifetime m_life;
};
