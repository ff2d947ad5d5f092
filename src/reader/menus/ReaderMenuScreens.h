#pragma once
// The arguments of the reader's menus and of the screens and boards they open through
// the navigation hub (their names are in shell/HubScreenNames.h). The menus cannot see
// the areas that build those screens; each area installs its opener under the name, and
// a name nobody installed opens nothing.

#include <QString>
#include <QVariantMap>

#include <memory>

class Book;
struct HubOpeners;
class ReaderViewModel;

namespace ReaderMenuScreens {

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
