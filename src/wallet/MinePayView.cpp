#include "wallet/MinePayView.h"

#include "account/AccountService.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "platform/ViewController.h"
#include "shell/LocaleService.h"
#include "wallet/ProductGrid.h"
#include "wallet/StoreService.h"

#include <QPointer>

namespace {
constexpr qreal kMinePayHeadHeight = 56;
constexpr qreal kMinePayMoneyHeight = 40;
} // namespace

MinePayView::MinePayView(StoreService &engine, const QRectF &frame, QWidget *parent)
    : ZRBaseView(frame, parent), m_engine(engine)
{
    myInit();
}

MinePayView::~MinePayView()
{
    m_engine.clearBlocks(this);
}

void MinePayView::myInit()
{
    setBackgroundColor(Palette::screenGrey);
    m_headView = new platform::View(this);
    m_headView->setBackgroundColor(Qt::white);
    m_headTitleLabel = new platform::Label(m_headView);
    m_headTitleLabel->setFont(AppFont::hyQiHei(17));
    m_headTitleLabel->setTextColor(Palette::textDark);
    m_headTitleLabel->setText(localText(QStringLiteral("帐户充值")));
    const ProductGrid::BalanceLine balance = ProductGrid::makeBalanceLine(this);
    m_moneyLabel = balance.label;
    m_line = balance.line;

    if (AccountService::sharedInstance().isLogin())
        AccountService::sharedInstance().reloadUserMoney();

    ProductGrid::listen(m_engine, this);

    QPointer<MinePayView> self(this);

    ProductGrid::Options options;
    options.itemSize = [] { return QSizeF(150, 88); };
    options.footerSize = [](qreal) { return QSizeF(platform::Device::screenSize().width(), 150); };
    options.tap = [self](int row) { return self ? self->tapTile(row) : true; };
    options.vipTap = [self] {
        if (self)
            self->productTipsViewVipLabelTap();
    };
    m_grid = std::make_unique<ProductGrid>(m_engine, std::move(options));
    m_productCollectionView = m_grid->makeView(this);

    platform::NotificationCenter::defaultCenter().observe(this, AccountService::kReloadMoneyNotification,
                                                          [self](const platform::Notification &) {
                                                              if (self)
                                                                  self->fillMoney();
                                                          });
    layoutSubviews();
}

void MinePayView::layoutSubviews()
{
    ZRBaseView::layoutSubviews();
    if (!m_headView)
        return;
    const qreal w = bounds().width();
    m_headView->setFrame(QRectF(0, 0, w, kMinePayHeadHeight));
    m_headTitleLabel->setFrame(QRectF(20, 0, w - 40, kMinePayHeadHeight));
    m_moneyLabel->setFrame(QRectF(20, kMinePayHeadHeight, w - 40, kMinePayMoneyHeight));
    m_line->setFrame(QRectF(0, kMinePayHeadHeight + kMinePayMoneyHeight, w, hairline()));
    const qreal top = kMinePayHeadHeight + kMinePayMoneyHeight + 1;
    m_productCollectionView->setFrame(QRectF(0, top, w, bounds().height() - top));
}

void MinePayView::reLayoutAllViews(int)
{
    m_productCollectionView->reloadData();
}

void MinePayView::fillMoney()
{
    const QString text = ProductGrid::moneyText();
    if (!text.isNull())
        m_moneyLabel->setText(text);
}

bool MinePayView::tapTile(int row)
{
    if (!AccountService::sharedInstance().isLogin()) {
        QWidget *host = fromVC() ? static_cast<QWidget *>(fromVC()->view()) : static_cast<QWidget *>(this);
        UIViewZRProgressHUB::showHUDWithDetailText(host, localText(QStringLiteral("您还没有登录，请先登录后再充值")), 2);
        return false;
    }
    if (row < m_engine.productNameList().size())
        m_engine.buyProducts(m_engine.productNameList().at(row).toMap().value(QStringLiteral("productIdentifier")).toString());
    return true;
}

void MinePayView::productsReport(int code, const QString &message)
{
    ProductGrid::showProductsReport(this, m_productCollectionView, code, message);
}

void MinePayView::payReport(int code, const QString &message)
{
    // Nothing follows the success alert on the tablet.
    ProductGrid::showPayReport(this, code, message, {});
}

void MinePayView::productTipsViewVipLabelTap()
{
    onOpenUrlViewController(ProductGrid::vipPageUrl());
}

void MinePayView::onOpenUrlViewController(const QString &url)
{
    ProductGrid::openWebPage(fromVC() ? fromVC()->navigationController() : nullptr, url);
}
