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
// A progressive JPEG, a JPEG whose components come in scans of their own (a baseline one
// too) and an interlaced PNG are in a served format but decoded whole all the same: the
// JPEG decoder keeps the coefficients of the whole picture until its last scan, while
// what it puts out is still reduced to the size asked for; an interlaced PNG's passes
// fill the whole picture. Decoded for a view, such a picture takes its part of a memory
// budget (kWholeDecodeBudget) for as long as it is decoded: its part is what it holds
// (wholeDecodeCost(), from its header), so a 16-megapixel progressive photo in the usual
// sampling takes some 50 MB. A decode on a worker waits until its part is free; one on
// the main thread never waits, and is told Refusal::Busy to try again later or on a
// worker. A picture whose part is larger than the whole budget is refused from its header
// (Refusal::TooLarge), a refusal the views say where the picture stands.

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

// Why a decode gave no picture.
enum class Refusal {
    None,
    NoPicture, // not a picture, one cut short, or one whose header lies about it
    TooLarge,  // beyond kMaximumPixels, larger than the budget, or in a format not taken
    Busy,      // on the main thread, while the budget is taken by others: try again later
};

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
// `refusal`, when given, receives why no picture came (Refusal::None when one did).
QImage read(QImageReader &reader, QSize pixels, Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding,
            QSize *natural = nullptr, Formats formats = Formats::Any, Refusal *refusal = nullptr);
QImage fromData(const QByteArray &data, QSize pixels, Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding,
                QSize *natural = nullptr, Formats formats = Formats::Any, Refusal *refusal = nullptr);
QImage fromFile(const QString &path, QSize pixels, Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding,
                QSize *natural = nullptr, Formats formats = Formats::Any, Refusal *refusal = nullptr);

// The bytes the reader's picture holds while it is decoded for `pixels` in `mode` (as
// read() scales it) when it is decoded whole (above): a JPEG's coefficients
// by its frame's components and their sampling, with what the decoder puts out; the whole
// picture at its depth for an interlaced PNG; kWholeDecodeBytesPerPixel a pixel for a
// format the reader cannot scale. 0 for a picture decoded as it streams, or one that
// states no size.
qint64 wholeDecodeCost(QImageReader &reader, QSize pixels, Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding);

// Holds `bytes` of the budget of whole decodes for as long as it lives, waiting for them
// (the tests: the budget taken as by decodes under way elsewhere).
class BudgetHeld {
public:
    explicit BudgetHeld(qint64 bytes);
    ~BudgetHeld();
    BudgetHeld(const BudgetHeld &) = delete;
    BudgetHeld &operator=(const BudgetHeld &) = delete;

private:
    int m_part;
};

// Whether `jpeg` ends before its end-of-image marker after its first scan: its lower part
// would be made up by the decoder. False for bytes that are no JPEG.
bool isCutShortJpeg(const QByteArray &jpeg);

} // namespace platform::PictureDecoding
