#include "platform/ImageCropView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

namespace platform {

namespace {
constexpr qreal kHandle = 28; // the corner area that resizes, in points
constexpr qreal kRotateSize = 36;
constexpr qreal kSmallestCrop = 16; // pixels
} // namespace

ImageCropView::ImageCropView(const QRectF &frame, QWidget *parent) : View(frame, parent)
{
    setBackgroundColor(Qt::black);
}

void ImageCropView::setImage(const QImage &image)
{
    m_image = image;
    m_quarterTurns = 0;
    m_turned = image;
    centreCrop();
}

void ImageCropView::setCropAspectRatio(qreal ratio)
{
    m_ratio = ratio > 0 ? ratio : 1;
    centreCrop();
}

void ImageCropView::setCropBorderWidth(qreal width)
{
    m_borderWidth = width;
    update();
}

void ImageCropView::setCropBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void ImageCropView::centreCrop()
{
    if (m_turned.isNull()) {
        m_crop = QRectF();
        update();
        return;
    }
    const QSizeF size = m_turned.size();
    QSizeF crop(size.width(), size.width() / m_ratio);
    if (crop.height() > size.height())
        crop = QSizeF(size.height() * m_ratio, size.height());
    m_crop = QRectF(QPointF((size.width() - crop.width()) / 2, (size.height() - crop.height()) / 2), crop);
    update();
}

QRectF ImageCropView::fittedCrop(QRectF rect) const
{
    const QSizeF size = m_turned.size();
    qreal width = std::clamp(rect.width(), std::min(kSmallestCrop, size.width()), size.width());
    qreal height = width / m_ratio;
    if (height > size.height()) {
        height = size.height();
        width = height * m_ratio;
    }
    const qreal x = std::clamp(rect.x(), 0.0, size.width() - width);
    const qreal y = std::clamp(rect.y(), 0.0, size.height() - height);
    return QRectF(x, y, width, height);
}

void ImageCropView::setCropRect(const QRectF &rect)
{
    if (m_turned.isNull())
        return;
    m_crop = fittedCrop(rect);
    update();
}

void ImageCropView::rotateRight()
{
    if (m_image.isNull())
        return;
    m_quarterTurns = (m_quarterTurns + 1) % 4;
    m_turned = turned();
    centreCrop();
}

QImage ImageCropView::turned() const
{
    return m_quarterTurns == 0 ? m_image : m_image.transformed(QTransform().rotate(90.0 * m_quarterTurns));
}

QImage ImageCropView::output() const
{
    if (m_turned.isNull())
        return {};
    return m_turned.copy(m_crop.toAlignedRect().intersected(m_turned.rect()));
}

qreal ImageCropView::scale() const
{
    if (m_turned.isNull())
        return 1;
    return std::min(width() / qreal(m_turned.width()), height() / qreal(m_turned.height()));
}

QRectF ImageCropView::imageFrame() const
{
    if (m_turned.isNull())
        return {};
    const QSizeF shown = QSizeF(m_turned.size()) * scale();
    return QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

QRectF ImageCropView::cropInView() const
{
    const QRectF frame = imageFrame();
    const qreal s = scale();
    return QRectF(frame.topLeft() + m_crop.topLeft() * s, m_crop.size() * s);
}

QRectF ImageCropView::rotateControlFrame() const
{
    return QRectF(width() - kRotateSize - 8, 8, kRotateSize, kRotateSize);
}

void ImageCropView::drawContent(QPainter &painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_turned.isNull()) {
        const QRectF frame = imageFrame();
        painter.drawImage(frame, m_turned);
        const QRectF crop = cropInView();
        QPainterPath outside;
        outside.addRect(frame);
        QPainterPath inside;
        inside.addRect(crop);
        painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 140));
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(crop);
        painter.fillRect(QRectF(crop.bottomRight() - QPointF(10, 10), QSizeF(10, 10)), m_borderColor);
    }
    // A dark disc with a light rim: the rim shows the whole disc over the black bands
    // round the picture, the dark fill keeps the arrow readable over a light picture.
    const QRectF control = rotateControlFrame();
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
    painter.setBrush(QColor(0, 0, 0, 120));
    painter.drawEllipse(control.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(Qt::white, 2.5));
    const QRectF arc = control.adjusted(10, 10, -10, -10);
    painter.drawArc(arc, 90 * 16, -270 * 16);
    const QPointF tip(arc.center().x(), arc.top());
    painter.drawLine(tip, tip + QPointF(-5, -4));
    painter.drawLine(tip, tip + QPointF(-5, 4));
}

void ImageCropView::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    m_drag = Drag::None;
    if (rotateControlFrame().contains(at)) {
        rotateRight();
        event->accept();
        return;
    }
    const QRectF crop = cropInView();
    if (QRectF(crop.bottomRight() - QPointF(kHandle, kHandle), QSizeF(2 * kHandle, 2 * kHandle)).contains(at))
        m_drag = Drag::Resize;
    else if (crop.contains(at))
        m_drag = Drag::Move;
    m_dragStart = at;
    m_cropAtStart = m_crop;
    event->accept();
}

void ImageCropView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag == Drag::None || m_turned.isNull())
        return;
    const QPointF delta = (event->position() - m_dragStart) / scale();
    if (m_drag == Drag::Move)
        setCropRect(m_cropAtStart.translated(delta));
    else {
        // The wider of the two moves decides the size; the top left corner stays.
        const qreal grow = std::max(delta.x(), delta.y() * m_ratio);
        const QSizeF size = m_turned.size();
        const qreal most = std::min(size.width() - m_cropAtStart.x(), (size.height() - m_cropAtStart.y()) * m_ratio);
        const qreal width = std::clamp(m_cropAtStart.width() + grow, std::min(kSmallestCrop, most), most);
        m_crop = QRectF(m_cropAtStart.topLeft(), QSizeF(width, width / m_ratio));
        update();
    }
    event->accept();
}

void ImageCropView::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag = Drag::None;
    event->accept();
}

} // namespace platform
