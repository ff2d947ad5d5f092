#pragma once
// The in-app purchase store, as an in-process stand-in the tests script: products the
// store knows, a payment queue with its observers, transactions (purchasing, purchased,
// failed, restored, deferred) carrying the application's user name, finishing, the
// application's receipt file and receipt refreshes.
//
// A queue keeps its state in one folder: the transactions not finished yet and every
// purchase made so far (the receipt lists them) survive a restart, and a queue opened
// again over the folder hands its unfinished transactions to each new observer, as a
// store does after the application was killed mid-purchase. Everything is delivered on
// the main thread, one turn of the run loop after the call that caused it, never inside
// that call.

#include "platform/Lifetime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace platform {

class PaymentQueue;

struct StoreProduct {
    QString productIdentifier;
    QString localizedTitle;
};

struct Payment {
    QString productIdentifier;
    QString applicationUsername; // the application's own mark, carried unchanged
};

enum class TransactionState { Purchasing, Purchased, Failed, Restored, Deferred };

struct PaymentTransaction {
    QString transactionIdentifier;
    Payment payment;
    TransactionState state = TransactionState::Purchasing;
    QString errorDescription; // why a failed transaction failed (a cancelled sheet too)
    bool cancelled = false;
};

class PaymentTransactionObserver {
public:
    virtual ~PaymentTransactionObserver() = default;
    virtual void paymentQueueUpdatedTransactions(PaymentQueue &queue, const QList<PaymentTransaction> &transactions) = 0;
    virtual void paymentQueueRestoreCompletedTransactionsFinished(PaymentQueue &queue) { Q_UNUSED(queue) }
    virtual void paymentQueueRestoreCompletedTransactionsFailed(PaymentQueue &queue, const QString &error)
    {
        Q_UNUSED(queue)
        Q_UNUSED(error)
    }
};

class StoreRequest;
class ProductsRequest;

class StoreRequestDelegate {
public:
    virtual ~StoreRequestDelegate() = default;
    // Products requests answer here first, then finish.
    virtual void productsRequestDidReceive(ProductsRequest *request, const QList<StoreProduct> &products,
                                           const QStringList &invalidIdentifiers)
    {
        Q_UNUSED(request)
        Q_UNUSED(products)
        Q_UNUSED(invalidIdentifiers)
    }
    virtual void requestDidFinish(StoreRequest *request) = 0;
    virtual void requestDidFail(StoreRequest *request, const QString &errorDescription) = 0;
};

// One request to the store; the owner keeps it alive until it has answered. A request
// destroyed before it answers answers nothing.
class StoreRequest {
public:
    StoreRequest(PaymentQueue &queue, StoreRequestDelegate *delegate);
    virtual ~StoreRequest();
    StoreRequest(const StoreRequest &) = delete;
    StoreRequest &operator=(const StoreRequest &) = delete;

    void start();
    PaymentQueue &queue() const { return m_queue; }

protected:
    virtual void perform() = 0;
    StoreRequestDelegate *delegate() const { return m_delegate; }

private:
    PaymentQueue &m_queue;
    StoreRequestDelegate *m_delegate;
    Lifetime m_life;
};

class ProductsRequest : public StoreRequest {
public:
    ProductsRequest(PaymentQueue &queue, QStringList productIdentifiers, StoreRequestDelegate *delegate);
    const QStringList &productIdentifiers() const { return m_identifiers; }

protected:
    void perform() override;

private:
    QStringList m_identifiers;
};

// Asks the store for a fresh receipt; the receipt file is rewritten when it succeeds.
class ReceiptRefreshRequest : public StoreRequest {
public:
    ReceiptRefreshRequest(PaymentQueue &queue, QVariantMap receiptProperties, StoreRequestDelegate *delegate);
    const QVariantMap &receiptProperties() const { return m_properties; }

protected:
    void perform() override;

private:
    QVariantMap m_properties;
};

class PaymentQueue {
public:
    // The queue over the sandbox's "Library/StoreKit" folder, made on first use.
    static PaymentQueue &defaultQueue();
    static QString defaultFolder();

    explicit PaymentQueue(const QString &folder);
    ~PaymentQueue();
    PaymentQueue(const PaymentQueue &) = delete;
    PaymentQueue &operator=(const PaymentQueue &) = delete;

    bool canMakePayments() const;
    // The observer (not owned) is handed every unfinished transaction on the next turn.
    void addTransactionObserver(PaymentTransactionObserver *observer);
    void removeTransactionObserver(PaymentTransactionObserver *observer);
    bool hasObserver(PaymentTransactionObserver *observer) const;
    void addPayment(const Payment &payment);
    // Takes a purchased, failed or restored transaction off the queue; a purchasing or
    // deferred one stays.
    void finishTransaction(const QString &transactionIdentifier);
    void restoreCompletedTransactions();
    // The transactions not finished yet.
    QList<PaymentTransaction> transactions() const;
    // The application's receipt; the file is absent until the first purchase or refresh.
    QString receiptPath() const;

    // The store's side, which tests script.
    enum class Outcome { Purchase, Fail, Cancel, Defer, Hold };
    void setCanMakePayments(bool allowed);
    // The products the store knows; until set, it knows every identifier it is asked about.
    void setProducts(const QList<StoreProduct> &products);
    QList<StoreProduct> products() const;
    // What happens to every later payment once it is queued.
    void setOutcome(Outcome outcome);
    // Decides a held or deferred transaction.
    void resolve(const QString &transactionIdentifier, Outcome outcome);
    // Products requests fail with this text while it is not empty.
    void setProductsFailure(const QString &errorDescription);
    // Receipt refreshes fail with this text while it is not empty.
    void setRefreshFailure(const QString &errorDescription);
    void removeReceipt();
    // Every payment queued so far, in order, for tests to look at.
    QList<Payment> queuedPayments() const;
    int finishedCount() const;

    // Products known to the store among `identifiers`, in the order asked.
    QList<StoreProduct> knownProducts(const QStringList &identifiers) const;
    QString productsFailure() const;
    QString refreshFailure() const;
    // Rewrites the receipt from every purchase so far; false when the store writes none.
    bool refreshReceipt();

private:
    struct State;
    void apply(const QString &transactionIdentifier, Outcome outcome);
    void deliver(const QList<PaymentTransaction> &transactions);
    void save() const;
    void writeReceipt() const;

    std::unique_ptr<State> d;
    Lifetime m_life;
};

} // namespace platform
