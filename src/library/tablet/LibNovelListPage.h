#pragma once
// A page of the tablet store front that shows a view model's novels as cards in a
// refreshing collection view: the card of each novel, the plain footer, ten points of
// inset, and a tap on a card told to the page's delegate. A page says where its novels
// come from, what a pull reloads and, when it pages, what a card about to show asks for.

#include "library/tablet/LibContentPage.h"
#include "platform/CollectionView.h"

class QKCollectionView;

class LibNovelListPage : public LibContentPage,
                         public platform::CollectionViewDataSource,
                         public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    QKCollectionView *collectionView() const { return m_collectionView; }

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
    // `cellIdentifier`: the card's reuse identifier; `footerHeight`: the list's footer.
    LibNovelListPage(const QString &cellIdentifier, qreal footerHeight, QWidget *parent);

    // The novels shown, one card each.
    virtual QVariantList novels() const = 0;
    // What a pull to refresh asks for.
    virtual void refreshNovels() = 0;
    // A card is about to show, `count` novels being held: a paging page asks for the next page here.
    virtual void cardWillShow(int item, qint64 count)
    {
        Q_UNUSED(item)
        Q_UNUSED(count)
    }

    // Back to the first card after a new choice, when there is one.
    void scrollListToTop();

private:
    QString m_cellIdentifier;
    qreal m_footerHeight;
    QKCollectionView *m_collectionView;
};
