#include "download/QKDownloadComicManager.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/store/ComicChapterPicturesService.h"
#include "comics/reader/store/ComicsService.h"
#include "data/store/KeyValueService.h"
#include "shell/AppConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <algorithm>
#include <limits>

const QString QKDownloadComicManager::kTaskTable = QStringLiteral("download_comic_task_table");
const QString QKDownloadComicManager::kStatusTable = QStringLiteral("download_comic_status_table");

namespace {

const QString kDownloadCount = QStringLiteral("downloadCount");
const QString kUndownloadCount = QStringLiteral("undownloadCount");

QVariantMap countEntry(qint64 downloaded, qint64 queued)
{
    return {{kDownloadCount, downloaded}, {kUndownloadCount, queued}};
}

} // namespace

QKDownloadComicManager &QKDownloadComicManager::sharedInstance()
{
    static QKDownloadComicManager *manager = [] {
        auto *made = new QKDownloadComicManager(KeyValueService::sharedInstance());
        if (auto *app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *manager;
}

QKDownloadComicManager::QKDownloadComicManager(KeyValueService &store)
    : DownloadQueue({kTaskTable, kStatusTable, AppConfig::comicTempDir(), QStringLiteral("comic"),
                     QStringLiteral("QKDownloadComicManager downloadSignal")},
                    store)
{
}

DownloadItem QKDownloadComicManager::itemFor(const ComicImageDownload &image)
{
    return {image.rowId(), image.comicId, image.imageUrl, image.json()};
}

void QKDownloadComicManager::downloadImages(const QList<ComicImageDownload> &images)
{
    QList<DownloadItem> items;
    for (const ComicImageDownload &image : images)
        items.append(itemFor(image));
    enqueue(items);
}

QList<ComicImageDownload> QKDownloadComicManager::listDownloadImageForDownloadOfComic(qint64 comicId)
{
    QList<ComicImageDownload> images;
    for (const DownloadItem &item : listGroupItems(comicId))
        images.append(ComicImageDownload::build(item.json));
    return images;
}

void QKDownloadComicManager::removeImages(const QList<ComicImageDownload> &images)
{
    QList<DownloadItem> items;
    for (const ComicImageDownload &image : images)
        items.append(itemFor(image));
    removeItems(items);
}

QVariant QKDownloadComicManager::getTaskImageDownload(const QString &rowId)
{
    return KeyValueService::sharedInstance().getObjectById(rowId, kTaskTable);
}

std::optional<DownloadItem> QKDownloadComicManager::itemFromJson(const QVariantMap &json) const
{
    const ComicImageDownload image = ComicImageDownload::build(json);
    if (image.comicId <= 0 || image.imageUrl.isEmpty())
        return std::nullopt;
    return itemFor(image);
}

QString QKDownloadComicManager::finalPath(const DownloadItem &item) const
{
    return ComicImageDownload::build(item.json).getFilePath();
}

void QKDownloadComicManager::sortGroupItems(qint64, QList<DownloadItem> &items) const
{
    // By the chapter key's text alone ("10" before "9"); one chapter's pictures keep the
    // order they are in.
    const auto pathName = [](const DownloadItem &item) { return item.json.value(QStringLiteral("pathName")).toString(); };
    std::stable_sort(items.begin(), items.end(),
                     [&pathName](const DownloadItem &a, const DownloadItem &b) { return pathName(a) < pathName(b); });
}

QList<QPair<QByteArray, QByteArray>> QKDownloadComicManager::requestHeaders() const
{
    const QByteArray referer = ComicChapterPicturesService::refererForPictures();
    if (referer.isEmpty())
        return {};
    return {{"Referer", referer}};
}

QVariantMap QKDownloadComicManager::getDownloadCountInfo(qint64 comicId)
{
    if (comicId == currentComicId()) {
        QMutexLocker locker(&m_countsLock);
        if (!m_chapsDownloadInfo.isEmpty())
            return m_chapsDownloadInfo;
    }
    QVariantMap counts;
    const auto chapters = ComicsService::sharedInstance().comicsChaps(comicId);
    if (chapters.isEmpty())
        return counts;
    ComicChapterPicturesService &pictures = ComicChapterPicturesService::sharedInstance();
    for (const auto &chapter : chapters) {
        if (!chapter)
            continue;
        const QString folder = pictures.buildComicPatchNameCacheDir(comicId, chapter->pathName);
        const qint64 files = folder.isEmpty() ? 0 : QDir(folder).entryList(QDir::Files).size();
        counts.insert(chapter->pathName, countEntry(files, 0));
    }
    QHash<QString, qint64> queued;
    for (const DownloadItem &item : listGroupItems(comicId))
        ++queued[item.json.value(QStringLiteral("pathName")).toString()];
    for (auto it = queued.cbegin(); it != queued.cend(); ++it) {
        const qint64 downloaded = counts.value(it.key()).toMap().value(kDownloadCount).toLongLong();
        counts.insert(it.key(), countEntry(downloaded, it.value()));
    }
    return counts;
}

QVariantMap QKDownloadComicManager::chapsDownloadInfo() const
{
    QMutexLocker locker(&m_countsLock);
    return m_chapsDownloadInfo;
}

void QKDownloadComicManager::setCounts(const QVariantMap &counts)
{
    QMutexLocker locker(&m_countsLock);
    m_chapsDownloadInfo = counts;
}

void QKDownloadComicManager::queueLoaded()
{
    const qint64 comicId = currentComicId();
    if (comicId > 0 && chapsDownloadInfo().isEmpty())
        setCounts(getDownloadCountInfo(comicId));
}

void QKDownloadComicManager::groupBecameCurrent(qint64 groupId)
{
    setCounts({});
    setCounts(getDownloadCountInfo(groupId));
}

void QKDownloadComicManager::groupLeft()
{
    setCounts({});
}

void QKDownloadComicManager::itemsQueued()
{
    setCounts({});
}

void QKDownloadComicManager::itemStored(const DownloadItem &item, QVariantMap &doneInfo)
{
    const QString pathName = item.json.value(QStringLiteral("pathName")).toString();
    double percent = 0;
    {
        QMutexLocker locker(&m_countsLock);
        if (!m_chapsDownloadInfo.isEmpty()) {
            const QVariantMap entry = m_chapsDownloadInfo.value(pathName).toMap();
            const qint64 downloaded = entry.value(kDownloadCount).toLongLong() + 1;
            const qint64 queued = std::max<qint64>(0, entry.value(kUndownloadCount).toLongLong() - 1);
            m_chapsDownloadInfo.insert(pathName, countEntry(downloaded, queued));
            if (downloaded + queued > 0)
                percent = static_cast<double>(downloaded) / static_cast<double>(downloaded + queued);
        }
    }
    doneInfo.insert(QStringLiteral("chappercent"), percent);
}

void QKDownloadComicManager::itemsRemoved(const QList<DownloadItem> &items)
{
    // Removed pictures leave both counts of their chapters: work the current comic's out again.
    const qint64 comicId = currentComicId();
    for (const DownloadItem &item : items) {
        if (item.groupId == comicId && comicId > 0) {
            setCounts({});
            setCounts(getDownloadCountInfo(comicId));
            return;
        }
    }
}
