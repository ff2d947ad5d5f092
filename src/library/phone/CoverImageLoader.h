#pragma once
// Pictures of the store front's cells by web address: from memory, else from the picture
// cache's folder (Library/Caches/default, one file per address named by its SHA-256),
// else downloaded (platform::ImageDownloader, which fetches http and https only). An
// address that failed before is simply tried again.
//
// Each image view has at most one load: a newer load or cancel() on the same view wins,
// and a view that has gone is never touched. Main thread only; completions arrive there.

#include <QImage>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace platform {
class ImageView;
}

namespace CoverImageLoader {

// `ok` is false when the picture could not be had.
using Done = std::function<void(const QImage &image, bool ok)>;

// Shows the picture of `address` in `view` once it is had; a non-null placeholder is
// shown meanwhile (a null one leaves what the view shows). `done` runs after the view
// was set, and not at all when the load was overtaken or the view went away.
void load(platform::ImageView *view, const QString &address, const QImage &placeholder, Done done = {});
void cancel(platform::ImageView *view);
// Whether `view` waits for a download this loader started (the answer not yet in).
bool isLoading(const platform::ImageView *view);

// The picture from memory or the cache folder; null when neither holds it.
QImage cachedImage(const QString &address);
// The cache file of an address (existing or not).
QString cacheFilePath(const QString &address);
// Empties the memory half (tests, memory warnings).
void clearMemory();

} // namespace CoverImageLoader

namespace CoverImageLoader {

// A novel's cover from a list item: the kept cover file when there is one, else a
// download of "novelCover" that is kept as the cover file once it arrived whole.
void loadNovelCover(platform::ImageView *view, const QVariantMap &novelItem, const QImage &placeholder);

} // namespace CoverImageLoader
