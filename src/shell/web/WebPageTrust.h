#pragma once
// Which pages may reach the application's bridge, and which addresses a web view may
// open at all. Addresses are compared after parsing (scheme, host and port), never as
// text, so "https://service.example@elsewhere" or a look-alike host is a foreign page.
//
// The bridge answers the service's own pages (https on the content API's host and
// port) and the application's own local pages (files inside its resources folder, and
// compiled-in qrc pages). Every other page loads without it. A web view opens only
// http and https addresses besides those local pages.

#include <QUrl>

namespace WebPageTrust {

// The https origin of the content API's host: the base of the service's web pages.
QUrl serviceWebOrigin();
bool allowsBridge(const QUrl &url);
// http or https with a host: what "showCustomWeb", links and the system browser take.
bool isWebAddress(const QUrl &url);
// What a web view may show: a web address or one of the application's local pages.
bool mayOpen(const QUrl &url);

// One more origin whose pages get the bridge: the tests' loopback service and the
// local service for demos speak plain http. Main thread; kept for the process.
void addTrustedOrigin(const QUrl &origin);
void clearTrustedOrigins();

} // namespace WebPageTrust
