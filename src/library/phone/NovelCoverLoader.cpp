#include "library/phone/NovelCoverLoader.h"

#include "BookShelf/ShelfRecords.h"
#include "library/records/NovelCoverFile.h"
#include "platform/ImageView.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace NovelCoverLoader {

namespace {

// Shows the kept cover file of `novel` when there is one, in the same turn: a shelf shows
// its covers as it fills its cells. The file is decoded for the view like any picture. One
// the main thread cannot decode now (the workers' decodes hold the memory for it) is
// decoded on a worker, `placeholder` meanwhile (when there is one), and `otherwise` runs
// when that brings no picture.
bool showKeptNovelCover(platform::ImageView *view, const Novel &novel, const QImage &placeholder,
                        const std::function<void()> &otherwise)
{
    const QString file = NovelCoverFile::path(novel);
    bool busy = false;
    const QImage kept = CoverImageLoader::fileImage(view, file, &busy);
    if (busy) {
        if (!placeholder.isNull())
            view->setImage(placeholder);
        CoverImageLoader::loadFile(view, file, [otherwise](const QImage &, bool ok) {
            if (!ok)
                otherwise();
        });
        return true;
    }
    if (kept.isNull())
        return false;
    CoverImageLoader::cancel(view);
    view->setImage(kept);
    return true;
}

} // namespace

void load(platform::ImageView *view, const Novel &novel, CoverImageLoader::Options options)
{
    options.arrived = [novel](const QImage &, const QByteArray &bytes) { NovelCoverFile::saveNovelCoverImage(novel, bytes); };
    const auto download = [view = QPointer<platform::ImageView>(view), novel, options] {
        if (view)
            CoverImageLoader::load(view, novel.novelCover, options);
    };
    if (!showKeptNovelCover(view, novel, options.placeholder, download))
        download();
}

void load(platform::ImageView *view, const QVariantMap &novelItem, const QImage &placeholder)
{
    const Novel novel = NovelRecord::build(novelItem);
    const auto download = [view = QPointer<platform::ImageView>(view), novel, placeholder] {
        if (!view)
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
    };
    if (!showKeptNovelCover(view, novel, placeholder, download))
        download();
}

} // namespace NovelCoverLoader
