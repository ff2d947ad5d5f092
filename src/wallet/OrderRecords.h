#pragma once
// The service's recharge order and consumption records over their dictionaries, and
// the texts the record lists show for them on the phone and on the tablet. A missing
// or null key reads as a null text or -1.

#include <QString>
#include <QVariantMap>

class OrderDetail {
public:
    explicit OrderDetail(QVariantMap memberships = {}) : m_memberships(std::move(memberships)) {}
    void setMemberships(const QVariantMap &memberships) { m_memberships = memberships; }

    qint32 costMoney() const;
    qint32 fireMoney() const;
    QString productId() const;
    QString productName() const;
    QString orderTime() const;
    qint32 orderStatus() const;

    // The phone's rows: "%ld+%ld火劵(%ld元)" when a bonus came with it, else the name
    // and the price; the date part of the time; the status in words.
    QString phoneInfo() const;
    QString phoneTime() const;
    static QString orderStatusToDesc(qint64 status);
    // The tablet's rows: the coupons and the price; the status and the whole time.
    QString tabletTitle() const;
    QString tabletDetail() const;

private:
    QVariantMap m_memberships;
};

class ConsumeRecord {
public:
    explicit ConsumeRecord(QVariantMap memberships = {}) : m_memberships(std::move(memberships)) {}
    void setMemberships(const QVariantMap &memberships) { m_memberships = memberships; }

    QString consumeType() const;
    QString consumeInfo() const;
    QString consumeTime() const;
    qint32 consumeFireMoney() const;

    // The phone shows the day ("yyyy-MM-dd", empty when the time cannot be read), the
    // tablet the whole time with a space for the "T".
    QString phoneTime() const;
    QString tabletTime() const;

private:
    QVariantMap m_memberships;
};
