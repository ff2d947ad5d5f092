#include "platform/Switch.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

Switch::Switch(const QPointF &origin, QWidget *parent) : View(QRectF(origin, QSizeF(width, height)), parent)
{
}

void Switch::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    update();
}

void Switch::toggle()
{
    setOn(!m_on);
    Q_EMIT valueChanged(this);
}

void Switch::drawContent(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(bounds()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    painter.setPen(QPen(QColor(229, 229, 229), 1.5));
    painter.setBrush(m_on ? m_onTint : QColor(Qt::white));
    painter.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 2;
    const QRectF knobRect(m_on ? track.right() - knob - 1 : track.left() + 1, track.top() + 1, knob, knob);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
}

void Switch::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void Switch::mouseReleaseEvent(QMouseEvent *event)
{
    if (isEnabled() && rect().contains(event->position().toPoint()))
        toggle();
    event->accept();
}

} // namespace platform
