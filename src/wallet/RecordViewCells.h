#pragma once
// The rows of the phone's records tabs: two lines of two labels each. A recharge row
// shows what was bought and its state over the date; a spending row what the coupons
// went to and how many over the date and the kind. `BuyRecordViewCell` is the recharge
// row without its state. Every label is emptied on reuse.

#include "platform/TableViewCell.h"

namespace platform {
class Label;
}

class PhoneRecordViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit PhoneRecordViewCell(const QString &identifier, QWidget *parent = nullptr);
    platform::Label *topLeft() const { return m_labels[0]; }
    platform::Label *topRight() const { return m_labels[1]; }
    platform::Label *bottomLeft() const { return m_labels[2]; }
    platform::Label *bottomRight() const { return m_labels[3]; }
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_labels[4];
};

class PhoneBuyRecordViewCell : public PhoneRecordViewCell {
    Q_OBJECT
public:
    using PhoneRecordViewCell::PhoneRecordViewCell;
    platform::Label *info() const { return topLeft(); }
    platform::Label *status() const { return topRight(); }
    platform::Label *time() const { return bottomLeft(); }
    // Kept for the row's owner; the records tab does not set it.
    qint64 orderStatus = 0;
    void prepareForReuse() override;
};

class PhoneSpentRecordViewCell : public PhoneRecordViewCell {
    Q_OBJECT
public:
    using PhoneRecordViewCell::PhoneRecordViewCell;
    static PhoneSpentRecordViewCell *instance();
    platform::Label *spentInfo() const { return topLeft(); }
    platform::Label *spentMoney() const { return topRight(); }
    platform::Label *spentTime() const { return bottomLeft(); }
    platform::Label *spentType() const { return bottomRight(); }
};

class BuyRecordViewCell : public PhoneRecordViewCell {
    Q_OBJECT
public:
    using PhoneRecordViewCell::PhoneRecordViewCell;
    platform::Label *info() const { return topLeft(); }
    platform::Label *time() const { return bottomLeft(); }
};
