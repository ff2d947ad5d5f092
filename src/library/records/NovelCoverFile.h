#pragma once
// The cover picture kept for a novel, beside its chapter pictures: in the novel's folder
// of the picture cache, under a name made from the digest of the cover's whole address
// (PrefetchImageService::fileNameForUrl). No part of an address names the file, so a
// cover address cannot reach outside the folder or overwrite another novel's cover.

#include <QImage>
#include <QString>

class Novel;

namespace NovelCoverFile {

// Where the cover of `novel` is kept (existing or not); null without an id or address.
// Screens decode it for the view they show it in (CoverImageLoader::fileImage).
QString path(const Novel &novel);
// Writes the picture as JPEG at full quality unless a cover file is there already; a
// null picture writes nothing. False when nothing was written. The cover loader hands
// over the picture as decoded for the view that first showed it, so the kept cover is
// that size, not the server's.
bool saveNovelCoverImage(const Novel &novel, const QImage &image);

} // namespace NovelCoverFile
