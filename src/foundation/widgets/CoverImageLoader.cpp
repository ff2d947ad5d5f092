#include "foundation/widgets/CoverImageLoader.h"

#include "foundation/values/NSStringExtension.h"
#include "platform/Dispatch.h"
#include "platform/ImageDownloader.h"
#include "platform/ImageView.h"
#include "platform/PictureDecoding.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace CoverImageLoader {

namespace {

const char *const kTokenProperty = "coverImageLoadToken";
// The token of the download the view waits for; a later load or cancel moves the token on.
const char *const kPendingProperty = "coverImageLoadPending";

// The folder the shell empties with the other caches.
QString cacheFolder()
{
    return platform::Sandbox::pictureCachePath();
}

quint64 nextToken(platform::ImageView *view)
{
    static quint64 counter = 0;
    const quint64 token = ++counter;
    view->setProperty(kTokenProperty, token);
    return token;
}

QImage heldImage(const QString &address, const Options &options)
{
    if (!options.cached || address.isEmpty())
        return {};
    return options.memory ? options.memory->find(address) : cachedImage(address);
}

void keepImage(const QString &address, const QImage &image, const QByteArray &data, const Options &options)
{
    if (!options.cached)
        return;
    if (options.memory) {
        options.memory->keep(address, image);
        return;
    }
    sharedMemory().keep(address, image);
    QDir().mkpath(cacheFolder());
    QSaveFile file(cacheFilePath(address));
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
        file.commit();
}

} // namespace

Options Options::uncached(const QImage &placeholder)
{
    Options options;
    options.placeholder = placeholder;
    options.highPriority = true;
    options.cached = false;
    options.counted = false;
    return options;
}

Memory::Memory(qint64 bytes) : m_held(bytes) {}

QImage Memory::find(const QString &address) const
{
    const QImage *held = m_held.object(address);
    return held ? *held : QImage();
}

void Memory::keep(const QString &address, const QImage &image)
{
    m_held.insert(address, new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), INT_MAX)));
}

void Memory::clear()
{
    m_held.clear();
}

Memory &sharedMemory()
{
    static Memory memory(64 * 1024 * 1024);
    return memory;
}

QString cacheFilePath(const QString &address)
{
    return cacheFolder() + QLatin1Char('/') + NSStringExtension::sha256(address);
}

QImage cachedImage(const QString &address)
{
    if (address.isEmpty())
        return {};
    const QImage held = sharedMemory().find(address);
    if (!held.isNull())
        return held;
    const QString file = cacheFilePath(address);
    if (!QFileInfo::exists(file))
        return {};
    const QImage image = platform::PictureDecoding::fromFile(file);
    if (!image.isNull())
        sharedMemory().keep(address, image);
    return image;
}

void clearMemory()
{
    sharedMemory().clear();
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
    Options options;
    options.placeholder = placeholder;
    load(view, address, options, std::move(done));
}

void load(platform::ImageView *view, const QString &address, const Options &options, Done done)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    if (!view)
        return;
    const quint64 token = nextToken(view);
    const QImage held = heldImage(address, options);
    if (!held.isNull()) {
        view->setImage(held);
        if (done)
            done(held, true);
        return;
    }
    if (!options.placeholder.isNull())
        view->setImage(options.placeholder);
    const QUrl url(address);
    if (address.isEmpty() || !url.isValid()) {
        if (done)
            done({}, false);
        return;
    }
    if (options.counted)
        view->setProperty(kPendingProperty, token);
    QPointer<platform::ImageView> target(view);
    platform::ImageDownloader::shared().download(
        url, options.highPriority,
        [target, token, address, options, done = std::move(done)](const QByteArray &data, const QString &error) {
            const QImage image = error.isEmpty() ? platform::PictureDecoding::fromData(data) : QImage();
            if (!image.isNull()) {
                keepImage(address, image, data, options);
                if (options.arrived)
                    options.arrived(image);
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
