#pragma once
// The phone store front's search page: novels, audio albums and comics in three
// sections of full-width rows; a tap opens the item's page through the navigation hub.

#include "library/search/SearchPageBase.h"

class SearchPhoneViewController : public SearchPageBase {
    Q_OBJECT
public:
    static constexpr const char *kAnalyticsPageName = "搜索页";
    static constexpr qreal kRowHeight = 135;

    SearchPhoneViewController();

    void openNovelDetailViewController(qint64 novelId, qint64 novelTypeId, const QString &authorName);

    int numberOfSectionsInCollectionView(platform::CollectionView *collectionView) override;
    int numberOfItemsInSection(platform::CollectionView *collectionView, int section) override;
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                         const platform::IndexPath &indexPath) override;
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *collectionView, platform::CollectionViewLayout *layout,
                                  const platform::IndexPath &indexPath) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                platform::CollectionViewLayout *layout, int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView *collectionView, const platform::IndexPath &indexPath) override;

    // Section insets: 10 on top of the novels, of the albums only after novels, of the
    // comics only after albums.
    static platform::EdgeInsets sectionInsets(int section, bool hasNovels, bool hasAlbums);

protected:
    void registerResultCells(platform::CollectionView *grid) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    QVariantList listOf(int section) const;
};
