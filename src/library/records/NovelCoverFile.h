#pragma once
// The cover picture kept for a novel, beside its chapter pictures: in the novel's folder
// of the picture cache, under a name made from the digest of the cover's whole address
// (PrefetchImageService::fileNameForUrl). No part of an address names the file, so a
// cover address cannot reach outside the folder or overwrite another novel's cover.
//
// The file holds the picture as it was downloaded, not as one view decoded it: every view
// that shows it (a store-front tile, a search row, a shelf tile) decodes it for its own
// size, as sharp as the picture allows.

#include <QByteArray>
#include <QString>

class Novel;

namespace NovelCoverFile {

// The largest cover kept, in bytes and in pixels: past what a cover is ever shown at on
// the largest screen. A larger download is shown, but not kept.
inline constexpr qint64 kMaximumBytes = 4 * 1024 * 1024;
inline constexpr qint64 kMaximumPixels = 12'000'000;

// Where the cover of `novel` is kept (existing or not); null without an id or address.
// Screens decode it for the view they show it in (CoverImageLoader::fileImage).
QString path(const Novel &novel);
// Whether `picture` may be kept as a cover file: within the bounds above, in a format the
// views decode scaled (JPEG, PNG, WebP), its size stated in its header, and a JPEG not cut
// short. Read from the header alone.
bool isKeepable(const QByteArray &picture);
// Writes `picture` (the bytes a cover came as) unless a cover file is there already or
// the picture may not be kept. False when nothing was written.
bool saveNovelCoverImage(const Novel &novel, const QByteArray &picture);

} // namespace NovelCoverFile
