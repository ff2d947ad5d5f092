#include "platform/PictureDecoding.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QImageReader>

#include <cstdlib>

namespace platform::PictureDecoding {

namespace {

// The size the header states, each side at its length; invalid when it states none.
QSize declaredSize(QImageReader &reader)
{
    const QSize stated = reader.size();
    if (stated == QSize())
        return {};
    return {std::abs(stated.width()), std::abs(stated.height())};
}

bool isServedFormat(QImageReader &reader)
{
    const QByteArray format = reader.format();
    const bool served = format == "jpeg" || format == "png" || format == "webp";
    return served && reader.supportsOption(QImageIOHandler::ScaledSize);
}

// The bytes the reader reads, for a JPEG's end to be looked at; empty when the device
// cannot be read again (a stream).
QByteArray bytesOf(QImageReader &reader)
{
    QIODevice *device = reader.device();
    if (auto *buffer = qobject_cast<QBuffer *>(device))
        return buffer->data();
    if (!device || device->isSequential() || !device->isOpen())
        return {};
    const qint64 at = device->pos();
    if (!device->seek(0))
        return {};
    const QByteArray all = device->readAll();
    device->seek(at);
    return all;
}

// Whether `size` lies within `bound`, or within it turned a quarter (a JPEG the reader
// turns as its orientation says).
bool fitsWithin(QSize size, QSize bound)
{
    return (size.width() <= bound.width() && size.height() <= bound.height())
           || (size.width() <= bound.height() && size.height() <= bound.width());
}

} // namespace

bool acceptable(QImageReader &reader)
{
    const QSize declared = declaredSize(reader);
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

bool isCutShortJpeg(const QByteArray &jpeg)
{
    const auto byteAt = [&jpeg](qsizetype at) { return uchar(jpeg.at(at)); };
    if (jpeg.size() < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return false;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byteAt(at) != 0xFF)
            return false; // no marker where one belongs: the decoder judges it
        const uchar marker = byteAt(at + 1);
        if (marker == 0xFF) { // fill before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // markers with no segment
            at += 2;
            continue;
        }
        if (marker == 0xD9)
            return false; // ends before its scan: the decoder refuses it
        const qsizetype length = (qsizetype(byteAt(at + 2)) << 8) | byteAt(at + 3);
        if (length < 2)
            return false;
        // The scans' coded data never holds FF D9 (a coded FF is followed by 00), so the
        // first one after the first scan's header is the end of the picture.
        if (marker == 0xDA)
            return QByteArrayView(jpeg).indexOf(QByteArrayView("\xFF\xD9", 2), at + 2 + length) < 0;
        at += 2 + length;
    }
    return true; // ends among its header's segments
}

QImage read(QImageReader &reader, QSize pixels, Qt::AspectRatioMode mode, QSize *natural, Formats formats)
{
    if (natural)
        *natural = QSize();
    if (!acceptable(reader))
        return {};
    if (formats == Formats::Served && !isServedFormat(reader))
        return {};
    const QSize declared = declaredSize(reader);
    const QSize wanted = scaledSize(declared, pixels, mode);
    if (declared.isValid() && wanted != declared)
        reader.setScaledSize(wanted);
    if (reader.format() == "jpeg" && isCutShortJpeg(bytesOf(reader)))
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (declared.isValid()) {
        // Larger than the header said: the header lied, and may have passed the bound.
        if (!fitsWithin(image.size(), wanted))
            return {};
    } else {
        if (qint64(image.width()) * image.height() > kMaximumPixels)
            return {};
        const QSize fitted = scaledSize(image.size(), pixels, mode);
        if (natural)
            *natural = image.size();
        if (fitted != image.size())
            image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    }
    if (natural)
        *natural = declared;
    return image;
}

QImage fromData(const QByteArray &data, QSize pixels, Qt::AspectRatioMode mode, QSize *natural, Formats formats)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    return read(reader, pixels, mode, natural, formats);
}

QImage fromFile(const QString &path, QSize pixels, Qt::AspectRatioMode mode, QSize *natural, Formats formats)
{
    QImageReader reader(path);
    return read(reader, pixels, mode, natural, formats);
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
