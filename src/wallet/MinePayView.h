#pragma once
// The tablet Mine page's recharge panel "账号充值": the tablet twin of the recharge page
// over the same grid, tiles, tips and purchase engine. It asks for the balance at
// set-up (signed in only) and fills the line when the balance arrives; a tile tap
// without a signed-in user only shows a sign-in hint.

#include "foundation/screens/ZRBaseView.h"
#include "shell/HubPanelHost.h"

#include <memory>

class ProductGrid;
class QKCollectionView;
class StoreService;
namespace platform {
class Label;
class View;
} // namespace platform

class MinePayView : public ZRBaseView, public TurningPanel {
    Q_OBJECT
public:
    explicit MinePayView(StoreService &engine, const QRectF &frame = QRectF(0, 0, 764, 660), QWidget *parent = nullptr);
    ~MinePayView() override;

    void fillMoney();
    // After a turn: the tiles laid out again for the panel's new width.
    void reLayoutAllViews(int orientation = 0) override;
    void productTipsViewVipLabelTap();
    void onOpenUrlViewController(const QString &url);
    void payReport(int code, const QString &message);
    void productsReport(int code, const QString &message);

    platform::Label *headTitleLabel() const { return m_headTitleLabel; }
    platform::Label *moneyLabel() const { return m_moneyLabel; }
    QKCollectionView *productCollectionView() const { return m_productCollectionView; }

protected:
    void layoutSubviews() override;

private:
    void myInit();
    bool tapTile(int row);

    StoreService &m_engine;
    std::unique_ptr<ProductGrid> m_grid;
    platform::View *m_headView = nullptr;
    platform::Label *m_headTitleLabel = nullptr;
    platform::Label *m_moneyLabel = nullptr;
    platform::View *m_line = nullptr;
    QKCollectionView *m_productCollectionView = nullptr;
};
