#pragma once
// A novel's cover: the kept cover file when there is one (NovelCoverFile), else a
// download of its "novelCover" through the cover loader, kept as the cover file once it
// arrived whole.

#include "foundation/widgets/CoverImageLoader.h"

#include <QVariantMap>

class Novel;

namespace NovelCoverLoader {

// `options` say how a download goes; what arrives is kept as the cover file besides.
void load(platform::ImageView *view, const Novel &novel, CoverImageLoader::Options options);
// A novel from a list item, over `placeholder`, through the loader's memory and folder.
void load(platform::ImageView *view, const QVariantMap &novelItem, const QImage &placeholder);

} // namespace NovelCoverLoader
