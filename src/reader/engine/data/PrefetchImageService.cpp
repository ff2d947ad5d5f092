#include "reader/engine/data/PrefetchImageService.h"

#include "data/store/DBService.h"
#include "data/store/SandboxDirInfo.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/Dispatch.h"
#include "platform/ImageDownloader.h"
#include "platform/Log.h"
#include "platform/PictureDecoding.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

namespace {

const QStringList kPictureExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                     QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};

bool isFolderName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'))
           && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool removeEntry(const QFileInfo &entry)
{
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.absoluteFilePath()).removeRecursively();
    return QFile::remove(entry.absoluteFilePath());
}

} // namespace

PrefetchImageService &PrefetchImageService::sharedInstance()
{
    static PrefetchImageService service;
    return service;
}

PrefetchImageService::PrefetchImageService()
    : m_cacheRootDir(SandboxDirInfo::touch(SandboxDirInfo::libCachePath() + QStringLiteral("/NovelImageCache")))
{
}

QString PrefetchImageService::buildNovelCacheDir(qint64 novelId)
{
    return sharedInstance().buildCacheDir(QString::number(novelId));
}

void PrefetchImageService::addPrefetchURLs(const QStringList &urls, const QString &name)
{
    sharedInstance().fetchImages(urls, name);
}

void PrefetchImageService::fetchImage(const QString &url, const QString &name)
{
    sharedInstance().fetchImage(url, name, true);
}

bool PrefetchImageService::imageExistAt(const QString &url, const QString &name)
{
    const QString path = sharedInstance().filePath(url, name);
    return !path.isNull() && QFileInfo::exists(path);
}

QString PrefetchImageService::imagePath(const QString &url, const QString &name)
{
    const QString path = sharedInstance().filePath(url, name);
    return !path.isNull() && QFileInfo::exists(path) ? path : QString();
}

QImage PrefetchImageService::imageT(const QString &url, const QString &name)
{
    const QString path = imagePath(url, name);
    if (path.isNull()) {
        fetchImage(url, name);
        return {};
    }
    return platform::PictureDecoding::fromFile(path);
}

void PrefetchImageService::clearImagesAt(const QString &name)
{
    const QString folder = sharedInstance().buildCacheDir(name);
    if (folder.isNull())
        return;
    Log::info(QStringLiteral("----------------  清理图片呀呀呀：%1").arg(folder));
    bool failed = false;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (removeEntry(entry))
            continue;
        failed = true;
        Log::info(QStringLiteral("----------------  清理图片失败：%1").arg(entry.absoluteFilePath()));
        Log::info(QStringLiteral("---------- ERROR:%1").arg(QStringLiteral("cannot remove %1").arg(entry.fileName())));
    }
    // A folder that could not be emptied stays, so a later clean-up tries again.
    if (!failed)
        QDir(sharedInstance().cacheRootDir()).rmdir(name);
}

void PrefetchImageService::clearCache()
{
    sharedInstance().doClearCache();
}

QString PrefetchImageService::fileNameForUrl(const QString &url)
{
    const QString suffix = QFileInfo(QUrl(url.trimmed()).path()).suffix().toLower();
    const QString extension = kPictureExtensions.contains(suffix) ? suffix : QStringLiteral("img");
    return NSStringExtension::sha256(url) + QLatin1Char('.') + extension;
}

QString PrefetchImageService::buildCacheDir(const QString &name) const
{
    if (!isFolderName(name)) {
        Log::error(QStringLiteral("refused picture folder name \"%1\"").arg(name));
        return {};
    }
    return SandboxDirInfo::touch(m_cacheRootDir + QLatin1Char('/') + name);
}

QString PrefetchImageService::filePath(const QString &url, const QString &name) const
{
    const QString folder = buildCacheDir(name);
    if (folder.isNull())
        return {};
    return folder + QLatin1Char('/') + fileNameForUrl(url);
}

QStringList PrefetchImageService::filterImageUrl(const QStringList &urls, const QString &name) const
{
    QStringList kept;
    if (buildCacheDir(name).isNull())
        return kept;
    for (const QString &url : urls) {
        if (url.isNull() || url.trimmed().size() <= 6)
            continue;
        if (!QFileInfo::exists(filePath(url, name)))
            kept << url;
    }
    return kept;
}

void PrefetchImageService::fetchImages(const QStringList &urls, const QString &name)
{
    for (const QString &url : filterImageUrl(urls, name))
        fetchImage(url, name, false);
}

void PrefetchImageService::fetchImage(const QString &url, const QString &name, bool highPriority)
{
    const QString path = filePath(url, name);
    if (path.isNull() || QFileInfo::exists(path))
        return;
    {
        QMutexLocker lock(&m_fetchingMutex);
        if (m_fetching.contains(path))
            return;
        m_fetching.insert(path);
    }
    platform::ImageDownloader::shared().download(QUrl(url.trimmed()), highPriority,
                                                 [this, path](const QByteArray &data, const QString &error) {
                                                     if (error.isEmpty())
                                                         saveImageData(data, path);
                                                     else
                                                         Log::info(QStringLiteral("-------- %1").arg(error));
                                                     QMutexLocker lock(&m_fetchingMutex);
                                                     m_fetching.remove(path);
                                                 });
}

bool PrefetchImageService::isFetching(const QString &url, const QString &name)
{
    PrefetchImageService &service = sharedInstance();
    const QString path = service.filePath(url, name);
    QMutexLocker lock(&service.m_fetchingMutex);
    return !path.isNull() && service.m_fetching.contains(path);
}

bool PrefetchImageService::saveImageData(const QByteArray &data, const QString &path)
{
    if (QFileInfo::exists(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(data);
    return file.commit();
}

void PrefetchImageService::doClearCache()
{
    const QString root = m_cacheRootDir;
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Low, [root] {
        QDir folder(root);
        if (!folder.exists())
            return;
        const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const std::optional<QVariantList> ids = DBService::sharedDefaultInstance().exeQueryForIntList(
            QStringLiteral(" select distinct(bookId) from Article "));
        // Without the list of stored novels, every folder would look unused.
        if (!ids)
            return;
        QSet<QString> kept;
        for (const QVariant &id : *ids)
            kept.insert(QString::number(id.toLongLong()));
        for (const QString &entry : entries) {
            if (kept.contains(entry))
                continue;
            Log::info(QStringLiteral("---------  clear:%1").arg(entry));
            const QFileInfo info(folder.filePath(entry));
            if (info.isDir() && !info.isSymLink())
                clearImagesAt(entry);
            else
                QFile::remove(info.absoluteFilePath());
        }
    });
}
