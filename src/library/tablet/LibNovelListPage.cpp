#include "library/tablet/LibNovelListPage.h"

#include "foundation/lists/QKCollectionView.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "library/tablet/TabletListSetup.h"

#include <QPointer>

LibNovelListPage::LibNovelListPage(const QString &cellIdentifier, qreal footerHeight, QWidget *parent)
    : LibContentPage(QRectF(), parent),
      m_cellIdentifier(cellIdentifier),
      m_footerHeight(footerHeight),
      m_collectionView(new QKCollectionView)
{
    QPointer<LibNovelListPage> self(this);
    TabletListSetup::setUpNovelList(m_collectionView, cellIdentifier, [self] {
        if (self)
            self->refreshNovels();
    });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
}

void LibNovelListPage::scrollListToTop()
{
    if (m_collectionView->numberOfItemsInSection(0) > 0)
        m_collectionView->setContentOffset(m_collectionView->minimumContentOffset());
}

int LibNovelListPage::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(novels().size());
}

platform::CollectionViewCell *LibNovelListPage::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                       const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<LibNewestCollectionViewCell *>(collectionView->dequeueReusableCell(m_cellIdentifier, indexPath));
    const QVariantList list = novels();
    if (indexPath.item() < list.size())
        cell->configCollectionCell(list.at(indexPath.item()).toMap());
    cardWillShow(indexPath.item(), list.size());
    return cell;
}

platform::CollectionReusableView *LibNovelListPage::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView,
                                                                                      const QString &kind,
                                                                                      const platform::IndexPath &indexPath)
{
    return collectionView->dequeueReusableSupplementaryView(kind, TabletListSetup::kFooter, indexPath);
}

QSizeF LibNovelListPage::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                const platform::IndexPath &)
{
    return menuListItemSize();
}

QSizeF LibNovelListPage::referenceSizeForFooterInSection(platform::CollectionView *, platform::CollectionViewLayout *, int)
{
    return QSizeF(screenWidth(), m_footerHeight);
}

platform::EdgeInsets LibNovelListPage::insetForSectionAtIndex(platform::CollectionView *, platform::CollectionViewLayout *, int)
{
    return {10, 10, 10, 10};
}

void LibNovelListPage::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    const QVariantList list = novels();
    if (delegate() && indexPath.item() < list.size())
        delegate()->ZRCircleContentScrollViewDelegateSelectItem(list.at(indexPath.item()).toMap(), indexPath.item(), tag());
}
