/*
 * Shows the coupon balance above a grid of recharge products and passes a tapped product's
 * identifier to the purchase engine. The constructor sets up the grid's callbacks, viewDidLoad
 * builds the widgets and viewDidLayoutSubviews places them. Results come back through
 * productsReport and payReport, and a balance notification observed while the page is on screen
 * runs fillMoney again. Tablets and phones share this code but differ in bar, tile size and the
 * way the page closes.
 */
#include "wallet/BuyViewController.h"

#include "account/AccountService.h"
#include "foundation/bars/BarButtons.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Analytics.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"
#include "wallet/ProductGrid.h"
#include "wallet/StoreService.h"

#include <QPointer>

namespace {
const QString kBuyPageName = QStringLiteral("账号充值页");
constexpr qreal kMoneyHeight = 40;
} // namespace

BuyViewController *BuyViewController::instance()
{
    // Each call makes a new page without a parent; only the engine behind it is shared.
    return new BuyViewController(StoreService::sharedInstance());
}

BuyViewController::BuyViewController(StoreService &engine, QObject *parent)
    : platform::ViewController(parent), m_engine(engine)
{
    setHidesBottomBarWhenPushed(true);
    // The callbacks capture a QPointer, which turns null once the page is destroyed, so a late tap
    // does nothing instead of reaching a dead object.
    QPointer<BuyViewController> self(this);
    ProductGrid::Options options;
    options.itemSize = [] { return itemSize(); };
    options.footerSize = [](qreal width) { return QSizeF(width, 150); };
    options.tap = [self](int row) {
        // The list is read again at the tap, so the row is checked against its present size: with
        // 6 products, row 5 buys and row 6 is ignored.
        if (self && row < self->m_engine.productNameList().size())
            self->m_engine.buyProducts(
                self->m_engine.productNameList().at(row).toMap().value(QStringLiteral("productIdentifier")).toString());
        return true;
    };
    options.vipTap = [self] {
        if (self)
            self->productTipsViewVipLabelTap();
    };
    m_grid = std::make_unique<ProductGrid>(m_engine, std::move(options));
}

BuyViewController::~BuyViewController()
{
    // The engine is held by reference and can outlast the page, so the listeners registered for
    // this page have to go before it does.
    m_engine.clearBlocks(this);
}

QSizeF BuyViewController::itemSize()
{
    if (platform::Device::isTablet())
        return QSizeF(150, 88);
    // Two phone tiles together stay 40 narrower than the screen, which leaves room for spacing: a
    // width of 375 gives (375 - 40) / 2 = 167.5 each.
    return QSizeF((platform::Device::screenSize().width() - 40) / 2, 88);
}

void BuyViewController::viewDidLoad()
{
    platform::View *root = view();
    root->setBackgroundColor(Palette::screenGrey);
    const bool tablet = platform::Device::isTablet();

    m_menuView = new platform::View(root);
    m_menuView->setBackgroundColor(
        QBrush(platform::imageNamed(tablet ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg.png"))));
    m_titleLable = new platform::Label(m_menuView);
    m_titleLable->setFont(AppFont::hyQiHei(17));
    m_titleLable->setTextColor(Qt::white);
    m_titleLable->setTextAlignment(Qt::AlignCenter);
    m_titleLable->setText(localText(QStringLiteral("帐户充值")));
    platform::NavigationController *nav = navigationController();
    // A tablet page without a navigation controller takes the other branch and keeps its own bar,
    // though its button still leads to dismissSelf.
    if (tablet && nav) {
        // Presented in a sheet of its own: the navigation bar stands where the page's own
        // bar would, with the title and a cancel button that closes the sheet.
        m_menuView->hide();
        nav->view()->setBackgroundColor(Palette::screenGrey);
        platform::NavigationBar *bar = nav->navigationBar();
        bar->setTranslucent(false);
        bar->setTitleTextAttributes(AppFont::hyQiHei(17), AccountScreenKit::kNavBarTitleColor);
        setTitle(localText(QStringLiteral("帐户充值")));
        bar->setTitle(title());
        m_returnButton = AccountScreenKit::makeNavBarButton(bar, QStringLiteral("取消"));
        connect(m_returnButton, &platform::Button::touchUpInside, this, &BuyViewController::dismissSelf);
    } else {
        m_returnButton = new platform::Button(m_menuView);
        m_returnButton->setBackgroundColor(Qt::transparent);
        m_returnButton->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")), platform::Button::State::Normal);
        m_returnButton->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")),
                                 platform::Button::State::Highlighted);
        connect(m_returnButton, &platform::Button::touchUpInside, this,
                tablet ? &BuyViewController::dismissSelf : &BuyViewController::onReturnBtnTap);
    }

    const ProductGrid::BalanceLine balance = ProductGrid::makeBalanceLine(root);
    m_moneyLabel = balance.label;
    m_line = balance.line;

    // Filled at once, because the balance notification is observed only from viewDidAppear on.
    fillMoney();

    ProductGrid::listen(m_engine, this);

    m_productCollectionView = m_grid->makeView(root);
    // Called directly once the widgets it places exist, so they get frames without waiting for a
    // layout pass.
    viewDidLayoutSubviews();
}

void BuyViewController::viewDidLayoutSubviews()
{
    // A layout pass may come before viewDidLoad has built anything; a null m_menuView marks that
    // state.
    if (!m_menuView)
        return;
    const QSizeF size = view()->frame().size();
    m_menuView->setFrame(QRectF(0, 0, size.width(), kBarHeight));
    // A button standing in the navigation bar is not in this page's coordinates, so only one
    // inside m_menuView gets a frame here.
    if (m_returnButton->parent() == m_menuView)
        m_returnButton->setFrame(BarButtons::backButton());
    m_titleLable->setFrame(QRectF(70, 30, size.width() - 140, 24));
    // Under the navigation bar the page starts with its balance line.
    const qreal barHeight = m_menuView->isHidden() ? 0 : kBarHeight;
    m_moneyLabel->setFrame(QRectF(15, barHeight, size.width() - 30, kMoneyHeight));
    // One device pixel under the balance line.
    m_line->setFrame(QRectF(0, barHeight + kMoneyHeight, size.width(), hairline()));
    // With the page's own bar shown, the label starts at 64 and the grid at 64 + 40 + 1 = 105;
    // with the bar hidden they start at 0 and 41.
    const qreal top = barHeight + kMoneyHeight + 1;
    m_productCollectionView->setFrame(QRectF(0, top, size.width(), size.height() - top));
}

void BuyViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    // viewWillDisappear hides the bar again under the same condition, so the two tests have to
    // change together.
    if (platform::Device::isTablet() && navigationController())
        navigationController()->setNavigationBarHidden(false);
    // Ended in viewWillDisappear under the same name; the two calls form a pair.
    platform::Analytics::shared().beginLogPageView(kBuyPageName);
}

void BuyViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    // A phone left in landscape by the reader shows this page upright.
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
    QPointer<BuyViewController> self(this);
    // The observation lasts until viewDidDisappear, which removes it by the same notification
    // name.
    platform::NotificationCenter::defaultCenter().observe(this, AccountService::kReloadMoneyNotification,
                                                          [self](const platform::Notification &) {
                                                              if (self)
                                                                  self->fillMoney();
                                                          });
}

void BuyViewController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (platform::Device::isTablet() && navigationController())
        navigationController()->setNavigationBarHidden(true);
    platform::Analytics::shared().endLogPageView(kBuyPageName);
}

void BuyViewController::viewDidDisappear(bool animated)
{
    platform::ViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter().removeObserver(this, AccountService::kReloadMoneyNotification);
}

void BuyViewController::fillMoney()
{
    const QString text = ProductGrid::moneyText();
    // A null text leaves the label as it was, while an empty but non-null one would be written.
    // The label test covers calls made before viewDidLoad.
    if (!text.isNull() && m_moneyLabel)
        m_moneyLabel->setText(text);
}

void BuyViewController::productsReport(int code, const QString &message)
{
    ProductGrid::showProductsReport(view(), m_productCollectionView, code, message);
}

void BuyViewController::payReport(int code, const QString &message)
{
    QPointer<BuyViewController> self(this);
    // This callback may run after the page has gone, and the guard then makes it do nothing.
    ProductGrid::showPayReport(view(), code, message, [self] {
        if (self)
            self->closedSuccessAlert();
    });
}

void BuyViewController::closedSuccessAlert()
{
    // Only a phone page inside a navigation stack goes on to the records; otherwise the page stays
    // where it is.
    if (platform::Device::isTablet() || !navigationController())
        return;
    if (platform::ViewController *records = AppService::screenNamed(HubScreenNames::vipRecord))
        navigationController()->pushViewController(records, true);
}

void BuyViewController::onReturnBtnTap()
{
    if (navigationController())
        navigationController()->popViewController(true);
}

void BuyViewController::dismissSelf()
{
    // A presented page closes as a sheet and a pushed one is popped, so the same button works
    // however the page was opened.
    if (presentingViewController())
        dismissViewController(true);
    else
        onReturnBtnTap();
}

void BuyViewController::productTipsViewVipLabelTap()
{
    onOpenUrlViewController(ProductGrid::vipPageUrl());
}

void BuyViewController::onOpenUrlViewController(const QString &url)
{
    ProductGrid::openWebPage(navigationController(), url);
}

QRectF BuyViewController::tileFrame(int row)
{
    const platform::IndexPath at{0, row};
    platform::CollectionViewCell *cell = m_productCollectionView->cellForItemAtIndexPath(at);
    // A row without a cell at the moment gives an empty rectangle, which callers have to expect.
    if (!cell)
        return {};
    // Mapping the cell's own origin up to view() takes in the position of every widget between
    // them. QWidget::mapTo needs view() to be an ancestor of the cell.
    return QRectF(cell->mapTo(view(), QPoint(0, 0)), cell->size());
}
