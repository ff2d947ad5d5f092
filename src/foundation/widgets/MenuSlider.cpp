/*
 * Turns presses and drags into a value from 0 to 1 and paints the track and thumb from it.
 * thumbCentreFor and valueAt are inverse mappings over the same span, so painting, hit testing and
 * dragging agree. A press either records where the thumb was held or jumps it through moveTo;
 * later sideways moves go through moveTo as well, which stores the value, repaints and emits
 * valueChanged.
 */
#include "foundation/widgets/MenuSlider.h"

#include "platform/ImageView.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal kThumbSide = 22;
constexpr qreal kTrackHeight = 3;
constexpr qreal kMinimumValueGap = 5;
const QColor kOrange(255, 128, 0);

} // namespace

MenuSlider::MenuSlider(QWidget *parent)
    : View(parent),
      m_minimumTrack(platform::imageNamed(QStringLiteral("reader_light_orange_bg.png"))),
      m_thumb(platform::imageNamed(QStringLiteral("reader_bottom_light_slide_btn.png")))
{
    setUserInteractionEnabled(true);
}

void MenuSlider::setValue(double value)
{
    m_value = qBound(0.0, value, 1.0);
    update();
}

void MenuSlider::setEnabled(bool enabled)
{
    m_enabled = enabled;
    update();
}

void MenuSlider::setThumbImage(const QImage &image)
{
    m_thumb = image;
    update();
}

void MenuSlider::setMinimumValueImage(const QImage &image, const QSizeF &size)
{
    m_minimumValueImage = image;
    // A null image clears the size too, because the size alone decides whether the picture is
    // drawn and where the track starts.
    m_minimumValueSize = image.isNull() ? QSizeF() : size;
    update();
}

qreal MenuSlider::trackLeft() const
{
    return m_minimumValueSize.isEmpty() ? 0 : m_minimumValueSize.width() + kMinimumValueGap;
}

QPointF MenuSlider::thumbCentreFor(double value) const
{
    // Half a thumb stays free at each end so the thumb is never cut off. With a width of 122 and
    // no picture the span is 100, so 0.25 puts the centre at 11 + 25 = 36.
    const qreal span = qMax<qreal>(0, bounds().width() - trackLeft() - kThumbSide);
    return {trackLeft() + kThumbSide / 2 + span * qBound(0.0, value, 1.0), bounds().height() / 2};
}

double MenuSlider::valueAt(qreal x) const
{
    const qreal span = bounds().width() - trackLeft() - kThumbSide;
    // A slider too narrow for any travel reads as 0 and avoids a division by zero.
    if (span <= 0)
        return 0;
    return qBound(0.0, double((x - trackLeft() - kThumbSide / 2) / span), 1.0);
}

bool MenuSlider::onThumb(qreal x) const
{
    // Only x counts: a press above or below the thumb, within 11 points sideways of its centre,
    // still takes hold of it.
    return qAbs(x - thumbCentreFor(m_value).x()) <= kThumbSide / 2;
}

void MenuSlider::moveTo(qreal x)
{
    // Held 4 points right of its centre, the thumb goes to 36 when the finger is at 40.
    m_value = valueAt(x - m_holdOffset);
    update();
    Q_EMIT valueChanged(m_value);
}

void MenuSlider::drawContent(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_enabled ? 1.0 : 0.4);
    if (!m_minimumValueSize.isEmpty()) {
        const QRectF box(QPointF(0, (bounds().height() - m_minimumValueSize.height()) / 2), m_minimumValueSize);
        painter.drawImage(box, m_minimumValueImage);
    }
    const QPointF thumb = thumbCentreFor(m_value);
    const qreal trackTop = (bounds().height() - kTrackHeight) / 2;
    // The track runs between the thumb's centres at 0 and 1, so the passed part ends under the
    // thumb, which is drawn last and covers the join.
    const QRectF track(trackLeft() + kThumbSide / 2, trackTop, qMax<qreal>(0, bounds().width() - trackLeft() - kThumbSide),
                       kTrackHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawRoundedRect(track, 1.5, 1.5);
    const QRectF passed(track.left(), trackTop, thumb.x() - track.left(), kTrackHeight);
    if (m_minimumTrack.isNull()) {
        painter.setBrush(kOrange);
        painter.drawRoundedRect(passed, 1.5, 1.5);
    } else {
        painter.drawImage(passed, m_minimumTrack);
    }
    const QRectF thumbBox(thumb.x() - kThumbSide / 2, thumb.y() - kThumbSide / 2, kThumbSide, kThumbSide);
    if (m_thumb.isNull()) {
        painter.setBrush(kOrange);
        painter.drawEllipse(thumbBox);
    } else {
        painter.drawImage(thumbBox, m_thumb);
    }
}

void MenuSlider::mousePressEvent(QMouseEvent *event)
{
    if (!m_enabled) {
        // Accepting keeps a press on a disabled slider from reaching the parent widget.
        event->accept();
        return;
    }
    m_tracking = true;
    const qreal x = event->position().x();
    m_lastX = x;
    if (onThumb(x)) {
        m_holdOffset = x - thumbCentreFor(m_value).x();
    } else {
        // The jump centres the thumb under the finger, so an offset left from an earlier hold must
        // not apply.
        m_holdOffset = 0;
        moveTo(x);
    }
    event->accept();
}

void MenuSlider::mouseMoveEvent(QMouseEvent *event)
{
    const qreal x = event->position().x();
    if (m_tracking && x != m_lastX) {
        m_lastX = x;
        moveTo(x);
    }
    event->accept();
}

void MenuSlider::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A press made while disabled never started tracking, so its release tells nothing.
    if (!m_tracking)
        return;
    m_tracking = false;
    if (bounds().contains(event->position()))
        Q_EMIT touchUpInside();
}
