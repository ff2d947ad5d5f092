#include "platform/PictureDecoding.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QImageReader>
#include <QSemaphore>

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

// The bytes the reader reads (the first `most` of them when given), for a JPEG's end or a
// header to be looked at; empty when the device cannot be read again (a stream).
QByteArray bytesOf(QImageReader &reader, qint64 most = -1)
{
    QIODevice *device = reader.device();
    if (auto *buffer = qobject_cast<QBuffer *>(device))
        return most < 0 ? buffer->data() : buffer->data().left(most);
    if (!device || device->isSequential() || !device->isOpen())
        return {};
    const qint64 at = device->pos();
    if (!device->seek(0))
        return {};
    const QByteArray read = most < 0 ? device->readAll() : device->read(most);
    device->seek(at);
    return read;
}

// How a JPEG's segments run up to its first scan.
struct JpegHeader {
    enum class End {
        NoJpeg,
        Unreadable, // no marker where one belongs, or a scan-less end: the decoder judges it
        CutShort,   // ends among its header's segments
        Scan,       // reaches its first scan
    };
    End end = End::NoJpeg;
    uchar frame = 0;         // the frame's marker (SOFn), 0 before one
    qsizetype scanData = -1; // where the first scan's coded data starts
};

JpegHeader jpegHeader(const QByteArray &jpeg)
{
    JpegHeader header;
    const auto byteAt = [&jpeg](qsizetype at) { return uchar(jpeg.at(at)); };
    if (jpeg.size() < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return header;
    header.end = JpegHeader::End::Unreadable;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byteAt(at) != 0xFF)
            return header;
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
            return header;
        const qsizetype length = (qsizetype(byteAt(at + 2)) << 8) | byteAt(at + 3);
        if (length < 2)
            return header;
        // The frames: C0 to CF but for C4 (Huffman tables), C8 (reserved) and CC
        // (arithmetic conditioning).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && !header.frame)
            header.frame = marker;
        if (marker == 0xDA) {
            header.end = JpegHeader::End::Scan;
            header.scanData = at + 2 + length;
            return header;
        }
        at += 2 + length;
    }
    header.end = JpegHeader::End::CutShort;
    return header;
}

// Whether the reader decodes its picture whole, whatever size it is asked for: the formats
// it cannot scale while decoding (GIF, BMP, an icon, the PBM family), a progressive JPEG
// (its decoder keeps the coefficients of the whole picture until its last scan) and an
// interlaced PNG (its passes fill the whole picture). `jpeg`: the bytes of a JPEG.
bool decodesWhole(QImageReader &reader, const QByteArray &jpeg)
{
    if (!isServedFormat(reader))
        return true;
    const QByteArray format = reader.format();
    if (format == "jpeg") {
        // The progressive frames: C2, C6 (differential), CA and CE (arithmetic-coded).
        const uchar frame = jpegHeader(jpeg).frame;
        return frame == 0xC2 || frame == 0xC6 || frame == 0xCA || frame == 0xCE;
    }
    if (format == "png") {
        // The signature, then the IHDR chunk: length, type, width, height, depth, colour
        // type, compression, filter and, at byte 28, the interlace method.
        const QByteArray head = bytesOf(reader, 29);
        return head.size() == 29 && head.mid(12, 4) == "IHDR" && head.at(28) != 0;
    }
    return false;
}

// What the pictures decoded whole for views hold at once, at their estimate
// (kWholeDecodeBytesPerPixel of each one's declared area): a decode waits until its part
// is free, so thirty covers of a list take their turns rather than all their memory.
QSemaphore &wholeDecodes()
{
    static QSemaphore budget(int(kWholeDecodeBudget / 1024));
    return budget;
}

// Whether `size` lies within `bound`, or within it turned a quarter (a reader that turns
// as its picture's orientation says when its handler does not say so).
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
    const JpegHeader header = jpegHeader(jpeg);
    switch (header.end) {
    case JpegHeader::End::Scan:
        // The scans' coded data never holds FF D9 (a coded FF is followed by 00), so the
        // first one after the first scan's header is the end of the picture.
        return QByteArrayView(jpeg).indexOf(QByteArrayView("\xFF\xD9", 2), header.scanData) < 0;
    case JpegHeader::End::CutShort: return true;
    case JpegHeader::End::NoJpeg:
    case JpegHeader::End::Unreadable: return false;
    }
    return false;
}

QImage read(QImageReader &reader, QSize pixels, Qt::AspectRatioMode mode, QSize *natural, Formats formats)
{
    if (natural)
        *natural = QSize();
    if (!acceptable(reader))
        return {};
    if (formats == Formats::Served && !isServedFormat(reader))
        return {};
    const QByteArray jpeg = reader.format() == "jpeg" ? bytesOf(reader) : QByteArray();
    if (isCutShortJpeg(jpeg))
        return {};
    const QSize declared = declaredSize(reader);
    // A picture the reader turns upright is sized for the view upright; the reader scales
    // the pixels as stored, before it turns them.
    const bool turned = reader.autoTransform() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? declared.transposed() : declared;
    const QSize wanted = scaledSize(upright, pixels, mode);
    QSemaphoreReleaser budgetPart;
    if (!pixels.isEmpty() && declared.isValid() && decodesWhole(reader, jpeg)) {
        const qint64 cost = qint64(declared.width()) * declared.height() * kWholeDecodeBytesPerPixel;
        if (cost > kWholeDecodeBudget)
            return {};
        const int part = int((cost + 1023) / 1024);
        wholeDecodes().acquire(part);
        budgetPart = QSemaphoreReleaser(wholeDecodes(), part);
    }
    if (declared.isValid() && wanted != upright)
        reader.setScaledSize(turned ? wanted.transposed() : wanted);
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
        *natural = upright;
    return image;
}

QImage fromData(const QByteArray &data, QSize pixels, Qt::AspectRatioMode mode, QSize *natural, Formats formats)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return read(reader, pixels, mode, natural, formats);
}

QImage fromFile(const QString &path, QSize pixels, Qt::AspectRatioMode mode, QSize *natural, Formats formats)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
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
