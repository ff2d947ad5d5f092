#include "library/records/NovelCoverFile.h"

#include "platform/PictureDecoding.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/PrefetchImageService.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace NovelCoverFile {

QString path(const Novel &novel)
{
    if (novel.novelId <= 0 || novel.novelCover.trimmed().isEmpty())
        return {};
    return PrefetchImageService::sharedInstance().filePath(novel.novelCover, QString::number(novel.novelId));
}

bool isKeepable(const QByteArray &picture)
{
    if (picture.isEmpty() || picture.size() > kMaximumBytes)
        return false;
    QBuffer buffer;
    buffer.setData(picture);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png" && format != "webp")
        return false;
    const QSize stated = reader.size();
    if (stated.isEmpty() || qint64(stated.width()) * stated.height() > kMaximumPixels)
        return false;
    return !platform::PictureDecoding::isCutShortJpeg(picture);
}

bool saveNovelCoverImage(const Novel &novel, const QByteArray &picture)
{
    if (novel.novelId <= 0 || !isKeepable(picture))
        return false;
    // Creates the novel's folder when it is missing.
    if (PrefetchImageService::sharedInstance().buildCacheDir(QString::number(novel.novelId)).isEmpty())
        return false;
    const QString file = path(novel);
    if (file.isEmpty() || QFileInfo::exists(file))
        return false;
    return PrefetchImageService::saveImageData(picture, file);
}

} // namespace NovelCoverFile
