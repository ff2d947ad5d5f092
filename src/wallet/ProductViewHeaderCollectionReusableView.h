#pragma once
// A section header for the product grid: one title in HYQiHei 15 across its width. The
// recharge page's grid has no section headers, so no page shows one yet.

#include "platform/CollectionView.h"

namespace platform {
class Label;
} // namespace platform

class ProductViewHeaderCollectionReusableView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    explicit ProductViewHeaderCollectionReusableView(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    platform::Label *titleLabel() const { return m_titleLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
};
