// What the picture caches make of downloaded bytes: the picture decoded whole, for a view
// (filling its pixels, as the cover loader and the album pictures decode, in the served
// formats only) and fitted inside a page (the chapter pictures), with the size the
// picture states of its own; what a decode whole would hold, from the header (a JPEG's
// frame and first scan); whether the bytes are a JPEG cut short; and whether a novel's
// cover file may keep them.

#include "FuzzSupport.h"

#include "library/records/NovelCoverFile.h"
#include "platform/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QSize>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArray input = fuzzsupport::bytes(data, size);
    platform::PictureDecoding::isCutShortJpeg(input);
    NovelCoverFile::isKeepable(input);
    platform::PictureDecoding::fromData(input);
    for (const QSize pixels : {QSize(90, 120), QSize(750, 750), QSize(1, 4000)}) {
        for (const Qt::AspectRatioMode mode : {Qt::KeepAspectRatioByExpanding, Qt::KeepAspectRatio}) {
            QSize natural;
            platform::PictureDecoding::fromData(input, pixels, mode, &natural);
        }
    }
    QSize natural;
    platform::PictureDecoding::Refusal refusal = platform::PictureDecoding::Refusal::None;
    platform::PictureDecoding::fromData(input, QSize(90, 120), Qt::KeepAspectRatioByExpanding, &natural,
                                        platform::PictureDecoding::Formats::Served, &refusal);
    QBuffer buffer;
    buffer.setData(input);
    if (buffer.open(QIODevice::ReadOnly)) {
        QImageReader reader(&buffer);
        platform::PictureDecoding::wholeDecodeCost(reader, QSize(90, 120));
    }
    return 0;
}
