#include "foundation/widgets/PageDotsView.h"

#include <QPainter>

PageDotsView::PageDotsView(QWidget *parent) : platform::View(parent)
{
    setUserInteractionEnabled(false);
}

void PageDotsView::setNumberOfPages(qint64 pages)
{
    m_pages = std::max<qint64>(0, pages);
    setCurrentPage(m_current);
    update();
}

void PageDotsView::setCurrentPage(qint64 page)
{
    m_current = std::clamp<qint64>(page, 0, std::max<qint64>(0, m_pages - 1));
    update();
}

void PageDotsView::drawContent(QPainter &painter)
{
    if (m_pages <= 1)
        return; // a single page needs no dots
    constexpr qreal dot = 7;
    constexpr qreal gap = 9;
    const qreal width = m_pages * dot + (m_pages - 1) * gap;
    qreal x = (frame().width() - width) / 2;
    const qreal y = (frame().height() - dot) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    for (qint64 i = 0; i < m_pages; ++i, x += dot + gap) {
        // Grey edged dots read on white cards and on dark banners alike.
        painter.setPen(QPen(QColor(0, 0, 0, 60), 0.5));
        painter.setBrush(i == m_current ? QColor(250, 134, 15) : QColor(255, 255, 255, 200));
        painter.drawEllipse(QRectF(x, y, dot, dot));
    }
}
