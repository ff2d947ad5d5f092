/*
 * Draws a table row's text label, selection grey and hairlines, and measures the height the row
 * needs. Changes of margins, insets, line settings or size are stored first and end in
 * placeSeparator, which works out both lines from the current state. Selection runs from
 * setSelected through showSelection, which swaps the content view's background and keeps the
 * original aside until the grey is gone. A counter shared by the selection setters tells a running
 * fade that it is out of date.
 */
#include "platform/TableViewCell.h"

#include "platform/Animation.h"
#include "platform/Label.h"
#include "platform/Screen.h"

#include <QFontMetricsF>
#include <QtMath>

namespace platform {

namespace {
constexpr qreal textPadding = 11;
const QColor selectedGrey(217, 217, 217);
constexpr double deselectSeconds = 0.3;
} // namespace

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : View(QRectF(0, 0, 320, 44), parent),
      m_reuseIdentifier(reuseIdentifier),
      m_contentView(new View(this)),
      m_textLabel(new Label(m_contentView)),
      m_separator(new View(this)),
      m_topSeparator(new View(this))
{
    setBackgroundColor(Qt::white);
    for (View *line : {m_separator, m_topSeparator}) {
        line->setBackgroundColor(m_separatorColor);
        line->setUserInteractionEnabled(false);
    }
    m_topSeparator->setHidden(true);
    // The label's frame is derived from the content view's bounds, so this comes before
    // layoutSubviews: 320 points less 15 at each side leaves a label 290 wide.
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
    // The left margin is the separator's fallback inset, so the line may move with it.
    placeSeparator();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    // Outdates a fade under way, whose next step would otherwise paint over the look set here.
    ++m_fade;
    showSelection(m_selected ? 1 : 0);
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // Each fade keeps its own number: if it holds 5 and a new selection makes the counter 6, its
    // remaining steps do nothing.
    const quint64 fade = ++m_fade;
    if (selected || !animated || m_selectionStyle == SelectionStyle::None) {
        showSelection(selected ? 1 : 0);
        return;
    }
    // The tapped row flashes grey and fades back to its own look.
    Animation(deselectSeconds, AnimationCurve::EaseOut)
        .custom(this,
                [this, fade](qreal progress) {
                    if (fade == m_fade)
                        showSelection(1 - progress);
                })
        .start();
}

void TableViewCell::showSelection(qreal grey)
{
    if (m_selectionStyle == SelectionStyle::None || grey <= 0) {
        // The content's own background comes back; a row that showed no grey keeps it.
        if (m_contentBackground) {
            m_contentView->setBackgroundColor(*m_contentBackground);
            m_contentBackground.reset();
        }
        return;
    }
    // Saved only when grey first appears; a later fade step would otherwise store the grey itself
    // as the background to restore.
    if (!m_contentBackground)
        m_contentBackground = m_contentView->backgroundColor();
    QColor shown = selectedGrey;
    shown.setAlphaF(float(grey));
    m_contentView->setBackgroundColor(shown);
}

void TableViewCell::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    m_separator->setBackgroundColor(color);
    m_topSeparator->setBackgroundColor(color);
}

void TableViewCell::setSeparatorInset(const QMarginsF &inset)
{
    m_ownSeparatorInset = inset;
    placeSeparator();
}

QMarginsF TableViewCell::separatorInset() const
{
    if (m_ownSeparatorInset)
        return *m_ownSeparatorInset;
    return m_tableSeparatorInset.value_or(QMarginsF(m_margins.left(), 0, 0, 0));
}

void TableViewCell::takeTableSeparator(const QColor &color, const std::optional<QMarginsF> &inset, TableLines lines)
{
    setSeparatorColor(color);
    m_tableSeparatorInset = inset;
    m_footAcross = lines.footAcross;
    m_separator->setHidden(!lines.foot);
    m_topSeparator->setHidden(!lines.top);
    placeSeparator();
}

qreal TableViewCell::fittingHeight(qreal width) const
{
    const qreal textWidth = qMax(0.0, width - m_margins.left() - m_margins.right());
    const QFontMetricsF metrics(m_textLabel->font());
    qreal text = 0;
    if (m_textLabel->numberOfLines() == 1) {
        text = metrics.height();
    } else {
        // The height of 1e6 leaves the wrapped text room to grow, so only the width limits it.
        text = metrics
                   .boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap | Qt::TextWrapAnywhere, m_textLabel->text())
                   .height();
        // A line count of 0 leaves the wrapped height uncapped.
        if (m_textLabel->numberOfLines() > 1)
            text = qMin(text, metrics.lineSpacing() * m_textLabel->numberOfLines());
    }
    // Rounded up so the height never falls short: a text 20.3 high with no vertical margins gives
    // 42.3, hence 43.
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
    const QMarginsF inset = m_footAcross ? QMarginsF() : separatorInset();
    // With a scale of 2, a 320 by 44 cell and a left inset of 15, the line starts at 15, 43.5 and
    // is 305 wide and 0.5 high.
    m_separator->setFrame(
        QRectF(inset.left(), cell.height() - hairline, qMax(0.0, cell.width() - inset.left() - inset.right()), hairline));
    m_topSeparator->setFrame(QRectF(0, 0, cell.width(), hairline));
    m_separator->raise();
    m_topSeparator->raise();
}

TableViewHeaderFooterView::TableViewHeaderFooterView(const QString &reuseIdentifier, QWidget *parent)
    : View(QRectF(0, 0, 320, 10), parent), m_reuseIdentifier(reuseIdentifier), m_contentView(new View(this))
{
    m_contentView->setFrame(bounds());
    // Keeps the content filling the view through later resizes, so no resize handler is needed
    // here.
    m_contentView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
}

} // namespace platform
