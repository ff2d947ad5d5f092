#include "platform/ImageView.h"

#include <QFile>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace platform {

QSizeF imageSize(const QImage &image)
{
    if (image.isNull())
        return {};
    return QSizeF(image.size()) / image.devicePixelRatio();
}

QImage imageNamed(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString base = QStringLiteral(":/images/") + name;
    for (const QString &path : QStringList{base, base + QStringLiteral(".png")}) {
        if (QFile::exists(path)) {
            QImage image(path);
            if (!image.isNull())
                return image;
        }
    }
    return {};
}

ImageView::ImageView(QWidget *parent) : View(parent)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const QImage &image, QWidget *parent) : ImageView(parent)
{
    m_image = image;
    setFrame(QRectF(QPointF(), imageSize(image)));
}

void ImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    if (mode == m_contentMode)
        return;
    m_contentMode = mode;
    update();
}

QSize ImageView::pixelSize() const
{
    // A frame computed in points is seldom whole in pixels; what is left of a hundredth
    // of a pixel is arithmetic, not a pixel more to show.
    const QSizeF pixels = bounds().size() * devicePixelRatioF();
    return QSize(int(std::ceil(pixels.width() - 0.01)), int(std::ceil(pixels.height() - 0.01)));
}

void ImageView::layoutSubviews()
{
    const QSize pixels = pixelSize();
    if (pixels == m_laidOutPixels)
        return;
    m_laidOutPixels = pixels;
    Q_EMIT pixelSizeChanged();
}

void ImageView::drawContent(QPainter &painter)
{
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = bounds();
    if (m_contentMode == ContentMode::ScaleToFill) {
        // Over every pixel the view was given: a frame ending between pixels would leave
        // its last row or column part bare, a seam of what lies beneath (between two
        // comic pages stacked in a strip, for one).
        painter.drawImage(QRectF(rect()), m_image);
        return;
    }
    const QSizeF shown = imageSize(m_image).scaled(
        box.size(), m_contentMode == ContentMode::ScaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    QRectF target(QPointF(), shown);
    target.moveCenter(box.center());
    // Edges between device pixels would blur into the background: each lands on the
    // nearest one, as the view's own frame does.
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() <= QTransform::TxScale) {
        const QRectF onDevice = toDevice.mapRect(target);
        target = toDevice.inverted().mapRect(QRectF(QPointF(std::round(onDevice.left()), std::round(onDevice.top())),
                                                    QPointF(std::round(onDevice.right()), std::round(onDevice.bottom()))));
    }
    if (target.isEmpty())
        return;
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawImage(target, m_image);
}

} // namespace platform
