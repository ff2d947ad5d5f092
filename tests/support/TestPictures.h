#pragma once
// Pictures for the tests of decoding, made in memory:
// - a small grey JPEG whose header declares any size: past the pixels it holds, the
//   decoder fills the picture with grey, so a picture of any declared area costs a few
//   hundred bytes to hand over;
// - the hostile ones a server may send: a flat picture far larger than any view in each
//   format the image library decodes whole (GIF, BMP, PBM), and headers that state a size
//   other than the picture they hold (an icon directory saying 1 x 1 over a large PNG, a
//   GIF screen smaller than its frame, a BMP stored top-down, whose height is negative).

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QtEndian>

#include <array>
#include <vector>

namespace testsupport {

inline QByteArray jpegDeclaring(QSize declared)
{
    QImage small(16, 16, QImage::Format_Grayscale8);
    small.fill(90);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "JPEG");
    // The baseline frame header: FF C0, length, precision, then height and width.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        return {};
    qToBigEndian(quint16(declared.height()), bytes.data() + frame + 5);
    qToBigEndian(quint16(declared.width()), bytes.data() + frame + 7);
    return bytes;
}

inline QByteArray encodedPicture(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A PNG of `size` in one colour; one of 5500 x 5500 is about 100 KB, and takes 121 MB
// for a moment to make.
inline QByteArray flatPng(QSize size, const QColor &colour = QColor(200, 100, 50))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return encodedPicture(image, "PNG");
}

namespace picturebytes {

inline void le16(QByteArray &to, int value)
{
    to.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
}

inline void le32(QByteArray &to, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        to.append(char((value >> (8 * i)) & 0xff));
}

// The LZW codes of `pixels` pixels of colour 0 at the smallest code size, as a GIF
// encoder writes them: a flat frame of millions of pixels takes some 20 KB.
inline QByteArray flatLzw(qint64 pixels)
{
    constexpr int kMinimumCodeSize = 2;
    constexpr int kClear = 1 << kMinimumCodeSize;
    std::vector<std::array<quint16, 4>> next(4096);
    QByteArray out;
    quint32 pending = 0;
    int pendingBits = 0;
    const auto write = [&](int code, int bits) {
        pending |= quint32(code) << pendingBits;
        pendingBits += bits;
        for (; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            out.append(char(pending & 0xff));
    };
    int codeSize = kMinimumCodeSize + 1;
    int lastCode = kClear + 1;
    write(kClear, codeSize);
    int current = 0;
    for (qint64 i = 1; i < pixels; ++i) {
        if (next[current][0]) {
            current = next[current][0];
            continue;
        }
        write(current, codeSize);
        next[current][0] = quint16(++lastCode);
        if (lastCode >= (1 << codeSize))
            ++codeSize;
        if (lastCode == 4095) {
            write(kClear, codeSize);
            next.assign(4096, {});
            codeSize = kMinimumCodeSize + 1;
            lastCode = kClear + 1;
        }
        current = 0;
    }
    write(current, codeSize);
    write(kClear + 1, codeSize);
    if (pendingBits > 0)
        out.append(char(pending & 0xff));
    return out;
}

} // namespace picturebytes

// A GIF whose logical screen is `screen` and whose one frame, in one colour, is `frame`.
inline QByteArray flatGif(QSize screen, QSize frame)
{
    using namespace picturebytes;
    QByteArray gif("GIF89a");
    le16(gif, screen.width());
    le16(gif, screen.height());
    gif.append(char(0x81)).append(char(0)).append(char(0)); // a table of four colours
    gif.append(QByteArray::fromHex("c86432000000000000000000"));
    gif.append(char(0x2C));
    le16(gif, 0);
    le16(gif, 0);
    le16(gif, frame.width());
    le16(gif, frame.height());
    gif.append(char(0)).append(char(2));
    const QByteArray codes = flatLzw(qint64(frame.width()) * frame.height());
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    return gif.append(char(0)).append(char(0x3B));
}

// A one-bit BMP of `size` (a 5500 x 5500 one is 3.8 MB), stored top-down when
// `topDown`: its header then states a negative height.
inline QByteArray flatBmp(QSize size, bool topDown = false)
{
    using namespace picturebytes;
    const int stride = ((size.width() + 31) / 32) * 4;
    const quint32 pixels = quint32(stride) * quint32(size.height());
    QByteArray bmp("BM");
    le32(bmp, 62 + pixels);
    le32(bmp, 0);
    le32(bmp, 62);
    le32(bmp, 40);
    le32(bmp, quint32(size.width()));
    le32(bmp, quint32(topDown ? -size.height() : size.height()));
    le16(bmp, 1);
    le16(bmp, 1);
    for (quint32 field : {0u, pixels, 2835u, 2835u, 2u, 0u})
        le32(bmp, field);
    bmp.append(QByteArray::fromHex("3264c800ffffff00"));
    return bmp.append(QByteArray(qsizetype(pixels), char(0x55)));
}

// A binary PBM of `size`: 3.8 MB for 5500 x 5500.
inline QByteArray flatPbm(QSize size)
{
    QByteArray pbm = "P4\n" + QByteArray::number(size.width()) + ' ' + QByteArray::number(size.height()) + '\n';
    return pbm.append(QByteArray(qsizetype((size.width() + 7) / 8) * size.height(), char(0x55)));
}

// An icon file whose one directory entry states `stated` over the PNG `png`.
inline QByteArray icoAround(const QByteArray &png, QSize stated)
{
    using namespace picturebytes;
    QByteArray ico;
    le16(ico, 0);
    le16(ico, 1);
    le16(ico, 1);
    ico.append(char(stated.width())).append(char(stated.height())).append(char(0)).append(char(0));
    le16(ico, 1);
    le16(ico, 32);
    le32(ico, quint32(png.size()));
    le32(ico, 22);
    return ico + png;
}

} // namespace testsupport
