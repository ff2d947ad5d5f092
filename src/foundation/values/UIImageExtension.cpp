#include "foundation/values/UIImageExtension.h"

#include "foundation/values/NSStringZRDirectoryPath.h"
#include "foundation/values/NSStringZRUUID.h"

#include "platform/ImageView.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QSaveFile>

namespace UIImageZRCompressToJPG {

namespace {

constexpr int quality = 20;

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha: flatten onto white rather than the encoder's black.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    flat.save(&buffer, "JPEG", quality);
    return bytes;
}

} // namespace

QImage imageForCompressJPG(const QImage &image)
{
    if (image.isNull())
        return {};
    QImage decoded = QImage::fromData(jpeg(image), "JPEG");
    decoded.setDevicePixelRatio(image.devicePixelRatio());
    return decoded;
}

QString pathForCompressJPG(const QImage &image)
{
    if (image.isNull())
        return {};
    const QString folder = NSStringZRDirectoryPath::pathCaches();
    // The platform's caches folder always exists; a fresh sandbox's may not yet.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + NSStringZRUUID::stringUUID() + QStringLiteral(".png");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg(image)) < 0 || !file.commit())
        return {};
    return path;
}

} // namespace UIImageZRCompressToJPG

namespace UIImageZRUtil {

QSizeF sizeThatFits(const QSizeF &image, const QSizeF &box)
{
    if (image.isEmpty())
        return {};
    const qreal imageRatio = image.width() / image.height();
    const qreal boxRatio = box.width() / box.height();
    if (imageRatio > boxRatio)
        return QSizeF(box.width(), box.width() / imageRatio);
    return QSizeF(box.height() * imageRatio, box.height());
}

QSizeF sizeThatFits(const QImage &image, const QSizeF &box)
{
    return sizeThatFits(platform::imageSize(image), box);
}

} // namespace UIImageZRUtil

namespace UIImageViewZRUtil {

QSizeF contentSize(const platform::ImageView *view)
{
    return UIImageZRUtil::sizeThatFits(view->image(), view->bounds().size());
}

} // namespace UIImageViewZRUtil
