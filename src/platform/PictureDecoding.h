#pragma once
// Decoding of pictures that come from outside: downloads, the files the picture caches
// keep of them, a file the user picked. A picture states its width and height in its
// header; one whose area is beyond any screen (kMaximumPixels) is refused from the
// header alone, before a pixel is decoded or memory is taken for it, so a hostile or
// broken server cannot stall a decoding thread for seconds or exhaust the memory. The
// application's own pictures (resources) are read as they are.

#include <QByteArray>
#include <QImage>
#include <QString>

class QImageReader;

namespace platform::PictureDecoding {

// 50 megapixels: over six times a 4K screen, past the longest comic page strips.
inline constexpr qint64 kMaximumPixels = 50'000'000;

// Whether the picture the reader is set to may be decoded: its declared size is within
// kMaximumPixels, or it declares none (the image library's own allocation limit then
// holds).
bool acceptable(QImageReader &reader);

// A null image for bytes that are no picture or one too large.
QImage fromData(const QByteArray &data);
QImage fromFile(const QString &path);

} // namespace platform::PictureDecoding
