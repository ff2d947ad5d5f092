#pragma once
// Addresses on the service's own web site, all derived from the content API's address:
// the pages a share panel hands to other people (a novel's over plain http, the others over
// https) and the host the in-app web pages are served from.

#include <QString>
#include <QUrl>

namespace SiteLinks {

// "https://host[:port]" of the content API, its port kept unless it is https's own 443;
// empty when the API address has no host.
QUrl httpsOrigin();
// The host and port of that origin ("[::1]:8080" for an IPv6 host).
QString authority();
// The origin the VIP and help pages are served from: the content API's scheme, host and
// port as they are; empty when the API address has no host.
QString webHost();

// The pages a share panel links to.
QString novelPage(qint64 novelId);
// The folder name travels as one percent-encoded path segment.
QString comicPage(const QString &folderName);
QString albumPage(qint64 albumId);

// The text a share panel posts with such a link.
QString novelShareText(const QString &name, const QString &link);
QString comicShareText(const QString &name, const QString &link);
QString albumShareText(const QString &name, const QString &link);

} // namespace SiteLinks
