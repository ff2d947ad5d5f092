#include "wallet/ProductGrid.h"

#include "account/AccountMoney.h"
#include "account/AccountService.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/View.h"
#include "platform/ViewController.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/SiteLinks.h"
#include "wallet/ProductTipsView.h"
#include "wallet/ProductViewCell.h"
#include "wallet/StoreService.h"

ProductGrid::ProductGrid(StoreService &engine, Options options) : m_engine(engine), m_options(std::move(options))
{
}

void ProductGrid::attach(QKCollectionView *collectionView)
{
    collectionView->registerClass<ProductViewCell>(ProductViewCell::reuseIdentifier);
    collectionView->registerSupplementaryClass<ProductTipsView>(platform::CollectionElementKind::sectionFooter,
                                                                ProductTipsView::reuseIdentifier);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(collectionView->collectionViewLayout())) {
        flow->setMinimumInteritemSpacing(10);
        flow->setMinimumLineSpacing(10);
    }
    collectionView->setBackgroundColor(Qt::transparent);
    collectionView->setEnableRefresh(true);
    collectionView->setEnableLoadMore(false);
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
}

QKCollectionView *ProductGrid::makeView(platform::View *parent)
{
    auto *view = new QKCollectionView(QRectF(), nullptr, parent);
    attach(view);
    view->setWhenRefreshStart([this] {
        m_engine.reloadProducts();
        AccountService::sharedInstance().reloadUserMoney();
    });
    view->reloadData();
    return view;
}

void ProductGrid::listen(StoreService &engine, const QObject *owner, std::function<void(int, const QString &)> products,
                         std::function<void(int, const QString &)> pay)
{
    engine.setProductsBlock(owner, std::move(products));
    engine.setPayBlock(owner, std::move(pay));
    engine.loadProducts();
}

ProductGrid::BalanceLine ProductGrid::makeBalanceLine(platform::View *parent)
{
    auto *label = new platform::Label(parent);
    label->setFont(AppFont::hyQiHei(15));
    label->setTextColor(Palette::textDark);
    label->setText(localText(QStringLiteral("余额：--")));
    auto *line = new platform::View(parent);
    line->setBackgroundColor(QColor(210, 210, 210));
    return {label, line};
}

QString ProductGrid::vipPageUrl()
{
    return SiteLinks::webHost() + QStringLiteral("/h5/ios/vip.html");
}

void ProductGrid::openWebPage(platform::NavigationController *navigation, const QString &url)
{
    platform::ViewController *page = AppService::screenNamed(HubScreenNames::webPage, {{QStringLiteral("url"), url}});
    if (page && navigation)
        navigation->pushViewController(page, true);
}

QString ProductGrid::moneyText()
{
    const auto money = AccountService::currentAccountMoney();
    if (!money)
        return {};
    return localText(QStringLiteral("余额：%1火券(75火券＝1元)").arg(money->fireMoneyRemain));
}

int ProductGrid::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_engine.productNameList().size());
}

platform::CollectionViewCell *ProductGrid::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                  const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<ProductViewCell *>(
        collectionView->dequeueReusableCell(ProductViewCell::reuseIdentifier, indexPath));
    cell->configCellData(m_engine.productNameList().value(indexPath.row).toMap());
    return cell;
}

platform::CollectionReusableView *ProductGrid::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                                 const QString &kind,
                                                                                 const platform::IndexPath &indexPath)
{
    if (kind != platform::CollectionElementKind::sectionFooter)
        return nullptr;
    auto *footer = static_cast<ProductTipsView *>(
        collectionView->dequeueReusableSupplementaryView(kind, ProductTipsView::reuseIdentifier, indexPath));
    footer->setVipLabelTap(m_options.vipTap);
    return footer;
}

void ProductGrid::didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath)
{
    const bool deselect = m_options.tap ? m_options.tap(indexPath.row) : true;
    if (platform::CollectionViewCell *cell = collectionView->cellForItemAtIndexPath(indexPath))
        cell->setSelected(!deselect);
}

QSizeF ProductGrid::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                           const platform::IndexPath &)
{
    return m_options.itemSize();
}

QSizeF ProductGrid::referenceSizeForFooterInSection(platform::CollectionView *collectionView,
                                                    platform::CollectionViewLayout *, int)
{
    return m_options.footerSize(collectionView->frame().width());
}

platform::EdgeInsets ProductGrid::insetForSectionAtIndex(platform::CollectionView *, platform::CollectionViewLayout *, int)
{
    return platform::EdgeInsets{10, 10, 10, 10};
}

void ProductGrid::showPayReport(QWidget *host, int code, const QString &message, std::function<void()> successClosed)
{
    const QString text = localText(message);
    if (code == 0) {
        UIViewHudTips::hud_showMessage(host, text);
        return;
    }
    UIViewHudTips::hud_hide(host);
    if (code == 1) {
        AccountService::sharedInstance().reloadUserMoney();
        auto *alert = platform::AlertView::alert(QStringLiteral(":-)"), text, QStringLiteral("确认"), {});
        alert->setTag(kSuccessAlertTag);
        if (successClosed)
            alert->setHandler([closed = std::move(successClosed)](platform::AlertView *, int) { closed(); });
        alert->show();
    } else if (code == -1) {
        platform::AlertView::alert(QStringLiteral("T_T"), text, QStringLiteral("确认"), {})->show();
    }
}

void ProductGrid::showProductsReport(QWidget *host, QKCollectionView *grid, int code, const QString &message)
{
    grid->finishLoading();
    UIViewHudTips::hud_hide(host);
    if (code == 1)
        grid->reloadData();
    else if (code == -1 && !message.isEmpty())
        UIViewHudTips::hud_showNormalTips(host, message);
}
