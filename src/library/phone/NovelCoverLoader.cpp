#include "library/phone/NovelCoverLoader.h"

#include "BookShelf/ShelfRecords.h"
#include "library/records/NovelCoverFile.h"
#include "platform/ImageView.h"

#include <memory>

namespace NovelCoverLoader {

namespace {

// Shows the kept cover file of `novel` when there is one, in the same turn: a shelf shows
// its covers as it fills its cells. The file is decoded for the view like any picture.
bool showKeptNovelCover(platform::ImageView *view, const Novel &novel)
{
    const QImage kept = CoverImageLoader::fileImage(view, NovelCoverFile::path(novel));
    if (kept.isNull())
        return false;
    CoverImageLoader::cancel(view);
    view->setImage(kept);
    return true;
}

} // namespace

void load(platform::ImageView *view, const Novel &novel, CoverImageLoader::Options options)
{
    if (showKeptNovelCover(view, novel))
        return;
    options.arrived = [novel](const QImage &, const QByteArray &bytes) { NovelCoverFile::saveNovelCoverImage(novel, bytes); };
    CoverImageLoader::load(view, novel.novelCover, options);
}

void load(platform::ImageView *view, const QVariantMap &novelItem, const QImage &placeholder)
{
    const Novel novel = NovelRecord::build(novelItem);
    if (showKeptNovelCover(view, novel))
        return;
    // The bytes the picture came as, kept once the view has it.
    auto came = std::make_shared<QByteArray>();
    CoverImageLoader::Options options;
    options.placeholder = placeholder;
    options.arrived = [came](const QImage &, const QByteArray &bytes) { *came = bytes; };
    CoverImageLoader::load(view, novel.novelCover, options, [novel, came](const QImage &, bool ok) {
        if (ok)
            NovelCoverFile::saveNovelCoverImage(novel, *came);
    });
}

} // namespace NovelCoverLoader
