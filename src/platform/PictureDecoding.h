#pragma once
// Decoding of pictures that come from outside: downloads, the files the picture caches
// keep of them, a file the user picked. A picture states its width and height in its
// header; one whose area is beyond any screen (kMaximumPixels) is refused from the
// header alone, before a pixel is decoded or memory is taken for it, so a hostile or
// broken server cannot stall a decoding thread for seconds or exhaust the memory. The
// application's own pictures (resources) are read as they are.
//
// A picture for a view is decoded at the size it is shown: the image reader scales while
// it decodes (a JPEG through its decoder's own reduction, a PNG row by row), so a cover
// of thirty megapixels never takes much more memory than the view's own pixels. The
// pictures the service serves for views (covers, avatars, banners, comic pages) are
// decoded only in the formats the reader scales while decoding (Formats::Served): the
// others (GIF, BMP, the PBM family) are decoded whole first, some hundred megabytes for
// a picture a server may well send.
//
// A progressive JPEG and an interlaced PNG are in a served format but decoded whole all
// the same (the decoder keeps the whole picture's coefficients, or its passes fill the
// whole picture), as is any format the reader cannot scale. Decoded for a view, such a
// picture takes its part of a memory budget (kWholeDecodeBudget) for as long as it is
// decoded, waiting until the part is free: one larger than the whole budget (over twelve
// megapixels) is refused from its header.
//
// A picture is turned upright as its orientation (EXIF) says, and sized for a view as it
// stands upright; a caller that wants the stored pixels with the orientation apart reads
// through a reader of its own with auto-transform off.
//
// What comes out is checked as well as the header: a header may state a size other than
// the picture it holds (an icon's directory, a GIF's screen, a BMP stored top-down), so a
// picture decoded larger than its header said is refused, and one with no size stated is
// refused beyond kMaximumPixels and scaled down at once to the size asked for. A JPEG cut
// short (no end of image after its scan: a download or a file that ended early) is no
// picture either, rather than one whose lower part the decoder made up in grey.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QImageReader;

namespace platform::PictureDecoding {

// 50 megapixels: over six times a 4K screen, past the longest comic page strips.
inline constexpr qint64 kMaximumPixels = 50'000'000;

// What a picture decoded whole is counted to hold, a pixel: a 16-bit PNG's pixels, the
// coefficients of a progressive JPEG of four channels.
inline constexpr qint64 kWholeDecodeBytesPerPixel = 8;
// What the pictures decoded whole for views hold at once: 96 MiB, twelve megapixels.
inline constexpr qint64 kWholeDecodeBudget = 96 * 1024 * 1024;

// Which pictures a decode takes: any the image library reads, or only the formats the
// service serves for views (JPEG, PNG, WebP) when the reader decodes them scaled.
enum class Formats { Any, Served };

// Whether the picture the reader is set to may be decoded: its declared size is within
// kMaximumPixels, or it declares none (the image library's own allocation limit then
// holds). A negative side (a BMP stored top-down) counts at its length.
bool acceptable(QImageReader &reader);

// A null image for bytes that are no picture or one too large.
QImage fromData(const QByteArray &data);
QImage fromFile(const QString &path);

// The size a picture of `natural` pixels is decoded to for `pixels`, aspect kept: fitted
// inside (Qt::KeepAspectRatio) or filling it (Qt::KeepAspectRatioByExpanding), never
// larger than the picture itself; `natural` when `pixels` is empty.
QSize scaledSize(QSize natural, QSize pixels, Qt::AspectRatioMode mode);

// The picture the reader is set to, decoded at scaledSize() of its declared size; a null
// image for one refused or no picture. `natural`, when given, receives the declared size
// (the decoded one when the header states none). By default a picture covers `pixels`,
// which serves an image view in any content mode (one that fits its picture needs only
// Qt::KeepAspectRatio): the painter then only ever scales it down. The picture is turned
// as its orientation says when the reader is set to (QImageReader::setAutoTransform), as
// fromData() and fromFile() set it.
QImage read(QImageReader &reader, QSize pixels, Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding,
            QSize *natural = nullptr, Formats formats = Formats::Any);
QImage fromData(const QByteArray &data, QSize pixels, Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding,
                QSize *natural = nullptr, Formats formats = Formats::Any);
QImage fromFile(const QString &path, QSize pixels, Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding,
                QSize *natural = nullptr, Formats formats = Formats::Any);

// Whether `jpeg` ends before its end-of-image marker after its first scan: its lower part
// would be made up by the decoder. False for bytes that are no JPEG.
bool isCutShortJpeg(const QByteArray &jpeg);

} // namespace platform::PictureDecoding
