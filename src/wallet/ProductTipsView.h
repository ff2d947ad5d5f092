#pragma once
// The tips under the recharge products: four lines of notes and, in orange, the link
// to the VIP privileges page, which reports a tap to the delegate. Shared by the
// recharge page and the tablet recharge panel.

#include "platform/CollectionView.h"

#include <QList>

#include <functional>

namespace platform {
class Label;
}

class ProductTipsView : public platform::CollectionReusableView {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("product_tips_reuse_footer");
    // The customer-service line; a deployment value.
    static QString contactLine();

    explicit ProductTipsView(const QString &identifier = reuseIdentifier, QWidget *parent = nullptr);

    // The delegate's productTipsViewVipLabelTap.
    void setVipLabelTap(std::function<void()> tap) { m_vipTap = std::move(tap); }
    void tips4Tap();
    platform::Label *tips(int index) const { return m_tips.value(index); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<platform::Label *> m_tips;
    std::function<void()> m_vipTap;
};
