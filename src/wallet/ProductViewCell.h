#pragma once
// A recharge product's tile: the price in yuan, the product's name and, for a product
// with bonus coupons, the bonus in orange after the name and a badge in the corner.
// Shared by the recharge page and the tablet recharge panel.

#include "platform/CollectionView.h"

#include <QVariantMap>

namespace platform {
class Label;
}

class ProductViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("product_reuse_cell");

    explicit ProductViewCell(const QString &identifier = reuseIdentifier, QWidget *parent = nullptr);

    void configCellData(const QVariantMap &product);
    void prepareForReuse() override;

    platform::Label *price() const { return m_price; }
    platform::Label *info() const { return m_info; }
    platform::Label *giveImageView() const { return m_give; }
    QString productId() const { return m_productId; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    platform::Label *m_price;
    platform::Label *m_info;
    platform::Label *m_give;
    QString m_productId;
};
