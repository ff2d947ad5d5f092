#pragma once
// Pictures by web address into image views: from memory, else from the picture cache's
// folder (Library/Caches/default, one file per address named by its SHA-256), else
// downloaded (platform::ImageDownloader, which fetches http and https only). An address
// that failed before is simply tried again. A screen may keep its pictures elsewhere
// (a memory of its own) or nowhere, through the options of a load.
//
// Each image view has at most one load: a newer load or cancel() on the same view wins,
// and a view that has gone is never touched. Main thread only; completions arrive there.

#include <QCache>
#include <QImage>
#include <QString>

#include <functional>

namespace platform {
class ImageView;
}

namespace CoverImageLoader {

// Pictures held in memory by address, up to a number of bytes.
class Memory {
public:
    explicit Memory(qint64 bytes);
    QImage find(const QString &address) const;
    void keep(const QString &address, const QImage &image);
    void clear();

private:
    QCache<QString, QImage> m_held;
};

// `ok` is false when the picture could not be had.
using Done = std::function<void(const QImage &image, bool ok)>;

struct Options {
    // Shown while the picture is on its way; a null one leaves what the view shows.
    QImage placeholder;
    // Ahead of the downloads of lower priority.
    bool highPriority = false;
    // Where the picture is looked up before a download and kept after one: the loader's
    // memory and cache folder; `memory` alone when set; nowhere when `cached` is false.
    bool cached = true;
    Memory *memory = nullptr;
    // Runs with each picture that arrived, also when the view moved on or went away.
    std::function<void(const QImage &image)> arrived;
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
// Whether `view` waits for a download this loader started (the answer not yet in).
bool isLoading(const platform::ImageView *view);

// The loader's own memory (the cache folder's pictures once read).
Memory &sharedMemory();
// The picture from the loader's memory or the cache folder; null when neither holds it.
QImage cachedImage(const QString &address);
// The cache file of an address (existing or not).
QString cacheFilePath(const QString &address);
// Empties the loader's memory (tests, memory warnings).
void clearMemory();

} // namespace CoverImageLoader
