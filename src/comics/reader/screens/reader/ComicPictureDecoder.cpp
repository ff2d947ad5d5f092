/*
 * Turns picture files into images fitted to a pixel size on a small thread pool and hands them
 * back on the main thread. request() answers from the cache, joins a decode already asked for, or
 * queues a new one; the worker's result goes through finished(), which fills the cache and posts
 * the answer to the waiters. The cache and the table of waiters are shared with the workers and
 * guarded by one mutex.
 */
#include "comics/reader/screens/reader/ComicPictureDecoder.h"

#include "platform/Dispatch.h"
#include "platform/PictureDecoding.h"
#include "platform/ThreadHandOff.h"
#include "shell/LocaleService.h"

#include <QImageReader>

ComicPictureDecoder &ComicPictureDecoder::shared()
{
    static ComicPictureDecoder decoder;
    return decoder;
}

QString ComicPictureDecoder::unshowableTip(qint64 number)
{
    return QStringLiteral("%1\n%2").arg(number).arg(
        LocaleService::sharedInstance().localString(QStringLiteral("图片加载失败")));
}

ComicPictureDecoder::ComicPictureDecoder(qint64 costLimitBytes, int threads) : m_costLimit(costLimitBytes)
{
    // Costs are counted in KiB so that they fit an int: 96 MiB becomes 98304. The limit is at
    // least 1.
    m_cache.setMaxCost(int(std::max<qint64>(costLimitBytes / 1024, 1)));
    m_pool.setMaxThreadCount(std::max(threads, 1));
}

ComicPictureDecoder::~ComicPictureDecoder()
{
    // Runs still queued are dropped, then the running ones are waited for, because they use this
    // object's members.
    m_pool.clear();
    waitForDone();
}

QString ComicPictureDecoder::key(const QString &path, QSize pixels)
{
    return QStringLiteral("%1x%2|%3").arg(pixels.width()).arg(pixels.height()).arg(path);
}

QImage ComicPictureDecoder::decode(const QString &path, QSize pixels)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Comic pages are served in the formats the reader decodes scaled; any other would be
    // decoded whole first.
    QImage image = platform::PictureDecoding::read(reader, pixels, Qt::KeepAspectRatio, nullptr,
                                                   platform::PictureDecoding::Formats::Served);
    // Qt paints these two formats fastest, so the conversion is done here instead of at each
    // paint.
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

QImage ComicPictureDecoder::cached(const QString &path, QSize pixels) const
{
    // Looking an entry up also marks it as recently used, so even this read changes the cache and
    // needs the lock.
    QMutexLocker lock(&m_mutex);
    const QImage *image = m_cache.object(key(path, pixels));
    return image ? *image : QImage();
}

void ComicPictureDecoder::request(const QString &path, QSize pixels, Priority priority, const QObject *guard, Done done)
{
    Q_ASSERT(platform::Dispatch::isMainThread());
    const QString k = key(path, pixels);
    {
        QMutexLocker lock(&m_mutex);
        if (const QImage *image = m_cache.object(k)) {
            // Copied while locked, since a worker's insert may evict the cached object once the
            // lock is released. The lock is released before the callback so that it may call
            // request() again without a deadlock.
            const QImage found = *image;
            lock.unlock();
            if (done)
                done(found);
            return;
        }
        // Must be read before the next line, which creates the entry when it is missing.
        const bool asked = m_waiting.contains(k);
        Pending &pending = m_waiting[k];
        pending.waiters.append({guard, guard != nullptr, std::move(done)});
        // A Visible request (10) for a decode waiting as Neighbour (0) passes and is queued again;
        // a Neighbour request after a Visible one only adds its waiter.
        if (asked && (pending.started || pending.priority >= int(priority)))
            return;
        pending.priority = int(priority);
    }
    queue(k, path, pixels, int(priority));
}

void ComicPictureDecoder::queue(const QString &k, const QString &path, QSize pixels, int priority)
{
    m_pool.start(platform::ThreadHandOff::carried([this, k, path, pixels] {
                     bool first = false;
                     {
                         QMutexLocker lock(&m_mutex);
                         const auto it = m_waiting.find(k);
                         // A later run for the same key finds the entry started, or already taken
                         // by finished(), and skips the decode.
                         if (it != m_waiting.end() && !it->started)
                             first = it->started = true;
                     }
                     if (first)
                         finished(k, decode(path, pixels));
                     platform::ThreadHandOff::handOver(&m_pool); // to waitForDone()
                 }),
                 priority);
}

void ComicPictureDecoder::finished(const QString &k, const QImage &image)
{
    QList<Waiter> waiters;
    {
        QMutexLocker lock(&m_mutex);
        // A null image is not kept, so a later request for that file tries the decode again.
        if (!image.isNull())
            m_cache.insert(k, new QImage(image), int(std::max<qint64>(image.sizeInBytes() / 1024, 1)));
        // Taken under the same lock as the insert, so a request() in between cannot miss both the
        // cache and the pending entry and decode twice.
        waiters = m_waiting.take(k).waiters;
    }
    platform::Dispatch::mainAsync([waiters, image] {
        for (const Waiter &waiter : waiters) {
            // A waiter registered without a guard also has a null pointer here; the flag tells it
            // from one whose guard has been destroyed.
            if (waiter.guarded && !waiter.guard)
                continue;
            if (waiter.done)
                waiter.done(image);
        }
    });
}

void ComicPictureDecoder::clear()
{
    QMutexLocker lock(&m_mutex);
    m_cache.clear();
}

void ComicPictureDecoder::waitForDone()
{
    m_pool.waitForDone();
    platform::ThreadHandOff::takeOver(&m_pool);
}
