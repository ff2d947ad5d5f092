#include "platform/ActivityIndicatorView.h"

#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace platform {

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget *parent)
    : View(QRectF(0, 0, sideFor(style), sideFor(style)), parent), m_timer(new QTimer(this)), m_side(sideFor(style))
{
    setUserInteractionEnabled(false);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void ActivityIndicatorView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::startAnimating()
{
    m_timer->start();
}
void ActivityIndicatorView::stopAnimating()
{
    m_timer->stop();
}
bool ActivityIndicatorView::isAnimating() const
{
    return m_timer->isActive();
}

void ActivityIndicatorView::drawContent(QPainter &painter)
{
    const QRectF box = bounds();
    const qreal side = qMin(m_side, qMin(box.width(), box.height()));
    painter.translate(box.center());
    const qreal inner = side * 0.22, outer = side * 0.48;
    QPen pen(m_color, qMax(1.5, side * 0.08), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < 12; ++i) {
        // The spoke at the head is solid, the ones behind it fade.
        const int age = (m_step - i + 12) % 12;
        QColor c = m_color;
        c.setAlphaF(float(c.alphaF() * (1.0 - age / 14.0)));
        pen.setColor(c);
        painter.setPen(pen);
        const qreal angle = qDegreesToRadians(i * 30.0 - 90.0);
        painter.drawLine(QPointF(qCos(angle) * inner, qSin(angle) * inner), QPointF(qCos(angle) * outer, qSin(angle) * outer));
    }
}

} // namespace platform
