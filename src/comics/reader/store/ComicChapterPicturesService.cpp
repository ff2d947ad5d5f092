/*
 * Keeps comic pictures as files on disk and downloads the ones that are missing. Comic id, chapter
 * key and address are turned into one path, and that path decides whether a picture is read or
 * fetched; it also serves as the key that stops two downloads of one picture from running
 * together. The set of paths under way is shared between threads and is touched only under its
 * mutex. Listeners are told of a picture only after its bytes are written.
 */
#include "comics/reader/store/ComicChapterPicturesService.h"

#include "comics/reader/store/ComicsConfigurationer.h"
#include "data/api/ApiContext.h"
#include "data/store/SandboxDirInfo.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/Dispatch.h"
#include "platform/ImageDownloader.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PictureDecoding.h"
#include "platform/Reachability.h"
#include "reader/engine/data/PrefetchImageService.h"
#include "shell/AppConfig.h"
#include "shell/AppServiceCore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

const QString ComicChapterPicturesService::kDownloadFinishNotification = QStringLiteral(
    "ComicChapterPicturesServiceDownloadFinishNotification");

namespace {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

ComicChapterPicturesService &ComicChapterPicturesService::sharedInstance()
{
    static ComicChapterPicturesService service;
    return service;
}

ComicChapterPicturesService::ComicChapterPicturesService()
    : m_cacheRootDir(QDir::cleanPath(SandboxDirInfo::touch(AppConfig::comicDir())))
{
}

QString ComicChapterPicturesService::chapterFolder(const QString &pathName)
{
    // Dots and slashes are outside the set, so a key such as "../7" becomes "~" and a digest
    // instead of a path of its own.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (plain.match(pathName).hasMatch())
        return pathName;
    return QLatin1Char('~') + NSStringExtension::sha256(pathName);
}

QString ComicChapterPicturesService::fileNameForUrl(const QString &url)
{
    return PrefetchImageService::fileNameForUrl(url);
}

bool ComicChapterPicturesService::isUnderRoot(const QString &path) const
{
    // The slash after the root matters: without it a sibling folder whose name merely begins like
    // the root's would pass. The root itself is refused too, so no caller gets it as a picture
    // folder.
    const QString clean = QDir::cleanPath(path);
    return clean.startsWith(m_cacheRootDir + QLatin1Char('/')) && !clean.contains(QLatin1String("/../"));
}

QString ComicChapterPicturesService::buildComicPatchNameCacheDir(qint64 comicId, const QString &pathName) const
{
    QString folder = m_cacheRootDir + QLatin1Char('/') + QString::number(comicId);
    // A blank key adds no level and yields the comic's own folder, which clearImagesAt relies on.
    if (!pathName.trimmed().isEmpty())
        folder += QLatin1Char('/') + chapterFolder(pathName);
    if (!isUnderRoot(folder)) {
        Log::error(QStringLiteral("refused comic picture folder \"%1\"").arg(folder));
        return {};
    }
    return SandboxDirInfo::touch(folder);
}

QString ComicChapterPicturesService::filePath(const QString &url, qint64 comicId, const QString &pathName) const
{
    // This creates the folder when it is missing, so even a plain lookup through imagePath or
    // imageExistAt can leave an empty chapter folder behind.
    const QString folder = buildComicPatchNameCacheDir(comicId, pathName);
    if (folder.isNull())
        return {};
    const QString path = folder + QLatin1Char('/') + fileNameForUrl(url);
    return isUnderRoot(path) ? path : QString();
}

bool ComicChapterPicturesService::networkAllowsFetch()
{
    switch (AppServiceCore::networkStatus()) {
    case platform::Reachability::NotReachable: return false;
    case platform::Reachability::ViaMobileData:
        // NotAsked and Declined both refuse; only GoOn opens mobile data.
        return ComicsConfigurationer::sharedInstance().readerComicWithNotWifi().value() == ComicsConfigurationer::GoOn;
    default: return true; // Wi-Fi, or not known yet
    }
}

QByteArray ComicChapterPicturesService::refererForPictures()
{
    const QUrl base(ApiContext::apiBaseUrl());
    if (!isWebAddress(base))
        return {};
    return base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString().toUtf8()
           + '/';
}

void ComicChapterPicturesService::fetchImage(const QString &url, qint64 comicId, const QString &pathName, bool needNotification)
{
    // The five-argument overload checks the disk before it downloads, so the whole of it runs off
    // the caller's thread.
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [this, url, comicId, pathName, needNotification] {
        fetchImage(url, comicId, pathName, true, needNotification);
    });
}

void ComicChapterPicturesService::fetchImage(const QString &url, qint64 comicId, const QString &pathName, bool highPriority,
                                             bool needNotification)
{
    // The cheap refusals come first: the gate and the address are tested before filePath, which
    // may create folders. A refusal is silent, with no notification, so a caller must not wait for
    // one.
    if (!networkAllowsFetch())
        return;
    const QUrl address(url.trimmed());
    if (!isWebAddress(address))
        return;
    // The file is named from the address as given, while the download uses the trimmed one.
    // Lookups must therefore pass the same string, spaces included.
    const QString path = filePath(url, comicId, pathName);
    if (path.isNull() || QFileInfo::exists(path))
        return;
    {
        // Test and insert share one lock, so of two threads asking for the same path only one goes
        // on. The lock ends before the download starts because the callback takes the same
        // non-recursive mutex.
        QMutexLocker lock(&m_fetchingMutex);
        if (m_fetching.contains(path))
            return;
        m_fetching.insert(path);
    }
    platform::ImageDownloader::shared().download(
        address, highPriority, refererForPictures(),
        [this, path, url, comicId, pathName, needNotification](const QByteArray &data, const QString &error) {
            {
                // Cleared on failure as well as success; a path left in the set would block each
                // later fetch of that picture until the program ends.
                QMutexLocker lock(&m_fetchingMutex);
                m_fetching.remove(path);
            }
            if (!error.isEmpty()) {
                Log::info(QStringLiteral("-------- %1").arg(error));
                return;
            }
            // Nothing is announced when saveImageData wrote nothing.
            if (!saveImageData(data, path) || !needNotification)
                return;
            platform::NotificationCenter::defaultCenter().post(kDownloadFinishNotification, nullptr,
                                                               {{QStringLiteral("picUrl"), url},
                                                                {QStringLiteral("comicId"), comicId},
                                                                {QStringLiteral("pathName"), pathName}});
        });
}

bool ComicChapterPicturesService::saveImageData(const QByteArray &data, const QString &path)
{
    return PrefetchImageService::saveImageData(data, path);
}

QImage ComicChapterPicturesService::image(const QString &url, qint64 comicId, const QString &pathName)
{
    const QString path = imagePath(url, comicId, pathName);
    if (path.isNull()) {
        // With four arguments this is the queued overload, and true asks for the notification. The
        // caller gets a null picture now and can ask again once that arrives.
        fetchImage(url, comicId, pathName, true);
        return {};
    }
    return platform::PictureDecoding::fromFile(path);
}

bool ComicChapterPicturesService::imageExistAt(const QString &url, qint64 comicId, const QString &pathName) const
{
    return !imagePath(url, comicId, pathName).isNull();
}

QString ComicChapterPicturesService::imagePath(const QString &url, qint64 comicId, const QString &pathName) const
{
    const QString path = filePath(url, comicId, pathName);
    return !path.isNull() && QFileInfo::exists(path) ? path : QString();
}

void ComicChapterPicturesService::clearImagesAt(qint64 comicId)
{
    const QString folder = buildComicPatchNameCacheDir(comicId, QString());
    if (folder.isNull())
        return;
    // Links inside are removed, never followed.
    if (!QDir(folder).removeRecursively())
        Log::info(QStringLiteral("----------------  清理图片失败：%1").arg(folder));
}
