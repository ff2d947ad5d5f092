/*
 * Remembers, per comic, which chapters still lack a picture list, and queues each chapter's
 * pictures when the content service announces its list. The single observer set up in the
 * constructor serves every wait, and an entry lives only until its last chapter is answered.
 */
#include "comics/download/ComicPictureListWaits.h"

#include "comics/download/ComicChapterImages.h"
#include "comics/reader/store/ComicsContentService.h"
#include "platform/NotificationCenter.h"

ComicPictureListWaits &ComicPictureListWaits::sharedInstance()
{
    static ComicPictureListWaits waits;
    return waits;
}

ComicPictureListWaits::ComicPictureListWaits()
{
    platform::NotificationCenter::defaultCenter().addObserver(this, ComicsContentService::kPicturesNotification,
                                                              [this](const platform::Notification &n) { listArrived(n); });
}

ComicPictureListWaits::~ComicPictureListWaits()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ComicPictureListWaits::queueWhenListed(QKDownloadComicManager &queue, qint64 comicId, const QSet<QString> &pathNames)
{
    if (pathNames.isEmpty())
        return;
    // The first call for a comic creates its entry. A later call merges its chapters into the set,
    // and its queue replaces the earlier one for all chapters still waiting.
    Wait &wait = m_waits[comicId];
    wait.queue = &queue;
    wait.pathNames.unite(pathNames);
}

void ComicPictureListWaits::listArrived(const platform::Notification &notification)
{
    const qint64 comicId = notification.userInfo.value(QStringLiteral("comicId")).toLongLong();
    const auto found = m_waits.find(comicId);
    if (found == m_waits.end())
        return;
    const QString pathName = notification.userInfo.value(QStringLiteral("pathName")).toString();
    // Taking the key out first, whatever the result, means a second notice for the same chapter
    // queues nothing.
    if (!found->pathNames.remove(pathName))
        return;
    // The queue is read before the erase, which invalidates found. The entry is gone before
    // queuing starts, so isWaiting() is already false by then if this was the last chapter.
    QKDownloadComicManager &queue = *found->queue;
    if (found->pathNames.isEmpty())
        m_waits.erase(found);
    if (notification.userInfo.value(QStringLiteral("code")).toInt() == 1)
        ComicChapterImages::queueNew(queue, ComicChapterImages::imagesOf(comicId, {pathName}));
}
