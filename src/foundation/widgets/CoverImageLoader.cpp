#include "foundation/widgets/CoverImageLoader.h"

#include "foundation/values/NSStringExtension.h"
#include "platform/Dispatch.h"
#include "platform/ImageDownloader.h"
#include "platform/ImageView.h"
#include "platform/PictureDecoding.h"
#include "platform/Sandbox.h"
#include "platform/Screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <memory>

namespace CoverImageLoader {

namespace {

const char *const kTokenProperty = "coverImageLoadToken";
// The token of the load the view waits for; a later load or cancel moves the token on.
const char *const kPendingProperty = "coverImageLoadPending";

// How a picture for a view is decoded: fitted inside the pixels of a view that fits it,
// covering them otherwise. A stretching view gets its picture in its own proportions too:
// what is decoded is held for views of other shapes, kept as a screen's cover file and
// measured by the screens that are handed it.
Qt::AspectRatioMode decodingMode(const platform::ImageView *view)
{
    return view && view->contentMode() == platform::ImageView::ContentMode::ScaleAspectFit ? Qt::KeepAspectRatio
                                                                                           : Qt::KeepAspectRatioByExpanding;
}

// Main thread only.
int underWay = 0;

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

bool isCurrent(const platform::ImageView *view, quint64 token)
{
    return view && view->property(kTokenProperty).toULongLong() == token;
}

Memory *memoryOf(const Options &options)
{
    if (!options.cached)
        return nullptr;
    return options.memory ? options.memory : &sharedMemory();
}

// A picture decoded for a view, with the size it has of its own.
struct Decoded {
    QImage image;
    QSize natural;
};

// One load on its way. Made on the main thread, read by the workers, and dropped on the
// main thread: the workers hand it on rather than keep it, so that nothing the caller gave
// (the completions and what they hold) is destroyed on a worker.
struct Load {
    QPointer<platform::ImageView> view;
    quint64 token = 0;
    QString address;
    QUrl url;
    Options options;
    Done done;
    QSize pixels;
    Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding;
    // The file of the loader's folder the load reads and writes; empty when it keeps its
    // picture elsewhere or nowhere.
    QString cacheFile;

    platform::Dispatch::Priority priority() const
    {
        return options.highPriority ? platform::Dispatch::Priority::Default : platform::Dispatch::Priority::Low;
    }
};
using LoadPtr = std::shared_ptr<Load>;

// Covers, avatars and banners are served in the formats the reader decodes scaled; any
// other is refused before it is decoded whole.
constexpr auto kServed = platform::PictureDecoding::Formats::Served;

Decoded decode(const QByteArray &data, QSize pixels, Qt::AspectRatioMode mode)
{
    Decoded decoded;
    decoded.image = platform::PictureDecoding::fromData(data, pixels, mode, &decoded.natural, kServed);
    return decoded;
}

// Shows `image` in the view when it still waits for this load, and ends the load.
void deliver(const LoadPtr &load, const QImage &image)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    --underWay;
    if (!isCurrent(load->view, load->token))
        return;
    load->view->setProperty(kPendingProperty, QVariant());
    if (!image.isNull())
        load->view->setImage(image);
    if (load->done)
        load->done(image, !image.isNull());
}

void arrive(const LoadPtr &load, const Decoded &decoded)
{
    if (!decoded.image.isNull()) {
        if (Memory *memory = memoryOf(load->options))
            memory->keep(load->address, decoded.image, decoded.natural);
        if (load->options.arrived)
            load->options.arrived(decoded.image);
    }
    deliver(load, decoded.image);
}

void arriveOnMain(LoadPtr load, Decoded decoded)
{
    platform::Dispatch::mainAsync([load = std::move(load), decoded = std::move(decoded)] { arrive(load, decoded); });
}

void download(LoadPtr load)
{
    const QUrl url = load->url;
    const bool highPriority = load->options.highPriority;
    platform::ImageDownloader::shared().download(
        url, highPriority, [load = std::move(load)](const QByteArray &data, const QString &error) {
            if (!error.isEmpty()) {
                arrive(load, {});
                return;
            }
            platform::Dispatch::globalAsync(load->priority(), [load, data]() mutable {
                // Once the application has quit nobody waits for the picture.
                if (platform::Dispatch::hasQuit())
                    return;
                Decoded decoded = decode(data, load->pixels, load->mode);
                if (platform::FileWrite writing; writing && !decoded.image.isNull() && !load->cacheFile.isEmpty()) {
                    QDir().mkpath(QFileInfo(load->cacheFile).path());
                    QSaveFile file(load->cacheFile);
                    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size())
                        file.commit();
                }
                arriveOnMain(std::move(load), std::move(decoded));
            });
        });
}

// The loader's folder first, when the load keeps its picture there; a file that is no
// picture (cut short, or an error page) counts as missing.
void start(LoadPtr load)
{
    if (load->cacheFile.isEmpty()) {
        download(std::move(load));
        return;
    }
    platform::Dispatch::globalAsync(load->priority(), [load]() mutable {
        if (platform::Dispatch::hasQuit())
            return;
        QFile file(load->cacheFile);
        if (file.open(QIODevice::ReadOnly)) {
            Decoded decoded = decode(file.readAll(), load->pixels, load->mode);
            if (!decoded.image.isNull()) {
                arriveOnMain(std::move(load), std::move(decoded));
                return;
            }
        }
        download(std::move(load));
    });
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

Memory::Memory(qint64 bytes) : m_held(bytes)
{
}

QImage Memory::find(const QString &address, QSize pixels, Qt::AspectRatioMode mode) const
{
    const Held *held = m_held.object(address);
    if (!held)
        return {};
    const QSize wanted = platform::PictureDecoding::scaledSize(held->natural, pixels, mode);
    const QImage *best = nullptr;
    for (const QImage &image : held->sizes) {
        const bool covers = pixels.isEmpty() || (image.width() >= wanted.width() && image.height() >= wanted.height());
        const bool better = !best || (pixels.isEmpty() ? image.width() > best->width() : image.width() < best->width());
        if (covers && better)
            best = &image;
    }
    return best ? *best : QImage();
}

void Memory::keep(const QString &address, const QImage &image, QSize natural)
{
    if (image.isNull())
        return;
    if (natural.isEmpty())
        natural = image.size();
    auto held = std::make_unique<Held>();
    held->natural = natural;
    // A picture of another size of its own is another picture: the server changed it.
    if (const Held *old = m_held.object(address); old && old->natural == natural) {
        for (const QImage &other : old->sizes) {
            if (other.size() != image.size())
                held->sizes.append(other);
        }
    }
    held->sizes.append(image);
    qint64 bytes = 0;
    for (const QImage &each : held->sizes)
        bytes += each.sizeInBytes();
    m_held.insert(address, held.release(), int(std::min<qint64>(bytes, INT_MAX)));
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
    QSize natural;
    const QImage image = platform::PictureDecoding::fromFile(file, platform::Screen::pixelSize(), Qt::KeepAspectRatio,
                                                             &natural, kServed);
    sharedMemory().keep(address, image, natural);
    return image;
}

void clearMemory()
{
    sharedMemory().clear();
}

QSize pixelsFor(const platform::ImageView *view)
{
    const QSize own = view ? view->pixelSize() : QSize();
    return own.isEmpty() ? platform::Screen::pixelSize() : own;
}

QImage fileImage(const platform::ImageView *view, const QString &file)
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return {};
    return platform::PictureDecoding::fromFile(file, pixelsFor(view), decodingMode(view), nullptr, kServed);
}

bool isLoading(const platform::ImageView *view)
{
    if (!view)
        return false;
    const QVariant pending = view->property(kPendingProperty);
    return pending.isValid() && pending == view->property(kTokenProperty);
}

int loadsUnderWay()
{
    return underWay;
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
    const QSize pixels = view->pixelSize();
    const Qt::AspectRatioMode mode = decodingMode(view);
    const Memory *memory = address.isEmpty() ? nullptr : memoryOf(options);
    // A view not laid out yet takes whatever size is held: a cell is mostly shown again
    // at the size it had.
    const QImage held = memory ? memory->find(address, pixels, mode) : QImage();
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
    ++underWay;
    auto pending = std::make_shared<Load>();
    pending->view = view;
    pending->token = token;
    pending->address = address;
    pending->url = url;
    pending->options = options;
    pending->done = std::move(done);
    pending->mode = mode;
    if (options.cached && !options.memory)
        pending->cacheFile = cacheFilePath(address);
    if (!pixels.isEmpty()) {
        pending->pixels = pixels;
        start(std::move(pending));
        return;
    }
    // A list fills its cells before it lays them out: the size is known a turn later.
    // A view still without one (or gone) then gets a picture filling the screen, the
    // most any view shows.
    platform::Dispatch::mainAsync([pending = std::move(pending)]() mutable {
        pending->pixels = pixelsFor(pending->view);
        if (const Memory *kept = memoryOf(pending->options)) {
            if (const QImage found = kept->find(pending->address, pending->pixels, pending->mode); !found.isNull()) {
                deliver(pending, found);
                return;
            }
        }
        start(std::move(pending));
    });
}

} // namespace CoverImageLoader
