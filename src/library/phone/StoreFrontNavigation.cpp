#include "library/phone/StoreFrontNavigation.h"

#include "data/api/ApiContext.h"
#include "platform/Log.h"
#include "platform/ViewController.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"

#include <QUrl>

namespace StoreFrontNavigation {

bool isAllowedWebAddress(const QString &address, const QString &serviceBase)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QUrl base(serviceBase.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !base.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return false;
    if (!url.userInfo().isEmpty() || url.host().isEmpty())
        return false;
    const int basePort = base.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? base.port(443) : 443;
    return url.host().compare(base.host(), Qt::CaseInsensitive) == 0 && url.port(443) == basePort;
}

bool isAllowedWebAddress(const QString &address)
{
    return isAllowedWebAddress(address, ApiContext::apiBaseUrl());
}

void openNovel(qint64 novelId)
{
    AppService::toOpenNovelDetailWithNovelId(novelId, 0, {});
}

bool openLinkUrl(const QString &address)
{
    if (!isAllowedWebAddress(address)) {
        Log::info(QStringLiteral("a banner's address is not the service's https site, not opened: %1").arg(address));
        return false;
    }
    openNamed(HubScreenNames::webPage, {{QStringLiteral("url"), address}});
    return true;
}

void openAlbum(qint64 albumId)
{
    // A banner always shows a new album page, unlike the hub's album rule.
    const auto &make = AppService::openers().album;
    if (!make) {
        Log::info(QStringLiteral("no screen for the album page in this application yet"));
        return;
    }
    if (platform::ViewController *page = make(0, albumId, {}))
        AppService::rootController()->pushViewController(page, true);
}

void openComic(qint64 comicId)
{
    const auto &make = AppService::openers().comicDetail;
    if (!make) {
        Log::info(QStringLiteral("no screen for the comic detail page in this application yet"));
        return;
    }
    if (platform::ViewController *page = make(comicId))
        AppService::rootController()->pushViewController(page, true);
}

void openNamed(const QString &name, const QVariantMap &arguments)
{
    if (platform::ViewController *page = AppService::screenNamed(name, arguments))
        AppService::rootController()->pushViewController(page, true);
}

void openEmptyPage()
{
    AppService::rootController()->pushViewController(new platform::ViewController, true);
}

} // namespace StoreFrontNavigation
