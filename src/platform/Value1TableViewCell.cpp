#include "platform/Value1TableViewCell.h"

#include "platform/Label.h"

namespace platform {

Value1TableViewCell::Value1TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_detailTextLabel(new Label(contentView()))
{
    m_detailTextLabel->setFont(textLabel()->font());
    m_detailTextLabel->setTextColor(QColor(142, 142, 147));
    m_detailTextLabel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layoutSubviews();
}

void Value1TableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (!m_detailTextLabel)
        return;
    // The title takes the left part of the line and the detail the rest, so neither runs
    // over the other however long it is.
    const QRectF line = textLabel()->frame();
    const qreal title = line.width() * 0.45;
    textLabel()->setFrame(QRectF(line.left(), line.top(), title, line.height()));
    m_detailTextLabel->setFrame(line.adjusted(title, 0, 0, 0));
}

} // namespace platform
