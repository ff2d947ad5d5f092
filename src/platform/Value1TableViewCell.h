#pragma once
// The value-1 row: the text label on the left and the detail label right-aligned on the
// same line, both inset by the layout margins. A tap does not grey it.

#include "platform/TableViewCell.h"

namespace platform {

class Value1TableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit Value1TableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    Label *detailTextLabel() const { return m_detailTextLabel; }
    void setSelected(bool selected, bool animated = false) override;

protected:
    void layoutSubviews() override;

private:
    Label *m_detailTextLabel = nullptr;
};

} // namespace platform
