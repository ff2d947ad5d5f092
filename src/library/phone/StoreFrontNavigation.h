#pragma once
// Where the store front's taps lead. Novel tiles open the novel detail page, album
// banners a new album page, comic tiles the comic's page, through the navigation hub;
// lists, channel pages and web pages are screens the hub makes by name
// (AppService::screenNamed), pushed onto the root stack; a name the application has no
// screen for yet is only logged.
//
// A web address from a banner opens only when it is https on the content service's own
// host (and port): the in-app page carries a bridge that can open native screens, so an
// address of anyone else's never reaches it. Refused addresses are logged.

#include <QString>
#include <QVariantMap>

namespace StoreFrontNavigation {

// Whether `address` may open in the in-app web page, given the service's base address.
bool isAllowedWebAddress(const QString &address, const QString &serviceBase);
bool isAllowedWebAddress(const QString &address);

void openNovel(qint64 novelId);
// False when the address was refused.
bool openLinkUrl(const QString &address);
// Banners push a new album or comic page whatever the stack holds.
void openAlbum(qint64 albumId);
void openComic(qint64 comicId);
void openNamed(const QString &name, const QVariantMap &arguments = {});
// A blank page, for a navigation row the store front does not know.
void openEmptyPage();

} // namespace StoreFrontNavigation
