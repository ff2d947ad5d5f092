// What the comic reader makes of what the service sends for one picture: the address
// read for the size it announces ("w" and "h" of its query) and the cell height laid out
// from it, and the downloaded bytes decoded at the size they are shown.

#include "FuzzSupport.h"

#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicPictureDecoder.h"
#include "comics/reader/screens/reader/ComicPictureSize.h"

#include <QFile>
#include <QSize>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::setUp();
    const QByteArray input = fuzzsupport::bytes(data, size);

    const QString url = QString::fromUtf8(input);
    const QSizeF announced = ComicPictureSize::fromUrl(url);
    const qreal height = ComicFlowContentReaderViewController::cellHeight(url, 375, 667);
    if (announced.width() <= 0 && height != 667)
        std::abort();

    const QString path = fuzzsupport::scratchFolder(QStringLiteral("pictures")) + QStringLiteral("/picture");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(input);
    file.close();
    for (const QSize asked : {QSize(64, 64), QSize(750, 1334), QSize(1, 4000)})
        ComicPictureDecoder::decode(path, asked);
    return 0;
}
