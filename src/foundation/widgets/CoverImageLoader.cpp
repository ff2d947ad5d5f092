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
// The view's Regrowth (below), once it showed a picture it can decode again.
const char *const kRegrowthProperty = "coverImageRegrowth";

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

void writeCacheFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

CacheFileWriter &cacheFileWriter()
{
    static CacheFileWriter writer = writeCacheFile;
    return writer;
}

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

// A picture decoded for a view, with the size it has of its own and the bytes it was
// decoded from.
struct Decoded {
    QImage image;
    QSize natural;
    QByteArray bytes;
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
    if (!decoded.image.isNull())
        decoded.bytes = data;
    return decoded;
}

// A null picture when the file cannot be read or holds none.
Decoded decodeFile(const QString &path, QSize pixels, Qt::AspectRatioMode mode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll(), pixels, mode);
}

// What a view shows from an address, kept with the view: when the view grows past the
// size its picture was decoded for (a cell framed after it was filled, a banner laid out
// anew), the picture is decoded again for the new size from the memory or the cache
// folder. A picture kept nowhere is not fetched again for it.
class Regrowth : public QObject {
public:
    explicit Regrowth(platform::ImageView *view) : QObject(view), m_view(view)
    {
        view->setProperty(kRegrowthProperty, QVariant::fromValue(static_cast<QObject *>(this)));
        connect(view, &platform::ImageView::pixelSizeChanged, this, &Regrowth::check);
    }

    // Set only here, and a child of the view: it lives as long as the view does.
    static Regrowth *of(platform::ImageView *view)
    {
        return static_cast<Regrowth *>(view->property(kRegrowthProperty).value<QObject *>());
    }
    static void remember(platform::ImageView *view, quint64 token, const QString &address, const Options &options,
                         const QString &cacheFile, QSize natural)
    {
        Memory *memory = memoryOf(options);
        if (!memory && cacheFile.isEmpty())
            return;
        Regrowth *regrowth = of(view);
        if (!regrowth)
            regrowth = new Regrowth(view);
        regrowth->m_token = token;
        regrowth->m_address = address;
        regrowth->m_memory = memory;
        regrowth->m_cacheFile = cacheFile;
        regrowth->m_priority = options.highPriority ? platform::Dispatch::Priority::Default
                                                    : platform::Dispatch::Priority::Low;
        regrowth->m_natural = natural;
    }

    // Decodes the picture again when the view now shows it larger than it was decoded.
    void check()
    {
        if (!isCurrent(m_view, m_token))
            return;
        const QSize pixels = m_view->pixelSize();
        const QImage shown = m_view->image();
        if (pixels.isEmpty() || shown.isNull())
            return;
        const Qt::AspectRatioMode mode = decodingMode(m_view);
        const QSize wanted = platform::PictureDecoding::scaledSize(m_natural, pixels, mode);
        if (shown.width() >= wanted.width() && shown.height() >= wanted.height())
            return;
        if (m_memory) {
            if (const QImage held = m_memory->find(m_address, pixels, mode); !held.isNull()) {
                m_view->setImage(held);
                return;
            }
        }
        if (m_cacheFile.isEmpty())
            return;
        const quint64 token = nextToken(m_view);
        m_token = token;
        ++underWay;
        platform::Dispatch::globalAsync(
            m_priority, [view = m_view, token, file = m_cacheFile, pixels, mode, address = m_address, memory = m_memory] {
                const Decoded decoded = decodeFile(file, pixels, mode);
                platform::Dispatch::mainAsync([view, token, address, memory, decoded] {
                    --underWay;
                    if (decoded.image.isNull())
                        return;
                    if (memory)
                        memory->keep(address, decoded.image, decoded.natural);
                    if (isCurrent(view, token))
                        view->setImage(decoded.image);
                });
            });
    }

private:
    QPointer<platform::ImageView> m_view;
    quint64 m_token = 0;
    QString m_address;
    Memory *m_memory = nullptr;
    QString m_cacheFile;
    platform::Dispatch::Priority m_priority = platform::Dispatch::Priority::Low;
    QSize m_natural;
};

// Shows `image` (of `natural` pixels of its own) in the view when it still waits for
// this load, and ends the load.
void deliver(const LoadPtr &load, const QImage &image, QSize natural)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    --underWay;
    if (!isCurrent(load->view, load->token))
        return;
    platform::ImageView *view = load->view;
    view->setProperty(kPendingProperty, QVariant());
    if (!image.isNull()) {
        view->setImage(image);
        Regrowth::remember(view, load->token, load->address, load->options, load->cacheFile, natural);
    }
    if (load->done)
        load->done(image, !image.isNull());
    // The view may have grown while its picture was on its way. The completion may have
    // taken the view away.
    if (Regrowth *regrowth = load->view && !image.isNull() ? Regrowth::of(load->view) : nullptr)
        regrowth->check();
}

void arrive(const LoadPtr &load, const Decoded &decoded)
{
    if (!decoded.image.isNull()) {
        if (Memory *memory = memoryOf(load->options))
            memory->keep(load->address, decoded.image, decoded.natural);
        if (load->options.arrived)
            load->options.arrived(decoded.image, decoded.bytes);
    }
    deliver(load, decoded.image, decoded.natural);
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
                // A cover missing from the folder is downloaded again: a quit does not wait for
                // a disk that is slow to take it.
                if (platform::FileWrite writing(platform::FileWrite::Loss::Refetched);
                    writing && !decoded.image.isNull() && !load->cacheFile.isEmpty())
                    cacheFileWriter()(load->cacheFile, data);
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
        Decoded decoded = decodeFile(load->cacheFile, load->pixels, load->mode);
        if (!decoded.image.isNull()) {
            arriveOnMain(std::move(load), std::move(decoded));
            return;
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

QSize Memory::naturalSize(const QString &address) const
{
    const Held *held = m_held.object(address);
    return held ? held->natural : QSize();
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

void setCacheFileWriterForTesting(CacheFileWriter writer)
{
    cacheFileWriter() = writer ? std::move(writer) : CacheFileWriter(writeCacheFile);
}

QSize pixelsFor(const platform::ImageView *view)
{
    const QSize own = view ? view->pixelSize() : QSize();
    return own.isEmpty() ? platform::Screen::pixelSize() : own;
}

QImage fileImage(const platform::ImageView *view, const QString &file, bool *busy)
{
    if (busy)
        *busy = false;
    if (file.isEmpty() || !QFileInfo::exists(file))
        return {};
    platform::PictureDecoding::Refusal why = platform::PictureDecoding::Refusal::None;
    QImage image = platform::PictureDecoding::fromFile(file, pixelsFor(view), decodingMode(view), nullptr, kServed, &why);
    if (busy)
        *busy = why == platform::PictureDecoding::Refusal::Busy;
    return image;
}

void loadFile(platform::ImageView *view, const QString &file, Done done)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    if (!view)
        return;
    const quint64 token = nextToken(view);
    view->setProperty(kPendingProperty, token);
    ++underWay;
    platform::Dispatch::globalAsync(platform::Dispatch::Priority::Default, [view = QPointer<platform::ImageView>(view),
                                                                            token, file, pixels = pixelsFor(view),
                                                                            mode = decodingMode(view),
                                                                            done = std::move(done)]() mutable {
        QImage image = platform::PictureDecoding::fromFile(file, pixels, mode, nullptr, kServed);
        platform::Dispatch::mainAsync([view, token, image = std::move(image), done = std::move(done)] {
            --underWay;
            if (!isCurrent(view, token))
                return;
            view->setProperty(kPendingProperty, QVariant());
            if (!image.isNull())
                view->setImage(image);
            if (done)
                done(image, !image.isNull());
        });
    });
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
    const QString cacheFile = options.cached && !options.memory && !address.isEmpty() ? cacheFilePath(address) : QString();
    const QImage held = memory ? memory->find(address, pixels, mode) : QImage();
    if (!held.isNull()) {
        view->setImage(held);
        Regrowth::remember(view, token, address, options, cacheFile, memory->naturalSize(address));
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
    pending->cacheFile = cacheFile;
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
                deliver(pending, found, kept->naturalSize(pending->address));
                return;
            }
        }
        start(std::move(pending));
    });
}

} // namespace CoverImageLoader
