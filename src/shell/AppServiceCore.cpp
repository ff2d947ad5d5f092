// The application service's widget-free part: the network status, the system search,
// the guest login hook and the caches' size and clearing.

#include "shell/AppServiceCore.h"

#include "data/store/KeyValueService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "data/store/SandboxDirInfo.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/SearchableIndex.h"
#include "shell/AppConfig.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <map>

namespace {

// The state here belongs to the process, and static functions work on it, so callers need no
// service object. The guest login, the cache cleaners and the URL cache clearer are callbacks
// installed from outside; asking for a login or a URL clearing with none installed does nothing.
// Records for the system search become searchable items on a background queue, and a novel without
// a cover file is indexed again once its cover arrives. Clearing empties the stores named here
// first, then runs the added cleaners in step order, with the picture folder emptied at a fixed
// point among them.
std::atomic<qint64> currentNetworkStatus{platform::Reachability::Unknown};
std::function<void()> guestLoginHandler;
std::multimap<AppServiceCore::CacheStep, std::function<void()>> cacheCleaners;
std::function<void()> urlCacheClearer;

// The buffer writes straight into the returned array. A null image cannot be saved, so the result
// is then empty.
QByteArray pngData(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Empties a cache folder the application owns entirely: everything in it goes, the
// folder stays.
void emptyFolder(const QString &path)
{
    QDir dir(path);
    if (!dir.exists())
        return;
    // Hidden and System bring in dot files and broken links, which a plain listing leaves out;
    // NoDotAndDotDot keeps the loop away from the folder itself and its parent.
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // isDir() follows links, so a link to a folder is told apart here: only the link goes, and
        // its target keeps its contents.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

void indexSpotlightRecords(const QList<AppServiceCore::SpotlightRecord> &records)
{
    const QString domain = SandboxDirInfo::bundleIdentifier();
    // The records are captured by copy because the block may run after this function has returned
    // and the caller's list is gone.
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Low, [records, domain] {
        QList<platform::SearchableItem> items;
        for (const AppServiceCore::SpotlightRecord &record : records) {
            platform::SearchableItem item;
            // Gives for example "novel.12". AppService::openSearchResult() splits this at the dot
            // and ignores anything but two parts, so a kind must not contain a dot.
            item.uniqueIdentifier = record.kind + QLatin1Char('.') + QString::number(record.id);
            item.domainIdentifier = domain;
            item.attributeSet.contentType = QStringLiteral("views");
            item.attributeSet.title = record.title;
            item.attributeSet.contentDescription = record.intro;
            const QImage cover = record.coverPath.isEmpty() ? QImage() : QImage(record.coverPath);
            if (!cover.isNull())
                item.attributeSet.thumbnailData = pngData(cover);
            items << item;
        }
        platform::SearchableIndex::defaultSearchableIndex().indexSearchableItems(items, [](const QString &error) {
            if (!error.isEmpty())
                Log::error(QStringLiteral("CSSearchableIndex defaultSearchableIndex  ERROR:  %1").arg(error));
        });
    });
}

} // namespace

qint64 AppServiceCore::networkStatus()
{
    return currentNetworkStatus.load();
}

bool AppServiceCore::isNetworkUnReachable()
{
    return networkStatus() == platform::Reachability::NotReachable;
}

void AppServiceCore::setNetworkStatus(qint64 status)
{
    currentNetworkStatus = status;
}

void AppServiceCore::setGuestLoginHandler(std::function<void()> handler)
{
    guestLoginHandler = std::move(handler);
}

void AppServiceCore::guestLogin()
{
    if (guestLoginHandler)
        guestLoginHandler();
}

void AppServiceCore::addNovelToSpotlight(const QList<SpotlightRecord> &novels)
{
    indexSpotlightRecords(novels);
    // A novel without a cover file gets its cover once it has been loaded.
    for (const SpotlightRecord &novel : novels) {
        if (!novel.loadCover || QFileInfo::exists(novel.coverPath))
            continue;
        const QString identifier = QStringLiteral("novel.") + QString::number(novel.id);
        // The identifier matches the one from the first pass when the record's kind is "novel", so
        // both passes name the same item. The novel is captured by copy because the cover may
        // arrive after the list is gone.
        novel.loadCover([novel, identifier](const QImage &cover) {
            if (cover.isNull())
                return;
            const QString domain = SandboxDirInfo::bundleIdentifier();
            platform::SearchableItem item{
                identifier, domain, {QStringLiteral("views"), novel.title, novel.intro, pngData(cover)}};
            platform::SearchableIndex::defaultSearchableIndex().indexSearchableItems({item}, {});
        });
    }
}

void AppServiceCore::addAlbumToSpotlight(const QList<SpotlightRecord> &albums)
{
    indexSpotlightRecords(albums);
}

void AppServiceCore::addCommicToSpotlight(const QList<SpotlightRecord> &comics)
{
    indexSpotlightRecords(comics);
}

qint64 AppServiceCore::appCacheBytes()
{
    qint64 size = 0;
    for (const QString &folder : {SandboxDirInfo::libCacheQKInterfacePath(), SandboxDirInfo::libCacheImageCachePath(),
                                  SandboxDirInfo::libCacheDefaultCachePath(), AppConfig::audioStreamerCacheDir()})
        size += SandboxDirInfo::folderSizeAtPath(folder);
    // The signed-in user's cache lies inside the response caches and is never cleared.
    size -= SandboxDirInfo::folderSizeAtPath(SandboxDirInfo::libCacheUserInfoPath());
    // Folders measuring 40, 30, 20 and 10 with 15 of user data give 85. The folders are measured
    // one after another while files may change, so the difference is kept from going negative;
    // appCacheSize() casts it to unsigned, where -1 would become a huge size.
    return qMax<qint64>(0, size);
}

QString AppServiceCore::appCacheSize()
{
    return SandboxDirInfo::stringForFileSize(static_cast<quint64>(appCacheBytes()));
}

void AppServiceCore::cleanCache()
{
    QKCache::accountForegroundCache().removeAllObjects();
    ObjectDiskCache(SandboxDirInfo::libCacheDefaultCachePath()).removeAllObjects();
    QKCache::commonCache().removeAllObjects();
    QKCache::foregroundCache().removeAllObjects();
    QKCache::longTermCache().removeAllObjects();
    KeyValueService::sharedInstance().clearTable(QStringLiteral("tc_article_content"));
    bool pictureFilesEmptied = false;
    // The multimap iterates by step and, within a step, in the order of adding. With cleaners for
    // PictureMemory and Albums the sequence is picture memory, picture folder, albums.
    for (const auto &[step, cleaner] : cacheCleaners) {
        if (step != CacheStep::PictureMemory && !pictureFilesEmptied) {
            emptyFolder(SandboxDirInfo::libCacheImageCachePath());
            pictureFilesEmptied = true;
        }
        cleaner();
    }
    // Reached when no cleaner beyond PictureMemory was added, so the folder is emptied in that
    // case too.
    if (!pictureFilesEmptied)
        emptyFolder(SandboxDirInfo::libCacheImageCachePath());
}

// Cleaners add up and are never removed, so whatever one captures must stay valid for later
// clearings. It must also be callable, since cleanCache() runs it without a check.
void AppServiceCore::addCacheCleaner(CacheStep step, std::function<void()> cleaner)
{
    cacheCleaners.emplace(step, std::move(cleaner));
}

void AppServiceCore::setUrlCacheClearer(std::function<void()> clearer)
{
    urlCacheClearer = std::move(clearer);
}

void AppServiceCore::clearUrlCache()
{
    if (urlCacheClearer)
        urlCacheClearer();
}

QString AppServiceCore::encodeToBase64String(const QImage &image)
{
    return QString::fromLatin1(pngData(image).toBase64());
}
