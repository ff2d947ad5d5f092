#include "platform/TableViewCell.h"

#include "platform/Label.h"
#include "platform/Screen.h"

#include <QFontMetricsF>
#include <QtMath>

namespace platform {

namespace {
constexpr qreal textPadding = 11;
}

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : View(QRectF(0, 0, 320, 44), parent),
      m_reuseIdentifier(reuseIdentifier),
      m_contentView(new View(this)),
      m_textLabel(new Label(m_contentView)),
      m_separator(new View(this))
{
    setBackgroundColor(Qt::white);
    m_separator->setBackgroundColor(m_separatorColor);
    m_separator->setUserInteractionEnabled(false);
    m_contentView->setFrame(bounds());
    m_contentView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_textLabel->setFont(QFont(QFont().family(), 17));
    layoutSubviews();
    placeSeparator();
}

void TableViewCell::setLayoutMargins(const QMarginsF &margins)
{
    m_margins = margins;
    layoutSubviews();
    placeSeparator();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    Q_UNUSED(animated)
    if (m_selected == selected)
        return;
    m_selected = selected;
    m_contentView->setBackgroundColor(selected ? QBrush(QColor(217, 217, 217)) : QBrush(Qt::NoBrush));
}

void TableViewCell::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    m_separator->setBackgroundColor(color);
}

qreal TableViewCell::fittingHeight(qreal width) const
{
    const qreal textWidth = qMax(0.0, width - m_margins.left() - m_margins.right());
    const QFontMetricsF metrics(m_textLabel->font());
    qreal text = 0;
    if (m_textLabel->numberOfLines() == 1) {
        text = metrics.height();
    } else {
        text = metrics
                   .boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap | Qt::TextWrapAnywhere, m_textLabel->text())
                   .height();
        if (m_textLabel->numberOfLines() > 1)
            text = qMin(text, metrics.lineSpacing() * m_textLabel->numberOfLines());
    }
    return qCeil(text + m_margins.top() + m_margins.bottom() + 2 * textPadding);
}

void TableViewCell::prepareForReuse()
{
    setSelected(false);
}

void TableViewCell::layoutSubviews()
{
    const QRectF box = m_contentView->bounds();
    m_textLabel->setFrame(box.adjusted(m_margins.left(), m_margins.top(), -m_margins.right(), -m_margins.bottom()));
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    placeSeparator();
}

void TableViewCell::placeSeparator()
{
    // Over the content, as the platform lays its separator: a row whose content is opaque
    // still shows where it ends.
    const qreal hairline = 1.0 / Screen::scale();
    const QRectF cell = bounds();
    m_separator->setFrame(QRectF(m_margins.left(), cell.height() - hairline, cell.width() - m_margins.left(), hairline));
    m_separator->raise();
}

TableViewHeaderFooterView::TableViewHeaderFooterView(const QString &reuseIdentifier, QWidget *parent)
    : View(QRectF(0, 0, 320, 10), parent), m_reuseIdentifier(reuseIdentifier), m_contentView(new View(this))
{
    m_contentView->setFrame(bounds());
    m_contentView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
}

} // namespace platform
