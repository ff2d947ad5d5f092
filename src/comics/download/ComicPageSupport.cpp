#include "comics/download/ComicPageSupport.h"

#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/store/ComicsService.h"
#include "download/DownloadHistoryService.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/ViewController.h"

#include <QFontMetricsF>

#include <algorithm>

namespace ComicPageSupport {

std::shared_ptr<ComicsDetailModel> comicFrom(const QVariantMap &arguments)
{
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
    comic = std::make_shared<ComicsDetailModel>();
    comic->comicId = comicId;
    comic->comicName = arguments.value(QStringLiteral("comicName")).toString();
    return comic;
}

void turnPhoneToPortrait(platform::ViewController *controller)
{
    using platform::Screen::Orientation;
    const Orientation shown = platform::Screen::statusBarOrientation();
    if (platform::Device::isTablet()
        || (shown != platform::Screen::LandscapeLeft && shown != platform::Screen::LandscapeRight))
        return;
    platform::Screen::setStatusBarOrientation(platform::Screen::Portrait);
    const QSizeF screen = platform::Device::screenSize();
    platform::Window *window = controller && controller->isViewLoaded()
                                   ? qobject_cast<platform::Window *>(controller->view()->window())
                                   : nullptr;
    if (!window)
        window = platform::Window::keyWindow();
    if (window)
        window->setFixedSize(
            QSizeF(std::min(screen.width(), screen.height()), std::max(screen.width(), screen.height())).toSize());
}

qreal textWidth(const platform::Label *label)
{
    return label ? QFontMetricsF(label->font()).horizontalAdvance(label->text()) : 0;
}

} // namespace ComicPageSupport
