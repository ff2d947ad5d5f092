#include "platform/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>

namespace platform::PictureDecoding {

namespace {

QImage read(QImageReader &reader)
{
    if (!acceptable(reader))
        return {};
    return reader.read();
}

} // namespace

bool acceptable(QImageReader &reader)
{
    const QSize declared = reader.size();
    if (!declared.isValid())
        return true;
    return qint64(declared.width()) * declared.height() <= kMaximumPixels;
}

QImage fromData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    return read(reader);
}

QImage fromFile(const QString &path)
{
    QImageReader reader(path);
    return read(reader);
}

} // namespace platform::PictureDecoding
