#pragma once
// The recharge page ("帐户充值"): the coupon balance, the grid of recharge products and
// the tips, and the purchase's progress and result from the purchase engine. Phones
// push it under its own bar with a return button; tablets present it in a sheet whose
// navigation bar carries the title and a cancel button. The page listens to the engine while it exists and clears only the
// listeners it installed.

#include "platform/ViewController.h"

#include <memory>

class ProductGrid;
class QKCollectionView;
class StoreService;
namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class BuyViewController : public platform::ViewController {
    Q_OBJECT
public:
    static constexpr qreal kBarHeight = 64;

    static BuyViewController *instance();
    explicit BuyViewController(StoreService &engine, QObject *parent = nullptr);
    ~BuyViewController() override;

    void fillMoney();
    void onReturnBtnTap();
    void dismissSelf();
    void productTipsViewVipLabelTap();
    void onOpenUrlViewController(const QString &url);
    // The purchase listener and the product listener.
    void payReport(int code, const QString &message);
    void productsReport(int code, const QString &message);

    platform::View *menuView() const { return m_menuView; }
    platform::Label *titleLable() const { return m_titleLable; }
    platform::Label *moneyLabel() const { return m_moneyLabel; }
    platform::Button *returnButton() const { return m_returnButton; }
    QKCollectionView *productCollectionView() const { return m_productCollectionView; }
    // A tile's position for a tap, in the page's coordinates.
    QRectF tileFrame(int row);

    // What the grid's tiles measure on this device.
    static QSizeF itemSize();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void closedSuccessAlert();

    StoreService &m_engine;
    std::unique_ptr<ProductGrid> m_grid;
    platform::View *m_menuView = nullptr;
    platform::Label *m_titleLable = nullptr;
    platform::Button *m_returnButton = nullptr;
    platform::View *m_line = nullptr;
    platform::Label *m_moneyLabel = nullptr;
    QKCollectionView *m_productCollectionView = nullptr;
};
