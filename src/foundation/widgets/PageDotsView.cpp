/*
 * Paints a centred row of dots and, once a handler is set, turns left-button releases into steps
 * of one page. The setters keep the current index within the page count, which tapAt and the
 * drawing rely on. The handler is called from tapAt alone, so setting the page from code does not
 * trigger it.
 */
#include "foundation/widgets/PageDotsView.h"

#include <QMouseEvent>
#include <QPainter>

PageDotsView::PageDotsView(QWidget *parent) : platform::View(parent)
{
    setUserInteractionEnabled(false);
}

void PageDotsView::setNumberOfPages(qint64 pages)
{
    m_pages = std::max<qint64>(0, pages);
    // Clamps the index again for the new count: with page 4 current, a drop to 3 pages makes it 2.
    setCurrentPage(m_current);
    update();
}

void PageDotsView::setCurrentPage(qint64 page)
{
    // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs bounds
    // in order.
    m_current = std::clamp<qint64>(page, 0, std::max<qint64>(0, m_pages - 1));
    update();
}

void PageDotsView::setPageIndicatorTintColor(const QColor &color)
{
    m_other = color;
    update();
}

void PageDotsView::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentColor = color;
    update();
}

void PageDotsView::setPageTapped(std::function<void(qint64)> tapped)
{
    m_tapped = std::move(tapped);
    // An empty function turns touches off again.
    setUserInteractionEnabled(bool(m_tapped));
}

void PageDotsView::tapAt(qreal x)
{
    const qint64 page = x < frame().width() / 2 ? m_current - 1 : m_current + 1;
    if (page < 0 || page >= m_pages)
        return;
    setCurrentPage(page);
    if (m_tapped)
        m_tapped(m_current);
}

void PageDotsView::mousePressEvent(QMouseEvent *event)
{
    if (!m_tapped || event->button() != Qt::LeftButton) {
        platform::View::mousePressEvent(event);
        return;
    }
    event->accept();
}

void PageDotsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tapped || event->button() != Qt::LeftButton) {
        platform::View::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Scales from widget to frame coordinates: with a frame 100 wide shown 200 wide, a release at
    // 150 becomes 75.
    if (rect().contains(event->position().toPoint()))
        tapAt(event->position().x() * frame().width() / std::max(1, width()));
}

void PageDotsView::drawContent(QPainter &painter)
{
    if (m_pages <= 1)
        return; // a single page needs no dots
    constexpr qreal dot = 7;
    constexpr qreal gap = 9;
    // Three pages take 3 * 7 + 2 * 9 = 39 points.
    const qreal width = m_pages * dot + (m_pages - 1) * gap;
    qreal x = (frame().width() - width) / 2;
    const qreal y = (frame().height() - dot) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    for (qint64 i = 0; i < m_pages; ++i, x += dot + gap) {
        // Grey edged dots read on white cards and on dark banners alike.
        painter.setPen(QPen(QColor(0, 0, 0, 60), 0.5));
        painter.setBrush(i == m_current ? m_currentColor : m_other);
        painter.drawEllipse(QRectF(x, y, dot, dot));
    }
}
