#pragma once
// A novel's cover: the kept cover file when there is one (NovelCoverFile), decoded for the
// view, else a download of its "novelCover" through the cover loader, whose bytes are kept
// as the cover file.

#include "foundation/widgets/CoverImageLoader.h"

#include <QVariantMap>

class Novel;

namespace NovelCoverLoader {

// `options` say how a download goes; whatever arrives is kept as the cover file.
void load(platform::ImageView *view, const Novel &novel, CoverImageLoader::Options options);
// A novel from a list item, over `placeholder`, through the loader's memory and folder;
// kept as the cover file only when the view still waits for it once it came.
void load(platform::ImageView *view, const QVariantMap &novelItem, const QImage &placeholder);

} // namespace NovelCoverLoader
