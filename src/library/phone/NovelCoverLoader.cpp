#include "library/phone/NovelCoverLoader.h"

#include "BookShelf/ShelfRecords.h"
#include "library/records/NovelCoverFile.h"
#include "platform/ImageView.h"

namespace NovelCoverLoader {

void load(platform::ImageView *view, const Novel &novel, CoverImageLoader::Options options)
{
    const QImage kept = NovelCoverFile::novelCoverImage(novel);
    if (!kept.isNull()) {
        CoverImageLoader::cancel(view);
        view->setImage(kept);
        return;
    }
    options.arrived = [novel](const QImage &image) { NovelCoverFile::saveNovelCoverImage(novel, image); };
    CoverImageLoader::load(view, novel.novelCover, options);
}

void load(platform::ImageView *view, const QVariantMap &novelItem, const QImage &placeholder)
{
    CoverImageLoader::Options options;
    options.placeholder = placeholder;
    load(view, NovelRecord::build(novelItem), options);
}

} // namespace NovelCoverLoader
