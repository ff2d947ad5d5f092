/*
 * Registers functions that build the reader's menu screens under hub names, and packs and unpacks
 * the arguments they take. A caller makes the map with argumentsFor(), and the registered function
 * reads it back with viewModelIn() or bookIn(). Nothing is built at registration; each screen is
 * requested when its function is called, and a missing argument yields a null screen.
 */
#include "reader/menus/ReaderMenuScreens.h"

#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Book.h"
#include "reader/menus/AddPocketTipsViewController.h"
#include "reader/menus/AutoReaderMenuViewController.h"
#include "reader/menus/ContentViewController.h"
#include "reader/menus/ReaderMenuViewController.h"
#include "reader/menus/ReaderMenuViewControllerHD.h"
#include "reader/menus/ReaderSettingMenuViewController.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"

namespace ReaderMenuScreens {

namespace {
// Writing and reading share this key, so the two sides cannot drift apart.
const QString kViewModel = QStringLiteral("viewModel");
} // namespace

std::shared_ptr<ReaderViewModel> viewModelIn(const QVariantMap &arguments)
{
    // A missing key or a value of another type gives an empty pointer, which the screen functions
    // test for.
    return arguments.value(kViewModel).value<std::shared_ptr<ReaderViewModel>>();
}

QVariantMap argumentsFor(const std::shared_ptr<ReaderViewModel> &viewModel)
{
    // The variant holds a shared pointer, so the map keeps the model alive until the map is gone.
    return {{kViewModel, QVariant::fromValue(viewModel)}};
}

std::shared_ptr<Book> bookIn(const QVariantMap &arguments)
{
    return arguments.value(QStringLiteral("book")).value<std::shared_ptr<Book>>();
}

QVariantMap argumentsFor(const Book &book)
{
    // The book is copied, so the screen does not depend on the caller's object and does not see
    // later changes to it. The key must match the one in bookIn().
    return {{QStringLiteral("book"), QVariant::fromValue(std::make_shared<Book>(book))}};
}

void installMenus(HubOpeners &openers)
{
    // The function captures nothing and takes all it needs from the arguments, so it can be called
    // long after installMenus() returns.
    openers.screens.insert(HubScreenNames::readerMenu, [](const QVariantMap &arguments) -> platform::ViewController * {
        const std::shared_ptr<ReaderViewModel> model = viewModelIn(arguments);
        return model ? ReaderMenuViewController::instanceWithViewModel(model) : nullptr;
    });
    openers.screens.insert(HubScreenNames::tabletReaderMenu, [](const QVariantMap &arguments) -> platform::ViewController * {
        const std::shared_ptr<ReaderViewModel> model = viewModelIn(arguments);
        return model ? ReaderMenuViewControllerHD::instanceWithViewModel(model) : nullptr;
    });
    openers.screens.insert(HubScreenNames::readerSettingBoard, [](const QVariantMap &arguments) -> platform::ViewController * {
        const std::shared_ptr<ReaderViewModel> model = viewModelIn(arguments);
        return model ? ReaderSettingMenuViewControllerPhone::instanceWithViewModel(model) : nullptr;
    });
    // This screen needs a book, not a reader model, so its arguments come from the Book overload.
    // The stated return type is required: the nullptr and ContentViewController returns would not
    // deduce to one type.
    openers.screens.insert(HubScreenNames::chapterDirectory, [](const QVariantMap &arguments) -> platform::ViewController * {
        const std::shared_ptr<Book> book = bookIn(arguments);
        if (!book)
            return nullptr;
        ContentViewController *screen = ContentViewController::instance();
        // The book is handed over before the screen is returned, so the caller receives it already
        // set.
        screen->setBook(book);
        return screen;
    });
    openers.screens.insert(HubScreenNames::autoReadMenu, [](const QVariantMap &arguments) -> platform::ViewController * {
        const std::shared_ptr<ReaderViewModel> model = viewModelIn(arguments);
        return model ? AutoReaderMenuViewController::instanceWithViewModel(model) : nullptr;
    });
    // Like the other model-based screens, this one returns null without a model, so whoever calls
    // the function must be ready for that.
    openers.screens.insert(HubScreenNames::addPocketTips, [](const QVariantMap &arguments) -> platform::ViewController * {
        const std::shared_ptr<ReaderViewModel> model = viewModelIn(arguments);
        return model ? AddPocketTipsViewController::instanceWithViewModel(model) : nullptr;
    });
}

} // namespace ReaderMenuScreens
