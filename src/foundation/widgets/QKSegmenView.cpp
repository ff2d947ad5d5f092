/*
 * Builds a row of tappable text items with divider lines inside a bordered box and reports taps to
 * a delegate. Each item keeps its own selected state and colours, while the view coordinates them.
 * A press flips the item and calls the view's ItemStateChanged, which settles the selection of the
 * whole row and then tells the view's delegate. Items and lines are created once, in the
 * constructor, and get their frames in layoutSubviews.
 */
#include "foundation/widgets/QKSegmenView.h"

#include "foundation/values/AppFont.h"

#include "foundation/values/Hairline.h"
#include "platform/Label.h"

#include <QMouseEvent>

QKSegmenItem::QKSegmenItem(const QRectF &frame, qint64 index, const QString &title, const QColor &norColor,
                           const QColor &selColor, bool isSelected, bool isNeedBGColor, QWidget *parent)
    : platform::View(frame, parent), m_norColor(norColor), m_selColor(selColor), m_index(index)
{
    m_titleLabel = new platform::Label(bounds(), this);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(AppFont::hyQiHei(QKSegmenView::titleFontSize));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setText(title);
    // Has to follow the label's creation, since repaint uses the label without a null check.
    setIsSelected(isSelected);
    m_isNeedSelectedBGColor = isNeedBGColor;
    // Needed again because the repaint inside setIsSelected ran before the background flag was
    // stored.
    repaint();
}

void QKSegmenItem::layoutSubviews()
{
    if (m_titleLabel)
        m_titleLabel->setFrame(bounds());
}

void QKSegmenItem::setIsSelected(bool selected)
{
    m_isSelected = selected;
    repaint();
}

void QKSegmenItem::setSelColor(const QColor &color)
{
    if (color == m_selColor)
        return;
    m_selColor = color;
    repaint();
}

// Applies the colours for the current state to the label and background; a change of state or
// colour shows only after this has run.
void QKSegmenItem::repaint()
{
    setBackgroundColor(Qt::transparent);
    m_titleLabel->setTextColor(m_isSelected ? m_selColor : m_norColor);
    // How a selected background should look is not settled: the flag paints it always.
    if (m_isNeedSelectedBGColor)
        setBackgroundColor(m_selColor);
}

void QKSegmenItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // This flip is provisional when a view is the delegate: ItemStateChanged overrides it. Without
    // a delegate the item acts as a toggle of its own.
    setIsSelected(!m_isSelected);
    if (m_delegate)
        m_delegate->ItemStateChanged(this, m_index, m_isSelected);
}

QKSegmenView::QKSegmenView(const QRectF &frame, const QStringList &items, QWidget *parent)
    : platform::View(frame, parent), m_titles(items)
{
    setBackgroundColor(Qt::transparent);
    // Items and lines are children of this inner view, so their frames are in its coordinates and
    // Qt deletes them with it.
    m_bgView = new platform::View(this);
    m_bgView->setBackgroundColor(Qt::transparent);
    m_bgView->layer()->setMasksToBounds(true);
    m_bgView->layer()->setCornerRadius(0);
    m_bgView->layer()->setBorderWidth(hairline());
    m_bgView->layer()->setBorderColor(m_borderLineColor);
    for (int i = 0; i < m_titles.size(); ++i) {
        // The first item starts selected, matching the initial m_selectedIndex of 0.
        auto *item = new QKSegmenItem(QRectF(), i, m_titles.at(i), Qt::white, blue, i == 0, m_isNeedSelectedBGColor, m_bgView);
        item->setDelegate(this);
        m_items << item;
    }
    // Starts at 1 because dividers stand only between items: three items get two lines, a single
    // item none.
    for (int i = 1; i < m_titles.size(); ++i) {
        auto *line = new platform::View(m_bgView);
        line->setBackgroundColor(blue);
        m_lines << line;
    }
    setNeedsLayout();
}

void QKSegmenView::setTintColor(const QColor &color)
{
    if (color == m_tintColor)
        return;
    m_tintColor = color;
    for (QKSegmenItem *item : std::as_const(m_items)) {
        item->setSelColor(color);
        item->setNorColor(m_normalColor);
    }
    setNeedsLayout();
}

void QKSegmenView::setBorderLineColor(const QColor &color)
{
    if (color == m_borderLineColor)
        return;
    m_borderLineColor = color;
    m_bgView->layer()->setBorderColor(color);
    for (platform::View *line : std::as_const(m_lines))
        line->setBackgroundColor(color);
    setNeedsLayout();
}

void QKSegmenView::setSelectedIndex(quint64 index)
{
    m_selectedIndex = index;
    // An index out of range leaves the items as they were; a negative number converted to quint64
    // is huge and stops here too.
    if (index >= quint64(m_items.size()))
        return;
    for (QKSegmenItem *item : std::as_const(m_items))
        item->setIsSelected(quint64(item->index()) == index && m_isNeedSelect);
}

void QKSegmenView::ItemStateChanged(QKSegmenItem *item, qint64 index, bool)
{
    // Clearing every item also undoes the flip made by the press, so with isNeedSelect off nothing
    // stays selected.
    for (QKSegmenItem *each : std::as_const(m_items))
        each->setIsSelected(false);
    if (m_isNeedSelect && item)
        item->setIsSelected(true);
    // Told last, so the delegate sees the items in their final state. The pointer is not owned and
    // has to stay valid while it is set.
    if (m_delegate)
        m_delegate->segmentViewDidSelected(quint64(index));
}

void QKSegmenView::layoutSubviews()
{
    const QRectF box = bounds();
    const qreal height = m_itemHeight > 0 ? m_itemHeight : box.height();
    // The floor of 0 matters in narrow views: a width of 20 less two margins of 15 would be -10.
    m_bgView->setFrame(QRectF(m_leftRightMargin, 0, qMax(0.0, box.width() - 2 * m_leftRightMargin), height));
    if (m_items.isEmpty())
        return;
    // A view 330 wide with margins of 15 leaves 300, so three items are 100 wide each and the
    // lines stand at 100 and 200.
    const qreal width = m_bgView->bounds().width() / m_items.size();
    const qreal itemHeight = m_bgView->bounds().height();
    for (int k = 0; k < m_items.size(); ++k)
        m_items.at(k)->setFrame(QRectF(k * width, 0, width, itemHeight));
    for (int k = 1; k <= m_lines.size(); ++k)
        m_lines.at(k - 1)->setFrame(QRectF(k * width, 0, hairline(), itemHeight));
}
