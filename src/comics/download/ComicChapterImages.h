#pragma once
// The pictures of comic chapters as download tasks, and the handing of them to the
// picture queue. A chapter whose picture list is not stored gives no task. Only the
// pictures that are neither on the device nor already waiting count as queued, so a
// caller can say truthfully whether a tap added anything.

#include "download/ComicImageDownload.h"

#include <QList>
#include <QString>
#include <QStringList>

class QKDownloadComicManager;

namespace ComicChapterImages {

// One task per stored picture of each chapter, in list order.
QList<ComicImageDownload> imagesOf(qint64 comicId, const QStringList &pathNames);
// Hands the tasks whose picture is not on the device to the queue in one call; answers
// how many of them were not waiting already.
int queueNew(QKDownloadComicManager &queue, const QList<ComicImageDownload> &images);

} // namespace ComicChapterImages
