#pragma once
// The value-1 row: the text label on the left and the detail label right-aligned on the
// same line, both inset by the layout margins. Its selection style decides whether a tap
// greys it, as for any row.

#include "platform/TableViewCell.h"

namespace platform {

class Value1TableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit Value1TableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    Label *detailTextLabel() const { return m_detailTextLabel; }

protected:
    void layoutSubviews() override;

private:
    Label *m_detailTextLabel = nullptr;
};

} // namespace platform
