#pragma once
// The novel search page of the tablet store front (and of the comments tab, which phones
// show too): one list of novels, two to a row on a tablet in the store front's novel card
// (`LibNewestCollectionViewCell`), full-width rows elsewhere. A tap pushes the novel's
// detail page onto the page's own stack.

#include "library/search/SearchPageBase.h"

class SearchViewController : public SearchPageBase {
    Q_OBJECT
public:
    static constexpr qreal kFooterHeight = 39;

    SearchViewController();

    void openNovelDetailViewController(qint64 novelId, qint64 novelTypeId, const QString &authorName);

    // The result item and section insets for the form and screen width.
    static QSizeF itemSizeFor(bool tablet, qreal screenWidth);
    static platform::EdgeInsets sectionInsetsFor(bool tablet);

    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                        const QString &kind,
                                                                        const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    QSizeF referenceSizeForFooterInSection(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                           int section) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

protected:
    void registerResultCells(platform::CollectionView *grid) override;
};
