/*
 * Takes an in-app purchase from the product list to a verified receipt and picks up those left
 * halfway. buyProducts() creates the order, payProduction() asks the store for the product, and
 * the queued payment carries the order id, by which completeTransaction() knows it again and
 * passes the receipt to submit(). Progress is stored in two tables: kOrderTable for orders sent to
 * payment, kWaitingTable for receipts awaiting the server's verdict. A purchased transaction is
 * finished only after that verdict. Codes given to pay() are 0 for progress, 1 for success and -1
 * for trouble.
 */
#include "wallet/StoreService.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/WalletRequests.h"
#include "data/store/KeyValueService.h"
#include "platform/Log.h"
#include "platform/MainClock.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

const QString kType = QStringLiteral("type");
const QString kSyn = QStringLiteral("syn");
const QString kOrderId = QStringLiteral("orderId");
const QString kProductIdentifier = QStringLiteral("productIdentifier");
const QString kTransactionIdentifier = QStringLiteral("transactionIdentifier");
const QString kTransactionReceipt = QStringLiteral("transactionReceipt");
const QString kRowKey = QStringLiteral("rowKey");

// Ids made only of spaces count as missing too, which isEmpty() would let through.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// The first single-element array a store row keeps a text in reads as that text.
QString storedText(const QVariant &object)
{
    // value(0) makes an empty list read as an empty text.
    if (object.typeId() == QMetaType::QVariantList)
        return object.toList().value(0).toString();
    return object.toString();
}

// Kept apart from the static in sharedInstance(), so hasSharedInstance() can ask for the engine
// without creating it and attaching it to the payment queue.
StoreService *&shared()
{
    static StoreService *engine = nullptr;
    return engine;
}

} // namespace

const QString StoreService::kOrderTable = QStringLiteral("DoIapOrderIdTable");
const QString StoreService::kWaitingTable = QStringLiteral("WaitingIapVerifyTable");

StoreService &StoreService::sharedInstance()
{
    static StoreService *engine = [] {
        auto *made = new StoreService(platform::PaymentQueue::defaultQueue(), KeyValueService::sharedInstance());
        shared() = made;
        // Runs while the static is still being initialised, so nothing the check calls directly
        // may ask for sharedInstance() again.
        made->doCheckIAP();
        return made;
    }();
    return *engine;
}

bool StoreService::hasSharedInstance()
{
    return shared() != nullptr;
}

StoreService::StoreService(platform::PaymentQueue &queue, KeyValueService &store) : m_queue(queue), m_store(store)
{
    m_queue.addTransactionObserver(this);
    m_observing = true;
}

StoreService::~StoreService()
{
    // The requests were given this service to call back, so the observer and then the requests go
    // while its members still exist.
    removeTransactionObserver();
    for (auto &entry : m_storeRequests)
        entry.second.reset();
}

void StoreService::removeTransactionObserver()
{
    // The flag lets this be called early and then again by the destructor without removing the
    // observer twice.
    if (m_observing)
        m_queue.removeTransactionObserver(this);
    m_observing = false;
}

void StoreService::setProductsBlock(const QObject *owner, Block block)
{
    m_productsBlock = {owner, std::move(block)};
}

void StoreService::setPayBlock(const QObject *owner, Block block)
{
    m_payBlock = {owner, std::move(block)};
}

void StoreService::clearBlocks(const QObject *owner)
{
    for (Listener *listener : {&m_productsBlock, &m_payBlock}) {
        // Only the owner's own blocks go: a page that closes late does not silence the page that
        // has replaced its block.
        if (listener->owner == owner)
            *listener = {};
    }
}

void StoreService::report(Listener &listener, int code, const QString &message)
{
    if (!listener.block || !listener.owner)
        return;
    // A listener may replace itself while it runs.
    const Block block = listener.block;
    block(code, message);
}

// --- products ---

void StoreService::loadProducts()
{
    // Asks only while no products are held; reloadProducts() asks each time and also runs the
    // pending check.
    if (!m_productNameList.isEmpty())
        return;
    if (!m_productsClient) {
        m_productsClient = std::make_unique<ProductsGetClient>();
        m_productsClient->setDelegate(this);
    }
    m_productsClient->loadProductsOnRemote(true);
}

void StoreService::reloadProducts()
{
    if (!m_productsClient) {
        m_productsClient = std::make_unique<ProductsGetClient>();
        m_productsClient->setDelegate(this);
    }
    m_productsClient->loadProductsOnRemote(true);
    doCheckIAP();
}

void StoreService::answerProducts(const HttpClientResponse &response)
{
    // The list is replaced only by an accepted answer, so after a failure the products loaded
    // earlier remain.
    if (response.accepted(AnswerRule::StoredOrNetworkEnvelope)) {
        m_productNameList = ProductsGetClient::productsOf(response);
        report(m_productsBlock, 1, QString());
        return;
    }
    // A 502 has already ended the session in the request layer.
    report(m_productsBlock, -1, ApiEnvelope::message(response));
}

// --- purchase ---

void StoreService::buyProducts(const QString &productIdentifier)
{
    const auto account = AccountService::currentAccount();
    if (!account || account->accountId <= 0) {
        pay(-1, QStringLiteral("您还没有登录，请先登录后再充值"));
        return;
    }
    if (!m_queue.canMakePayments()) {
        pay(-1, QStringLiteral("设备不允许内购"));
        return;
    }
    // The product id is sent along because answerOrder() reads it back from the answer's
    // parameters; the service itself does not remember which product is being bought.
    const QVariantMap parameters{{kProductIdentifier, productIdentifier},
                                 {QStringLiteral("accountId"), QString::number(account->accountId)},
                                 {kType, kSyn}};
    pay(0, QStringLiteral("正在创建订单..."));
    if (!m_submitOrderClient) {
        m_submitOrderClient = std::make_unique<CreateOrderPostClient>();
        m_submitOrderClient->setDelegate(this);
    }
    m_submitOrderClient->submitOrder(parameters);
}

void StoreService::answerOrder(const HttpClientResponse &response)
{
    if (!response.accepted(AnswerRule::StoredOrNetworkEnvelope)) {
        const QString msg = ApiEnvelope::message(response);
        pay(-1, msg.isEmpty() ? QStringLiteral("创建订单失败") : msg);
        return;
    }
    const QString orderId = CreateOrderPostClient::orderIdOf(response);
    if (blank(orderId)) {
        pay(-1, QStringLiteral("创建订单失败"));
        return;
    }
    const QString productIdentifier = response.parameters.value(kProductIdentifier).toString();
    if (productIdentifier.isEmpty()) {
        pay(-1, QStringLiteral("出错了"));
        return;
    }
    payProduction(productIdentifier, orderId);
}

void StoreService::payProduction(const QString &productIdentifier, const QString &orderId)
{
    pay(0, QStringLiteral("向App Store发起支付请求..."));
    Log::info(QStringLiteral("---------请求对应的产品信息------------"));
    // The map owns the request until requestDidFinish() or requestDidFail() takes it out. Both
    // maps are filled before start(), so a callback finds the request and its order id however
    // soon it comes.
    auto request = std::make_unique<platform::ProductsRequest>(m_queue, QStringList{productIdentifier}, this);
    platform::StoreRequest *key = request.get();
    m_productRequestOrders.insert(key, orderId);
    m_storeRequests.emplace(key, std::move(request));
    key->start();
}

void StoreService::productsRequestDidReceive(platform::ProductsRequest *request,
                                             const QList<platform::StoreProduct> &products, const QStringList &)
{
    // Taken out rather than read, so one order id leads to one payment at most.
    const QString orderId = m_productRequestOrders.take(request);
    if (products.isEmpty()) {
        pay(-1, QStringLiteral("无效商品，请联系应用官方"));
        return;
    }
    const platform::StoreProduct &product = products.last();
    pay(0, QStringLiteral("正在准备支付..."));
    // The row's id is the order id and its text the product id. It must be written before the
    // payment is queued, because completeTransaction() and failedTransaction() delete it: written
    // later, it could outlast a payment already dealt with.
    m_store.putString(product.productIdentifier, orderId, kOrderTable);
    Log::info(QStringLiteral("---------发送购买请求------------"));
    // The order id travels as the payment's applicationUsername, the only link from a transaction
    // back to its order.
    m_queue.addPayment({product.productIdentifier, orderId});
}

// --- transactions ---

void StoreService::paymentQueueUpdatedTransactions(platform::PaymentQueue &,
                                                   const QList<platform::PaymentTransaction> &transactions)
{
    Log::info(QStringLiteral("-----paymentQueue--------"));
    for (const platform::PaymentTransaction &transaction : transactions) {
        switch (transaction.state) {
        case platform::TransactionState::Purchasing: Log::info(QStringLiteral("-----商品添加进列表 --------")); break;
        case platform::TransactionState::Purchased:
            completeTransaction(transaction);
            Log::info(QStringLiteral("-----交易完成 --------"));
            break;
        case platform::TransactionState::Failed: failedTransaction(transaction); break;
        case platform::TransactionState::Restored:
            restoreTransaction(transaction);
            Log::info(QStringLiteral("-----已经购买过该商品 --------"));
            Log::info(QStringLiteral("-----商品添加进列表 --------"));
            break;
        // Not a final state: nothing is reported or finished, and the order row stays until a
        // later update.
        case platform::TransactionState::Deferred: break;
        }
    }
}

void StoreService::paymentQueueRestoreCompletedTransactionsFailed(platform::PaymentQueue &, const QString &)
{
    Log::info(QStringLiteral("-------paymentQueue----"));
}

QString StoreService::transactionForOrder(const QString &orderId) const
{
    // Only a purchased transaction will do here, as its identifier goes to the server with the
    // receipt. Without one the result is empty.
    for (const platform::PaymentTransaction &t : m_queue.transactions()) {
        if (t.state == platform::TransactionState::Purchased && t.payment.applicationUsername == orderId)
            return t.transactionIdentifier;
    }
    return {};
}

bool StoreService::storeHoldsOrder(const QString &orderId) const
{
    const QList<platform::PaymentTransaction> open = m_queue.transactions();
    // Counts a transaction in any state, unlike transactionForOrder(), so an order whose payment
    // is still under way keeps its row.
    return std::any_of(open.cbegin(), open.cend(),
                       [&](const platform::PaymentTransaction &t) { return t.payment.applicationUsername == orderId; });
}

void StoreService::completeTransaction(const platform::PaymentTransaction &transaction)
{
    Log::info(QStringLiteral("-----completeTransaction--------"));
    const QString orderId = transaction.payment.applicationUsername;
    const QString receipt = readReceipt();
    if (blank(orderId)) {
        // No order row can be told to belong to it: another purchase of the same product
        // may be waiting for its own payment. Left unfinished, the store hands it over again.
        pay(-1, receipt.isEmpty() ? QStringLiteral("查询不到收据") : QStringLiteral("查询不到订单"));
        return;
    }
    m_store.deleteObjectById(orderId, kOrderTable);
    // Remembers which transaction to finish once the server has decided; finishRecorded() takes it
    // out under the same key.
    m_transactionDict.insert(orderId, transaction.transactionIdentifier);
    // The store hands an unfinished transaction over again at each start; the receipt
    // its waiting row kept is not to be overwritten by an empty one.
    const QString kept = receipt.isEmpty() ? keptReceipt(orderId, transaction.transactionIdentifier) : QString();
    if (!receipt.isEmpty() || !kept.isEmpty()) {
        submit(orderId, orderId, transaction.transactionIdentifier, receipt.isEmpty() ? kept : receipt);
        return;
    }
    pay(-1, QStringLiteral("查询不到收据"));
    // The row is written even without a receipt, so the purchase outlives a restart: verifyRow()
    // finds the receipt too short and asks for a refresh.
    m_store.putObject(waitingRow(orderId, QString(), transaction.transactionIdentifier), orderId, kWaitingTable);
    // The store may deliver before the receipt is on the device: ask for it now rather
    // than at the next check.
    refreshReceipt(orderId, transaction.payment.productIdentifier, transaction.transactionIdentifier);
}

void StoreService::restoreTransaction(const platform::PaymentTransaction &transaction)
{
    Log::info(QStringLiteral(" 交易恢复处理"));
    // Finished at once, without an order or a verification.
    m_queue.finishTransaction(transaction.transactionIdentifier);
}

void StoreService::failedTransaction(const platform::PaymentTransaction &transaction)
{
    Log::info(QStringLiteral("购买失败"));
    // No receipt will come for a failed payment, so its order row goes and the transaction is
    // finished here instead of after a verdict.
    if (!blank(transaction.payment.applicationUsername))
        m_store.deleteObjectById(transaction.payment.applicationUsername, kOrderTable);
    pay(-1, transaction.errorDescription);
    m_queue.finishTransaction(transaction.transactionIdentifier);
}

void StoreService::finishRecorded(const QString &key)
{
    // take() means a transaction is finished once at most. An empty result means none was recorded
    // under this key, as for a stored row whose transaction the store no longer holds.
    const QString transactionIdentifier = m_transactionDict.take(key);
    if (!transactionIdentifier.isEmpty())
        m_queue.finishTransaction(transactionIdentifier);
}

// --- verification ---

QString StoreService::readReceipt() const
{
    QFile file(m_queue.receiptPath());
    // A missing, unreadable or empty file all give an empty text, which callers treat as no
    // receipt yet.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll().toBase64());
}

QString StoreService::keptReceipt(const QString &key, const QString &transactionIdentifier) const
{
    const QVariantMap row = m_store.getObjectById(key, kWaitingTable).toMap();
    const QString receipt = row.value(kTransactionReceipt).toString();
    // The kept receipt counts only for the same transaction. Fewer than two characters means none,
    // the same limit as in verifyRow().
    if (receipt.size() < 2 || row.value(kTransactionIdentifier).toString() != transactionIdentifier)
        return {};
    return receipt;
}

QVariantMap StoreService::waitingRow(const QString &orderId, const QString &receipt, const QString &transactionIdentifier)
{
    return {
        {kType, kSyn}, {kOrderId, orderId}, {kTransactionReceipt, receipt}, {kTransactionIdentifier, transactionIdentifier}};
}

void StoreService::submit(const QString &key, const QString &orderId, const QString &transactionIdentifier,
                          const QString &receipt)
{
    // Stored before the upload, so the receipt is still there for the next check if the app ends
    // meanwhile. Dropping the failure count starts the retries afresh. If an upload for this key
    // is already running, the row is renewed but no second request goes out.
    m_store.putObject(waitingRow(orderId, receipt, transactionIdentifier), key, kWaitingTable);
    m_failures.remove(key);
    if (m_uploading.contains(key))
        return;
    pay(0, QStringLiteral("正在提交收据..."));
    verifyRow(key);
}

// Sends the stored row to the server and returns true only if a request went out. A missing row
// means nothing is pending; a row without a receipt leads to a refresh, whose answer comes back
// through submit().
bool StoreService::verifyRow(const QString &key)
{
    if (m_uploading.contains(key))
        return false;
    const QVariantMap row = m_store.getObjectById(key, kWaitingTable).toMap();
    if (row.isEmpty())
        return false;
    const QString receipt = row.value(kTransactionReceipt).toString();
    if (receipt.size() < 2) {
        refreshReceipt(row.value(kOrderId).toString(), row.value(kProductIdentifier).toString(),
                       row.value(kTransactionIdentifier).toString());
        return false;
    }
    // The row is the request: the same four fields, whatever else an older row holds.
    const QVariantMap body = waitingRow(row.value(kOrderId).toString(), receipt, row.value(kTransactionIdentifier).toString());
    if (!m_iapverifyPutClient) {
        m_iapverifyPutClient = std::make_unique<IapverifyPutClient>();
        m_iapverifyPutClient->setDelegate(this);
    }
    // Marked before sending, so the answer can clear it however soon it comes. The key has to be
    // the row's order id, or its transaction id when that is blank: answerVerify() rebuilds it
    // that way, and any other key would stay marked and block later uploads.
    m_uploading.insert(key);
    m_iapverifyPutClient->verifyOrder(body);
    return true;
}

StoreService::Verdict StoreService::verdictOf(const HttpClientResponse &response)
{
    if (response.accepted(AnswerRule::NetworkEnvelope))
        return Verdict::Accepted;
    if (ApiVerdict::meets(AnswerRule::PurchaseRefused, ApiVerdict::Answer::of(response)))
        return Verdict::Refused;
    // Whatever is neither accepted nor refused, such as a failed connection, decides nothing: the
    // row stays and is tried again.
    return Verdict::Undecided;
}

void StoreService::answerVerify(const HttpClientResponse &response)
{
    const QString orderId = response.parameters.value(kOrderId).toString();
    // The same rule as in requestDidFinish(): the order id, or the transaction id when there is
    // none.
    const QString key = blank(orderId) ? response.parameters.value(kTransactionIdentifier).toString() : orderId;
    m_uploading.remove(key);
    const QString msg = ApiEnvelope::message(response);
    switch (verdictOf(response)) {
    case Verdict::Accepted:
        m_store.deleteObjectById(key, kWaitingTable);
        m_failures.remove(key);
        AccountService::sharedInstance().reloadUserMoney();
        pay(1, QStringLiteral("支付完成,感谢您的支持"));
        // Only now may the store forget the transaction; finished before the verdict, it would not
        // be handed over again if the upload failed.
        finishRecorded(key);
        return;
    case Verdict::Refused:
        m_store.deleteObjectById(key, kWaitingTable);
        m_failures.remove(key);
        // A refusal is final as well: with its row gone, an unfinished transaction would only come
        // back and be submitted again.
        finishRecorded(key);
        pay(-1, msg.isEmpty() ? QStringLiteral("未知错误") : msg);
        return;
    case Verdict::Undecided: break;
    }
    // A key without a count starts at 0, so the first failure makes it 1. The row is left in
    // kWaitingTable for the retry.
    ++m_failures[key];
    scheduleRetry(key);
    pay(-1, msg.isEmpty() ? QStringLiteral("未知错误") : msg);
}

void StoreService::scheduleRetry(const QString &key)
{
    const int failures = m_failures.value(key);
    // Past the limit the timer stops but the row stays, and the next doCheckIAP() takes it up with
    // a cleared count.
    if (failures > kMaxRetries)
        return;
    using namespace std::chrono;
    // The wait doubles with each failure: the first waits kFirstRetrySeconds times 1, the second
    // times 2, the third times 4.
    const double wait = kFirstRetrySeconds * std::pow(2.0, failures - 1);
    platform::MainClock::after(
        duration_cast<nanoseconds>(duration<double>(wait)),
        [this, key, failures] {
            // A check in between may have sent it already.
            if (m_failures.value(key) == failures)
                verifyRow(key);
        },
        m_life.guard());
}

// --- pending check ---

void StoreService::doCheckIAP()
{
    // Keeps the check from entering itself through something it calls. The flag covers this method
    // only; the requests it starts run on after it is cleared.
    if (m_isCheckIAP)
        return;
    m_isCheckIAP = true;
    // Gives rows that had used up their retries a full new set.
    m_failures.clear();
    if (const auto orders = m_store.getAllItemsFromTable(kOrderTable)) {
        for (const KeyValueTableItem &row : *orders) {
            // The row is written just before the payment is queued; a run that ended in
            // between left an order the store never saw, and no receipt will ever hold it.
            if (!storeHoldsOrder(row.itemId)) {
                Log::info(QStringLiteral("order %1 was never paid, its row goes").arg(row.itemId));
                m_store.deleteObjectById(row.itemId, kOrderTable);
                continue;
            }
            // The order table knows no transaction id, so an empty one is passed and
            // requestDidFinish() looks it up by order id.
            refreshReceipt(row.itemId, storedText(row.itemObject), QString());
        }
    }
    if (const auto waiting = m_store.getAllItemsFromTable(kWaitingTable)) {
        for (const KeyValueTableItem &row : *waiting) {
            if (row.itemObject.toMap().isEmpty())
                continue;
            // verifyRow() skips a key whose upload is still running, so checking often does not
            // send a receipt twice at once.
            verifyRow(row.itemId);
        }
    }
    m_isCheckIAP = false;
}

void StoreService::refreshReceipt(const QString &orderId, const QString &productIdentifier,
                                  const QString &transactionIdentifier)
{
    // These fields travel with the request and are all requestDidFinish() has to find the purchase
    // by. Empty ones are left out and read back as empty text.
    QVariantMap properties;
    if (!orderId.isEmpty())
        properties.insert(kOrderId, orderId);
    if (!productIdentifier.isEmpty())
        properties.insert(kProductIdentifier, productIdentifier);
    if (!transactionIdentifier.isEmpty())
        properties.insert(kTransactionIdentifier, transactionIdentifier);
    auto request = std::make_unique<platform::ReceiptRefreshRequest>(m_queue, properties, this);
    platform::StoreRequest *key = request.get();
    m_storeRequests.emplace(key, std::move(request));
    key->start();
}

void StoreService::requestDidFinish(platform::StoreRequest *request)
{
    // Takes the request out of the map but keeps it alive until this method returns, since refresh
    // still points to it.
    auto owned = m_storeRequests.extract(request);
    auto *refresh = dynamic_cast<platform::ReceiptRefreshRequest *>(request);
    // A products request has nothing left to do here: its products were handled in
    // productsRequestDidReceive().
    if (!refresh) {
        Log::info(QStringLiteral("----------反馈信息结束--------------"));
        return;
    }
    const QVariantMap properties = refresh->receiptProperties();
    const QString orderId = properties.value(kOrderId).toString();
    QString transactionIdentifier = properties.value(kTransactionIdentifier).toString();
    if (blank(orderId) && blank(transactionIdentifier))
        return;
    const QString receipt = readReceipt();
    // The rows are left as they were, so a later check asks again.
    if (receipt.isEmpty()) {
        Log::info(QStringLiteral("重刷新收据依然收不到"));
        return;
    }
    Log::info(QStringLiteral("刷新到收据"));
    const QString key = blank(orderId) ? transactionIdentifier : orderId;
    // Only a purchase still pending is completed: another path may have settled it.
    const bool isOrderRow = !blank(orderId) && m_store.getKeyValueTableItemById(orderId, kOrderTable).has_value();
    const bool isWaitingRow = m_store.getKeyValueTableItemById(key, kWaitingTable).has_value();
    if (!isOrderRow && !isWaitingRow)
        return;
    if (blank(transactionIdentifier))
        transactionIdentifier = transactionForOrder(orderId);
    // The store shows no purchased transaction for this order yet, so its row stays for the next
    // check.
    if (blank(transactionIdentifier))
        return;
    // With both receipt and transaction known, the purchase moves on: its order row goes and
    // submit() writes the waiting row.
    if (isOrderRow)
        m_store.deleteObjectById(orderId, kOrderTable);
    // Recorded for finishing only if the store still holds the transaction. Otherwise the receipt
    // is verified all the same and finishRecorded() finds nothing to finish.
    const QList<platform::PaymentTransaction> open = m_queue.transactions();
    if (std::any_of(open.cbegin(), open.cend(),
                    [&](const platform::PaymentTransaction &t) { return t.transactionIdentifier == transactionIdentifier; }))
        m_transactionDict.insert(key, transactionIdentifier);
    submit(key, orderId, transactionIdentifier, receipt);
}

void StoreService::requestDidFail(platform::StoreRequest *request, const QString &errorDescription)
{
    Log::info(QStringLiteral("-------弹出错误信息----------"));
    auto owned = m_storeRequests.extract(request);
    // A failed refresh touches no row, so the purchase stays pending for a later check.
    if (dynamic_cast<platform::ReceiptRefreshRequest *>(request)) {
        pay(-1, QStringLiteral("刷新收据不成功"));
        return;
    }
    // A product the store could not be asked about ends the purchase's wait too.
    m_productRequestOrders.remove(request);
    pay(-1, errorDescription.isEmpty() ? QStringLiteral("出错了") : errorDescription);
}

// --- answers ---

void StoreService::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    // Answers are told apart by the client's address; a client not created yet is null and matches
    // no sender.
    if (client == m_productsClient.get())
        answerProducts(response);
    else if (client == m_submitOrderClient.get())
        answerOrder(response);
    else if (client == m_iapverifyPutClient.get())
        answerVerify(response);
}
