/*
 * Describes one comic picture for the download queue, converts it to and from a map, and derives
 * its key and file paths from the same three fields.
 */
#include "download/ComicImageDownload.h"

#include "comics/reader/store/ComicChapterPicturesService.h"
#include "foundation/values/NSStringExtension.h"
#include "shell/AppConfig.h"

#include <QFile>

ComicImageDownload::ComicImageDownload(qint64 comic, QString path, QString url)
    : comicId(comic), pathName(std::move(path)), imageUrl(std::move(url))
{
}

ComicImageDownload ComicImageDownload::build(const QVariantMap &object)
{
    // Bad input never fails: an id that does not convert becomes 0, and a path or address that is
    // not a string stays empty.
    ComicImageDownload task;
    bool ok = false;
    const qlonglong id = object.value(QStringLiteral("comicId")).toLongLong(&ok);
    task.comicId = ok ? id : 0;
    const QVariant path = object.value(QStringLiteral("pathName"));
    const QVariant url = object.value(QStringLiteral("imageUrl"));
    if (path.typeId() == QMetaType::QString)
        task.pathName = path.toString();
    if (url.typeId() == QMetaType::QString)
        task.imageUrl = url.toString();
    return task;
}

QVariantMap ComicImageDownload::json() const
{
    return {
        {QStringLiteral("comicId"), comicId}, {QStringLiteral("pathName"), pathName}, {QStringLiteral("imageUrl"), imageUrl}};
}

QString ComicImageDownload::rowId() const
{
    // Comic 7 with path name "c3" and an address ending in "/p1.jpg" gives "7_c3_p1.jpg". Both
    // strings go into one arg call, so a "%3" inside the path name is not taken for a placeholder.
    return QStringLiteral("%1_%2_%3").arg(comicId).arg(pathName, imageUrl.section(QLatin1Char('/'), -1));
}

QString ComicImageDownload::getFilePath() const
{
    // An unusable task gets a null path, which isDownloaded reports as not downloaded.
    if (comicId <= 0 || imageUrl.isEmpty())
        return {};
    return ComicChapterPicturesService::sharedInstance().filePath(imageUrl, comicId, pathName);
}

QString ComicImageDownload::getTempFilePath() const
{
    return AppConfig::comicTempDir() + QLatin1Char('/') + NSStringExtension::MD5EncodedString(imageUrl);
}

bool ComicImageDownload::isDownloaded() const
{
    const QString path = getFilePath();
    return !path.isEmpty() && QFile::exists(path);
}
