/*
 * Shows the recommend page as one collection view of four sections: section 0 has no cells and
 * only the carousel as its header, and sections 1 to 3 are grids of covers. The constructor
 * registers the reusable views, follows the view model's signals and starts the first load. The
 * data source methods then read the view model's lists afresh at each call, with listOfSection as
 * the one map from section to list for counts, cells and taps. Taps on novels go to the page's
 * delegate, and the extra banner entries go to m_commendDelegate.
 */
#include "library/tablet/LibCommendContentView.h"

#include "foundation/lists/QKCollectionView.h"
#include "foundation/values/Palette.h"
#include "library/records/BookLibNovel.h"
#include "library/tablet/LibCommendContentViewModel.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Label.h"
#include "shell/LocaleService.h"
#include "shell/views/LibCommendCollectionViewCell.h"

namespace {

// Each identifier must be dequeued with the class it was registered for, because the dequeued
// views are cast without a check.
const QString kHeader = QStringLiteral("LibCommendContentViewHeaderViewIndentifier");
const QString kLibCommendContentTitleHeader = QStringLiteral("LibCommendContentViewHeaderTitleViewIndentifier");
const QString kLibCommendContentFooter = QStringLiteral("LibCommendContentViewFooterViewIndentifier");
const QString kLibCommendContentCell = QStringLiteral("LibCommendContentViewCellIndentifier");
// Height over width of a cover: 136 wide gives about 210 high, the fixed size used in itemSizeFor.
constexpr qreal kCoverRatio = 1.544;

} // namespace

LibCommendContentView::LibCommendContentView(QWidget *parent)
    : LibContentPage(QRectF(), parent),
      m_viewModel(std::make_unique<LibCommendContentViewModel>()),
      m_collectionView(new QKCollectionView)
{
    setBackgroundColor(Qt::white);
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->registerClass<LibCommendCollectionViewCell>(kLibCommendContentCell);
    m_collectionView->registerSupplementaryClass<LibCommentCollectionReusableView>(
        platform::CollectionElementKind::sectionHeader, kHeader);
    m_collectionView->registerSupplementaryClass<LibCommentPushCollectionReusableView>(
        platform::CollectionElementKind::sectionHeader, kLibCommendContentTitleHeader);
    m_collectionView->registerSupplementaryClass<platform::CollectionReusableView>(
        platform::CollectionElementKind::sectionFooter, kLibCommendContentFooter);
    // The spacing belongs to flow layouts only; with another layout the cast gives null and this
    // is skipped. The 10 between items is counted in itemSizeFor.
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_collectionView->collectionViewLayout())) {
        flow->setMinimumInteritemSpacing(10);
        flow->setMinimumLineSpacing(10);
    }
    m_collectionView->setEnableRefresh(true);
    m_collectionView->setEnableLoadMore(false);
    // The collection view holds the handler, so the handler checks that the page still exists
    // before using it.
    QPointer<LibCommendContentView> self(this);
    m_collectionView->setWhenRefreshStart([self] {
        if (self)
            self->m_viewModel->reloadData();
    });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    addSubview(m_collectionView);
    // These four codes are what the view model sends when a list or the title has arrived; its
    // other texts describe failures. The signals are followed before the first load starts.
    followLoads(m_collectionView, m_viewModel->reloadSignal(), m_viewModel->reladFromRemoteSignal(),
                {QStringLiteral("200"), QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")});
    // The recommend page loads as soon as it exists, shown or not.
    relaodDataWhenChangeToVisible();
}

LibCommendContentView::~LibCommendContentView()
{
    // The banner reports back to this page, so its timer and delegate are cut while the page is
    // still whole. There may be no banner yet, in which case carousel() gives null.
    if (LibCommentCollectionReusableView *banner = carousel()) {
        banner->stopTurnpageTimer();
        banner->setDelegate(nullptr);
    }
}

void LibCommendContentView::layoutSubviews()
{
    m_collectionView->setFrame(bounds());
}

void LibCommendContentView::relaodDataWhenChangeToVisible()
{
    m_viewModel->loadData();
}

void LibCommendContentView::resetViewContenWhenChangeSrceen(int orientation, const QSizeF &size)
{
    // The screen is remembered before the reload, since item, header and footer sizes are worked
    // out again from the screen's width and orientation.
    rememberScreen(orientation, size);
    m_collectionView->reloadData();
}

LibCommentCollectionReusableView *LibCommendContentView::carousel() const
{
    return dynamic_cast<LibCommentCollectionReusableView *>(m_collectionView->supplementaryViewForElementKind(
        platform::CollectionElementKind::sectionHeader, platform::IndexPath{0, 0}));
}

QVariantList LibCommendContentView::listOfSection(int section) const
{
    // Section 0 falls to the default and has no items; its novels are shown by the header.
    switch (section) {
    case 1: return m_viewModel->hotPushList();
    case 2: return m_viewModel->lastestPushList();
    case 3: return m_viewModel->specialPushList();
    default: return {};
    }
}

QSizeF LibCommendContentView::itemSizeFor(int section, qreal screenWidth, bool landscape)
{
    // Section 3 upright fits six covers: at a width of 768, (768 - 70) / 6 is about 116.3 wide and
    // 179.6 high, where 70 is two side insets and five gaps of 10. Sections 1 and 2 in landscape
    // fit five: at 1024, (1024 - 180) / 5 is 168.8 wide and about 260.6 high. The remaining cases
    // use 136 by 210.
    qreal w = 136;
    if (section == 3 && !landscape)
        w = (screenWidth - 70) / 6;
    else if ((section == 1 || section == 2) && landscape)
        w = (screenWidth - 180) / 5;
    else
        return QSizeF(136, 210);
    return QSizeF(w, w * kCoverRatio);
}

int LibCommendContentView::numberOfSectionsInCollectionView(platform::CollectionView *)
{
    return 4;
}

int LibCommendContentView::numberOfItemsInSection(platform::CollectionView *, int section)
{
    return int(listOfSection(section).size());
}

platform::CollectionViewCell *LibCommendContentView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                            const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<LibCommendCollectionViewCell *>(
        collectionView->dequeueReusableCell(kLibCommendContentCell, indexPath));
    const QVariantList list = listOfSection(indexPath.section);
    // If the list has become shorter since the items were counted, the cell is returned without
    // new content instead of reading past the end.
    if (indexPath.item() < list.size()) {
        const BookLibNovel novel(list.at(indexPath.item()));
        cell->setContent(novel.novelName(), novel.novelCover());
        cell->setBackgroundColor(Qt::white);
    }
    return cell;
}

platform::CollectionReusableView *
LibCommendContentView::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView, const QString &kind,
                                                         const platform::IndexPath &indexPath)
{
    const int section = indexPath.section;
    // Footers are handled first because the sections share one footer class; only the last
    // section's is white, the others form grey bands.
    if (kind == platform::CollectionElementKind::sectionFooter) {
        platform::CollectionReusableView *footer = collectionView->dequeueReusableSupplementaryView(
            kind, kLibCommendContentFooter, indexPath);
        footer->setBackgroundColor(section == 3 ? QColor(Qt::white) : Palette::bandGrey);
        return footer;
    }
    if (section == 0) {
        auto *banner = static_cast<LibCommentCollectionReusableView *>(
            collectionView->dequeueReusableSupplementaryView(kind, kHeader, indexPath));
        const QVariantList novels = m_viewModel->topPushList();
        // Rebuilt only for another number of novels: the same number keeps its pages.
        if (banner->needsConfigure(novels))
            banner->configureWithItems(novels, m_viewModel->topPushhomePushList());
        // Checked after configuring, so the carousel takes touches only when it holds novels.
        banner->setUserInteractionEnabled(banner->getConfigItemsCount() > 0);
        banner->setDelegate(this);
        return banner;
    }
    auto *title = static_cast<LibCommentPushCollectionReusableView *>(
        collectionView->dequeueReusableSupplementaryView(kind, kLibCommendContentTitleHeader, indexPath));
    // The titles of sections 1 and 2 are fixed; that of section 3 comes from the view model and is
    // empty until a copy or an answer brings it.
    QString text;
    if (section == 1)
        text = QStringLiteral("人气风向标(更新稳定有特点)");
    else if (section == 2)
        text = QStringLiteral("最近有意思的新书");
    else
        text = m_viewModel->specialTitle();
    title->titleLabel()->setText(localText(text));
    return title;
}

QSizeF LibCommendContentView::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                     const platform::IndexPath &indexPath)
{
    return itemSizeFor(indexPath.section, screenWidth(), isLandscape());
}

QSizeF LibCommendContentView::referenceSizeForHeaderInSection(platform::CollectionView *collectionView,
                                                              platform::CollectionViewLayout *, int section)
{
    if (section == 0)
        return QSizeF(screenWidth(), kCarouselHeight);
    return QSizeF(collectionView->frame().width(), 35);
}

QSizeF LibCommendContentView::referenceSizeForFooterInSection(platform::CollectionView *, platform::CollectionViewLayout *,
                                                              int section)
{
    // No footer under the carousel, so the first title follows it directly. The last section gets
    // 44 of closing space, the others a band of 10.
    if (section == 0)
        return QSizeF(0, 0);
    return QSizeF(screenWidth(), section == 3 ? 44 : 10);
}

platform::EdgeInsets LibCommendContentView::insetForSectionAtIndex(platform::CollectionView *,
                                                                   platform::CollectionViewLayout *, int section)
{
    if (section == 0)
        return {};
    // The left and right 10 are part of the 70 that itemSizeFor subtracts, so a change here must
    // be made there too.
    return {10, 10, 10, 10};
}

void LibCommendContentView::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    const QVariantList list = listOfSection(indexPath.section);
    // The list may have changed since the cell was drawn, so the index is checked against the
    // present one.
    if (!delegate() || indexPath.item() >= list.size())
        return;
    delegate()->ZRCircleContentScrollViewDelegateSelectItem(list.at(indexPath.item()).toMap(), indexPath.item(), tag());
}

void LibCommendContentView::libCommentCollectionReusableViewTap(LibCommentCollectionReusableView *view, qint64 tapIndex,
                                                                qint64 type)
{
    // Type 1 is a novel page, type 2 an extra entry. The view model's list can be replaced by one
    // of equal length while the banner keeps its pages, so an index of 2 must be looked up in the
    // banner's own items. The view model's list serves only when no view is given.
    if (type == 1) {
        // The carousel's own novels: those its pages were built for.
        const QVariantList novels = view ? view->items() : m_viewModel->topPushList();
        if (delegate() && tapIndex >= 0 && tapIndex < novels.size())
            delegate()->ZRCircleContentScrollViewDelegateSelectItem(novels.at(tapIndex).toMap(), tapIndex, tag());
        return;
    }
    if (type == 2) {
        const QVariantList entries = m_viewModel->topPushhomePushList();
        if (m_commendDelegate && tapIndex >= 0 && tapIndex < entries.size())
            m_commendDelegate->LibCommendContentViewHomePushTagDelegate(
                entries.at(tapIndex).toMap().value(QStringLiteral("linkUrl")).toString());
    }
}
