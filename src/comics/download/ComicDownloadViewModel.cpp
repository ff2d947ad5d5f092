/*
 * Keeps a selection of chapters on top of the inherited chapter list, turns it into queued picture
 * downloads, and republishes the queue's count for this comic. The selection lives in two
 * containers that must change together: a hash for membership and a list for the order of picking.
 * Picking may start a fetch of a picture list; queuing later hands the picked keys to
 * ComicChapterImages. The count is read again both on the queue's progress and straight after
 * queuing, through one method that stores it before sending it.
 */
#include "comics/download/ComicDownloadViewModel.h"

#include "comics/download/ComicChapterImages.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/store/ComicsContentService.h"
#include "download/DownloadHistoryService.h"
#include "download/QKDownloadComicManager.h"
#include "platform/Dispatch.h"

ComicDownloadViewModel::ComicDownloadViewModel(std::shared_ptr<ComicsDetailModel> detailModel)
    : ComicDownloadViewModel(std::move(detailModel), QKDownloadComicManager::sharedInstance(),
                             DownloadHistoryService::sharedInstance())
{
}

ComicDownloadViewModel::ComicDownloadViewModel(std::shared_ptr<ComicsDetailModel> detailModel, QKDownloadComicManager &queue,
                                               DownloadHistoryService &history)
    : ComicDirectoryViewModel(std::move(detailModel)), m_queue(queue), m_history(history)
{
    m_downloadCount = m_queue.comicDownloadTaskCount(comicId());
    const QObject *guard = m_lifetime.guard();
    // The queue reports for every comic, so a report counts here only with code 1 and this comic's
    // id in its payload. The recount is posted to the main queue instead of running inside the
    // callback.
    m_downloadDispose = m_queue.downloadSignal().subscribe([this, guard](const QVariantMap &info) {
        if (info.value(QStringLiteral("code")).toInt() != 1)
            return;
        if (ComicImageDownload::build(info.value(QStringLiteral("comic")).toMap()).comicId != comicId())
            return;
        platform::Dispatch::mainAsync(guard, [this] { refreshDownloadCount(); });
    });
}

ComicDownloadViewModel::~ComicDownloadViewModel()
{
    // The callback holds a bare this, so the subscription ends before any member it reads is
    // destroyed.
    m_downloadDispose.dispose();
}

void ComicDownloadViewModel::refreshDownloadCount()
{
    m_downloadCount = m_queue.comicDownloadTaskCount(comicId());
    m_downloadCountSignal.sendNext(m_downloadCount);
}

void ComicDownloadViewModel::addSelectComicsChaps(const ComicsChaps &chapter)
{
    const QString key = chapter.pathName;
    // Picking toggles: remove() tells whether the key was there, and if so the chapter leaves both
    // containers and nothing is fetched.
    if (m_selectChaps.remove(key)) {
        m_selectOrder.removeAll(key);
        return;
    }
    ComicsContentService &content = ComicsContentService::sharedInstance();
    const std::optional<QStringList> pictures = content.chaptersPictureWithComicId(comicId(), key);
    // A missing list and an empty one both start a fetch. The chapter is selected below without
    // waiting for the answer.
    if (!pictures || pictures->isEmpty())
        content.fetchComicChapterPictureWithComicId(comicId(), key);
    m_selectChaps.insert(key, std::make_shared<ComicsChaps>(chapter));
    m_selectOrder.append(key);
}

void ComicDownloadViewModel::addSelectAllComicsChaps()
{
    // Starting from nothing makes the picking order follow the order the list has now. The
    // contains() check below matters because adding toggles: for keys a, b, a the second a would
    // otherwise deselect the first.
    m_selectChaps.clear();
    m_selectOrder.clear();
    for (const QVariant &element : chapterArray()) {
        const std::shared_ptr<ComicsChaps> chapter = ComicsChaps::build(element);
        // Adding, never toggling: every chapter ends selected.
        if (chapter && !m_selectChaps.contains(chapter->pathName))
            addSelectComicsChaps(*chapter);
    }
}

ComicDownloadViewModel::Queued ComicDownloadViewModel::downloadSelectChaps()
{
    Queued queued;
    // With nothing picked, neither the queue nor the history is touched and pictures stays 0.
    // After a real run the selection is left as it was.
    queued.selectionEmpty = m_selectOrder.isEmpty();
    if (queued.selectionEmpty)
        return queued;
    queued.pictures = ComicChapterImages::queueNew(m_queue, ComicChapterImages::imagesOf(comicId(), m_selectOrder));
    refreshDownloadCount();
    // Chosen chapters put the comic among the downloads, also when every picture was on
    // the device already: those are the downloads it lists.
    if (detailModel())
        m_history.addComic(*detailModel());
    return queued;
}

QString ComicDownloadViewModel::badgeText(qint64 count, bool firstShow)
{
    // A count of 0 gives " 0 " on the first show and an empty text later; 3 gives " 3 " both
    // times.
    return count > 0 || firstShow ? QStringLiteral(" %1 ").arg(count) : QString();
}

QString ComicDownloadViewModel::queuedText()
{
    return QStringLiteral("已加入下载队列");
}
