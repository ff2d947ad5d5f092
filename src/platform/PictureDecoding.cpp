#include "platform/PictureDecoding.h"

#include "platform/Dispatch.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QImageReader>
#include <QList>
#include <QSemaphore>

#include <algorithm>
#include <cmath>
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
    // The frame's components, each with its sampling factors across and down; the first
    // scan's number of components.
    struct Component {
        int across = 0;
        int down = 0;
    };
    QList<Component> components;
    int scanComponents = 0;

    bool progressive() const { return frame == 0xC2 || frame == 0xC6 || frame == 0xCA || frame == 0xCE; }
    // Its components in scans of their own (a first scan that holds fewer than all): the
    // decoder keeps every coefficient until the last scan, as for a progressive frame.
    bool inSeveralScans() const { return end == End::Scan && scanComponents < components.size(); }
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
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && !header.frame) {
            header.frame = marker;
            // Precision, height, width, the number of components, then three bytes each:
            // its id, its sampling factors (across in the high half) and its table.
            const int count = at + 10 <= jpeg.size() ? byteAt(at + 9) : 0;
            for (int i = 0; i < count && at + 12 + 3 * i < jpeg.size() && 10 + 3 * (i + 1) <= length + 2; ++i) {
                const uchar factors = byteAt(at + 11 + 3 * i);
                header.components.append({factors >> 4, factors & 0x0F});
            }
        }
        if (marker == 0xDA) {
            header.scanComponents = at + 4 < jpeg.size() ? byteAt(at + 4) : 0;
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
// or one in several scans (its decoder keeps the coefficients of the whole picture until
// its last scan) and an interlaced PNG (its passes fill the whole picture). `jpeg`: the
// bytes of a JPEG.
bool decodesWhole(QImageReader &reader, const QByteArray &jpeg)
{
    if (!isServedFormat(reader))
        return true;
    const QByteArray format = reader.format();
    if (format == "jpeg") {
        const JpegHeader header = jpegHeader(jpeg);
        return header.progressive() || header.inSeveralScans();
    }
    if (format == "png") {
        // The signature, then the IHDR chunk: length, type, width, height, depth, colour
        // type, compression, filter and, at byte 28, the interlace method.
        const QByteArray head = bytesOf(reader, 29);
        return head.size() == 29 && head.mid(12, 4) == "IHDR" && head.at(28) != 0;
    }
    return false;
}

// What the JPEG decoder keeps of a picture of `declared` pixels decoded whole: for each
// component, its blocks of 8 x 8 coefficients of two bytes, the blocks across and down
// rounded up to its sampling factors (twice that for a lossless frame). 0 when the frame
// is not one the decoder takes.
qint64 jpegCoefficientBytes(const JpegHeader &header, QSize declared)
{
    int most = 1;
    int mostDown = 1;
    for (const JpegHeader::Component &c : header.components) {
        if (c.across < 1 || c.across > 4 || c.down < 1 || c.down > 4)
            return 0;
        most = std::max(most, c.across);
        mostDown = std::max(mostDown, c.down);
    }
    const auto blocks = [](qint64 side, int factor, int largest) {
        const qint64 count = (side * factor + largest * 8 - 1) / (largest * 8);
        return (count + factor - 1) / factor * factor;
    };
    qint64 bytes = 0;
    for (const JpegHeader::Component &c : header.components)
        bytes += blocks(declared.width(), c.across, most) * blocks(declared.height(), c.down, mostDown) * 64 * 2;
    // A lossless frame (C3, C7, CB, CF) keeps a difference of four bytes a sample instead.
    const bool lossless = (header.frame & 0x03) == 0x03;
    return lossless ? bytes * 2 : bytes;
}

// What a JPEG of `stored` pixels asked for at `wanted` holds at its peak, but for its
// coefficients: the decoder reduces by eighths to no less than what is asked for, and once
// its coefficients are freed the reader scales that to the size asked for. The picture
// the decoder puts out and its coefficients are held at once, then that picture and the
// scaled one: `coefficients` is the larger part of one of the two.
qint64 jpegPeakBytes(QSize stored, QSize wanted, qint64 coefficients)
{
    if (wanted.isEmpty() || wanted == stored)
        return qint64(stored.width()) * stored.height() * 4 + coefficients;
    const double reduced = std::min(double(stored.width()) / wanted.width(), double(stored.height()) / wanted.height());
    const int eighths = std::clamp(int(std::ceil(8 / reduced)), 1, 8);
    const qint64 across = (qint64(stored.width()) * eighths + 7) / 8;
    const qint64 down = (qint64(stored.height()) * eighths + 7) / 8;
    return across * down * 4 + std::max(coefficients, qint64(wanted.width()) * wanted.height() * 4);
}

// The cost (wholeDecodeCost()) of a picture of `stored` pixels asked for at `wanted`, both
// as stored.
qint64 costOfWhole(QImageReader &reader, const QByteArray &jpeg, QSize stored, QSize wanted)
{
    const qint64 area = qint64(stored.width()) * stored.height();
    const QByteArray format = reader.format();
    if (isServedFormat(reader) && format == "jpeg") {
        const qint64 coefficients = jpegCoefficientBytes(jpegHeader(jpeg), stored);
        if (coefficients > 0)
            return jpegPeakBytes(stored, wanted, coefficients);
    }
    if (isServedFormat(reader) && format == "png") {
        // The bit depth, at byte 24: sixteen bits a channel are held at eight bytes a pixel.
        const QByteArray head = bytesOf(reader, 29);
        const qint64 perPixel = head.size() == 29 && uchar(head.at(24)) == 16 ? 8 : 4;
        return area * perPixel + qint64(wanted.width()) * wanted.height() * 4;
    }
    return area * kWholeDecodeBytesPerPixel;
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

qint64 wholeDecodeCost(QImageReader &reader, QSize pixels, Qt::AspectRatioMode mode)
{
    const QSize declared = declaredSize(reader);
    if (!declared.isValid())
        return 0;
    const QByteArray jpeg = reader.format() == "jpeg" ? bytesOf(reader) : QByteArray();
    if (!decodesWhole(reader, jpeg))
        return 0;
    const bool turned = reader.autoTransform() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? declared.transposed() : declared;
    const QSize wanted = scaledSize(upright, pixels, mode);
    return costOfWhole(reader, jpeg, declared, turned ? wanted.transposed() : wanted);
}

BudgetHeld::BudgetHeld(qint64 bytes) : m_part(int(std::clamp<qint64>((bytes + 1023) / 1024, 0, kWholeDecodeBudget / 1024)))
{
    wholeDecodes().acquire(m_part);
}

BudgetHeld::~BudgetHeld()
{
    wholeDecodes().release(m_part);
}

QImage read(QImageReader &reader, QSize pixels, Qt::AspectRatioMode mode, QSize *natural, Formats formats, Refusal *refusal)
{
    Refusal ignored = Refusal::None;
    Refusal &why = refusal ? *refusal : ignored;
    why = Refusal::None;
    if (natural)
        *natural = QSize();
    if (!acceptable(reader) || (formats == Formats::Served && !isServedFormat(reader))) {
        // A picture in a format not taken, or one larger than any screen; no picture at all
        // states no format.
        why = reader.canRead() ? Refusal::TooLarge : Refusal::NoPicture;
        return {};
    }
    why = Refusal::NoPicture;
    const QByteArray jpeg = reader.format() == "jpeg" ? bytesOf(reader) : QByteArray();
    if (isCutShortJpeg(jpeg))
        return {};
    const QSize declared = declaredSize(reader);
    // A picture the reader turns upright is sized for the view upright; the reader scales
    // the pixels as stored, before it turns them.
    const bool turned = reader.autoTransform() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? declared.transposed() : declared;
    const QSize wanted = scaledSize(upright, pixels, mode);
    const QSize stored = turned ? wanted.transposed() : wanted;
    QSemaphoreReleaser budgetPart;
    if (!pixels.isEmpty() && declared.isValid() && decodesWhole(reader, jpeg)) {
        const qint64 cost = costOfWhole(reader, jpeg, declared, stored);
        if (cost > kWholeDecodeBudget) {
            why = Refusal::TooLarge;
            return {};
        }
        const int part = int((cost + 1023) / 1024);
        if (platform::Dispatch::isMainThread()) {
            // The main thread never waits for the decodes of the workers.
            if (!wholeDecodes().tryAcquire(part)) {
                why = Refusal::Busy;
                return {};
            }
        } else {
            wholeDecodes().acquire(part);
        }
        budgetPart = QSemaphoreReleaser(wholeDecodes(), part);
    }
    if (declared.isValid() && wanted != upright)
        reader.setScaledSize(stored);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (declared.isValid()) {
        // Larger than the header said: the header lied, and may have passed the bound.
        if (!fitsWithin(image.size(), wanted))
            return {};
    } else {
        if (qint64(image.width()) * image.height() > kMaximumPixels) {
            why = Refusal::TooLarge;
            return {};
        }
        const QSize fitted = scaledSize(image.size(), pixels, mode);
        if (natural)
            *natural = image.size();
        if (fitted != image.size())
            image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        why = Refusal::None;
        return image;
    }
    if (natural)
        *natural = upright;
    why = Refusal::None;
    return image;
}

QImage fromData(const QByteArray &data, QSize pixels, Qt::AspectRatioMode mode, QSize *natural, Formats formats,
                Refusal *refusal)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly)) {
        if (refusal)
            *refusal = Refusal::NoPicture;
        return {};
    }
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return read(reader, pixels, mode, natural, formats, refusal);
}

QImage fromFile(const QString &path, QSize pixels, Qt::AspectRatioMode mode, QSize *natural, Formats formats, Refusal *refusal)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return read(reader, pixels, mode, natural, formats, refusal);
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
