#pragma once
// The purchase panel laid over a page of a VIP chapter still to be paid for: the
// chapter's price, the balance and the price of every VIP chapter left, an
// auto-subscribe toggle (on at first) and the buttons to buy this chapter or all.

#include "platform/AttributedString.h"
#include "platform/View.h"

#include <functional>

namespace platform {
class Button;
class Label;
} // namespace platform

class VipTipsView : public platform::View {
    Q_OBJECT
public:
    // Tags of the two buy buttons.
    static constexpr int kBuyAllTag = 1;
    static constexpr int kBuyCurrentTag = 2;

    using WhenBuy = std::function<void(VipTipsView *panel, bool autoSubscribe, bool all)>;

    static VipTipsView *instance();
    explicit VipTipsView(QWidget *parent = nullptr);

    qint64 novelId = 0;
    qint64 volumeId = 0;
    qint64 chapsId = 0;
    qint64 price() const { return m_price; }
    void setWhenBuy(WhenBuy whenBuy) { m_whenBuy = std::move(whenBuy); }

    void setPrice(qint64 price);
    void setMoney(qint64 money);
    void setTotalPrice(qint64 totalPrice);
    // The notice stays empty whatever the hours.
    void showUnlockHourTips(qint64 hours);
    void prepareForReuse();

    void tapAutobuy();
    void tapPay(platform::Button *button);

    platform::Label *priceLabel() const { return m_priceLabel; }
    platform::Label *moneyLabel() const { return m_moneyLabel; }
    platform::Label *totalPriceLabel() const { return m_totalPriceLabel; }
    platform::Button *autobuyBtn() const { return m_autobuyBtn; }
    platform::Button *buyAllBtn() const { return m_buyAllBtn; }
    platform::Button *buyCurrentBtn() const { return m_buyCurrentBtn; }

    // An amount line: the whole line in black HYQiHei 15, centred, the first number red.
    static platform::AttributedString buidAttributedString(const QString &text);

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_vipsLabel = nullptr;
    platform::Label *m_unlockHourLabel = nullptr;
    platform::Label *m_priceLabel = nullptr;
    platform::Label *m_moneyLabel = nullptr;
    platform::Label *m_totalPriceLabel = nullptr;
    platform::Label *m_autobuyLabel = nullptr;
    platform::Button *m_autobuyBtn = nullptr;
    platform::Button *m_buyAllBtn = nullptr;
    platform::Button *m_buyCurrentBtn = nullptr;
    qint64 m_price = 0;
    WhenBuy m_whenBuy;
};
