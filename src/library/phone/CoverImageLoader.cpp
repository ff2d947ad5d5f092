#include "library/phone/CoverImageLoader.h"

#include "data/store/SandboxDirInfo.h"
#include "foundation/values/NSStringExtension.h"
#include "platform/Dispatch.h"
#include "platform/ImageDownloader.h"
#include "platform/ImageView.h"
#include "platform/PictureDecoding.h"

#include <QCache>
#include <climits>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

namespace CoverImageLoader {

namespace {

const char *const kTokenProperty = "coverImageLoadToken";
// The token of the download the view waits for; a later load or cancel moves the token on.
const char *const kPendingProperty = "coverImageLoadPending";

QCache<QString, QImage> &memory()
{
    static QCache<QString, QImage> cache(64 * 1024 * 1024);  // cost in bytes
    return cache;
}

void remember(const QString &address, const QImage &image)
{
    memory().insert(address, new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), INT_MAX)));
}

quint64 nextToken(platform::ImageView *view)
{
    static quint64 counter = 0;
    const quint64 token = ++counter;
    view->setProperty(kTokenProperty, token);
    return token;
}

} // namespace

QString cacheFilePath(const QString &address)
{
    return SandboxDirInfo::libCacheImageCachePath() + QLatin1Char('/') + NSStringExtension::sha256(address);
}

QImage cachedImage(const QString &address)
{
    if (address.isEmpty())
        return {};
    if (const QImage *held = memory().object(address))
        return *held;
    const QString file = cacheFilePath(address);
    if (!QFileInfo::exists(file))
        return {};
    const QImage image = platform::PictureDecoding::fromFile(file);
    if (!image.isNull())
        remember(address, image);
    return image;
}

void clearMemory()
{
    memory().clear();
}

bool isLoading(const platform::ImageView *view)
{
    if (!view)
        return false;
    const QVariant pending = view->property(kPendingProperty);
    return pending.isValid() && pending == view->property(kTokenProperty);
}

void cancel(platform::ImageView *view)
{
    if (view)
        nextToken(view);
}

void load(platform::ImageView *view, const QString &address, const QImage &placeholder, Done done)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    if (!view)
        return;
    const quint64 token = nextToken(view);
    const QImage held = cachedImage(address);
    if (!held.isNull()) {
        view->setImage(held);
        if (done)
            done(held, true);
        return;
    }
    if (!placeholder.isNull())
        view->setImage(placeholder);
    const QUrl url(address);
    if (address.isEmpty() || !url.isValid()) {
        if (done)
            done({}, false);
        return;
    }
    view->setProperty(kPendingProperty, token);
    QPointer<platform::ImageView> target(view);
    platform::ImageDownloader::shared().download(
        url, false, [target, token, address, done = std::move(done)](const QByteArray &data, const QString &error) {
            const QImage image = error.isEmpty() ? platform::PictureDecoding::fromData(data) : QImage();
            if (!image.isNull()) {
                remember(address, image);
                QDir().mkpath(SandboxDirInfo::libCacheImageCachePath());
                QSaveFile file(cacheFilePath(address));
                if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
                    file.commit();
            }
            if (!target || target->property(kTokenProperty).toULongLong() != token)
                return;
            target->setProperty(kPendingProperty, QVariant());
            if (!image.isNull())
                target->setImage(image);
            if (done)
                done(image, !image.isNull());
        });
}

} // namespace CoverImageLoader

#include "BookShelf/ShelfRecords.h"
#include "library/records/NovelCoverFile.h"

namespace CoverImageLoader {

void loadNovelCover(platform::ImageView *view, const QVariantMap &novelItem, const QImage &placeholder)
{
    const Novel novel = NovelRecord::build(novelItem);
    const QImage kept = NovelCoverFile::novelCoverImage(novel);
    if (!kept.isNull()) {
        cancel(view);
        view->setImage(kept);
        return;
    }
    load(view, novel.novelCover, placeholder, [novel](const QImage &image, bool ok) {
        if (ok)
            NovelCoverFile::saveNovelCoverImage(novel, image);
    });
}

} // namespace CoverImageLoader
