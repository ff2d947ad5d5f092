#pragma once
// The names under which the reader's menus are made through the navigation hub, and the
// names of the screens and boards the menus open there, with the arguments each takes.
// The menus cannot see the areas that build those screens; each area installs its
// opener under the name (AppService::screenNamed), and a name nobody installed opens
// nothing.

#include <QString>
#include <QVariantMap>

#include <memory>

class Book;
struct HubOpeners;
class ReaderViewModel;

namespace ReaderMenuScreens {

// The menus, each made with "viewModel" (std::shared_ptr<ReaderViewModel>).
inline const QString phoneMenu = QStringLiteral("ReaderMenuViewController");
inline const QString tabletMenu = QStringLiteral("ReaderMenuViewControllerHD");
inline const QString autoReadMenu = QStringLiteral("AutoReaderMenuViewController");
inline const QString addPocketTips = QStringLiteral("AddPocketTipsViewController");

// The phone settings board shown in the menu's popover when the settings button is
// selected: "viewModel". Its view is laid into a 305 by 200 content area.
inline const QString settingBoardPhone = QStringLiteral("ReaderSettingMenuViewControllerPhone");
// The chapter directory with the bookmarks: "book" (std::shared_ptr<Book>).
inline const QString chapterDirectory = QStringLiteral("ContentViewController");
// The phone download page of a novel: "book".
inline const QString download = QStringLiteral("DownloadViewController");
// A novel's comment list: "novelId", "name", "cmtType" (0 short comments).
inline const QString novelComments = QStringLiteral("NovelCmtViewController");
// The phone novel detail page: "novelId".
inline const QString novelDetail = QStringLiteral("NovelDetailPhoneViewController");
inline const QString phoneLogin = QStringLiteral("PhoneLoginViewController");
inline const QString tabletLogin = QStringLiteral("LoginViewController");

// The reader view model handed to a menu's opener; null when the arguments carry none.
std::shared_ptr<ReaderViewModel> viewModelIn(const QVariantMap &arguments);
QVariantMap argumentsFor(const std::shared_ptr<ReaderViewModel> &viewModel);
QVariantMap argumentsFor(const Book &book);

// The book handed to a screen's opener; null when the arguments carry none.
std::shared_ptr<Book> bookIn(const QVariantMap &arguments);

// Installs the menus of this area under their names, with the settings board and the
// chapter directory.
void installMenus(HubOpeners &openers);

} // namespace ReaderMenuScreens
