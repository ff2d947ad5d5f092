/*
 * Decides which chapters of one comic the download list shows and drives the queue behind it.
 * load() takes the stored chapters, keeps those listed() accepts from the files on the device and
 * the queue's waiting pictures, and signals the page. Chapter-list answers arrive through the
 * notification centre and lead back into load(), with the online-data flag stopping a second
 * fetch. The one-tap download runs selectAll and then downloadSelect, which share m_selectChaps
 * and m_pendingLists, so the first must fill them before the second hands them over.
 */
#include "comics/download/ComicCategoryListViewModel.h"

#include "comics/download/ComicChapterImages.h"
#include "comics/download/ComicPictureListWaits.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "comics/reader/store/ComicsContentService.h"
#include "comics/reader/store/ComicsService.h"
#include "data/store/FileManager.h"
#include "download/DirBottomOprateViewModel.h"
#include "download/DownloadHistoryService.h"
#include "download/QKDownloadComicManager.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace {

const QString kStarted = QStringLiteral("现已开始下载任务");
const QString kStillFetching = QStringLiteral("正在获取最新内容，请稍候");

// Counts the entries directly in the folder that are plain strings; entries of another type are
// neither counted nor entered.
int filesIn(const QVariantList &tree)
{
    return int(std::count_if(tree.cbegin(), tree.cend(),
                             [](const QVariant &entry) { return entry.typeId() == QMetaType::QString; }));
}

} // namespace

ComicCategoryListViewModel::ComicCategoryListViewModel(std::shared_ptr<ComicsDetailModel> comic)
    : ComicCategoryListViewModel(std::move(comic), QKDownloadComicManager::sharedInstance(),
                                 DownloadHistoryService::sharedInstance())
{
}

// Keeps references to the queue and the history, so both must outlive this object. A null comic is
// accepted and gives comic id 0 throughout.
ComicCategoryListViewModel::ComicCategoryListViewModel(std::shared_ptr<ComicsDetailModel> comic,
                                                       QKDownloadComicManager &queue, DownloadHistoryService &history)
    : m_comic(std::move(comic)), m_queue(queue), m_history(history)
{
    setContent(ComicContent);
    initType(Idle);
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // The handlers capture the bare this pointer, so the destructor has to take them off the
    // centre again.
    center.addObserver(this, ComicsContentService::kChaptersNotification,
                       [this](const platform::Notification &n) { loadChapterNotification(n); });
    center.addObserver(this, ComicsContentService::kPicturesNotification,
                       [this](const platform::Notification &n) { loadPictureNotification(n); });
    m_downloadInfoDict = m_queue.getDownloadCountInfo(comicId());
}

ComicCategoryListViewModel::~ComicCategoryListViewModel()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

qint64 ComicCategoryListViewModel::comicId() const
{
    return m_comic ? m_comic->comicId : 0;
}

// Idle is a question rather than an order: the queue's status for this comic then decides between
// Downloading and Idle. Other types are taken as given.
void ComicCategoryListViewModel::initType(qint64 type)
{
    if (type == Idle)
        changeType(m_queue.getDownloadStatus(comicId()) == 1 ? Downloading : Idle);
    else
        changeType(type);
}

// Tells whether a stored chapter belongs on the page. With 20 pictures listed, 20 files answer
// yes; 12 files answer yes only if one of the 20 still has a row in the queue; no files answer yes
// only if the queue holds something for the chapter.
bool ComicCategoryListViewModel::listed(const QString &pathName, const QSet<QString> &waitingChapters) const
{
    const std::optional<QStringList> pictures = ComicsService::sharedInstance().comicsChapPics(comicId(), pathName);
    // Every stored chapter gets its folder here, the one the queue and the reader keep
    // its pictures in.
    const QString folder = ComicChapterPicturesService::sharedInstance().buildComicPatchNameCacheDir(comicId(), pathName);
    const int files = filesIn(FileManager::allFilesAtPath(folder));
    if (files == 0)
        return waitingChapters.contains(pathName);
    // Files without a stored picture list can't be compared with anything, so the chapter stays
    // off the page.
    if (!pictures)
        return false;
    if (pictures->size() == files)
        return true;
    // Some pictures are missing. One queued picture is enough to list the chapter, and the search
    // starts from the last one.
    for (auto it = pictures->crbegin(); it != pictures->crend(); ++it) {
        if (m_queue.getTaskImageDownload(ComicImageDownload(comicId(), pathName, *it).rowId()).isValid())
            return true;
    }
    return false;
}

void ComicCategoryListViewModel::load()
{
    m_volumeList.clear();
    // Emptying the counts makes the next getPathDownloadPercent ask the queue afresh.
    m_downloadInfoDict.clear();
    const QList<std::shared_ptr<ComicsChaps>> chapters = ComicsService::sharedInstance().comicsChaps(comicId());
    // Built once per load, so that a chapter without files is checked against a set and not by a
    // queue query of its own.
    QSet<QString> waiting;
    for (const ComicImageDownload &image : m_queue.listDownloadImageForDownloadOfComic(comicId()))
        waiting.insert(image.pathName);
    // The flag keeps an answer that brought no chapters from starting another fetch, and so
    // another load, without end.
    if (chapters.isEmpty() && !hasLoadOnlineData())
        reload();
    for (const auto &chapter : chapters) {
        if (chapter && listed(chapter->pathName, waiting))
            m_volumeList.append(*chapter);
    }
    // The list was just rebuilt in stored order, so the chosen order has to be applied again.
    if (m_reversed)
        std::reverse(m_volumeList.begin(), m_volumeList.end());
    // Without stored chapters a first fetch is under way and its answer ends the wait;
    // otherwise this load is the answer.
    if (!chapters.isEmpty() || hasLoadOnlineData())
        sendLoaded();
    countSelectSize();
}

void ComicCategoryListViewModel::reload()
{
    ComicsContentService::sharedInstance().fetchComicChapterWithComicId(comicId());
}

// Answers for other comics come through the same centre and are dropped by id.
void ComicCategoryListViewModel::loadChapterNotification(const platform::Notification &notification)
{
    if (notification.userInfo.value(QStringLiteral("comicId")).toLongLong() != comicId())
        return;
    if (notification.userInfo.value(QStringLiteral("code")).toInt() == 1) {
        // Must be set before load(), which would otherwise fetch again when the answer left
        // nothing stored.
        setHasLoadOnlineData(true);
        load();
        return;
    }
    // A failed fetch matters only when this comic has nothing stored to show.
    if (!ComicsService::sharedInstance().comicsChaps(comicId()).isEmpty()) {
        // The stored chapters stand in for the answer: the page is told to redraw, and the list is
        // left as it was.
        setHasLoadOnlineData(true);
        sendLoaded();
        return;
    }
    // With the flag down, the next load() on an empty store tries the fetch again.
    setHasLoadOnlineData(false);
    const QString message = notification.userInfo.value(QStringLiteral("msg")).toString();
    sendLoadFailed(message.isEmpty() ? QStringLiteral("读取目录出错") : message);
}

void ComicCategoryListViewModel::loadPictureNotification(const platform::Notification &notification)
{
    const QVariantMap &info = notification.userInfo;
    if (info.value(QStringLiteral("comicId")).toLongLong() != comicId())
        return;
    if (info.value(QStringLiteral("code")).toInt() == -1) {
        const QString message = info.value(QStringLiteral("msg")).toString();
        // Both values go into one arg() call, so a percent sign inside the message is not taken
        // for a placeholder.
        Log::info(QStringLiteral("------------    msg = %1    errorCode = %2")
                      .arg(message.isEmpty() ? QStringLiteral("加载正文出错") : message,
                           info.value(QStringLiteral("errorCode")).toString()));
    }
}

double ComicCategoryListViewModel::getPathDownloadPercent(const QString &pathName)
{
    // The counts are fetched again only while the queue is working on this comic or none are held;
    // otherwise the tiles share the kept ones.
    if (m_downloadInfoDict.isEmpty() || m_queue.currentComicId() == comicId())
        m_downloadInfoDict = m_queue.getDownloadCountInfo(comicId());
    const QVariantMap counts = m_downloadInfoDict.value(pathName).toMap();
    const double done = counts.value(QStringLiteral("downloadCount")).toDouble();
    const double waiting = counts.value(QStringLiteral("undownloadCount")).toDouble();
    // With 15 pictures done and 5 waiting this gives 0.75; a chapter without counts gives 0
    // instead of a division by zero.
    return done + waiting > 0 ? done / (done + waiting) : 0;
}

// Each call flips the order whatever the argument says. The list is turned in place, and
// m_reversed lets later loads keep the same order.
void ComicCategoryListViewModel::changeOrderByType(bool isAsc)
{
    Q_UNUSED(isAsc)
    m_reversed = !m_reversed;
    std::reverse(m_volumeList.begin(), m_volumeList.end());
    sendLoaded();
}

void ComicCategoryListViewModel::suspendDownload()
{
    m_queue.suspendTask(comicId());
    changeType(Idle);
    Log::info(QStringLiteral("------>>>>  暂停下载"));
}

void ComicCategoryListViewModel::continueDownload()
{
    m_queue.resumeTask(comicId());
    Log::info(QStringLiteral("------>>>>  继续下载"));
    changeType(Downloading);
}

// A second tap while picture lists are still awaited only answers with a message, so the chapters
// aren't selected and queued again.
void ComicCategoryListViewModel::clickDownloadAll()
{
    if (downloadingAll()) {
        sendActionMessage(kStillFetching);
        return;
    }
    sendActionMessage(kStarted);
    changeType(Downloading);
    // What this tap queues shows at the next load, as the queue's rows come in.
    load();
    selectAll();
    downloadSelect();
    // The comic belongs among the downloads whatever this tap found to fetch.
    recordInHistory();
}

void ComicCategoryListViewModel::selectAll()
{
    m_selectChaps.clear();
    m_pendingLists.clear();
    ComicsContentService &content = ComicsContentService::sharedInstance();
    for (const auto &chapter : content.chaptersWithComicId(comicId())) {
        // Each chapter key is taken once, so a repeated chapter neither queues its pictures nor
        // fetches its list twice.
        if (!chapter || m_selectChaps.contains(chapter->pathName))
            continue;
        m_selectChaps.append(chapter->pathName);
        const std::optional<QStringList> pictures = content.chaptersPictureWithComicId(comicId(), chapter->pathName);
        // An empty stored list counts as missing and is fetched again. The chapter stays in
        // m_selectChaps as well, where it simply gives no tasks yet.
        if (!pictures || pictures->isEmpty()) {
            m_pendingLists.insert(chapter->pathName);
            content.fetchComicChapterPictureWithComicId(comicId(), chapter->pathName);
        }
    }
    countSelectSize();
}

void ComicCategoryListViewModel::downloadSelect()
{
    if (m_selectChaps.isEmpty()) {
        sendActionMessage(QStringLiteral("请选择要下载的漫画。"));
        return;
    }
    sendActionMessage(kStarted);
    ComicChapterImages::queueNew(m_queue, ComicChapterImages::imagesOf(comicId(), m_selectChaps));
    // The lists still on their way are queued as they arrive, also after the page is gone.
    ComicPictureListWaits::sharedInstance().queueWhenListed(m_queue, comicId(), m_pendingLists);
    // Both lists have been handed over by now; clearing them leaves nothing selected for a later
    // call.
    m_selectChaps.clear();
    m_pendingLists.clear();
}

bool ComicCategoryListViewModel::downloadingAll() const
{
    return ComicPictureListWaits::sharedInstance().isWaiting(comicId());
}

// Without a comic record there is nothing to enter, and the call does nothing.
void ComicCategoryListViewModel::recordInHistory()
{
    if (m_comic)
        m_history.addComic(*m_comic);
}

void ComicCategoryListViewModel::countSelectSize()
{
    DirBottomOprateViewModel &bar = getDirBottomOprateViewModel();
    bar.setAllSize(0);
    bar.setDownloadedSize(0);
    bar.setSelectSize(0);
    bar.setSelectDownloadedSize(0);
    bar.setSelectUnDownloadedSize(0);
}
