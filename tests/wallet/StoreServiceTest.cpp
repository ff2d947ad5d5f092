// The purchase engine against the fixture service and the store stand-in: what each
// store event and each verification answer leaves in the two tables and in the store's
// queue, the retries of undecided answers, the receipts the waiting rows keep (and keep
// out of the console), transactions without an order id, the product list, and
// purchases cut short by a restart.

#include "WalletTestSupport.h"

#include "LogCapture.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/QKSessionManager.h"
#include "platform/MainClock.h"

#include <QFile>

#include <chrono>

using namespace wallettest;
using Outcome = platform::PaymentQueue::Outcome;
using Verify = fixture::WalletFixture::Verify;

namespace {

const QString kSix = QStringLiteral("lintrove.coupon.6");

struct EngineCase {
    const char *name;
    Outcome store;
    QList<Verify> answers;
    bool verified;       // the service was asked
    quint64 waitingRows; // left in "WaitingIapVerifyTable"
    quint64 orderRows;   // left in "DoIapOrderIdTable"
    bool finished;       // the store transaction is off the queue
    QString result;      // the pay listener's last code and message
    qint64 credited;     // coupons added to the balance
};

void PrintTo(const EngineCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixture service, the user signed in and an engine over a store of the test's own.
template <class Base>
struct EngineFixture : Base {
    fixture::FixtureServer server;
    platform::PaymentQueue queue{storeFolder()};
    std::unique_ptr<StoreService> engine;
    PayLog log;

    void SetUp() override
    {
        signIn(server);
        engine = std::make_unique<StoreService>(queue, KeyValueService::sharedInstance());
        log.listen(*engine);
    }
    qint64 balance() { return balanceOf(server); }
    void setVerify(const QList<Verify> &answers)
    {
        server.service().withWallet([&](fixture::WalletFixture &w) { w.scriptVerify(answers); });
    }
    int verifyCount()
    {
        int n = 0;
        server.service().withWallet([&](fixture::WalletFixture &w) { n = w.verifyCount(); });
        return n;
    }
    bool hasOpenPurchase() const
    {
        for (const auto &t : queue.transactions()) {
            if (t.state == platform::TransactionState::Purchased)
                return true;
        }
        return false;
    }
};

using Engine = EngineFixture<::testing::TestWithParam<EngineCase>>;

TEST_P(Engine, StoreEventAndServiceAnswerDecideRowsAndFinishing)
{
    const EngineCase &c = GetParam();
    QKSessionManager::sharedInstance().setTimeoutInterval(1);
    server.service().withWallet([](fixture::WalletFixture &w) { w.setLateMs(4000); });
    // Retries wait on the manual clock, so what one answer leaves can be looked at.
    platform::ManualClock clock;
    queue.setOutcome(c.store);
    setVerify(c.answers);
    const qint64 before = balance();

    engine->buyProducts(kSix);
    if (c.result.isEmpty()) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return log.saw(QStringLiteral("0:正在准备支付...")); }, 10000));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !queue.transactions().isEmpty(); }, 5000));
        testsupport::waitUntil([] { return false; }, 300);
    } else {
        ASSERT_TRUE(testsupport::waitUntil([&] { return log.results() > 0; }, 15000)) << log.pays.join(" | ").toStdString();
        EXPECT_EQ(log.pays.last(), c.result) << log.pays.join(" | ").toStdString();
    }
    EXPECT_EQ(verifyCount() > 0, c.verified);
    EXPECT_EQ(rows(StoreService::kWaitingTable), c.waitingRows);
    EXPECT_EQ(rows(StoreService::kOrderTable), c.orderRows);
    EXPECT_EQ(queue.transactions().isEmpty(), c.finished);
    EXPECT_EQ(balance() - before, c.credited);
    EXPECT_EQ(log.results(), c.result.isEmpty() ? 0 : 1) << "one report per purchase";
}

const QString kDone = QStringLiteral("1:支付完成,感谢您的支持");
const QString kUnknown = QStringLiteral("-1:未知错误");

INSTANTIATE_TEST_SUITE_P(
    Table, Engine,
    ::testing::Values(
        EngineCase{"purchased_verified", Outcome::Purchase, {}, true, 0, 0, true, kDone, 450},
        EngineCase{"purchased_refused_inside_2xx",
                   Outcome::Purchase,
                   {Verify::RefuseInside2xx},
                   true,
                   0,
                   0,
                   true,
                   QStringLiteral("-1:收据无效"),
                   0},
        EngineCase{"purchased_answer_502", Outcome::Purchase, {Verify::Http502}, true, 1, 0, false, kUnknown, 0},
        EngineCase{
            "purchased_answer_500", Outcome::Purchase, {Verify::Http500}, true, 1, 0, false, QStringLiteral("-1:服务器内部错误"), 0},
        // The network layer tries a dropped PUT once more by itself.
        EngineCase{
            "purchased_connection_dropped", Outcome::Purchase, {Verify::Drop, Verify::Drop}, true, 1, 0, false, kUnknown, 0},
        // The service credited it, but its answer never came: the row waits for a retry.
        EngineCase{"purchased_answer_too_late", Outcome::Purchase, {Verify::Late}, true, 1, 0, false, kUnknown, 450},
        EngineCase{"cancelled", Outcome::Cancel, {}, false, 0, 0, true, QStringLiteral("-1:购买已取消"), 0},
        EngineCase{"failed", Outcome::Fail, {}, false, 0, 0, true, QStringLiteral("-1:无法连接到商店"), 0},
        EngineCase{"deferred", Outcome::Defer, {}, false, 0, 1, false, QString(), 0},
        EngineCase{"purchasing", Outcome::Hold, {}, false, 0, 1, false, QString(), 0}),
    [](const ::testing::TestParamInfo<EngineCase> &row) { return std::string(row.param.name); });

struct EngineFlow : EngineFixture<::testing::Test> {};

TEST_F(EngineFlow, AnUndecidedAnswerIsRetriedWithGrowingWaitsAndCreditedOnce)
{
    using namespace std::chrono_literals;
    platform::ManualClock clock;
    setVerify({Verify::Http500, Verify::Http502});
    const qint64 before = balance();
    engine->buyProducts(kSix);
    ASSERT_TRUE(testsupport::waitUntil([&] { return verifyCount() == 1 && log.results() == 1; }, 15000));
    EXPECT_EQ(rows(StoreService::kWaitingTable), 1u);
    clock.advance(1900ms);
    testsupport::waitUntil([] { return false; }, 200);
    EXPECT_EQ(verifyCount(), 1) << "the first retry waits two seconds";
    clock.advance(200ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return verifyCount() == 2 && log.results() == 2; }, 5000));
    EXPECT_EQ(log.pays.filter(QStringLiteral("-1:")), (QStringList{QStringLiteral("-1:服务器内部错误"), kUnknown}))
        << "every answer that decides nothing is reported";
    clock.advance(3900ms);
    testsupport::waitUntil([] { return false; }, 200);
    EXPECT_EQ(verifyCount(), 2) << "the second waits four";
    clock.advance(200ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.saw(kDone); }, 5000));
    EXPECT_EQ(verifyCount(), 3);
    EXPECT_EQ(balance() - before, 450);
    EXPECT_EQ(rows(StoreService::kWaitingTable), 0u);
    EXPECT_TRUE(queue.transactions().isEmpty());
}

TEST_F(EngineFlow, RetriesStopAtTheBoundAndTheNextCheckSendsAgain)
{
    using namespace std::chrono_literals;
    platform::ManualClock clock;
    QList<Verify> outage(StoreService::kMaxRetries + 1, Verify::Http500);
    setVerify(outage);
    engine->buyProducts(kSix);
    ASSERT_TRUE(testsupport::waitUntil([&] { return verifyCount() == 1; }, 15000));
    for (int i = 1; i <= StoreService::kMaxRetries + 2; ++i) {
        clock.advance(std::chrono::seconds(2 << i));
        testsupport::waitUntil([&] { return verifyCount() == i + 1; }, 2000);
    }
    EXPECT_EQ(verifyCount(), StoreService::kMaxRetries + 1);
    EXPECT_EQ(log.pays.count(QStringLiteral("-1:服务器内部错误")), StoreService::kMaxRetries + 1);
    EXPECT_EQ(rows(StoreService::kWaitingTable), 1u) << "an outage never drops the receipt";
    engine->doCheckIAP();
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.saw(kDone); }, 5000));
    EXPECT_EQ(rows(StoreService::kWaitingTable), 0u);
}

TEST_F(EngineFlow, TheWaitingRowHoldsTheReceiptAndIsTheUploadsBody)
{
    queue.setOutcome(Outcome::Purchase);
    setVerify(QList<Verify>(8, Verify::Http500));
    engine->buyProducts(kSix);
    ASSERT_TRUE(testsupport::waitUntil([&] { return verifyCount() == 1; }, 15000));
    const auto items = KeyValueService::sharedInstance().getAllItemsFromTable(StoreService::kWaitingTable);
    ASSERT_TRUE(items && items->size() == 1);
    const QVariantMap row = items->first().itemObject.toMap();
    QFile receipt(queue.receiptPath());
    ASSERT_TRUE(receipt.open(QIODevice::ReadOnly));
    const QVariantMap expected{{"type", "syn"},
                               {"orderId", items->first().itemId},
                               {"transactionReceipt", QString::fromLatin1(receipt.readAll().toBase64())},
                               {"transactionIdentifier", queue.transactions().first().transactionIdentifier}};
    EXPECT_EQ(row, expected);
    QVariantMap body;
    server.service().withWallet([&](fixture::WalletFixture &w) { body = w.lastVerifyBody(); });
    EXPECT_EQ(body, row);
}

// What the pending check does with a waiting row by the receipt it holds: a receipt of
// two characters or more is uploaded as the row stands; a shorter one never is, and the
// store is asked for a receipt instead.
TEST_F(EngineFlow, APendingRowIsUploadedOnlyWithAReceiptOfTwoCharactersOrMore)
{
    struct Case {
        const char *receipt;
        bool uploaded;
    };
    // "{}" in Base64: a receipt the service refuses, so the row goes after one answer.
    const Case cases[] = {{"", false}, {"e", false}, {"e30=", true}};
    queue.setRefreshFailure(QStringLiteral("无法连接到商店"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.receipt);
        const QVariantMap row{{"type", "syn"},
                              {"orderId", "88001"},
                              {"transactionReceipt", QString::fromLatin1(c.receipt)},
                              {"transactionIdentifier", "1000000088"}};
        KeyValueService::sharedInstance().putObject(row, QStringLiteral("88001"), StoreService::kWaitingTable);
        const int asked = verifyCount();
        log.pays.clear();
        engine->doCheckIAP();
        if (c.uploaded) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return log.results() == 1; }, 15000));
            EXPECT_EQ(verifyCount(), asked + 1);
            QVariantMap body;
            server.service().withWallet([&](fixture::WalletFixture &w) { body = w.lastVerifyBody(); });
            EXPECT_EQ(body, row);
            EXPECT_EQ(log.pays, (QStringList{QStringLiteral("-1:收据无效")}));
            EXPECT_EQ(rows(StoreService::kWaitingTable), 0u);
        } else {
            ASSERT_TRUE(testsupport::waitUntil([&] { return log.results() == 1; }, 15000));
            EXPECT_EQ(log.pays, (QStringList{QStringLiteral("-1:刷新收据不成功")}));
            EXPECT_EQ(verifyCount(), asked);
            EXPECT_EQ(rows(StoreService::kWaitingTable), 1u);
        }
    }
}

TEST_F(EngineFlow, APurchaseWithoutReceiptIsReportedAndCompletedByTheRefreshItStarts)
{
    queue.setOutcome(Outcome::Hold);
    engine->buyProducts(kSix);
    ASSERT_TRUE(testsupport::waitUntil([&] { return queue.transactions().size() == 1; }, 15000));
    const QString id = queue.transactions().first().transactionIdentifier;
    queue.resolve(id, Outcome::Purchase);
    queue.removeReceipt(); // the store delivers before the receipt is on the device
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.saw(kDone); }, 15000)) << log.pays.join(" | ").toStdString();
    EXPECT_TRUE(log.saw(QStringLiteral("-1:查询不到收据")));
    EXPECT_EQ(rows(StoreService::kWaitingTable), 0u);
    EXPECT_TRUE(queue.transactions().isEmpty());
}

// A purchase in flight and a transaction of the same product that carries no order id
// (a store that lost the application's mark): the marked one is verified and credited
// once, the unmarked one is reported and stays on the queue, whichever the store
// delivers first, and the next start does not credit or finish anything else.
struct UnmarkedTransaction : EngineFixture<::testing::TestWithParam<bool>> {};

TEST_P(UnmarkedTransaction, IsReportedAndLeftUnfinishedWhicheverComesFirst)
{
    const bool unmarkedFirst = GetParam();
    queue.setOutcome(Outcome::Hold);
    const qint64 before = balance();
    engine->buyProducts(kSix);
    ASSERT_TRUE(testsupport::waitUntil([&] { return queue.transactions().size() == 1; }, 15000));
    const QString marked = queue.transactions().first().transactionIdentifier;
    queue.addPayment({kSix, QString()});
    ASSERT_EQ(queue.transactions().size(), 2);
    const QString unmarked = queue.transactions().last().transactionIdentifier;
    testsupport::spinEventLoop(50); // no order for it is stored within this time
    ASSERT_EQ(rows(StoreService::kOrderTable), 1u) << "the marked purchase's order waits for its payment";

    queue.resolve(unmarkedFirst ? unmarked : marked, Outcome::Purchase);
    queue.resolve(unmarkedFirst ? marked : unmarked, Outcome::Purchase);
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.saw(kDone) && log.saw(QStringLiteral("-1:查询不到订单")); }, 15000))
        << log.pays.join(" | ").toStdString();
    testsupport::waitUntil([] { return false; }, 300);
    QStringList credited;
    server.service().withWallet([&](fixture::WalletFixture &w) { credited = w.credited(); });
    EXPECT_EQ(credited, QStringList{marked});
    EXPECT_EQ(balance() - before, 450);
    ASSERT_EQ(queue.transactions().size(), 1);
    EXPECT_EQ(queue.transactions().first().transactionIdentifier, unmarked);
    EXPECT_EQ(rows(StoreService::kOrderTable), 0u);
    EXPECT_EQ(rows(StoreService::kWaitingTable), 0u);

    // The next start: the store hands the unmarked one over again.
    engine.reset();
    platform::PaymentQueue again(storeFolder());
    StoreService restarted(again, KeyValueService::sharedInstance());
    PayLog after;
    after.listen(restarted);
    restarted.doCheckIAP();
    ASSERT_TRUE(testsupport::waitUntil([&] { return after.saw(QStringLiteral("-1:查询不到订单")); }, 15000))
        << after.pays.join(" | ").toStdString();
    testsupport::waitUntil([] { return false; }, 300);
    server.service().withWallet([&](fixture::WalletFixture &w) { credited = w.credited(); });
    EXPECT_EQ(credited, QStringList{marked});
    EXPECT_EQ(balance() - before, 450);
    EXPECT_EQ(again.transactions().size(), 1);
    EXPECT_EQ(after.results(), 1);
}

INSTANTIATE_TEST_SUITE_P(ArrivalOrder, UnmarkedTransaction, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &arrival) {
                             return std::string(arrival.param ? "unmarked_first" : "marked_first");
                         });

TEST_F(EngineFlow, AnOrderRowTheStoreNeverSawGoesAtTheCheckWithoutARefresh)
{
    // A purchase still on the store's queue keeps its row.
    queue.setOutcome(Outcome::Hold);
    engine->buyProducts(kSix);
    ASSERT_TRUE(testsupport::waitUntil([&] { return queue.transactions().size() == 1; }, 15000));
    const QString kept = queue.transactions().first().payment.applicationUsername;
    // A run that ended between writing the row and queuing the payment left this one.
    KeyValueService::sharedInstance().putString(kSix, QStringLiteral("77001"), StoreService::kOrderTable);
    queue.setRefreshFailure(QStringLiteral("无法连接到商店"));
    const int reportsBefore = log.pays.size();

    engine->doCheckIAP();
    testsupport::waitUntil([] { return false; }, 300);
    EXPECT_FALSE(
        KeyValueService::sharedInstance().getKeyValueTableItemById(QStringLiteral("77001"), StoreService::kOrderTable));
    EXPECT_TRUE(KeyValueService::sharedInstance().getKeyValueTableItemById(kept, StoreService::kOrderTable));
    // Only the held purchase's row asks the store for a receipt.
    EXPECT_EQ(log.pays.mid(reportsBefore), QStringList{QStringLiteral("-1:刷新收据不成功")});
}

TEST_F(EngineFlow, TwoPurchasesInFlightKeepTheirOwnOrderIds)
{
    queue.setOutcome(Outcome::Hold);
    engine->buyProducts(kSix);
    engine->buyProducts(QStringLiteral("lintrove.coupon.30"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return queue.queuedPayments().size() == 2; }, 15000));
    const auto payments = queue.queuedPayments();
    EXPECT_NE(payments.at(0).applicationUsername, payments.at(1).applicationUsername);
    EXPECT_EQ(rows(StoreService::kOrderTable), 2u);
    for (const auto &t : queue.transactions())
        queue.resolve(t.transactionIdentifier, Outcome::Purchase);
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.pays.count(kDone) == 2; }, 15000));
    EXPECT_EQ(rows(StoreService::kOrderTable), 0u);
}

TEST_F(EngineFlow, GuardsBeforeAnOrder)
{
    queue.setProducts({}); // the store knows no product
    engine->buyProducts(kSix);
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.results() == 1; }, 15000));
    EXPECT_EQ(log.pays.last(), QStringLiteral("-1:无效商品，请联系应用官方"));
    EXPECT_EQ(rows(StoreService::kOrderTable), 0u);

    queue.setProducts({{kSix, QStringLiteral("450")}});
    queue.setProductsFailure(QStringLiteral("无法连接到商店"));
    engine->buyProducts(kSix);
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.results() == 2; }, 15000));
    EXPECT_EQ(log.pays.last(), QStringLiteral("-1:无法连接到商店")) << "a failed product request ends the wait";

    queue.setCanMakePayments(false);
    engine->buyProducts(kSix);
    EXPECT_EQ(log.pays.last(), QStringLiteral("-1:设备不允许内购"));

    AccountService::lostAccountSessions();
    queue.setCanMakePayments(true);
    const int before = log.pays.size();
    engine->buyProducts(kSix);
    EXPECT_EQ(log.pays.size(), before + 1);
    EXPECT_EQ(log.pays.last(), QStringLiteral("-1:您还没有登录，请先登录后再充值")) << "no order without a user";
}

TEST_F(EngineFlow, ProductsLoadOnceAndReloadAlways)
{
    engine->loadProducts();
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.products.size() == 1; }, 15000));
    EXPECT_EQ(log.products.first(), QStringLiteral("1:"));
    EXPECT_EQ(engine->productNameList().size(), 4);
    engine->loadProducts();
    testsupport::waitUntil([] { return false; }, 300);
    EXPECT_EQ(log.products.size(), 1) << "a held list sends nothing and calls nothing";

    server.service().withWallet([](fixture::WalletFixture &w) { w.setProductsFail(true); });
    engine->reloadProducts();
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.products.size() == 2; }, 15000));
    EXPECT_EQ(log.products.last(), QStringLiteral("-1:商品列表暂不可用"));
    EXPECT_EQ(engine->productNameList().size(), 4) << "the list held stays";
}

TEST_F(EngineFlow, APageClearsOnlyTheListenersItInstalled)
{
    PayLog second;
    second.listen(*engine);
    engine->clearBlocks(&log.owner); // the first page goes away after the second came
    queue.setCanMakePayments(false);
    engine->buyProducts(kSix);
    EXPECT_EQ(second.pays, QStringList{QStringLiteral("-1:设备不允许内购")});
    EXPECT_TRUE(log.pays.isEmpty());
}

TEST_F(EngineFlow, ARestoredTransactionIsFinishedWithoutTheService)
{
    queue.setOutcome(Outcome::Purchase);
    setVerify({});
    engine->buyProducts(kSix);
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.saw(kDone); }, 15000));
    const int asked = verifyCount();
    LogCapture console;
    queue.restoreCompletedTransactions();
    ASSERT_TRUE(testsupport::waitUntil([&] { return queue.transactions().isEmpty() && queue.finishedCount() == 2; }, 5000));
    EXPECT_EQ(verifyCount(), asked);
    const QString text = LogCapture::text();
    const qsizetype handled = text.indexOf(QStringLiteral("restoreTransaction [INFO]  交易恢复处理"));
    const qsizetype bought = text.indexOf(QStringLiteral("[INFO] -----已经购买过该商品 --------"), handled);
    const qsizetype listed = text.indexOf(QStringLiteral("[INFO] -----商品添加进列表 --------"), bought);
    EXPECT_TRUE(handled >= 0 && bought > handled && listed > bought) << text.toStdString();
}

TEST(EngineVerdict, OnlyASuccessStatusCountsAndOnlyAnInvalidReceiptDrops)
{
    struct Row {
        uint type;
        int httpCode; // 0: no status in the body
        int errorCode;
        StoreService::Verdict verdict;
    };
    using V = StoreService::Verdict;
    const Row table[] = {
        {1, 200, 0, V::Accepted},    {1, 204, 0, V::Accepted},    {1, 205, 0, V::Undecided},   {1, 0, 0, V::Undecided},
        {1, 400, 21002, V::Refused}, {3, 400, 21002, V::Refused}, {3, 400, 0, V::Undecided},   {3, 401, 502, V::Undecided},
        {3, 403, 9, V::Undecided},   {3, 500, 500, V::Undecided}, {3, 502, 502, V::Undecided}, {3, 0, 0, V::Undecided},
        {2, 200, 0, V::Undecided},   {7, 0, 0, V::Undecided},
    };
    for (const Row &row : table) {
        HttpClientResponse response;
        response.responseType = row.type;
        if (row.httpCode)
            response.responseObject = QVariantMap{
                {"status", QVariantMap{{"httpCode", row.httpCode}, {"errorCode", row.errorCode}, {"msg", "m"}}}};
        EXPECT_EQ(StoreService::verdictOf(response), row.verdict)
            << "type " << row.type << " httpCode " << row.httpCode << " errorCode " << row.errorCode;
    }
}

// A process killed after the store took the money and before the service answered:
// the waiting row and the unfinished transaction are all that is left. The next start
// (a new queue and a new engine over the same folders) verifies it and credits it once.
TEST(EngineRestart, APurchaseCutShortIsVerifiedAtTheNextStartAndCreditedOnce)
{
    fixture::FixtureServer server;
    signIn(server);
    const qint64 before = server.service().balance();
    {
        platform::PaymentQueue queue(storeFolder());
        StoreService engine(queue, KeyValueService::sharedInstance());
        // The upload never reaches the service before the process dies.
        server.service().withWallet([](fixture::WalletFixture &w) { w.scriptVerify({Verify::Drop, Verify::Drop}); });
        engine.buyProducts(kSix);
        ASSERT_TRUE(testsupport::waitUntil([&] { return rows(StoreService::kWaitingTable) == 1; }, 15000));
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                int n = 0;
                server.service().withWallet([&](fixture::WalletFixture &w) { n = w.verifyCount(); });
                return n == 2;
            },
            5000));
    } // killed: nothing finished, nothing credited
    EXPECT_EQ(server.service().balance(), before);

    platform::PaymentQueue queue(storeFolder());
    ASSERT_EQ(queue.transactions().size(), 1);
    EXPECT_EQ(queue.transactions().first().state, platform::TransactionState::Purchased);
    StoreService engine(queue, KeyValueService::sharedInstance());
    engine.doCheckIAP();
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return rows(StoreService::kWaitingTable) == 0 && queue.transactions().isEmpty(); }, 15000));
    testsupport::waitUntil([] { return false; }, 500);
    EXPECT_EQ(server.service().balance(), before + 450) << "credited once";
    QStringList credited;
    server.service().withWallet([&](fixture::WalletFixture &w) { credited = w.credited(); });
    EXPECT_EQ(credited.size(), 1);
}

// A purchase whose verification decided nothing, then a restart: the waiting row keeps
// the receipt it was written with, so the next start verifies the purchase from the row
// even when the receipt file is gone (the store's handing the transaction over again
// does not blank it), and credits it once. The receipt never reaches the console.
TEST(EngineRestart, AKeptRowIsVerifiedFromItsOwnReceiptAtTheNextStart)
{
    fixture::FixtureServer server;
    signIn(server);
    LogCapture console;
    const qint64 before = server.service().balance();
    QVariantMap kept;
    {
        platform::ManualClock clock; // no retry before the process ends
        platform::PaymentQueue queue(storeFolder());
        StoreService engine(queue, KeyValueService::sharedInstance());
        PayLog log;
        log.listen(engine);
        server.service().withWallet([](fixture::WalletFixture &w) { w.scriptVerify({Verify::Http500}); });
        engine.buyProducts(kSix);
        ASSERT_TRUE(testsupport::waitUntil([&] { return log.results() == 1; }, 15000));
        ASSERT_EQ(log.pays.last(), QStringLiteral("-1:服务器内部错误"));
        const auto items = KeyValueService::sharedInstance().getAllItemsFromTable(StoreService::kWaitingTable);
        ASSERT_TRUE(items && items->size() == 1);
        kept = items->first().itemObject.toMap();
    }
    const QString receipt = kept.value(QStringLiteral("transactionReceipt")).toString();
    ASSERT_GT(receipt.size(), 16);

    platform::PaymentQueue queue(storeFolder());
    queue.removeReceipt();
    StoreService engine(queue, KeyValueService::sharedInstance());
    PayLog log;
    log.listen(engine);
    engine.doCheckIAP();
    ASSERT_TRUE(testsupport::waitUntil([&] { return log.results() == 1; }, 15000)) << log.pays.join(" | ").toStdString();
    EXPECT_EQ(log.pays.last(), QStringLiteral("1:支付完成,感谢您的支持"));
    QVariantMap body;
    server.service().withWallet([&](fixture::WalletFixture &w) { body = w.lastVerifyBody(); });
    EXPECT_EQ(body, kept);
    EXPECT_EQ(rows(StoreService::kWaitingTable), 0u);
    EXPECT_TRUE(queue.transactions().isEmpty());
    EXPECT_EQ(server.service().balance(), before + 450);
    EXPECT_FALSE(LogCapture::text().contains(receipt.left(16)));
}

} // namespace
