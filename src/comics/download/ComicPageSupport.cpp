/*
 * Finds or builds the comic record a page opens with, trying the richest source first, and holds
 * two helpers for orientation and text width.
 */
#include "comics/download/ComicPageSupport.h"

#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/store/ComicsService.h"
#include "download/DownloadHistoryService.h"
#include "foundation/screens/ScreenHelpers.h"
#include "platform/Label.h"
#include "platform/ViewController.h"

#include <QFontMetricsF>

namespace ComicPageSupport {

std::shared_ptr<ComicsDetailModel> comicFrom(const QVariantMap &arguments)
{
    // A record without an id above 0 doesn't count as found, so the search goes on with "comicId".
    std::shared_ptr<ComicsDetailModel> comic = ComicsDetailModel::build(arguments.value(QStringLiteral("comic")));
    if (comic && comic->comicId > 0)
        return comic;
    const qint64 comicId = arguments.value(QStringLiteral("comicId")).toLongLong();
    if (comicId <= 0)
        return nullptr;
    if ((comic = DownloadHistoryService::sharedInstance().getComic(comicId)))
        return comic;
    for (const auto &stored : ComicsService::sharedInstance().listAllComics())
        if (stored && stored->comicId == comicId)
            return stored;
    // Last resort: only the id and the name are set, and the other fields keep their defaults.
    comic = std::make_shared<ComicsDetailModel>();
    comic->comicId = comicId;
    comic->comicName = arguments.value(QStringLiteral("comicName")).toString();
    return comic;
}

void turnPhoneToPortrait(platform::ViewController *controller)
{
    // An unloaded controller is never asked for its view; null is passed instead.
    UIDeviceOrientation::turnPhoneBackToPortrait(controller && controller->isViewLoaded() ? controller->view() : nullptr);
}

qreal textWidth(const platform::Label *label)
{
    // Measures the text as a single line in the label's own font; a null label counts as 0 wide.
    return label ? QFontMetricsF(label->font()).horizontalAdvance(label->text()) : 0;
}

} // namespace ComicPageSupport
