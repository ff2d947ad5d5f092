#pragma once
// Pictures for the tests of decoding: a small grey JPEG whose header declares any size.
// Past the pixels it holds, the decoder fills the picture with grey, so a picture of
// any declared area costs a few hundred bytes to hand over.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtEndian>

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

} // namespace testsupport
