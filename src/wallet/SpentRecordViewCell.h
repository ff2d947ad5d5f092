#pragma once
// A consumption row of the tablet records panel, 133 points high: the kind of spending
// and its coupons on the first line, the time under them, then what was bought over up to
// three lines. Every label is emptied when the row is reused; a tap does not grey it.

#include "platform/TableViewCell.h"

namespace platform {
class Label;
}

class SpentRecordViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 133;

    explicit SpentRecordViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    platform::Label *spentType() const { return m_spentType; }
    platform::Label *spentTime() const { return m_spentTime; }
    platform::Label *spentInfo() const { return m_spentInfo; }
    platform::Label *spentMoney() const { return m_spentMoney; }

    void prepareForReuse() override;
    void setSelected(bool selected, bool animated = false) override;

protected:
    void layoutSubviews() override;

private:
    platform::Label *m_spentType;
    platform::Label *m_spentTime;
    platform::Label *m_spentInfo;
    platform::Label *m_spentMoney;
    platform::View *m_gap;
};
