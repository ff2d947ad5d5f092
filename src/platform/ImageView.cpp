#include "platform/ImageView.h"

#include <QFile>
#include <QPainter>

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

void ImageView::drawContent(QPainter &painter)
{
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(bounds(), m_image);
}

} // namespace platform
