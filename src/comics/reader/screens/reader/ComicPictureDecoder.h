#pragma once
// Comic pictures decoded at the size they are shown: Qt's image reader scales while it
// decodes, on worker threads of its own, so the main thread never decodes and a page
// never holds more pixels than it shows. Requests of higher priority (the picture on
// screen) go before lower ones (its neighbours); one file at one size is decoded once
// however many ask for it. Decoded pictures are kept in a cache bounded by their bytes;
// the least recently used go first.
//
// request() and cached() are called on the main thread; the answer comes there too, and
// is dropped when its guard has gone.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <functional>

class ComicPictureDecoder {
public:
    enum class Priority { Neighbour = 0, Visible = 10 };
    using Done = std::function<void(const QImage &)>;

    static ComicPictureDecoder &shared();
    // What a page whose picture cannot be decoded shows in its place: its number (counted
    // from 1) over the reader's "图片加载失败", in the interface's language.
    static QString unshowableTip(qint64 number);
    explicit ComicPictureDecoder(qint64 costLimitBytes = 96ll * 1024 * 1024, int threads = 2);
    ~ComicPictureDecoder();
    ComicPictureDecoder(const ComicPictureDecoder &) = delete;
    ComicPictureDecoder &operator=(const ComicPictureDecoder &) = delete;

    // The picture of the file fitted into `pixels` (aspect kept), when it is cached.
    QImage cached(const QString &path, QSize pixels) const;
    // Decodes the file fitted into `pixels` unless cached; `done` runs on the main
    // thread (at once when cached) with the picture, null when the file is no picture or
    // one too large to decode (it is then said where the picture stands: unshowableTip()).
    void request(const QString &path, QSize pixels, Priority priority, const QObject *guard, Done done);
    // Decodes on the caller's thread, without the cache: what a worker does.
    static QImage decode(const QString &path, QSize pixels);

    qint64 costLimitBytes() const { return m_costLimit; }
    // Drops every decoded picture kept; decodes on their way still answer.
    void clear();
    // Waits for every decode asked for so far (tests, benchmarks).
    void waitForDone();

private:
    struct Waiter {
        QPointer<const QObject> guard;
        bool guarded = false;
        Done done;
    };
    // A decode asked for and not yet answered. A request of higher priority for it while
    // it still waits in the queue queues it again at that priority, so the page on screen
    // never waits behind neighbours asked for earlier; whichever of its queued runs comes
    // first decodes, the others find it started and do nothing.
    struct Pending {
        QList<Waiter> waiters;
        int priority = 0;
        bool started = false;
    };
    static QString key(const QString &path, QSize pixels);
    void queue(const QString &key, const QString &path, QSize pixels, int priority);
    void finished(const QString &key, const QImage &image);

    const qint64 m_costLimit;
    mutable QMutex m_mutex;
    mutable QCache<QString, QImage> m_cache; // cost in KiB
    QHash<QString, Pending> m_waiting;
    QThreadPool m_pool;
};
