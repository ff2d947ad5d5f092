/*
 * Sorts parsed addresses by two questions: may the page have the bridge, and may a web view open
 * it. Local pages pass both. Beyond them the bridge needs the service's origin or one from a
 * process-wide list, while opening takes web addresses of any host.
 */
#include "shell/web/WebPageTrust.h"

#include "platform/Bundle.h"
#include "shell/SiteLinks.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

namespace WebPageTrust {

namespace {

QList<QUrl> &extraOrigins()
{
    static QList<QUrl> origins;
    return origins;
}

int defaultPort(const QString &scheme)
{
    return scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // A missing port counts as the scheme's default, so a host over https equals the same host
    // with port 443. The host test keeps two file addresses from matching.
    return a.isValid() && b.isValid() && !a.host().isEmpty() && a.scheme() == b.scheme() && a.host() == b.host()
           && a.port(defaultPort(a.scheme())) == b.port(defaultPort(b.scheme()));
}

bool isLocalPage(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return true;
    if (!url.isLocalFile())
        return false;
    // Canonical paths resolve links and "..", and come back empty for a file that does not exist,
    // which is then refused.
    const QString resources = QFileInfo(platform::Bundle::main().bundlePath()).canonicalFilePath();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    // The slash keeps a sibling folder out: with resources in /app/res, /app/res2/a.html does not
    // match.
    return !resources.isEmpty() && !file.isEmpty() && file.startsWith(resources + QLatin1Char('/'));
}

} // namespace

QUrl serviceWebOrigin()
{
    return SiteLinks::httpsOrigin();
}

bool allowsBridge(const QUrl &url)
{
    if (isLocalPage(url) || sameOrigin(url, serviceWebOrigin()))
        return true;
    for (const QUrl &origin : extraOrigins()) {
        if (sameOrigin(url, origin))
            return true;
    }
    return false;
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
}

bool mayOpen(const QUrl &url)
{
    return isWebAddress(url) || isLocalPage(url) || url == QUrl(QStringLiteral("about:blank"));
}

void addTrustedOrigin(const QUrl &origin)
{
    extraOrigins().append(origin);
}

void clearTrustedOrigins()
{
    extraOrigins().clear();
}

} // namespace WebPageTrust
