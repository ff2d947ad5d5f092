// The wallet's other pages in the real window against the fixture service: the phone's
// records pager from the Mine tab (ten records a page, the status texts), the tablet's
// records panel (twenty a page, kept per account), the auto-subscribe switches from the
// settings page (a refused change turns back), the monthly-ticket page and the
// purchase trouble report, which nothing opens and its test opens directly.

#include "WalletWindowTest.h"

#include "FixtureService.h"
#include "FixtureWallet.h"
#include "LogCapture.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/MineMainViewController.h"
#include "account/screens/MineViewController.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiResponse.h"
#include "data/api/BookLibService.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/BasePagerContainerViewController.h"
#include "foundation/values/AppFont.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/PaymentQueue.h"
#include "platform/PullToRefreshView.h"
#include "platform/Switch.h"
#include "platform/TextView.h"
#include "platform/Value1TableViewCell.h"
#include "shell/HubScreenNames.h"
#include "shell/RootViewController.h"
#include "shell/web/WebView.h"
#include "wallet/AutoBuyManageViewController.h"
#include "wallet/IapFixViewController.h"
#include "wallet/MineConsumerView.h"
#include "wallet/RecordListPage.h"
#include "wallet/RecordViewCells.h"
#include "wallet/SpentRecordViewCell.h"
#include "wallet/TicketController.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QUrlQuery>

#include <atomic>
#include <memory>

using namespace std::chrono_literals;

namespace {

struct WalletPages : WalletWindowTest {
    void start(platform::Idiom idiom)
    {
        server.service().withWallet([](fixture::WalletFixture &w) { w.seedRecords(25, 30); });
        launch(idiom);
        signIn();
    }
    int requestsTo(const char *path)
    {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += QString::fromUtf8(request.path).compare(QString::fromLatin1(path), Qt::CaseInsensitive) == 0;
        return count;
    }
    void push(platform::ViewController *page)
    {
        ASSERT_NE(page, nullptr);
        nav()->pushViewController(page, false);
        step(20ms);
    }
    // Started on a tablet: the Mine panel's records row tapped, and its panel once shown.
    MineConsumerView *openRecordsPanel()
    {
        start(platform::Idiom::Tablet);
        auto *mine = mineTab<MineMainViewController>();
        const int row = mine ? tabletRow(mine, QStringLiteral("充值/消费记录")) : -1;
        if (row < 0)
            return nullptr;
        tapRow(mine->tableView(), 0, row);
        MineConsumerView *panel = nullptr;
        waitFor([&] { return (panel = dynamic_cast<MineConsumerView *>(mine->currentPanel())) != nullptr; });
        return panel;
    }
};

TEST_F(WalletPages, PhoneRecordsPagerPagesByTenWithStatusTexts)
{
    start(platform::Idiom::Phone);
    const LogCapture log;
    auto *mine = mineTab<MineViewController>();
    ASSERT_NE(mine, nullptr);
    const auto [section, row] = phoneRow(mine, QStringLiteral("VipRecordViewController"));
    ASSERT_GE(section, 0);
    tapRow(mine->tableView(), section, row);
    auto *pager = waitForTop<BasePagerContainerViewController>();
    ASSERT_NE(pager, nullptr);
    RecordListPage *orders = nullptr;
    ASSERT_TRUE(waitFor([&] {
        const auto pages = pager->findChildren<RecordListPage *>();
        for (RecordListPage *page : pages) {
            if (page->kind() == RecordListPage::Kind::Orders)
                orders = page;
        }
        return orders && orders->records().size() == 10;
    }));
    auto *first = dynamic_cast<PhoneBuyRecordViewCell *>(orders->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->info()->text(), QStringLiteral("2250+100火劵(30元)"));
    EXPECT_EQ(first->status()->text(), QStringLiteral("支付成功完成"));
    EXPECT_EQ(first->time()->text(), QStringLiteral("2026-11-30"));
    // Each answer the recharge tab takes is logged with its response type (1: network).
    EXPECT_TRUE(LogCapture::text().contains(QStringLiteral("--- - --   load finish ... ...  1")));
    shot(QStringLiteral("wallet_records_phone.png"));

    orders->loadMore();
    ASSERT_TRUE(waitFor([&] { return orders->records().size() == 20 && orders->currentPageNo() == 1; }));
    orders->loadMore();
    ASSERT_TRUE(waitFor([&] { return orders->records().size() == 25 && orders->currentPageNo() == 2; }));
    orders->loadMore();
    ASSERT_TRUE(waitFor([&] { return !orders->hasMorePager(); }));
    EXPECT_EQ(orders->records().size(), 25);
}

// A consumption tab opens with its header loading; a pull starts it over: the rows go at
// once and the first page comes again from the network.
TEST_F(WalletPages, PhoneConsumptionTabStartsOverOnAPull)
{
    start(platform::Idiom::Phone);
    auto *page = new RecordListPage(RecordListPage::Kind::Chapters);
    push(page);
    platform::PullToRefreshView *header = page->tableView()->tableController()->pullToRefreshView();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->records().size() == 10; }));
    ASSERT_TRUE(waitFor([&] { return header->state() == platform::PullToRefreshView::Normal; }));
    const int asked = requestsTo("/user/consumes");

    header->startLoading(true, false);
    EXPECT_TRUE(page->records().isEmpty());
    EXPECT_EQ(header->state(), platform::PullToRefreshView::Loading);
    ASSERT_TRUE(waitFor([&] { return page->records().size() == 10; }));
    EXPECT_EQ(requestsTo("/user/consumes"), asked + 1);
    ASSERT_TRUE(waitFor([&] { return header->state() == platform::PullToRefreshView::Normal; }));
}

// A pull on the recharge tab while a later page is on its way starts the list over from
// the network; the later page is dropped, and a load-more meanwhile asks for nothing.
TEST_F(WalletPages, PhoneRechargeTabPulledWhileALaterPageIsOnItsWayStartsOver)
{
    start(platform::Idiom::Phone);
    // Held: a later page, and a first page while holdFirst is set.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto holdFirst = std::make_shared<std::atomic<bool>>(false);
    server.http().setHold([release, holdFirst](const testsupport::RecordedRequest &request) {
        if (request.path != "/user/iap/orders" || release->load())
            return false;
        const QString asked = request.query().queryItemValue("page");
        return asked == QStringLiteral("1") || (asked == QStringLiteral("0") && holdFirst->load());
    });
    auto *page = new RecordListPage(RecordListPage::Kind::Orders);
    push(page);
    platform::PullToRefreshView *header = page->tableView()->tableController()->pullToRefreshView();
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->records().size() == 10; }));
    ASSERT_TRUE(waitFor([&] { return header->state() == platform::PullToRefreshView::Normal; }));
    const auto firstPages = [&] {
        return int(server.http().requestLines().filter(QStringLiteral("GET /user/iap/orders?page=0")).size());
    };
    const int asked = firstPages();
    page->loadMore();
    ASSERT_TRUE(waitFor([&] { return requestsTo("/user/iap/orders") == asked + 1; }));

    holdFirst->store(true);
    header->startLoading(true, false);
    EXPECT_TRUE(waitFor([&] { return firstPages() == asked + 1; })) << "the pull goes to the network";
    page->loadMore();
    step(100ms);
    release->store(true);
    ASSERT_TRUE(waitFor([&] { return header->state() == platform::PullToRefreshView::Normal; }));
    step(300ms);
    EXPECT_EQ(page->records().size(), 10);
    EXPECT_EQ(page->currentPageNo(), 0);
    EXPECT_EQ(requestsTo("/user/iap/orders"), asked + 2) << "no load-more while the first page is on its way";
    server.http().setHold({});
}

// A segment control placed on a consumption tab turns it to the other kind, and its
// return button leaves it.
TEST_F(WalletPages, PhoneConsumptionTabTurnsToTheOtherKindAndReturns)
{
    start(platform::Idiom::Phone);
    auto *page = new RecordListPage(RecordListPage::Kind::Chapters);
    push(page);
    ASSERT_TRUE(waitFor([&] { return page->records().size() == 10; }));
    const auto rewards = [&] { return int(server.http().requestLines().filter(QStringLiteral("type=reward")).size()); };
    page->ZRSegmentViewSelectButton(nullptr, 0);
    EXPECT_EQ(page->records().size(), 10) << "the kind shown already asks for nothing";
    page->ZRSegmentViewSelectButton(nullptr, 1);
    EXPECT_EQ(page->kind(), RecordListPage::Kind::Rewards);
    EXPECT_TRUE(page->records().isEmpty());
    ASSERT_TRUE(waitFor([&] { return page->records().size() == 10; }));
    EXPECT_EQ(rewards(), 1);
    page->onReturnBtnTap();
    EXPECT_TRUE(waitFor([&] { return top<RecordListPage>() == nullptr; }));
}

// Without a copy in the cache the panel's first load tells a refused answer.
TEST_F(WalletPages, TabletRecordsPanelTellsARefusedFirstLoad)
{
    server.http().route("GET", "/user/iap/Orders",
                        testsupport::ScriptedResponse::envelope(500, QVariantList(), 1, QStringLiteral("记录暂时不可用")));
    MineConsumerView *panel = openRecordsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(waitFor([&] { return hudTexts(panel).contains(QStringLiteral("记录暂时不可用")); }))
        << hudTexts(panel).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(panel->list(MineConsumerView::Recharge).isEmpty());
}

TEST_F(WalletPages, TabletRecordsPanelPagesByTwentyAndKeepsEachAccountsCopy)
{
    MineConsumerView *panel = openRecordsPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([&] { return panel->list(MineConsumerView::Recharge).size() >= 20; }));
    EXPECT_EQ(panel->list(MineConsumerView::Recharge).size(), 20);
    // A recharge row: one line, the coupons on the left and the state and time on the right.
    platform::TableView *table = panel->tableView();
    auto *order = dynamic_cast<platform::Value1TableViewCell *>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->textLabel()->text(), QStringLiteral("2250+100火劵(30元)"));
    EXPECT_EQ(order->detailTextLabel()->text(), QStringLiteral("订单处理完成 | 2026-11-30 10:00:00"));
    for (platform::Label *label : {order->textLabel(), order->detailTextLabel()}) {
        EXPECT_EQ(label->font().family(), AppFont::hyQiHei(15).family());
        EXPECT_EQ(label->font().pointSizeF(), AppFont::hyQiHei(15).pointSizeF());
        EXPECT_EQ(label->textColor(), QColor(111, 113, 121));
    }
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 44);
    EXPECT_EQ(order->separatorColor(), QColor(242, 242, 242));
    shot(QStringLiteral("wallet_records_tablet.png"));
    // The last row asks for the second page once it comes into view.
    table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->frame().height())));
    ASSERT_TRUE(waitFor([&] { return panel->list(MineConsumerView::Recharge).size() == 25; }))
        << panel->list(MineConsumerView::Recharge).size();
    EXPECT_EQ(panel->curPage(MineConsumerView::Recharge), 1);
    const QVariantList cached =
        BookLibService::sharedInstance().getLocalObjectByKey(MineConsumerView::cacheKey(MineConsumerView::Recharge)).toList();
    EXPECT_EQ(cached.size(), 25);
    EXPECT_TRUE(MineConsumerView::cacheKey(0).endsWith(QString::number(AccountService::currentAccountId())));

    // "消费": cards 133 points high with no separators.
    table->setContentOffset(QPointF(0, 0));
    tap(panel->seqmentView()->buttons().at(1));
    ASSERT_EQ(panel->segType(), MineConsumerView::Spent);
    ASSERT_TRUE(waitFor([&] { return panel->list(MineConsumerView::Spent).size() >= 20; }));
    SpentRecordViewCell *spent = nullptr;
    waitFor([&] { return (spent = dynamic_cast<SpentRecordViewCell *>(table->cellForRowAtIndexPath({0, 0}))) != nullptr; });
    ASSERT_NE(spent, nullptr);
    EXPECT_EQ(spent->spentType()->text(), QStringLiteral("订阅章节"));
    EXPECT_EQ(spent->spentInfo()->text(), QStringLiteral("《星海拾光录》第40章"));
    EXPECT_EQ(spent->spentTime()->text(), QStringLiteral("2026-12-01 21:30:00"));
    EXPECT_EQ(spent->spentMoney()->text(), QStringLiteral("12火劵"));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 133);
    EXPECT_EQ(spent->separatorColor().alpha(), 0) << "the consumption list draws no separators";
    shot(QStringLiteral("wallet_records_tablet_spent.png"));

    // Back to "充值": refilled from the copy before anything is asked, separators again.
    const int asked = requestsTo("/user/iap/orders");
    tap(panel->seqmentView()->buttons().at(0));
    EXPECT_EQ(panel->list(MineConsumerView::Recharge).size(), 25);
    waitFor([&] {
        return (order = dynamic_cast<platform::Value1TableViewCell *>(table->cellForRowAtIndexPath({0, 0}))) != nullptr;
    });
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->separatorColor(), QColor(242, 242, 242));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 44);

    // Opened again: straight from the copy, nothing asked.
    auto *again = new MineConsumerView;
    EXPECT_EQ(again->list(MineConsumerView::Recharge).size(), 25);
    EXPECT_EQ(again->curPage(MineConsumerView::Recharge), 1);
    // Nothing is asked meanwhile: the clock's delayed work and a request on the wire get the time.
    step(50ms);
    testsupport::spinEventLoop(50);
    EXPECT_EQ(requestsTo("/user/iap/orders"), asked);
    delete again;
}

TEST_F(WalletPages, AutoSubscribeSwitchesAndARefusedChangeTurnsBack)
{
    start(platform::Idiom::Phone);
    push(AppService::screenNamed(HubScreenNames::autoBuyManage));
    auto *page = waitForTop<AutoBuyManageViewController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->vipList().size() == 3; }));
    AutoBuyTableCell *row = nullptr;
    waitFor([&] {
        return (row = dynamic_cast<AutoBuyTableCell *>(page->myTableView()->cellForRowAtIndexPath({0, 1}))) != nullptr;
    });
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->novelNameLabel()->text(), QStringLiteral("青石巷的猫"));
    EXPECT_FALSE(row->autoBuySwitch()->isOn());
    shot(QStringLiteral("wallet_auto_subscribe.png"));

    tap(row->autoBuySwitch());
    ASSERT_TRUE(showsTip(page, QStringLiteral("修改成功")));
    bool on = false;
    server.service().withWallet([&](fixture::WalletFixture &w) { on = w.autoOrder(1002); });
    EXPECT_TRUE(on);
    EXPECT_TRUE(page->vipList().at(1).toMap().value("autoOrder").toBool()) << "the record follows a change made";

    server.service().withWallet([](fixture::WalletFixture &w) { w.setAutoSubscribeFails(true); });
    row = dynamic_cast<AutoBuyTableCell *>(page->myTableView()->cellForRowAtIndexPath({0, 1}));
    tap(row->autoBuySwitch());
    ASSERT_TRUE(showsTip(page, QStringLiteral("修改失败，请稍后再试")));
    row = dynamic_cast<AutoBuyTableCell *>(page->myTableView()->cellForRowAtIndexPath({0, 1}));
    EXPECT_TRUE(row->autoBuySwitch()->isOn()) << "a refused change turns the switch back";
    EXPECT_TRUE(page->vipList().at(1).toMap().value("autoOrder").toBool());
}

TEST_F(WalletPages, TicketPageAsksTheServicesPagesAndSwitchesBetweenThem)
{
    start(platform::Idiom::Phone);
    push(AppService::screenNamed(HubScreenNames::ticket));
    auto *page = waitForTop<TicketController>();
    ASSERT_NE(page, nullptr);
    platform::Label *title = nullptr;
    for (platform::Label *label : page->view()->findChildren<platform::Label *>()) {
        if (label->text() == QStringLiteral("我的月票"))
            title = label;
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->frame(), QRectF((page->view()->frame().width() - 70) / 2, 34, 70, 21.5));
    // The tabs stand on white over the grey page.
    const QImage shown = page->view()->grab().toImage();
    const qreal dpr = shown.devicePixelRatio();
    EXPECT_EQ(shown.pixelColor(QPoint(int(5 * dpr), int(page->segmentView()->frame().center().y() * dpr))).rgb(),
              QColor(Qt::white).rgb());
    // The fixture serves no https, so the service's pages cannot load here; the page
    // still switches and keeps off foreign hosts. The loading tip covers the page for as
    // long as the page loads, which here is for ever, so the click goes to the button itself.
    QTest::mouseClick(page->segmentView()->buttons().at(1), Qt::LeftButton);
    step(20ms);
    // The button operations load their pages (the addresses are the unit tests'); with no
    // bar set there is no picture to light, and nothing else changes.
    EXPECT_EQ(page->navBar(), nullptr);
    for (void (TicketController::*tapped)() :
         {&TicketController::onBuyBtnTap, &TicketController::onValidBtnTap, &TicketController::onVoteBtnTap}) {
        (page->*tapped)();
        // Nothing opens meanwhile.
        step(20ms);
        EXPECT_EQ(top<TicketController>(), page);
    }
    page->webViewLoad(QUrl(QStringLiteral("https://elsewhere.example/TicketList.html")));
    // The foreign page does not come meanwhile.
    step(20ms);
    EXPECT_NE(page->webView()->url().host(), QStringLiteral("elsewhere.example")) << "a foreign page is not shown";
    shot(QStringLiteral("wallet_tickets.png"));
}

TEST_F(WalletPages, TroubleReportShowsTheReceiptsAndSendsTheText)
{
    start(platform::Idiom::Phone);
    auto *page = IapFixViewController::instance();
    push(page);
    ASSERT_EQ(waitForTop<IapFixViewController>(), page);
    ASSERT_TRUE(waitFor([&] { return page->commitBtn()->isEnabled(); }));
    EXPECT_EQ(page->sugText()->text(), QStringLiteral("查询不到收据"));
    {
        // Every change the user makes is logged with what it puts in, a paste as well as
        // a key; what the page writes there itself is not.
        const LogCapture log;
        page->sugText()->editor()->moveCursor(QTextCursor::End);
        page->sugText()->editor()->insertPlainText(QStringLiteral("，订单号123"));
        EXPECT_TRUE(LogCapture::text().contains(QStringLiteral("-------  text: ，订单号123")));
        EXPECT_FALSE(LogCapture::text().contains(QStringLiteral("查询不到收据")));
        page->sugText()->becomeFirstResponder();
        ASSERT_TRUE(waitFor([&] { return page->sugText()->isFirstResponder(); }));
        page->textFieldDoneEditing(page->sugText());
        EXPECT_FALSE(page->sugText()->isFirstResponder());
    }
    page->sugText()->setText(QString());
    tap(page->commitBtn());
    EXPECT_TRUE(showsTip(page, QStringLiteral("请输入建议内容")));
    page->sugText()->setText(QStringLiteral("充值后余额没有变化"));
    // A typed line feed ends the editing and stays out of the text; so does a tap beside it.
    page->sugText()->becomeFirstResponder();
    ASSERT_TRUE(waitFor([&] { return page->sugText()->isFirstResponder(); }));
    page->sugText()->editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(page->sugText()->editor(), Qt::Key_Return);
    EXPECT_FALSE(page->sugText()->isFirstResponder());
    EXPECT_EQ(page->sugText()->text(), QStringLiteral("充值后余额没有变化"));
    page->sugText()->becomeFirstResponder();
    ASSERT_TRUE(waitFor([&] { return page->sugText()->isFirstResponder(); }));
    QTest::mouseClick(page->view(), Qt::LeftButton, {}, QPoint(10, page->view()->height() - 10));
    EXPECT_FALSE(page->sugText()->isFirstResponder());
    // The tip about the empty text is gone by now; the shot shows the page as filled in.
    step(1500ms);
    shot(QStringLiteral("wallet_trouble_report.png"));
    tap(page->commitBtn());
    ASSERT_TRUE(waitFor([&] {
        int n = 0;
        server.service().withWallet([&](fixture::WalletFixture &w) { n = int(w.feedbacks().size()); });
        return n == 1;
    }));
    QVariantMap sent;
    server.service().withWallet([&](fixture::WalletFixture &w) { sent = w.feedbacks().first(); });
    EXPECT_TRUE(sent.value("content").toString().startsWith(QStringLiteral("充值后余额没有变化")));
    EXPECT_EQ(sent.value("qq").toString(), QStringLiteral("1"));
    EXPECT_EQ(sent.value("phone").toString(), QStringLiteral("123456"));
    EXPECT_EQ(sent.value("email").toString(), QString(""));
    EXPECT_TRUE(waitFor([&] { return top<IapFixViewController>() == nullptr; }));
}

} // namespace
