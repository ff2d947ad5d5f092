/*
 * Fills the search page's result grid with three fixed sections, one for each list the view model
 * holds. The item count, the cells and the taps go through the same section-to-list lookup, so an
 * index path means the same item in each of them. Cell classes are registered under identifiers
 * that the cell code later dequeues and casts by. A tap reads ids from the item's map and hands
 * them to AppService, which opens the page.
 */
#include "library/search/SearchPhoneViewController.h"

#include "library/phone/LibraryNovelCollectionViewCell.h"
#include "library/records/BookLibNovel.h"
#include "library/search/AlbumListCollectionViewCell.h"
#include "library/search/ComicListCollectionViewCell.h"
#include "platform/Analytics.h"
#include "platform/View.h"
#include "shell/AppService.h"

namespace {

// The values are the grid's section indexes, so they set the order on screen. The count of 3 given
// to the grid and the spacing rule in sectionInsets depend on them.
enum Section { Novels = 0, Albums = 1, Comics = 2 };

// Registration and dequeuing have to use the same string for a kind of cell.
const QString kSearchPhoneNovelCell = QStringLiteral("SearchViewControllerCollectionViewCellIndentifier");
const QString kSearchPhoneAlbumCell = QStringLiteral("AlbumListCollectionViewCellIndentifier");
const QString kSearchPhoneComicCell = QStringLiteral("ComicListCollectionViewCellIndentifier");

} // namespace

SearchPhoneViewController::SearchPhoneViewController() : SearchPageBase(SearchViewModel::Scope::All)
{
}

// Ties each identifier to one class. cellForItemAtIndexPath casts with static_cast on the strength
// of this pairing, so a class changed here must be changed there too, or the cast is undefined
// behaviour.
void SearchPhoneViewController::registerResultCells(platform::CollectionView *grid)
{
    grid->registerClass<LibraryNovelCollectionViewCell>(kSearchPhoneNovelCell);
    grid->registerClass<AlbumListCollectionViewCell>(kSearchPhoneAlbumCell);
    grid->registerClass<ComicListCollectionViewCell>(kSearchPhoneComicCell);
}

void SearchPhoneViewController::viewWillAppear(bool animated)
{
    SearchPageBase::viewWillAppear(animated);
    // The same page name has to be passed when the view disappears, so that the begin and end
    // calls pair up.
    platform::Analytics::shared().beginLogPageView(QString::fromUtf8(kAnalyticsPageName));
}

void SearchPhoneViewController::viewWillDisappear(bool animated)
{
    SearchPageBase::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(QString::fromUtf8(kAnalyticsPageName));
}

// An unknown section yields an empty list, which makes it a section of zero items.
QVariantList SearchPhoneViewController::listOf(int section) const
{
    switch (section) {
    case Novels: return viewModel()->novels();
    case Albums: return viewModel()->albums();
    case Comics: return viewModel()->comics();
    default: return {};
    }
}

int SearchPhoneViewController::numberOfSectionsInCollectionView(platform::CollectionView *)
{
    // Sections without results stay in place with no items, so the section numbers keep their
    // meaning whichever lists are filled.
    return 3;
}

int SearchPhoneViewController::numberOfItemsInSection(platform::CollectionView *, int section)
{
    return int(listOf(section).size());
}

platform::CollectionViewCell *SearchPhoneViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                                const platform::IndexPath &indexPath)
{
    // QList::value() gives an invalid QVariant for an index outside the list, and toMap() turns
    // that into an empty map, so a stale index does not read past the end.
    const QVariantMap item = listOf(indexPath.section).value(indexPath.item()).toMap();
    switch (indexPath.section) {
    case Albums: {
        auto *cell = static_cast<AlbumListCollectionViewCell *>(
            collectionView->dequeueReusableCell(kSearchPhoneAlbumCell, indexPath));
        cell->bindAlbum(item);
        return cell;
    }
    case Comics: {
        auto *cell = static_cast<ComicListCollectionViewCell *>(
            collectionView->dequeueReusableCell(kSearchPhoneComicCell, indexPath));
        cell->configCellData(item);
        return cell;
    }
    // Novels share the default branch, so a cell is returned for whatever section comes in.
    default: {
        auto *cell = static_cast<LibraryNovelCollectionViewCell *>(
            collectionView->dequeueReusableCell(kSearchPhoneNovelCell, indexPath));
        cell->fillDate(item);
        return cell;
    }
    }
}

QSizeF SearchPhoneViewController::sizeForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         platform::CollectionViewLayout *, const platform::IndexPath &)
{
    // The width follows the grid's own frame, which keeps a row full width at any grid size.
    return QSizeF(collectionView->frame().width(), kRowHeight);
}

// The novels section asks for its 10 even when it is empty, so the gap above the first results
// does not depend on which list has any. With albums and comics but no novels, the top insets are
// 10, 0 and 10: the albums rely on the gap above the empty novels, and the comics are set off from
// the albums.
platform::EdgeInsets SearchPhoneViewController::sectionInsets(int section, bool hasNovels, bool hasAlbums)
{
    const bool spaced = section == Novels || (section == Albums && hasNovels) || (section == Comics && hasAlbums);
    return platform::EdgeInsets{spaced ? 10.0 : 0.0, 0, 0, 0};
}

platform::EdgeInsets SearchPhoneViewController::insetForSectionAtIndex(platform::CollectionView *,
                                                                       platform::CollectionViewLayout *, int section)
{
    return sectionInsets(section, !viewModel()->novels().isEmpty(), !viewModel()->albums().isEmpty());
}

void SearchPhoneViewController::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    const QVariantMap item = listOf(indexPath.section).value(indexPath.item()).toMap();
    // Covers an index outside the list as well as an entry that is not a map.
    if (item.isEmpty())
        return;
    switch (indexPath.section) {
    case Novels: {
        const BookLibNovelDetail novel(item);
        openNovelDetailViewController(novel.novelId(), novel.typeId(), novel.authorName());
        return;
    }
    case Albums:
        // Only the album id comes from the item; the other two arguments are fixed at 0 and an
        // empty string.
        AppService::toOpenAlbumWithNovelId(0, item.value(QStringLiteral("albumId")).toLongLong(), QString());
        return;
    case Comics: AppService::toOpenComicDetailWithComicId(item.value(QStringLiteral("comicId")).toLongLong()); return;
    default: return;
    }
}

void SearchPhoneViewController::openNovelDetailViewController(qint64 novelId, qint64 novelTypeId, const QString &authorName)
{
    AppService::toOpenNovelDetailWithNovelId(novelId, novelTypeId, authorName);
}
