#include "platform/ImageView.h"

#include <QFile>
#include <QPainter>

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

QSize ImageView::pixelSize() const
{
    // A frame computed in points is seldom whole in pixels; what is left of a hundredth
    // of a pixel is arithmetic, not a pixel more to show.
    const QSizeF pixels = bounds().size() * devicePixelRatioF();
    return QSize(int(std::ceil(pixels.width() - 0.01)), int(std::ceil(pixels.height() - 0.01)));
}

void ImageView::drawContent(QPainter &painter)
{
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(bounds(), m_image);
}

} // namespace platform
