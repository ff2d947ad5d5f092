#include "reader/engine/pages/QKImageView.h"

#include <QPainter>

QKImageView::QKImageView(const QRectF &frame, const QImage &image, QWidget *parent)
    : View(frame, parent), m_image(image)
{
    setBackgroundColor(Qt::black);
    m_zoomScale = fitZoomScale(frame.size(), m_image.deviceIndependentSize());
}

qreal QKImageView::fitZoomScale(QSizeF bounds, QSizeF image)
{
    if (image.isEmpty())
        return 1;
    const float scale = qMin(float(bounds.width() / image.width()), float(bounds.height() / image.height()));
    return qBound(kMinimumZoomScale, qreal(scale), kMaximumZoomScale);
}

QRectF QKImageView::imageRect() const
{
    const QSizeF size = m_image.deviceIndependentSize() * m_zoomScale;
    // Centred on both axes while smaller than the view.
    const qreal x = qMax<qreal>(0, (bounds().width() - size.width()) / 2);
    const qreal y = qMax<qreal>(0, (bounds().height() - size.height()) / 2);
    return QRectF(QPointF(x, y), size);
}

void QKImageView::tapView2()
{
    hide();
    deleteLater();
}

void QKImageView::drawContent(QPainter &painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), m_image);
}

void QKImageView::mouseReleaseEvent(QMouseEvent *event)
{
    View::mouseReleaseEvent(event);
    tapView2();
}
