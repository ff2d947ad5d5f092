#include "library/tablet/CircularScrollView.h"

#include "platform/Animation.h"

#include <QChildEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr qreal kDragThreshold = 4;

// The page a place of the endless strip holds: place k holds page k mod n, on both sides
// of place 0.
qint64 pageOfPlace(qint64 place, qint64 count)
{
    return (place % count + count) % count;
}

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
        if (!page)
            continue;
        for (QWidget *part : page->findChildren<QWidget *>())
            part->removeEventFilter(this);
        page->removeEventFilter(this);
        if (page->parentWidget() == this)
            page->hide();
    }
    m_pages.clear();
    for (qint64 i = 0; i < m_pageCount && m_provider; ++i) {
        platform::View *page = m_provider(i);
        // A missing page keeps its place, so the others keep theirs.
        m_pages << page;
        if (!page)
            continue;
        // Presses reach this view, which tells a tap from a drag.
        page->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (QWidget *inside : page->findChildren<QWidget *>())
            inside->setAttribute(Qt::WA_TransparentForMouseEvents);
        addSubview(page);
        page->show();
        watch(page);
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
    const qreal width = bounds().width();
    const qreal height = bounds().height();
    m_copies.clear();
    QList<bool> placed(m_pages.size(), false);
    if (m_pageCount > 0 && m_pageWidth > 0) {
        // The places in sight from the one the left edge cuts; place k holds page k mod n.
        qint64 place = qint64(std::floor(m_position / m_pageWidth));
        for (qreal x = qreal(place) * m_pageWidth - m_position; x < width; x += m_pageWidth, ++place) {
            const qint64 index = pageOfPlace(place, m_pageCount);
            platform::View *page = m_pages.value(index);
            if (!page)
                continue;
            const QRectF frame(x, 0, m_pageWidth, height);
            if (placed.at(index)) {
                m_copies << Copy{index, frame};
                continue;
            }
            page->setFrame(frame);
            placed[index] = true;
        }
    }
    // The pages out of sight wait beyond the right edge.
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i) && !placed.at(i))
            m_pages.at(i)->setFrame(QRectF(width, 0, m_pageWidth, height));
    }
    update();
}

void CircularScrollView::drawContent(QPainter &painter)
{
    // Drawing a page sends it paint events that are no change of it.
    m_drawingCopies = true;
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    for (const Copy &copy : std::as_const(m_copies)) {
        platform::View *page = m_pages.value(copy.page);
        if (!page)
            continue;
        // Through a picture of the page: a page rendered straight into this painter lands
        // at the window's origin when the window as a whole is being grabbed.
        QImage picture((QSizeF(page->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        page->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.drawImage(platform::pixelRect(copy.frame, frame().size(), size()).topLeft(), picture);
    }
    m_drawingCopies = false;
}

// A page and everything on it (and whatever comes onto it later) tell the copies when
// they paint anew: a picture arriving, a fade running.
void CircularScrollView::watch(QWidget *part)
{
    part->installEventFilter(this);
    for (QWidget *inside : part->findChildren<QWidget *>())
        inside->installEventFilter(this);
}

bool CircularScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (auto *added = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            watch(added);
    } else if (event->type() == QEvent::Paint && !m_drawingCopies && !m_copies.isEmpty()) {
        updateCopiesOf(watched);
    }
    return platform::View::eventFilter(watched, event);
}

void CircularScrollView::updateCopiesOf(QObject *part)
{
    for (const Copy &copy : std::as_const(m_copies)) {
        platform::View *page = m_pages.value(copy.page);
        if (page && (page == part || page->isAncestorOf(qobject_cast<QWidget *>(part))))
            update(platform::pixelRect(copy.frame, frame().size(), size()));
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
    if (m_pageCount <= 0 || m_pageWidth <= 0 || !bounds().contains(point))
        return -1;
    const qint64 index = pageOfPlace(qint64(std::floor((point.x() + m_position) / m_pageWidth)), m_pageCount);
    return m_pages.value(index) ? index : -1;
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
