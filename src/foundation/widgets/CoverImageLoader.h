#pragma once
// Pictures by web address into image views: from memory, else from the picture cache's
// folder (Library/Caches/default, one file per address named by its SHA-256), else
// downloaded (platform::ImageDownloader, which fetches http and https only). An address
// that failed before is simply tried again. A screen may keep its pictures elsewhere
// (a memory of its own) or nowhere, through the options of a load.
//
// A picture is decoded for the view it is shown in, off the main thread: scaled while it
// is decoded to the view's pixels (its size in points times its screen's pixel ratio),
// fitted inside them for a view that fits its picture and covering them for one that
// covers or stretches it, aspect kept and never larger than the picture itself; the view
// only ever scales it down; a view that grows past what its picture was decoded for has
// it decoded again for its new size (from memory or the cache folder, off the main
// thread). Memory holds what was decoded, by address and size; the
// cache folder holds the downloaded bytes. A picture held in memory that covers the view
// shows at once, in the call; anything else (reading the folder, downloading, decoding)
// comes later.
//
// Each image view has at most one load: a newer load or cancel() on the same view wins,
// and a view that has gone is never touched. Main thread only; completions arrive there.

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

namespace platform {
class ImageView;
}

namespace CoverImageLoader {

// Pictures held in memory by address, up to a number of bytes. An address may be held at
// several sizes (a small cell and a large header of the same cover).
class Memory {
public:
    explicit Memory(qint64 bytes);
    // The smallest picture held of `address` that is at least the size the loader decodes
    // it to for `pixels` in `mode` (PictureDecoding::scaledSize); the largest held when
    // `pixels` is empty; null when none is.
    QImage find(const QString &address, QSize pixels = {}, Qt::AspectRatioMode mode = Qt::KeepAspectRatioByExpanding) const;
    // The picture's own size, as held with `address`; empty when nothing is held.
    QSize naturalSize(const QString &address) const;
    // Holds `image` beside the other sizes of `address`. `natural` is the picture's own
    // size, `image`'s when empty: a picture decoded at its own size covers any view.
    void keep(const QString &address, const QImage &image, QSize natural = {});
    void clear();

private:
    struct Held {
        QSize natural;
        QList<QImage> sizes;
    };
    QCache<QString, Held> m_held;
};

// `ok` is false when the picture could not be had.
using Done = std::function<void(const QImage &image, bool ok)>;

struct Options {
    // Shown while the picture is on its way; a null one leaves what the view shows.
    QImage placeholder;
    // Ahead of the downloads and decodes of lower priority.
    bool highPriority = false;
    // Where the picture is looked up before a download and kept after one: the loader's
    // memory and cache folder; `memory` alone when set; nowhere when `cached` is false.
    bool cached = true;
    Memory *memory = nullptr;
    // Runs with each picture that arrived from the cache folder or a download (as decoded
    // for the view it was asked for, and the bytes it was decoded from), also when the
    // view moved on or went away.
    std::function<void(const QImage &image, const QByteArray &bytes)> arrived;
    // Whether isLoading() counts the view while its picture is on its way: the covers
    // are counted; the pictures a screen shows of its own (avatars, the cover being
    // edited, the comment pages' pictures) stand over their background or placeholder
    // and are not.
    bool counted = true;

    // Ahead of other downloads, kept nowhere and not counted, `placeholder` meanwhile: the
    // one picture a screen shows of its own (an avatar, the cover of the novel it edits).
    static Options uncached(const QImage &placeholder = {});
};

// Shows the picture of `address` in `view` once it is had, as `options` say. `done` runs
// after the view was set, and not at all when the load was overtaken or the view went away.
void load(platform::ImageView *view, const QString &address, const Options &options, Done done = {});
// The loader's memory and folder, with `placeholder` shown meanwhile.
void load(platform::ImageView *view, const QString &address, const QImage &placeholder, Done done = {});
void cancel(platform::ImageView *view);
// Whether `view` waits for a picture this loader is getting for it (read, downloaded or
// decoded, and not yet set).
bool isLoading(const platform::ImageView *view);
// The loads of every view whose picture is not yet set or refused, counted or not, the
// overtaken ones included: a window's picture is final once this is zero.
int loadsUnderWay();

// The pixels a picture for `view` is decoded for: the view's own; the screen's while the
// view has no size.
QSize pixelsFor(const platform::ImageView *view);
// The picture in `file`, a copy a screen keeps of its own (a novel's cover file, an
// album's cover), decoded for `view` as the loader decodes, on the calling thread; null
// when there is no such file or no picture in it. On the main thread a picture decoded
// whole is not decoded while the workers' decodes hold the memory for it: `busy`, when
// given, says so, and loadFile() decodes it on a worker.
QImage fileImage(const platform::ImageView *view, const QString &file, bool *busy = nullptr);
// Shows the picture in `file` in `view` once decoded for it off the main thread, as
// load() shows a picture (a newer load or cancel wins; `done` likewise).
void loadFile(platform::ImageView *view, const QString &file, Done done = {});

// The loader's own memory (the cache folder's pictures once read).
Memory &sharedMemory();
// The picture from the loader's memory (the largest held) or the cache folder (fitted
// inside the screen); null when neither holds it.
QImage cachedImage(const QString &address);
// The cache file of an address (existing or not).
QString cacheFilePath(const QString &address);
// Empties the loader's memory (tests, memory warnings).
void clearMemory();

// Writes a downloaded picture's bytes to its cache file, off the main thread. A test puts
// a disk of its own in its place (one that stalls); an empty one gives the real one back.
using CacheFileWriter = std::function<void(const QString &path, const QByteArray &bytes)>;
void setCacheFileWriterForTesting(CacheFileWriter writer);

} // namespace CoverImageLoader
