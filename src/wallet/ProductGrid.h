#pragma once
// The product grid the recharge page and the tablet recharge panel share: one section
// of product tiles from the purchase engine's list and the tips footer. The owner
// chooses the tile size and the footer size and what a tile tap and the VIP link do.

#include "platform/CollectionView.h"

#include <QPointer>

#include <functional>

class QKCollectionView;
class StoreService;
namespace platform {
class Label;
class NavigationController;
class View;
} // namespace platform

class ProductGrid : public platform::CollectionViewDataSource, public platform::CollectionViewDelegateFlowLayout {
public:
    static constexpr int kSuccessAlertTag = 100;

    struct Options {
        std::function<QSizeF()> itemSize;
        std::function<QSizeF(qreal gridWidth)> footerSize;
        // The tile of that row was tapped; answers whether it is deselected.
        std::function<bool(int row)> tap;
        std::function<void()> vipTap;
    };

    ProductGrid(StoreService &engine, Options options);

    // Registers the tile and footer, turns pull-to-refresh on and load-more off.
    void attach(QKCollectionView *collectionView);
    // A grid view in `parent` attached to this grid and filled; a pull reloads the
    // products and the balance.
    QKCollectionView *makeView(platform::View *parent);

    // Hands the engine's product and purchase reports to the owner's productsReport and
    // payReport while it lives, then asks for the products.
    template <class Owner>
    static void listen(StoreService &engine, Owner *owner)
    {
        QPointer<Owner> self(owner);
        listen(
            engine, owner,
            [self](int code, const QString &message) {
                if (self)
                    self->productsReport(code, message);
            },
            [self](int code, const QString &message) {
                if (self)
                    self->payReport(code, message);
            });
    }
    static void listen(StoreService &engine, const QObject *owner, std::function<void(int, const QString &)> products,
                       std::function<void(int, const QString &)> pay);

    // The balance line ("余额：--" until the balance is known) and the hairline under it.
    struct BalanceLine {
        platform::Label *label;
        platform::View *line;
    };
    static BalanceLine makeBalanceLine(platform::View *parent);

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForFooterInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;

    // The text of the balance line, or a null text without a balance record.
    static QString moneyText();
    // What the page and the panel show for the engine's reports over `host`: progress in
    // a HUD that stays, ":-)" after a recharge (then `successClosed`), "T_T" after a
    // failure; a failed product list as a tip.
    static void showPayReport(QWidget *host, int code, const QString &message, std::function<void()> successClosed);
    static void showProductsReport(QWidget *host, QKCollectionView *grid, int code, const QString &message);
    // The address the tips footer's VIP link opens.
    static QString vipPageUrl();
    // The web page of `url`, pushed on `navigation` when there is one.
    static void openWebPage(platform::NavigationController *navigation, const QString &url);

private:
    StoreService &m_engine;
    Options m_options;
};
