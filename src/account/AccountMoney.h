#pragma once
// The user's balance as the service's "/user/money" answer describes it; every field
// maps to the JSON key of its own name.

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <memory>

class AccountMoney {
    Q_GADGET
    Q_PROPERTY(qint64 rmbCost MEMBER rmbCost)
    Q_PROPERTY(qint64 fireMoneyUsed MEMBER fireMoneyUsed)
    Q_PROPERTY(qint64 fireMoneyRemain MEMBER fireMoneyRemain)
    Q_PROPERTY(qint64 vipLevel MEMBER vipLevel)

public:
    qint64 rmbCost = 0;
    qint64 fireMoneyUsed = 0;
    // The coupon balance, compared with the price before every purchase.
    qint64 fireMoneyRemain = 0;
    qint64 vipLevel = 0;

    static QVariantMap modelCustomPropertyMapper();
    // The same identity map, for the second mapper's callers.
    static QVariantMap JSONKeyPathsByPropertyKey();
    // Null when `dictionary` is not a JSON object.
    static std::shared_ptr<AccountMoney> build(const QVariant &dictionary);
    // A balance answer's record: null unless every field is there as a whole number, so
    // an empty or garbled object never reads as a balance of 0.
    static std::shared_ptr<AccountMoney> fromAnswer(const QVariant &data);
    QVariantMap json() const;

    // "VIP<level>", or "普通用户" for level 0.
    QString vipDesc() const;

    bool operator==(const AccountMoney &other) const = default;
};
