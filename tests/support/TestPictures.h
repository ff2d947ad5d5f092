#pragma once
// Pictures for the tests of decoding, made in memory:
// - a small grey JPEG whose header declares any size: past the pixels it holds, the
//   decoder fills the picture with grey, so a picture of any declared area costs a few
//   hundred bytes to hand over;
// - the hostile ones a server may send: a flat picture far larger than any view in each
//   format the image library decodes whole (GIF, BMP, PBM), and headers that state a size
//   other than the picture they hold (an icon directory saying 1 x 1 over a large PNG, a
//   GIF screen smaller than its frame, a BMP stored top-down, whose height is negative);
// - the served formats the image library decodes whole all the same: a progressive JPEG
//   and an interlaced PNG;
// - a JPEG whose EXIF orientation turns its stored pixels to stand upright.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QtEndian>

#include <array>
#include <vector>

namespace testsupport {

inline QByteArray encodedPicture(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

inline QByteArray progressiveJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// The small JPEG declaring `declared`; a progressive one, in colour, when `progressive`:
// its decoder keeps two bytes of coefficients for each pixel of each channel it declares.
inline QByteArray jpegDeclaring(QSize declared, bool progressive = false)
{
    QImage small(16, 16, progressive ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    small.fill(progressive ? QColor(90, 120, 200) : QColor(90, 90, 90));
    QByteArray bytes = progressive ? progressiveJpeg(small) : encodedPicture(small, "JPEG");
    // The frame header: FF C0 (baseline) or FF C2 (progressive), length, precision, then
    // height and width.
    const qsizetype frame = bytes.indexOf(QByteArray(progressive ? "\xFF\xC2" : "\xFF\xC0", 2));
    if (frame < 0)
        return {};
    qToBigEndian(quint16(declared.height()), bytes.data() + frame + 5);
    qToBigEndian(quint16(declared.width()), bytes.data() + frame + 7);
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

inline void be16(QByteArray &to, quint32 value)
{
    to.append(char((value >> 8) & 0xff)).append(char(value & 0xff));
}

inline void be32(QByteArray &to, quint32 value)
{
    for (int i = 3; i >= 0; --i)
        to.append(char((value >> (8 * i)) & 0xff));
}

// A PNG chunk: its length, type, data and the CRC-32 of type and data.
inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    be32(chunk, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    quint32 crc = 0xffffffff;
    for (const char byte : typed) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    chunk.append(typed);
    be32(chunk, ~crc);
    return chunk;
}

// A zlib stream of `length` zero bytes: a literal zero, then matches of 258 bytes a
// distance of one back, in one block of the fixed Huffman codes (13 bits a match, so a
// hundred megabytes take some 600 KB).
inline QByteArray zlibZeros(qint64 length)
{
    QByteArray out("\x78\x01", 2);
    quint32 pending = 0;
    int pendingBits = 0;
    const auto bits = [&](quint32 value, int count) {
        pending |= value << pendingBits;
        pendingBits += count;
        for (; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            out.append(char(pending & 0xff));
    };
    // Huffman codes go most significant bit first.
    const auto code = [&](quint32 value, int count) {
        quint32 reversed = 0;
        for (int i = 0; i < count; ++i)
            reversed |= ((value >> i) & 1) << (count - 1 - i);
        bits(reversed, count);
    };
    bits(1, 1); // the last block
    bits(1, 2); // of the fixed codes
    qint64 left = length;
    if (left > 0) {
        code(0x30, 8); // the literal 0
        --left;
    }
    for (; left >= 258; left -= 258) {
        code(0xc5, 8); // length 258
        code(0, 5);    // distance 1
    }
    for (; left > 0; --left)
        code(0x30, 8);
    code(0, 7); // the end of the block
    if (pendingBits > 0)
        out.append(char(pending & 0xff));
    // Adler-32 of zeros: the sum stays 1, the sum of sums grows by one a byte.
    be32(out, (quint32(length % 65521) << 16) | 1);
    return out;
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

// A baseline JPEG (SOF0) of `size` in flat grey, built segment by segment: `components`
// components sampled alike, in one scan holding them all or, when `severalScans`, in a
// scan each (as legal for a baseline frame). Its Huffman tables hold one code each, a
// single 0 bit: DC difference 0, then the end of the block, so each block is two 0 bits
// and a picture of 50 megapixels is some 2 MB of zero bytes.
inline QByteArray flatBaselineJpeg(QSize size, int components = 3, bool severalScans = false)
{
    using namespace picturebytes;
    QByteArray jpeg("\xFF\xD8", 2);
    const auto segment = [&jpeg](uchar marker, const QByteArray &body) {
        jpeg.append(char(0xFF)).append(char(marker));
        be16(jpeg, quint32(body.size() + 2));
        jpeg.append(body);
    };
    segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1')); // table 0: every step 1
    QByteArray frame;
    frame.append(char(8));
    be16(frame, quint32(size.height()));
    be16(frame, quint32(size.width()));
    frame.append(char(components));
    for (int c = 1; c <= components; ++c)
        frame.append(char(c)).append(char(0x11)).append(char(0));
    segment(0xC0, frame);
    // One code of one bit, for the symbol 0: a DC table (class 0), then an AC one (class 1).
    for (const char table : {char(0x00), char(0x10)}) {
        QByteArray huffman(1, table);
        huffman.append(char(1)).append(QByteArray(15, '\0')).append(char(0));
        segment(0xC4, huffman);
    }
    const qint64 blocks = qint64((size.width() + 7) / 8) * ((size.height() + 7) / 8);
    const auto scan = [&](int first, int count) {
        QByteArray header(1, char(count));
        for (int c = first; c < first + count; ++c)
            header.append(char(c)).append(char(0x00));
        header.append(char(0)).append(char(63)).append(char(0));
        segment(0xDA, header);
        jpeg.append(QByteArray((blocks * count * 2 + 7) / 8, '\0'));
    };
    if (severalScans) {
        for (int c = 1; c <= components; ++c)
            scan(c, 1);
    } else {
        scan(1, components);
    }
    jpeg.append("\xFF\xD9", 2);
    return jpeg;
}

// An interlaced (Adam7) PNG of `size` in black, eight bits a channel: the rows of its
// seven passes are all zero bytes, their filter bytes too, and compress to a few hundred KB.
inline QByteArray interlacedPng(QSize size)
{
    using namespace picturebytes;
    // Each pass: its first column and row, and its steps across and down.
    constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 raw = 0;
    for (const auto &pass : kPasses) {
        const qint64 width = (size.width() - pass[0] + pass[2] - 1) / pass[2];
        const qint64 height = (size.height() - pass[1] + pass[3] - 1) / pass[3];
        if (width > 0 && height > 0)
            raw += height * (1 + 3 * width);
    }
    QByteArray header;
    be32(header, quint32(size.width()));
    be32(header, quint32(size.height()));
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(1));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlibZeros(raw))
           + pngChunk("IEND", {});
}

// `jpeg` with an EXIF block saying how its stored pixels turn to stand upright: 6 a
// quarter to the right, 8 a quarter to the left, 3 a half turn.
inline QByteArray withExifOrientation(const QByteArray &jpeg, int orientation)
{
    using namespace picturebytes;
    QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08", 14); // big-endian, the first directory at 8
    be16(exif, 1);                                     // one entry:
    be16(exif, 0x0112);                                // the orientation,
    be16(exif, 3);                                     // one short
    be32(exif, 1);
    be16(exif, quint32(orientation));
    be16(exif, 0);
    be32(exif, 0); // no next directory
    QByteArray segment("\xFF\xE1", 2);
    be16(segment, quint32(exif.size() + 2));
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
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
