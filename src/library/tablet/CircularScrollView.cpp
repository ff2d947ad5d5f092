#include "library/tablet/CircularScrollView.h"

#include "platform/Animation.h"

#include <QMouseEvent>

#include <cmath>

namespace {

constexpr qreal kDragThreshold = 4;

qreal wrapped(qreal value, qreal span)
{
    if (span <= 0)
        return 0;
    const qreal r = std::fmod(value, span);
    return r < 0 ? r + span : r;
}

} // namespace

CircularScrollView::CircularScrollView(QWidget *parent) : platform::View(parent)
{
    layer()->setMasksToBounds(true);
}

qint64 CircularScrollView::currentPage() const
{
    if (m_pageCount <= 0 || m_pageWidth <= 0)
        return 0;
    return qint64(std::lround(wrapped(m_position, span()) / m_pageWidth)) % m_pageCount;
}

void CircularScrollView::setCurrentPage(qint64 page, bool animated)
{
    if (m_pageCount <= 0)
        return;
    const qint64 from = currentPage();
    qint64 step = ((page - from) % m_pageCount + m_pageCount) % m_pageCount;
    // The short way round: from the last page forward to the first.
    if (step > m_pageCount / 2)
        step -= m_pageCount;
    moveTo(from * m_pageWidth + step * m_pageWidth, animated);
}

void CircularScrollView::reloadData()
{
    for (const QPointer<platform::View> &page : std::as_const(m_pages)) {
        if (page && page->parentWidget() == this)
            page->hide();
    }
    m_pages.clear();
    for (qint64 i = 0; i < m_pageCount && m_provider; ++i) {
        platform::View *page = m_provider(i);
        if (!page)
            continue;
        // Presses reach this view, which tells a tap from a drag.
        page->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (QWidget *inside : page->findChildren<QWidget *>())
            inside->setAttribute(Qt::WA_TransparentForMouseEvents);
        addSubview(page);
        page->show();
        m_pages << page;
    }
    m_position = wrapped(m_position, span());
    placePages();
}

void CircularScrollView::layoutSubviews()
{
    placePages();
}

void CircularScrollView::placePages()
{
    const qreal total = span();
    const qreal height = bounds().height();
    for (int i = 0; i < m_pages.size(); ++i) {
        platform::View *page = m_pages.at(i);
        if (!page)
            continue;
        // A page sits right of the current position, or one page left of it when it
        // comes just before, so both neighbours show.
        qreal x = wrapped(i * m_pageWidth - m_position, total);
        if (x > total - m_pageWidth)
            x -= total;
        page->setFrame(QRectF(x, 0, m_pageWidth, height));
    }
}

void CircularScrollView::moveTo(qreal position, bool animated, std::function<void()> done)
{
    const quint64 run = ++m_move;
    auto finish = [self = QPointer<CircularScrollView>(this), run, position, done] {
        if (!self || run != self->m_move)
            return;
        self->m_position = wrapped(position, self->span());
        self->placePages();
        if (done)
            done();
    };
    if (!animated) {
        finish();
        return;
    }
    const qreal from = m_position;
    platform::Animation(kSettleSeconds, platform::AnimationCurve::EaseOut)
        .custom(this,
                [this, run, from, position](qreal p) {
                    if (run != m_move)
                        return;
                    m_position = from + (position - from) * p;
                    placePages();
                })
        .start(finish);
}

void CircularScrollView::beginDragging()
{
    ++m_move;
    m_dragging = true;
    m_position = wrapped(m_position, span());
    m_dragStart = std::round(m_position / m_pageWidth) * m_pageWidth;
}

void CircularScrollView::dragBy(qreal dx)
{
    if (!m_dragging)
        return;
    m_position -= dx;
    placePages();
}

void CircularScrollView::endDragging()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const qreal moved = m_position - m_dragStart;
    qreal target = m_dragStart;
    if (moved > m_pageWidth / 5)
        target += m_pageWidth;
    else if (moved < -m_pageWidth / 5)
        target -= m_pageWidth;
    moveTo(target, true, [this] {
        if (m_pageChanged)
            m_pageChanged(currentPage());
    });
}

qint64 CircularScrollView::pageAt(QPointF point) const
{
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i) && m_pages.at(i)->frame().contains(point))
            return i;
    }
    return -1;
}

void CircularScrollView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pageCount <= 0) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressPoint = m_lastPoint = event->position();
    event->accept();
}

void CircularScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF point = event->position();
    if (!m_dragging) {
        if (std::abs(point.x() - m_pressPoint.x()) < kDragThreshold)
            return;
        beginDragging();
    }
    dragBy(point.x() - m_lastPoint.x());
    m_lastPoint = point;
}

void CircularScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        endDragging();
        return;
    }
    const qint64 page = pageAt(event->position());
    if (page >= 0 && m_pageTapped)
        m_pageTapped(page);
}
