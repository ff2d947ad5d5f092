#include "platform/SegmentedControl.h"

#include "platform/Button.h"

#include <QPainter>

namespace platform {

SegmentedControl::SegmentedControl(const QStringList &titles, QWidget *parent) : View(parent)
{
    for (const QString &title : titles) {
        auto *segment = new Button(this);
        segment->setTitle(title);
        const int index = int(m_segments.size());
        connect(segment, &Button::touchUpInside, this, [this, index] {
            if (index == m_selected)
                return;
            setSelectedSegmentIndex(index);
            Q_EMIT valueChanged(index);
        });
        m_segments.append(segment);
    }
    restyle();
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    m_selected = index >= 0 && index < m_segments.size() ? index : -1;
    restyle();
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    restyle();
}

void SegmentedControl::setFont(const QFont &font)
{
    for (Button *segment : std::as_const(m_segments))
        segment->setTitleFont(font);
}

void SegmentedControl::restyle()
{
    for (int i = 0; i < m_segments.size(); ++i) {
        Button *segment = m_segments.at(i);
        const bool selected = i == m_selected;
        segment->setSelected(selected);
        segment->setBackgroundColor(selected ? m_tint : QColor(Qt::transparent));
        segment->setTitleColor(selected ? QColor(Qt::white) : m_tint);
        segment->setTitleColor(Qt::white, Button::State::Selected);
    }
    update();
}

void SegmentedControl::layoutSubviews()
{
    View::layoutSubviews();
    if (m_segments.isEmpty())
        return;
    const QRectF box = bounds();
    const qreal width = box.width() / m_segments.size();
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments.at(i)->setFrame(QRectF(i * width, 0, width, box.height()));
}

void SegmentedControl::drawContent(QPainter &painter)
{
    View::drawContent(painter);
    painter.setPen(QPen(m_tint, 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF box = QRectF(bounds()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRect(box);
    const qreal width = bounds().width() / std::max<qsizetype>(m_segments.size(), 1);
    for (int i = 1; i < m_segments.size(); ++i)
        painter.drawLine(QPointF(i * width, 0), QPointF(i * width, bounds().height()));
}

} // namespace platform
