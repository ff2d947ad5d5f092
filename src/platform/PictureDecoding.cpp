#include "platform/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>

namespace platform::PictureDecoding {

bool acceptable(QImageReader &reader)
{
    const QSize declared = reader.size();
    if (!declared.isValid())
        return true;
    return qint64(declared.width()) * declared.height() <= kMaximumPixels;
}

QSize scaledSize(QSize natural, QSize pixels, Qt::AspectRatioMode mode)
{
    if (natural.isEmpty() || pixels.isEmpty())
        return natural;
    const QSize scaled = natural.scaled(pixels, mode).expandedTo(QSize(1, 1));
    // Nothing is gained by scaling up: the view's painter enlarges as well as this would.
    return scaled.width() < natural.width() ? scaled : natural;
}

QImage read(QImageReader &reader, QSize pixels, Qt::AspectRatioMode mode, QSize *natural)
{
    if (!acceptable(reader))
        return {};
    const QSize declared = reader.size();
    const QSize wanted = scaledSize(declared, pixels, mode);
    if (declared.isValid() && wanted != declared)
        reader.setScaledSize(wanted);
    QImage image = reader.read();
    if (natural)
        *natural = image.isNull() ? QSize() : declared.isValid() ? declared : image.size();
    return image;
}

QImage fromData(const QByteArray &data, QSize pixels, Qt::AspectRatioMode mode, QSize *natural)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    return read(reader, pixels, mode, natural);
}

QImage fromFile(const QString &path, QSize pixels, Qt::AspectRatioMode mode, QSize *natural)
{
    QImageReader reader(path);
    return read(reader, pixels, mode, natural);
}

QImage fromData(const QByteArray &data)
{
    return fromData(data, {}, Qt::KeepAspectRatio);
}

QImage fromFile(const QString &path)
{
    return fromFile(path, {}, Qt::KeepAspectRatio);
}

} // namespace platform::PictureDecoding
