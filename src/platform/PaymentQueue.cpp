/*
 * Plays the part of an app store inside the process: payments become transactions, a configured
 * outcome settles them, and observers hear of each step on the main queue. addPayment records an
 * open transaction and announces it, apply moves it to its result, and finishTransaction takes it
 * off the open list. Purchases are kept apart from open transactions, so they can be restored and
 * listed in the receipt after finishing. The shared State is guarded by one mutex, held just while
 * reading or changing it; file writing and observer calls happen after it is released. Open
 * transactions, purchases and the id counter survive a restart through a JSON file.
 */
#include "platform/PaymentQueue.h"

#include "platform/Dispatch.h"
#include "platform/Sandbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

const QString kStateFile = QStringLiteral("queue.json");
const QString kReceiptFile = QStringLiteral("receipt");

// These names are stored in the state file, so changing one makes older files read back as
// Purchasing.
QString stateName(TransactionState state)
{
    switch (state) {
    case TransactionState::Purchasing: return QStringLiteral("purchasing");
    case TransactionState::Purchased: return QStringLiteral("purchased");
    case TransactionState::Failed: return QStringLiteral("failed");
    case TransactionState::Restored: return QStringLiteral("restored");
    case TransactionState::Deferred: return QStringLiteral("deferred");
    }
    return {};
}

TransactionState stateFromName(const QString &name)
{
    for (auto state : {TransactionState::Purchasing, TransactionState::Purchased, TransactionState::Failed,
                       TransactionState::Restored, TransactionState::Deferred}) {
        if (stateName(state) == name)
            return state;
    }
    // An unknown or missing name counts as not settled yet: apply can still give the transaction a
    // result, and finishTransaction will not drop it before that.
    return TransactionState::Purchasing;
}

// The keys must match those in fromJson, where a missing one reads as an empty string or false.
QJsonObject toJson(const PaymentTransaction &t)
{
    return {
        {QStringLiteral("id"), t.transactionIdentifier},         {QStringLiteral("product"), t.payment.productIdentifier},
        {QStringLiteral("user"), t.payment.applicationUsername}, {QStringLiteral("state"), stateName(t.state)},
        {QStringLiteral("error"), t.errorDescription},           {QStringLiteral("cancelled"), t.cancelled}};
}

PaymentTransaction fromJson(const QJsonObject &o)
{
    PaymentTransaction t;
    t.transactionIdentifier = o.value(QStringLiteral("id")).toString();
    t.payment.productIdentifier = o.value(QStringLiteral("product")).toString();
    t.payment.applicationUsername = o.value(QStringLiteral("user")).toString();
    t.state = stateFromName(o.value(QStringLiteral("state")).toString());
    t.errorDescription = o.value(QStringLiteral("error")).toString();
    t.cancelled = o.value(QStringLiteral("cancelled")).toBool();
    return t;
}

} // namespace

// The mutex guards all members but folder, which is set once in the constructor. Of the rest,
// open, purchases and counter are saved; observers, queued, finished and the configured answers
// start afresh with each queue.
struct PaymentQueue::State {
    QString folder;
    mutable QMutex mutex;
    bool canMakePayments = true;
    std::optional<QList<StoreProduct>> products; // unset: the store knows every product
    Outcome outcome = Outcome::Purchase;
    QString productsFailure;
    QString refreshFailure;
    QList<PaymentTransaction> open; // not finished yet
    QJsonArray purchases;           // every purchase, as the receipt lists them
    qint64 counter = 0;
    QList<PaymentTransactionObserver *> observers;
    QList<Payment> queued;
    int finished = 0;
};

// --- requests ---

StoreRequest::StoreRequest(PaymentQueue &queue, StoreRequestDelegate *delegate) : m_queue(queue), m_delegate(delegate)
{
}

StoreRequest::~StoreRequest() = default;

void StoreRequest::start()
{
    // Answers come later from the main queue, not from inside start(), so the caller can finish
    // setting up first. The lambda holds a bare this, which is why it goes out with the request's
    // guard.
    Dispatch::mainAsync(m_life.guard(), [this] { perform(); });
}

ProductsRequest::ProductsRequest(PaymentQueue &queue, QStringList productIdentifiers, StoreRequestDelegate *delegate)
    : StoreRequest(queue, delegate), m_identifiers(std::move(productIdentifiers))
{
}

// The delegate hears either a failure alone, or the products followed by the finish. Asked for a
// and b when the store knows a, it receives a as known and b as invalid.
void ProductsRequest::perform()
{
    StoreRequestDelegate *to = delegate();
    if (!to)
        return;
    const QString failure = queue().productsFailure();
    if (!failure.isEmpty()) {
        to->requestDidFail(this, failure);
        return;
    }
    const QList<StoreProduct> known = queue().knownProducts(m_identifiers);
    QStringList invalid;
    for (const QString &id : m_identifiers) {
        if (std::none_of(known.cbegin(), known.cend(), [&](const StoreProduct &p) { return p.productIdentifier == id; }))
            invalid.append(id);
    }
    to->productsRequestDidReceive(this, known, invalid);
    to->requestDidFinish(this);
}

ReceiptRefreshRequest::ReceiptRefreshRequest(PaymentQueue &queue, QVariantMap receiptProperties, StoreRequestDelegate *delegate)
    : StoreRequest(queue, delegate), m_properties(std::move(receiptProperties))
{
}

void ReceiptRefreshRequest::perform()
{
    StoreRequestDelegate *to = delegate();
    if (!to)
        return;
    const QString failure = queue().refreshFailure();
    if (!failure.isEmpty()) {
        to->requestDidFail(this, failure);
        return;
    }
    // With no purchases this writes no receipt, and the request still reports that it finished.
    queue().refreshReceipt();
    to->requestDidFinish(this);
}

// --- queue ---

PaymentQueue &PaymentQueue::defaultQueue()
{
    // Allocated once and not deleted, so the queue stays usable for code that runs while the
    // program shuts down.
    static PaymentQueue *queue = new PaymentQueue(defaultFolder());
    return *queue;
}

QString PaymentQueue::defaultFolder()
{
    return Sandbox::libraryPath() + QStringLiteral("/StoreKit");
}

// A missing or unreadable file leaves an empty queue with the counter at 0. Transactions loaded
// here are announced as observers are added. No lock is needed, as nobody else can reach the
// object yet.
PaymentQueue::PaymentQueue(const QString &folder) : d(std::make_unique<State>())
{
    d->folder = folder;
    Sandbox::ensureDir(folder);
    QFile file(QDir(folder).filePath(kStateFile));
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue &item : saved.value(QStringLiteral("open")).toArray())
            d->open.append(fromJson(item.toObject()));
        d->purchases = saved.value(QStringLiteral("purchases")).toArray();
        d->counter = saved.value(QStringLiteral("counter")).toInteger();
    }
}

PaymentQueue::~PaymentQueue() = default;

bool PaymentQueue::canMakePayments() const
{
    QMutexLocker lock(&d->mutex);
    return d->canMakePayments;
}

void PaymentQueue::addTransactionObserver(PaymentTransactionObserver *observer)
{
    QList<PaymentTransaction> pending;
    {
        QMutexLocker lock(&d->mutex);
        // A null or repeated observer is ignored, so nobody is called twice for one update.
        if (!observer || d->observers.contains(observer))
            return;
        d->observers.append(observer);
        pending = d->open;
    }
    if (pending.isEmpty())
        return;
    Dispatch::mainAsync(m_life.guard(), [this, observer, pending] {
        // The observer may have been removed, and even deleted, since this was queued; the pointer
        // is compared with the list before it is used.
        if (hasObserver(observer))
            observer->paymentQueueUpdatedTransactions(*this, pending);
    });
}

void PaymentQueue::removeTransactionObserver(PaymentTransactionObserver *observer)
{
    QMutexLocker lock(&d->mutex);
    d->observers.removeAll(observer);
}

bool PaymentQueue::hasObserver(PaymentTransactionObserver *observer) const
{
    QMutexLocker lock(&d->mutex);
    return d->observers.contains(observer);
}

void PaymentQueue::addPayment(const Payment &payment)
{
    PaymentTransaction t;
    Outcome outcome;
    {
        QMutexLocker lock(&d->mutex);
        // The counter is padded to eight digits, so the first id is 10000 followed by 00000001.
        // Restored transactions draw from the same counter, which keeps ids distinct across both.
        t.transactionIdentifier = QStringLiteral("10000%1").arg(++d->counter, 8, 10, QLatin1Char('0'));
        t.payment = payment;
        d->open.append(t);
        d->queued.append(payment);
        // Copied under the lock, so a later setOutcome affects later payments and not this one.
        outcome = d->outcome;
    }
    save();
    // Queued before the outcome, so that observers see the new transaction before its result.
    deliver({t});
    // A held payment stays open until resolve() gives it an outcome.
    if (outcome != Outcome::Hold) {
        Dispatch::mainAsync(m_life.guard(), [this, id = t.transactionIdentifier, outcome] { apply(id, outcome); });
    }
}

void PaymentQueue::resolve(const QString &transactionIdentifier, Outcome outcome)
{
    apply(transactionIdentifier, outcome);
}

void PaymentQueue::apply(const QString &transactionIdentifier, Outcome outcome)
{
    if (outcome == Outcome::Hold)
        return;
    PaymentTransaction changed;
    {
        QMutexLocker lock(&d->mutex);
        auto it = std::find_if(d->open.begin(), d->open.end(),
                               [&](const PaymentTransaction &t) { return t.transactionIdentifier == transactionIdentifier; });
        // A settled transaction is left alone, so resolving it twice cannot enter the purchase
        // twice. A deferred one may still be purchased, failed or cancelled.
        if (it == d->open.end() || (it->state != TransactionState::Purchasing && it->state != TransactionState::Deferred))
            return;
        switch (outcome) {
        case Outcome::Purchase:
            it->state = TransactionState::Purchased;
            d->purchases.append(
                QJsonObject{{QStringLiteral("transaction_id"), it->transactionIdentifier},
                            {QStringLiteral("product_id"), it->payment.productIdentifier},
                            {QStringLiteral("purchase_date"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
            break;
        case Outcome::Fail:
            it->state = TransactionState::Failed;
            it->errorDescription = QStringLiteral("无法连接到商店");
            break;
        case Outcome::Cancel:
            // Cancelling shares the Failed state with a real failure; the cancelled flag tells
            // them apart.
            it->state = TransactionState::Failed;
            it->cancelled = true;
            it->errorDescription = QStringLiteral("购买已取消");
            break;
        case Outcome::Defer: it->state = TransactionState::Deferred; break;
        case Outcome::Hold: break;
        }
        // Copied because the iterator must not be used once the lock is gone and the list may
        // change.
        changed = *it;
    }
    // Written before the observers are told, so one that reads the receipt on hearing of the
    // purchase finds it listed there.
    if (changed.state == TransactionState::Purchased)
        writeReceipt();
    save();
    deliver({changed});
}

// Drops a settled transaction from the open list, so it is not announced again after a restart. An
// unknown id, or one still purchasing or deferred, changes nothing and is not counted. The
// purchase itself stays in purchases.
void PaymentQueue::finishTransaction(const QString &transactionIdentifier)
{
    {
        QMutexLocker lock(&d->mutex);
        const auto before = d->open.size();
        d->open.erase(std::remove_if(d->open.begin(), d->open.end(),
                                     [&](const PaymentTransaction &t) {
                                         return t.transactionIdentifier == transactionIdentifier
                                                && t.state != TransactionState::Purchasing
                                                && t.state != TransactionState::Deferred;
                                     }),
                      d->open.end());
        if (d->open.size() == before)
            return;
        ++d->finished;
    }
    save();
}

// Makes a new open transaction for each recorded purchase and leaves the purchases as they are.
// With the counter at 2 and two purchases, the new ones are numbered 3 and 4. Each has to be
// finished like any other, and a second call adds another set.
void PaymentQueue::restoreCompletedTransactions()
{
    QList<PaymentTransaction> restored;
    {
        QMutexLocker lock(&d->mutex);
        for (const QJsonValue &item : std::as_const(d->purchases)) {
            const QJsonObject purchase = item.toObject();
            PaymentTransaction t;
            t.transactionIdentifier = QStringLiteral("10000%1").arg(++d->counter, 8, 10, QLatin1Char('0'));
            t.payment.productIdentifier = purchase.value(QStringLiteral("product_id")).toString();
            t.state = TransactionState::Restored;
            d->open.append(t);
            restored.append(t);
        }
    }
    save();
    if (!restored.isEmpty())
        deliver(restored);
    // Queued after the deliver above, so the observers get the restored transactions first. With
    // nothing to restore this is the sole answer they get.
    Dispatch::mainAsync(m_life.guard(), [this] {
        QList<PaymentTransactionObserver *> observers;
        {
            QMutexLocker lock(&d->mutex);
            observers = d->observers;
        }
        for (PaymentTransactionObserver *observer : observers) {
            if (hasObserver(observer))
                observer->paymentQueueRestoreCompletedTransactionsFinished(*this);
        }
    });
}

QList<PaymentTransaction> PaymentQueue::transactions() const
{
    QMutexLocker lock(&d->mutex);
    return d->open;
}

QString PaymentQueue::receiptPath() const
{
    return QDir(d->folder).filePath(kReceiptFile);
}

void PaymentQueue::setCanMakePayments(bool allowed)
{
    QMutexLocker lock(&d->mutex);
    d->canMakePayments = allowed;
}

void PaymentQueue::setProducts(const QList<StoreProduct> &products)
{
    QMutexLocker lock(&d->mutex);
    d->products = products;
}

QList<StoreProduct> PaymentQueue::products() const
{
    QMutexLocker lock(&d->mutex);
    // An unset list and an empty one look the same here; knownProducts tells them apart, knowing
    // every product in the first case and none in the second.
    return d->products.value_or(QList<StoreProduct>());
}

void PaymentQueue::setOutcome(Outcome outcome)
{
    QMutexLocker lock(&d->mutex);
    d->outcome = outcome;
}

void PaymentQueue::setProductsFailure(const QString &errorDescription)
{
    QMutexLocker lock(&d->mutex);
    // An empty text means no failure, and requests succeed again.
    d->productsFailure = errorDescription;
}

void PaymentQueue::setRefreshFailure(const QString &errorDescription)
{
    QMutexLocker lock(&d->mutex);
    d->refreshFailure = errorDescription;
}

void PaymentQueue::removeReceipt()
{
    // Removes just the file. The purchases stay recorded, so refreshReceipt can write it anew.
    QFile::remove(receiptPath());
}

QList<Payment> PaymentQueue::queuedPayments() const
{
    QMutexLocker lock(&d->mutex);
    // Payments added through addPayment since this queue was created, including settled and
    // finished ones; restored transactions are not among them.
    return d->queued;
}

int PaymentQueue::finishedCount() const
{
    QMutexLocker lock(&d->mutex);
    return d->finished;
}

// The result follows the order of the identifiers asked for, not of the configured list, and an
// identifier given twice is answered twice.
QList<StoreProduct> PaymentQueue::knownProducts(const QStringList &identifiers) const
{
    QMutexLocker lock(&d->mutex);
    QList<StoreProduct> known;
    for (const QString &id : identifiers) {
        if (!d->products) {
            // With no list configured, a product is made up from the identifier, which fills its
            // first two fields, so no identifier counts as invalid.
            known.append({id, id});
            continue;
        }
        for (const StoreProduct &p : std::as_const(*d->products)) {
            if (p.productIdentifier == id)
                known.append(p);
        }
    }
    return known;
}

QString PaymentQueue::productsFailure() const
{
    QMutexLocker lock(&d->mutex);
    return d->productsFailure;
}

QString PaymentQueue::refreshFailure() const
{
    QMutexLocker lock(&d->mutex);
    return d->refreshFailure;
}

bool PaymentQueue::refreshReceipt()
{
    {
        QMutexLocker lock(&d->mutex);
        // The lock must end with this block: writeReceipt takes the same mutex, which is not
        // recursive, and would wait for ever.
        if (d->purchases.isEmpty())
            return false;
    }
    writeReceipt();
    return true;
}

// The observer list is read when the call runs, not when it is queued, so one added in between is
// told as well.
void PaymentQueue::deliver(const QList<PaymentTransaction> &transactions)
{
    Dispatch::mainAsync(m_life.guard(), [this, transactions] {
        QList<PaymentTransactionObserver *> observers;
        {
            QMutexLocker lock(&d->mutex);
            observers = d->observers;
        }
        // Works on a copy without the lock, since observers may call back into the queue, for
        // instance to finish a transaction. An earlier observer may also remove a later one, hence
        // the check before each call.
        for (PaymentTransactionObserver *observer : observers) {
            if (hasObserver(observer))
                observer->paymentQueueUpdatedTransactions(*this, transactions);
        }
    });
}

// Takes a snapshot under the lock and writes it afterwards, so callers must have released the
// mutex before.
void PaymentQueue::save() const
{
    QJsonObject saved;
    {
        QMutexLocker lock(&d->mutex);
        QJsonArray open;
        for (const PaymentTransaction &t : std::as_const(d->open))
            open.append(toJson(t));
        saved = {{QStringLiteral("open"), open},
                 {QStringLiteral("purchases"), d->purchases},
                 {QStringLiteral("counter"), d->counter}};
    }
    // QSaveFile replaces the old file on commit, so an interrupted write leaves the previous state
    // readable.
    QSaveFile file(QDir(d->folder).filePath(kStateFile));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(saved).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

// Rebuilds the whole receipt from the recorded purchases each time, so finished transactions
// remain in it. Takes the mutex itself, like save().
void PaymentQueue::writeReceipt() const
{
    QJsonObject receipt;
    {
        QMutexLocker lock(&d->mutex);
        receipt = {{QStringLiteral("receipt_type"), QStringLiteral("Production")}, {QStringLiteral("in_app"), d->purchases}};
    }
    QSaveFile file(receiptPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(receipt).toJson(QJsonDocument::Compact));
        file.commit();
    }
}

} // namespace platform
