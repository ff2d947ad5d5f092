// One recharge in the real window against the fixture service and the store stand-in,
// on the phone (the Mine row "充值火劵" to the recharge page) and on the tablet (the Mine
// page's "账号充值" panel, and the page the other areas present): the balance and the
// products, a tile tapped, the progress, ":-)" and the new balance.

#include "WalletWindowTest.h"

#include "FixtureService.h"
#include "FixtureWallet.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/MineMainViewController.h"
#include "account/screens/MineViewController.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiResponse.h"
#include "data/store/KeyValueService.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/AppFont.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/PaymentQueue.h"
#include "platform/Screen.h"
#include "shell/HubScreenNames.h"
#include "shell/RootViewController.h"
#include "wallet/BuyViewController.h"
#include "wallet/MinePayView.h"
#include "wallet/ProductViewCell.h"
#include "wallet/StoreService.h"

using namespace std::chrono_literals;

namespace {

const QString kDone = QStringLiteral("支付完成,感谢您的支持");

struct RechargeWindow : WalletWindowTest {
    // A tap where a person's finger lands on the widget's centre.
    void tapAt(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        tap(widget);
    }
    platform::AlertView *alertShown()
    {
        waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); });
        const auto alerts = platform::AlertView::visibleAlerts();
        return alerts.isEmpty() ? nullptr : alerts.last();
    }
    ProductViewCell *tile(QKCollectionView *grid, int row)
    {
        ProductViewCell *cell = nullptr;
        waitFor([&] {
            cell = dynamic_cast<ProductViewCell *>(grid->cellForItemAtIndexPath({0, row}));
            return cell && cell->isVisible();
        });
        return cell;
    }
    int verifyCount()
    {
        int n = 0;
        server.service().withWallet([&](fixture::WalletFixture &w) { n = w.verifyCount(); });
        return n;
    }
};

TEST_F(RechargeWindow, PhoneMineRowToTheRechargePageAndOnePurchaseToTheNewBalance)
{
    launch(platform::Idiom::Phone);
    signIn();
    auto *mine = mineTab<MineViewController>();
    ASSERT_NE(mine, nullptr);
    const auto [section, row] = phoneRow(mine, QStringLiteral("BuyViewController"));
    ASSERT_GE(section, 0);
    // A phone a reader left in landscape shows the page upright.
    UIDeviceOrientation::setLandscape(true);
    tapRow(mine->tableView(), section, row);
    BuyViewController *page = waitForTop<BuyViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(waitFor([&] { return platform::Screen::statusBarOrientation() == platform::Screen::Portrait; }));
    EXPECT_EQ(BuyViewController::itemSize(), QSizeF((375.0 - 40) / 2, 88)) << "two tiles a row, unrounded";
    EXPECT_EQ(page->titleLable()->text(), QStringLiteral("帐户充值"));
    ASSERT_TRUE(waitFor([&] { return page->productCollectionView()->numberOfItemsInSection(0) == 4; }));
    ASSERT_TRUE(waitFor([&] { return page->moneyLabel()->text() == QStringLiteral("余额：100火券(75火券＝1元)"); }))
        << page->moneyLabel()->text().toStdString();
    ProductViewCell *second = tile(page->productCollectionView(), 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->price()->text(), QStringLiteral("30元"));
    EXPECT_FALSE(second->giveImageView()->isHidden()) << "a bonus shows its badge";
    ASSERT_TRUE(second->info()->attributedText());
    EXPECT_EQ(second->info()->attributedText()->string(), QStringLiteral("2250火券 送100火劵"));
    EXPECT_TRUE(tile(page->productCollectionView(), 0)->giveImageView()->isHidden());
    shot(QStringLiteral("wallet_recharge_phone.png"));

    tapAt(tile(page->productCollectionView(), 0));
    platform::AlertView *alert = alertShown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral(":-)"));
    EXPECT_EQ(alert->message(), kDone);
    ASSERT_TRUE(waitFor([&] { return page->moneyLabel()->text() == QStringLiteral("余额：550火券(75火券＝1元)"); }))
        << page->moneyLabel()->text().toStdString();
    EXPECT_EQ(server.service().balance(), 550);
    EXPECT_EQ(verifyCount(), 1);
    shot(QStringLiteral("wallet_recharge_phone_done.png"));
    EXPECT_EQ(KeyValueService::sharedInstance().getCountFromTable(StoreService::kWaitingTable), 0u);
    EXPECT_TRUE(platform::PaymentQueue::defaultQueue().transactions().isEmpty());
    tapAlertButton(0);
}

TEST_F(RechargeWindow, TabletPanelBuysThroughTheSameEngineAndThePresentedPageShowsTheProducts)
{
    launch(platform::Idiom::Tablet);
    signIn();
    auto *mine = mineTab<MineMainViewController>();
    ASSERT_NE(mine, nullptr);
    const int row = tabletRow(mine, QStringLiteral("账号充值"));
    ASSERT_GE(row, 0);
    tapRow(mine->tableView(), 0, row);
    MinePayView *panel = nullptr;
    ASSERT_TRUE(waitFor([&] {
        panel = dynamic_cast<MinePayView *>(mine->currentPanel());
        return panel && panel->productCollectionView()->numberOfItemsInSection(0) == 4;
    }));
    ASSERT_TRUE(waitFor([&] { return panel->moneyLabel()->text() == QStringLiteral("余额：100火券(75火券＝1元)"); }));
    ProductViewCell *first = tile(panel->productCollectionView(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(150, 88));
    shot(QStringLiteral("wallet_recharge_tablet_panel.png"));

    // Turned upright, the panel lays its tiles out again within its new width.
    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    delegate.window()->setFixedSize(768, 1024);
    ASSERT_TRUE(waitFor([&] { return panel->width() == 768 - 260; }));
    step(300ms);
    for (int i = 0; i < 4; ++i) {
        ProductViewCell *each = tile(panel->productCollectionView(), i);
        ASSERT_NE(each, nullptr) << i;
        EXPECT_LE(each->mapTo(panel, QPoint(each->width(), 0)).x(), panel->width()) << i;
    }
    shot(QStringLiteral("wallet_recharge_tablet_panel_upright.png"));
    platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
    delegate.window()->setFixedSize(1024, 768);
    ASSERT_TRUE(waitFor([&] { return panel->width() == 1024 - 260; }));

    tapAt(tile(panel->productCollectionView(), 2));
    platform::AlertView *alert = alertShown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral(":-)"));
    EXPECT_EQ(alert->message(), kDone);
    // 68 yuan and a bonus of 300.
    ASSERT_TRUE(waitFor([&] { return panel->moneyLabel()->text() == QStringLiteral("余额：5500火券(75火券＝1元)"); }))
        << panel->moneyLabel()->text().toStdString();
    shot(QStringLiteral("wallet_recharge_tablet_panel_done.png"));
    tapAlertButton(0);
    // Nothing opens meanwhile.
    step(20ms);
    EXPECT_EQ(mine->currentPanel(), panel) << "closing the alert opens nothing on the tablet";

    // The page the detail pages and the reader present on the tablet, as they do: in a
    // navigation stack of its own, as a form sheet.
    platform::ViewController *page = AppService::screenNamed(HubScreenNames::recharge);
    ASSERT_NE(dynamic_cast<BuyViewController *>(page), nullptr);
    auto *sheet = new platform::NavigationController(page);
    sheet->setModalPresentationStyle(platform::ViewController::ModalPresentationStyle::FormSheet);
    mine->presentViewController(sheet, true);
    auto *buy = static_cast<BuyViewController *>(page);
    ASSERT_TRUE(waitFor([&] { return buy->productCollectionView()->numberOfItemsInSection(0) == 4; }));
    ASSERT_TRUE(waitFor([&] { return buy->moneyLabel()->text().contains(QStringLiteral("5500")); }));
    ASSERT_NE(tile(buy->productCollectionView(), 3), nullptr);
    step(400ms);
    // 540 x 620 in the middle of the window, the Mine page dimmed around it: the sheet's
    // navigation bar with the dark grey title and "取消" on its left, the page under it.
    EXPECT_EQ(QRect(sheet->view()->mapTo(delegate.window(), QPoint()), sheet->view()->size()), QRect(242, 74, 540, 620));
    platform::NavigationBar *bar = sheet->navigationBar();
    EXPECT_FALSE(sheet->isNavigationBarHidden());
    EXPECT_EQ(bar->title(), QStringLiteral("帐户充值"));
    EXPECT_EQ(bar->titleColor(), QColor(68, 68, 68));
    EXPECT_EQ(bar->titleFont().pointSizeF(), AppFont::hyQiHei(17).pointSizeF());
    EXPECT_EQ(buy->returnButton()->parentWidget(), bar);
    EXPECT_EQ(buy->returnButton()->title(), QStringLiteral("取消"));
    EXPECT_LT(buy->returnButton()->frame().center().x(), bar->frame().width() / 2);
    EXPECT_FALSE(buy->menuView()->isVisible()) << "no second bar under the navigation bar";
    EXPECT_EQ(buy->view()->mapTo(delegate.window(), QPoint()).y(), 74 + int(bar->frame().height()));
    EXPECT_EQ(buy->moneyLabel()->frame().top(), 0);
    shot(QStringLiteral("wallet_recharge_tablet_page.png"));
    tap(buy->returnButton()); // "取消"
    EXPECT_TRUE(waitFor([&] { return mine->presentedViewController() == nullptr; }));
}

// Nobody signed in: the panel asks for no balance, and a tile tap only shows the sign-in
// hint for 2 s, makes no order and leaves the tile selected.
TEST_F(RechargeWindow, TabletPanelWithoutAUserOnlyHintsAtTheSignIn)
{
    launch(platform::Idiom::Tablet);
    // The engine keeps the products of an earlier sign-in.
    signIn();
    StoreService::sharedInstance().loadProducts();
    ASSERT_TRUE(waitFor([] { return StoreService::sharedInstance().productNameList().size() == 4; }));
    AccountService::lostAccountSessions();
    ASSERT_FALSE(AccountService::sharedInstance().isLogin());
    auto *panel = new MinePayView(StoreService::sharedInstance(), QRectF(0, 0, 764, 660), delegate.window());
    panel->show();
    ASSERT_TRUE(waitFor([&] { return panel->productCollectionView()->numberOfItemsInSection(0) == 4; }));
    ProductViewCell *first = tile(panel->productCollectionView(), 0);
    ASSERT_NE(first, nullptr);
    const int before = server.http().requestCount();
    tapAt(first);
    EXPECT_TRUE(showsTip(panel, QStringLiteral("您还没有登录，请先登录后再充值")));
    EXPECT_TRUE(first->isSelected()) << "the tile stays selected";
    step(1800ms);
    EXPECT_TRUE(hudTexts(panel).contains(QStringLiteral("您还没有登录，请先登录后再充值")));
    EXPECT_TRUE(waitFor([&] { return !hudTexts(panel).contains(QStringLiteral("您还没有登录，请先登录后再充值")); }));
    EXPECT_EQ(server.http().requestCount(), before) << "no order, no balance";
    EXPECT_EQ(panel->moneyLabel()->text(), QStringLiteral("余额：--"));
    delete panel;
}

} // namespace
