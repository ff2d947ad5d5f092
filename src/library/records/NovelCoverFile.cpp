#include "library/records/NovelCoverFile.h"

#include "reader/engine/data/Novel.h"
#include "reader/engine/data/PrefetchImageService.h"

#include <QBuffer>
#include <QFileInfo>

namespace NovelCoverFile {

QString path(const Novel &novel)
{
    if (novel.novelId <= 0 || novel.novelCover.trimmed().isEmpty())
        return {};
    return PrefetchImageService::sharedInstance().filePath(novel.novelCover, QString::number(novel.novelId));
}

bool saveNovelCoverImage(const Novel &novel, const QImage &image)
{
    if (image.isNull() || novel.novelId <= 0)
        return false;
    // Creates the novel's folder when it is missing.
    if (PrefetchImageService::sharedInstance().buildCacheDir(QString::number(novel.novelId)).isEmpty())
        return false;
    const QString file = path(novel);
    if (file.isEmpty() || QFileInfo::exists(file))
        return false;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 100))
        return false;
    return PrefetchImageService::saveImageData(data, file);
}

} // namespace NovelCoverFile
