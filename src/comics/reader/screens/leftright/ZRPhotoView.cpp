#include "comics/reader/screens/leftright/ZRPhotoView.h"

#include "platform/ImageView.h"
#include "platform/View.h"

#include <algorithm>

ZRPhotoView::ZRPhotoView(const QRectF &frame, QSizeF imageSize, QWidget *parent) : ScrollView(frame, parent)
{
    setShowsVerticalScrollIndicator(false);
    m_containerView = new platform::View(QRectF(QPointF(), frame.size()));
    addContentSubview(m_containerView);
    const qreal height = imageSize.width() > 0 ? frame.width() * imageSize.height() / imageSize.width() : frame.height();
    m_imageView = new platform::ImageView(m_containerView);
    m_imageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    m_imageView->setFrame(QRectF(0, 0, frame.width(), height));
    m_laidOutSize = frame.size();
}

QImage ZRPhotoView::getImage() const
{
    return m_imageView->image();
}

QSizeF ZRPhotoView::fitted() const
{
    const QSizeF own = platform::imageSize(m_imageView->image());
    if (own.isEmpty())
        return {};
    return own.scaled(frame().size(), Qt::KeepAspectRatio);
}

void ZRPhotoView::resetImage(const QImage &image)
{
    if (image.isNull())
        return;
    m_imageView->setImage(image);
    m_minSize = fitted();
    m_zoomScale = 1;
    m_containerView->setFrame(QRectF(QPointF(), m_minSize));
    m_imageView->setFrame(QRectF(QPointF(), m_minSize));
    setContentSize(m_minSize);
    setMaxMinZoomScale();
    centerContent();
}

void ZRPhotoView::setMaxMinZoomScale()
{
    const QSizeF own = platform::imageSize(m_imageView->image());
    m_maximumZoomScale = m_minSize.isEmpty()
                             ? 1
                             : std::max({own.width() / m_minSize.width(), own.height() / m_minSize.height(), 1.0});
    m_minimumZoomScale = 1;
}

void ZRPhotoView::setZoomScale(double scale)
{
    if (m_minSize.isEmpty())
        return;
    m_zoomScale = std::clamp(scale, m_minimumZoomScale, m_maximumZoomScale);
    const QSizeF size = m_minSize * m_zoomScale;
    m_containerView->setFrame(QRectF(QPointF(), size));
    m_imageView->setFrame(QRectF(QPointF(), size));
    setContentSize(size);
    centerContent();
}

void ZRPhotoView::tapHandler(QPointF point)
{
    if (m_zoomScale > m_minimumZoomScale) {
        setZoomScale(m_minimumZoomScale);
        setContentOffset(minimumContentOffset());
        return;
    }
    if (m_zoomScale >= m_maximumZoomScale)
        return;
    const QPointF inContent = (point + contentOffset() - m_containerView->frame().topLeft()) / m_zoomScale;
    setZoomScale(m_maximumZoomScale);
    const QPointF target = inContent * m_zoomScale - QPointF(frame().width() / 2, frame().height() / 2);
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    setContentOffset(QPointF(std::clamp(target.x(), low.x(), std::max(low.x(), high.x())),
                             std::clamp(target.y(), low.y(), std::max(low.y(), high.y()))));
}

void ZRPhotoView::centerContent()
{
    const QSizeF bounds = frame().size();
    const QSizeF content = contentSize();
    const qreal horizontal = content.width() < bounds.width() ? (bounds.width() - content.width()) / 2 : 0;
    const qreal vertical = content.height() < bounds.height() ? (bounds.height() - content.height()) / 2 : 0;
    setContentInset({vertical, horizontal, vertical, horizontal});
    const QPointF offset = contentOffset();
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    setContentOffset(QPointF(std::clamp(offset.x(), low.x(), std::max(low.x(), high.x())),
                             std::clamp(offset.y(), low.y(), std::max(low.y(), high.y()))));
}

void ZRPhotoView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    if (frame().size() == m_laidOutSize)
        return;
    m_laidOutSize = frame().size();
    if (m_minSize.isEmpty())
        return;
    // A new shape: the fitted size follows it; a zoomed picture keeps its zoom.
    const bool atFit = m_zoomScale <= m_minimumZoomScale;
    const QSizeF newFit = fitted();
    const double m = newFit.width() / m_minSize.width();
    if (atFit) {
        m_minSize = newFit;
        setMaxMinZoomScale();
        setZoomScale(1);
    } else {
        m_minimumZoomScale = std::min(m, m_zoomScale);
        centerContent();
    }
}

void ZRPhotoView::tapAt(const QPointF &contentPoint)
{
    Q_UNUSED(contentPoint)
    platform::recognizeTapAbove(this);
}
