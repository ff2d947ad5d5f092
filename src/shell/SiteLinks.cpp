#include "shell/SiteLinks.h"

#include "data/api/ApiContext.h"
#include "shell/LocaleService.h"

namespace SiteLinks {

QUrl httpsOrigin()
{
    const QUrl base(ApiContext::apiBaseUrl());
    QUrl origin;
    if (base.host().isEmpty())
        return origin;
    origin.setScheme(QStringLiteral("https"));
    origin.setHost(base.host());
    if (base.port() >= 0 && base.port() != 443)
        origin.setPort(base.port());
    return origin;
}

QString authority()
{
    return httpsOrigin().authority();
}

QString webHost()
{
    const QUrl api(ApiContext::apiBaseUrl());
    return api.isValid() && !api.host().isEmpty() ? api.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString() : QString();
}

QString novelPage(qint64 novelId)
{
    // The mobile site's novel pages are shared over plain http, on the content API's host;
    // a port of the API's own stays, the default ports of both schemes do not.
    const QUrl base(ApiContext::apiBaseUrl());
    if (base.host().isEmpty())
        return QString();
    QUrl page;
    page.setScheme(QStringLiteral("http"));
    page.setHost(base.host());
    if (base.port() >= 0 && base.port() != 80 && base.port() != 443)
        page.setPort(base.port());
    page.setPath(QStringLiteral("/b/%1/").arg(novelId));
    return page.toString();
}

QString comicPage(const QString &folderName)
{
    return QStringLiteral("https://%1/m/%2/").arg(authority(), QString::fromLatin1(QUrl::toPercentEncoding(folderName)));
}

QString albumPage(qint64 albumId)
{
    return QStringLiteral("https://%1/album/%2/").arg(authority()).arg(albumId);
}

// The novel's words are converted before the name goes in; the comic's and the album's
// after, name included.
QString novelShareText(const QString &name, const QString &link)
{
    return localText(QStringLiteral("我正在阅读《%1》，并向您推荐 。%2 ")).arg(name, link);
}

QString comicShareText(const QString &name, const QString &link)
{
    return localText(QStringLiteral("超好看的漫画<%1>,强烈推荐! %2 ").arg(name, link));
}

QString albumShareText(const QString &name, const QString &link)
{
    return localText(QStringLiteral("我正在聆听有声小说《%1》，并向您推荐 。%2 ").arg(name, link));
}

} // namespace SiteLinks
