#include "library/tablet/LibNewestContentView.h"

#include "foundation/lists/QKCollectionView.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "library/tablet/LibNewestContentViewModel.h"

#include <cmath>

namespace {

const QString kLibNewestContentCell = QStringLiteral("LibNewestCollectionViewCellIndentifier");

} // namespace

LibNewestContentView::LibNewestContentView(QWidget *parent)
    : LibNovelListPage(kLibNewestContentCell, kFooterHeight, parent),
      m_viewModel(std::make_unique<LibNewestContentViewModel>())
{
    addSubview(collectionView());
    followLoads(collectionView(), m_viewModel->reloadSignal(), m_viewModel->reladFromRemoteSignal(), {QStringLiteral("200")});
}

LibNewestContentView::~LibNewestContentView() = default;

QVariantList LibNewestContentView::novels() const
{
    return m_viewModel->dataList();
}

void LibNewestContentView::refreshNovels()
{
    m_viewModel->reloadData();
}

// A card within half a page of the end is about to show: the next page is asked for.
void LibNewestContentView::cardWillShow(int item, qint64 count)
{
    if (count > 0 && count - item <= m_viewModel->pageCount() / 2)
        m_viewModel->loadNextPageData();
}

void LibNewestContentView::layoutSubviews()
{
    collectionView()->setFrame(bounds());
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

QSizeF LibNewestContentView::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                    const platform::IndexPath &)
{
    return QSizeF(std::floor((screenWidth() - 30) / 2), LibNewestCollectionViewCell::kHeight);
}
