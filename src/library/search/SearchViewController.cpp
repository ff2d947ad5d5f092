/*
 * Shows the view model's novels as one grid whose look depends on whether the device is a tablet.
 * That choice is made when the cell class is registered, and again for item size and insets, which
 * have to agree for two cards to fit in a row. Cells are filled according to the class that was
 * dequeued. A tap builds the detail page through an opener that the application supplies and
 * pushes it onto this page's navigation stack.
 */
#include "library/search/SearchViewController.h"

#include "library/phone/LibraryNovelCollectionViewCell.h"
#include "library/records/BookLibNovel.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/HubOpeners.h"

#include <cmath>

namespace {

// One identifier serves both cell classes, because only one of them is registered for a given
// device.
const QString kSearchCell = QStringLiteral("SearchViewControllerCollectionViewCellIndentifier");
const QString kSearchFooter = QStringLiteral("search_footer");

} // namespace

SearchViewController::SearchViewController() : SearchPageBase(SearchViewModel::Scope::Novels)
{
}

// The 30 taken off the screen width is the 10 inset on each side plus 10 left between the two
// cards. A width of 768 gives 369, and 369 + 369 + 30 is 768 again. Rounding down keeps a pair
// from outgrowing the row: 1025 gives 497, not 497.5.
QSizeF SearchViewController::itemSizeFor(bool tablet, qreal screenWidth)
{
    if (tablet)
        return QSizeF(std::floor((screenWidth - 30) / 2), 155);
    return QSizeF(screenWidth, 135);
}

// The tablet's left and right 10 are counted in itemSizeFor, so change the two together. Elsewhere
// the sides are 0 because the item already takes the whole screen width.
platform::EdgeInsets SearchViewController::sectionInsetsFor(bool tablet)
{
    return tablet ? platform::EdgeInsets{10, 10, 10, 10} : platform::EdgeInsets{10, 0, 10, 0};
}

void SearchViewController::registerResultCells(platform::CollectionView *grid)
{
    if (platform::Device::isTablet())
        grid->registerClass<LibNewestCollectionViewCell>(kSearchCell);
    else
        grid->registerClass<LibraryNovelCollectionViewCell>(kSearchCell);
    // The footer needs no content of its own, so the plain reusable view class is enough.
    grid->registerSupplementaryClass<platform::CollectionReusableView>(platform::CollectionElementKind::sectionFooter,
                                                                       kSearchFooter);
}

int SearchViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(viewModel()->novels().size());
}

platform::CollectionViewCell *SearchViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                           const platform::IndexPath &indexPath)
{
    const QVariantMap novel = viewModel()->novels().value(indexPath.item()).toMap();
    platform::CollectionViewCell *cell = collectionView->dequeueReusableCell(kSearchCell, indexPath);
    // The dequeued cell's type decides how it is filled, so the device is not asked a second time.
    // A further cell class would need its own branch here, or its cells would be returned
    // unfilled.
    if (auto *grid = dynamic_cast<LibNewestCollectionViewCell *>(cell))
        grid->configCollectionCell(novel);
    else if (auto *row = dynamic_cast<LibraryNovelCollectionViewCell *>(cell))
        row->fillDate(novel);
    return cell;
}

platform::CollectionReusableView *
SearchViewController::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView, const QString &kind,
                                                        const platform::IndexPath &indexPath)
{
    // The kind is passed on as it came, but only the section footer was registered under this
    // identifier.
    return collectionView->dequeueReusableSupplementaryView(kind, kSearchFooter, indexPath);
}

QSizeF SearchViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                    const platform::IndexPath &)
{
    // Sizes come from the screen, not from the grid's frame, so the row arithmetic holds for a
    // grid as wide as the screen.
    return itemSizeFor(platform::Device::isTablet(), platform::Device::screenSize().width());
}

QSizeF SearchViewController::referenceSizeForFooterInSection(platform::CollectionView *, platform::CollectionViewLayout *, int)
{
    return QSizeF(platform::Device::screenSize().width(), kFooterHeight);
}

platform::EdgeInsets SearchViewController::insetForSectionAtIndex(platform::CollectionView *,
                                                                  platform::CollectionViewLayout *, int)
{
    return sectionInsetsFor(platform::Device::isTablet());
}

void SearchViewController::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    const QVariantMap item = viewModel()->novels().value(indexPath.item()).toMap();
    // An index outside the list or an entry that is not a map arrives as an empty map, and the tap
    // then does nothing.
    if (item.isEmpty())
        return;
    const BookLibNovelDetail novel(item);
    openNovelDetailViewController(novel.novelId(), novel.typeId(), novel.authorName());
}

void SearchViewController::openNovelDetailViewController(qint64 novelId, qint64 novelTypeId, const QString &authorName)
{
    const auto &make = AppService::openers().novelDetail;
    // The opener can be unset in an application that has no detail page; the tap is then logged
    // and the search page stays as it is.
    if (!make) {
        Log::info(QStringLiteral("no screen for the novel detail page in this application yet"));
        return;
    }
    platform::ViewController *page = make(novelId, novelTypeId, authorName);
    if (page && navigationController())
        navigationController()->pushViewController(page, true);
}
