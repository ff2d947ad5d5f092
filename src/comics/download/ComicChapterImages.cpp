#include "comics/download/ComicChapterImages.h"

#include "comics/reader/store/ComicsContentService.h"
#include "download/QKDownloadComicManager.h"

#include <QSet>

namespace ComicChapterImages {

QList<ComicImageDownload> imagesOf(qint64 comicId, const QStringList &pathNames)
{
    QList<ComicImageDownload> images;
    for (const QString &pathName : pathNames) {
        const std::optional<QStringList> pictures = ComicsContentService::sharedInstance().chaptersPictureWithComicId(
            comicId, pathName);
        if (!pictures)
            continue;
        for (const QString &url : *pictures)
            images.append(ComicImageDownload(comicId, pathName, url));
    }
    return images;
}

int queueNew(QKDownloadComicManager &queue, const QList<ComicImageDownload> &images)
{
    QList<ComicImageDownload> waiting;
    QSet<QString> rows;
    int added = 0;
    for (const ComicImageDownload &image : images) {
        const QString rowId = image.rowId();
        // Two addresses with one file name share a row and a file: the first one stands.
        if (rows.contains(rowId) || image.isDownloaded())
            continue;
        rows.insert(rowId);
        if (!queue.getTaskImageDownload(rowId).isValid())
            ++added;
        // Pictures already waiting go in again too: queuing is what wakes one the queue
        // gave up on after its failures.
        waiting.append(image);
    }
    if (!waiting.isEmpty())
        queue.downloadImages(waiting);
    return added;
}

} // namespace ComicChapterImages
