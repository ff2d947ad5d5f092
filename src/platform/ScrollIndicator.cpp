/*
 * Shows a scroll bar over its host and fades it away after the last move. scrolled() stores the
 * measures, takes a new run number, shows the bar at full opacity and books fade() on the main
 * clock, which lowers the opacity step by step and then hides the view. The run number ties these
 * together, since a callback holding a number other than m_run does nothing.
 */
#include "platform/ScrollIndicator.h"

#include "platform/Animation.h"
#include "platform/MainClock.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <chrono>

namespace platform {

ScrollIndicator::ScrollIndicator(View *host, Qt::Orientation orientation)
    : View(host ? host->bounds() : QRectF(), host), m_orientation(orientation)
{
    setUserInteractionEnabled(false);
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    hide();
}

void ScrollIndicator::scrolled(qreal offset, qreal visible, qreal content)
{
    m_offset = offset;
    m_visible = visible;
    m_content = content;
    const quint64 run = ++m_run;
    if (visible <= 0 || content <= visible) {
        hideNow();
        return;
    }
    m_opacity = 1;
    placeBar();
    raise();
    show();
    update();
    const auto linger = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(lingerSeconds));
    MainClock::after(
        linger, [this, run] { fade(run); }, this);
}

void ScrollIndicator::hideNow()
{
    ++m_run;
    m_opacity = 0;
    hide();
}

QRectF ScrollIndicator::barRect() const
{
    return isShowing() ? m_bar : QRectF();
}

void ScrollIndicator::fade(quint64 run)
{
    if (run != m_run)
        return;
    Animation(fadeSeconds, AnimationCurve::EaseOut)
        .custom(this,
                [this, run](qreal p) {
                    if (run != m_run)
                        return;
                    m_opacity = 1 - p;
                    update();
                })
        .start([self = QPointer<ScrollIndicator>(this), run] {
            // The list may have gone while its bar faded.
            if (self && run == self->m_run)
                self->hideNow();
        });
}

// A 206-point host showing 206 of 824 points has a track of 200 and a bar of 50; at offset 309 of
// 618 the bar starts at 3 + 150 × 0.5 = 78. The track caps the length last, so a host too short
// for the minimum bar still contains it. Offsets past either end pin the bar to that end.
void ScrollIndicator::placeBar()
{
    const QSizeF size = bounds().size();
    const bool vertical = m_orientation == Qt::Vertical;
    const qreal track = qMax(0.0, (vertical ? size.height() : size.width()) - 2 * edgeInset);
    const qreal length = qMin(track, qMax(minimumLength, track * m_visible / m_content));
    const qreal range = m_content - m_visible;
    const qreal share = range > 0 ? qBound(0.0, m_offset / range, 1.0) : 0;
    const qreal along = edgeInset + (track - length) * share;
    m_bar = vertical ? QRectF(size.width() - edgeInset - thickness, along, thickness, length)
                     : QRectF(along, size.height() - edgeInset - thickness, length, thickness);
}

void ScrollIndicator::layoutSubviews()
{
    // placeBar() divides by the content size, which is zero until the first scrolled().
    if (m_content > 0)
        placeBar();
}

void ScrollIndicator::drawContent(QPainter &painter)
{
    if (m_opacity <= 0 || m_bar.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    QPainterPath pill;
    pill.addRoundedRect(m_bar, thickness / 2, thickness / 2);
    painter.fillPath(pill, QColor(0, 0, 0, 90));
}

} // namespace platform
