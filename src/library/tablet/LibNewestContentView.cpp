#include "library/tablet/LibNewestContentView.h"

#include "foundation/lists/QKCollectionView.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "library/tablet/LibNewestContentViewModel.h"
#include "library/tablet/TabletListSetup.h"

#include <QPointer>

#include <cmath>

namespace {

const QString kCell = QStringLiteral("LibNewestCollectionViewCellIndentifier");

} // namespace

LibNewestContentView::LibNewestContentView(QWidget *parent)
    : LibContentPage(QRectF(), parent),
      m_viewModel(std::make_unique<LibNewestContentViewModel>()),
      m_collectionView(new QKCollectionView)
{
    QPointer<LibNewestContentView> self(this);
    TabletListSetup::setUpNovelList(m_collectionView, kCell, [self] {
        if (self)
            self->m_viewModel->reloadData();
    });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    addSubview(m_collectionView);
    followLoads(m_collectionView, m_viewModel->reloadSignal(), m_viewModel->reladFromRemoteSignal(),
                {QStringLiteral("200")});
}

LibNewestContentView::~LibNewestContentView() = default;

void LibNewestContentView::layoutSubviews()
{
    m_collectionView->setFrame(bounds());
}

void LibNewestContentView::relaodDataWhenChangeToVisible()
{
    if (isVisible())
        m_viewModel->loadData();
}

void LibNewestContentView::resetViewContenWhenChangeSrceen(int orientation, const QSizeF &size)
{
    rememberScreen(orientation, size);
    relaodDataWhenChangeToVisible();
}

int LibNewestContentView::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_viewModel->dataList().size());
}

platform::CollectionViewCell *LibNewestContentView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                           const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<LibNewestCollectionViewCell *>(collectionView->dequeueReusableCell(kCell, indexPath));
    const QVariantList list = m_viewModel->dataList();
    if (indexPath.item() < list.size())
        cell->configCollectionCell(list.at(indexPath.item()).toMap());
    // A card within half a page of the end is about to show: the next page is asked for.
    const qint64 count = list.size();
    if (count > 0 && count - indexPath.item() <= m_viewModel->pageCount() / 2)
        m_viewModel->loadNextPageData();
    return cell;
}

platform::CollectionReusableView *LibNewestContentView::viewForSupplementaryElementOfKind(
    platform::CollectionView *collectionView, const QString &kind, const platform::IndexPath &indexPath)
{
    return collectionView->dequeueReusableSupplementaryView(kind, TabletListSetup::kFooter, indexPath);
}

QSizeF LibNewestContentView::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                    const platform::IndexPath &)
{
    return QSizeF(std::floor((screenWidth() - 30) / 2), LibNewestCollectionViewCell::kHeight);
}

QSizeF LibNewestContentView::referenceSizeForFooterInSection(platform::CollectionView *,
                                                             platform::CollectionViewLayout *, int)
{
    return QSizeF(screenWidth(), kFooterHeight);
}

platform::EdgeInsets LibNewestContentView::insetForSectionAtIndex(platform::CollectionView *,
                                                                  platform::CollectionViewLayout *, int)
{
    return {10, 10, 10, 10};
}

void LibNewestContentView::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    const QVariantList list = m_viewModel->dataList();
    if (delegate() && indexPath.item() < list.size())
        delegate()->ZRCircleContentScrollViewDelegateSelectItem(list.at(indexPath.item()).toMap(), indexPath.item(),
                                                                tag());
}
