#include "library/tablet/LibCategoryContentView.h"

#include "foundation/lists/QKCollectionView.h"
#include "library/phone/StoreFrontStyle.h"
#include "library/tablet/LibCategoryCells.h"
#include "library/tablet/LibCategoryContentViewModel.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "library/tablet/TabletListSetup.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Dispatch.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kListCell = QStringLiteral("LibCategoryCollectionViewCellIndentifier");
const QString kLeftCell = QStringLiteral("LibCategoryLeftCollectionViewCellIndentifier");
const QString kTypeCell = QStringLiteral("LibCateotryTypeCollectionViewCellIndentifier");
const QColor kLeftBackground(66, 58, 57);

} // namespace

LibCategoryContentView::LibCategoryContentView(QWidget *parent)
    : LibContentPage(QRectF(), parent),
      m_viewModel(std::make_unique<LibCategoryContentViewModel>()),
      m_leftView(new platform::View),
      m_leftCollectionView(new platform::CollectionView),
      m_categoryCollectionView(new platform::CollectionView),
      m_rightView(new platform::View),
      m_rightHeaderBGView(new platform::View),
      m_collectionView(new QKCollectionView)
{
    setBackgroundColor(QColor(240, 240, 240));
    m_leftView->setBackgroundColor(kLeftBackground);
    m_leftCollectionView->setBackgroundColor(Qt::transparent);
    m_leftCollectionView->registerClass<LibCategoryLeftCollectionViewCell>(kLeftCell);
    m_categoryCollectionView->setBackgroundColor(Qt::white);
    m_categoryCollectionView->registerClass<LibCategoryTypeCollectionViewCell>(kTypeCell);
    for (platform::CollectionView *list : {m_leftCollectionView, m_categoryCollectionView}) {
        list->registerSupplementaryClass<platform::CollectionReusableView>(platform::CollectionElementKind::sectionFooter,
                                                                           TabletListSetup::kFooter);
        list->setDataSource(this);
        list->setDelegate(this);
    }
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_leftCollectionView->collectionViewLayout()))
        flow->setMinimumLineSpacing(7);
    if (auto *flow = dynamic_cast<platform::CollectionViewFlowLayout *>(m_categoryCollectionView->collectionViewLayout()))
        flow->setMinimumLineSpacing(10);
    m_leftView->addSubview(m_leftCollectionView);

    QPointer<LibCategoryContentView> self(this);
    TabletListSetup::setUpNovelList(m_collectionView, kListCell, [self] {
        if (!self)
            return;
        const Params p = self->formatParam();
        self->m_viewModel->reloadData(p.listType, p.rType, QStringLiteral("all"), p.tid);
    });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_rightHeaderBGView->setBackgroundColor(Qt::white);
    m_rightView->addSubview(m_rightHeaderBGView);
    m_rightView->addSubview(m_collectionView);
    m_rightView->addSubview(m_categoryCollectionView);
    addSubview(m_leftView);
    addSubview(m_rightView);
    createHeadNavBar();
    followLoads(m_collectionView, m_viewModel->reloadSignal(), m_viewModel->reladFromRemoteSignal(),
                {QStringLiteral("200"), QStringLiteral("201")}, [self](const QString &status) {
                    if (!self || (status != QLatin1String("200") && status != QLatin1String("201")))
                        return;
                    if (self->m_selectTypeArray.size() != self->m_viewModel->categoryList().size())
                        self->remakeSelectTypeArray();
                    self->reloadCategoryViews();
                });
}

LibCategoryContentView::~LibCategoryContentView() = default;

void LibCategoryContentView::createHeadNavBar()
{
    const qreal width = screenWidth() - kLeftWidth - 30;
    m_headSegmentView = ZRSegmentView::scrollWithFrame(
        QRectF(10, 0, width, kTabBarHeight), {},
        {StoreFrontStyle::localString("最新更新"), StoreFrontStyle::localString("热门推荐"),
         StoreFrontStyle::localString("最受欢迎")});
    m_headSegmentView->setSelectBtnIndex(0);
    m_headSegmentView->setDelegate(this);
    const QColor grey = QColor::fromRgbF(0.8, 0.8, 0.8);
    const QColor red(175, 92, 88);
    m_headSegmentView->setXl_splitColor(grey);
    m_headSegmentView->setXl_bottomSliderColor(grey);
    m_headSegmentView->setXl_sliderColor(red);
    m_headSegmentView->setXl_buttonColorSelected(red);
    m_headSegmentView->setXl_buttonColorNormal(Qt::black);
    m_headSegmentView->setXl_buttonFont(16);
    m_headSegmentView->setXl_splitWidth(StoreFrontStyle::hairline());
    m_headSegmentView->setXl_bottonLineHeight(StoreFrontStyle::hairline());
    m_headSegmentView->setXl_splitHeight(14);
    m_headSegmentView->addAll();
    m_rightHeaderBGView->addSubview(m_headSegmentView);
}

void LibCategoryContentView::layoutSubviews()
{
    const QRectF b = bounds();
    m_leftView->setFrame(QRectF(0, 0, kLeftWidth, b.height()));
    m_leftCollectionView->setFrame(m_leftView->bounds());
    m_rightView->setFrame(QRectF(kLeftWidth, 0, std::max<qreal>(0, b.width() - kLeftWidth), b.height()));
    const qreal rightWidth = m_rightView->frame().width();
    m_rightHeaderBGView->setFrame(QRectF(0, 0, rightWidth, kTabBarHeight));
    m_collectionView->setFrame(QRectF(0, kTabBarHeight, rightWidth, std::max<qreal>(0, b.height() - kTabBarHeight)));
    m_categoryCollectionView->setFrame(m_rightView->bounds());
}

LibCategoryContentView::Params LibCategoryContentView::formatParam() const
{
    Params p{QStringLiteral("latest"), QLatin1String(""), 1};
    // A chosen index beyond the categories has no remembered order: the latest updates.
    const int tab = m_selectRow >= 0 && m_selectRow < m_selectTypeArray.size() ? m_selectTypeArray.at(m_selectRow) : 0;
    if (tab == 1)
        p = {QStringLiteral("week"), QStringLiteral("view"), 1};
    else if (tab == 2)
        p = {QStringLiteral("all"), QStringLiteral("fav"), 1};
    const QVariantList categories = m_viewModel->categoryList();
    if (m_selectRow >= 0 && m_selectRow < categories.size())
        p.tid = categories.at(m_selectRow).toMap().value(QStringLiteral("typeId")).toLongLong();
    return p;
}

void LibCategoryContentView::remakeSelectTypeArray()
{
    m_selectTypeArray.clear();
    for (int i = 0; i < m_viewModel->categoryList().size(); ++i)
        m_selectTypeArray << 0;
}

void LibCategoryContentView::reloadCategoryViews()
{
    if (!m_categoryCollectionView->isHidden())
        m_categoryCollectionView->reloadData();
    m_leftCollectionView->reloadData();
}

void LibCategoryContentView::relaodDataWhenChangeToVisible()
{
    if (!isVisible())
        return;
    const Params p = formatParam();
    m_viewModel->loadData(p.listType, p.rType, QStringLiteral("all"), p.tid);
    if (m_selectTypeArray.size() != m_viewModel->categoryList().size())
        remakeSelectTypeArray();
    reloadCategoryViews();
}

void LibCategoryContentView::resetViewContenWhenChangeSrceen(int orientation, const QSizeF &size)
{
    rememberScreen(orientation, size);
    QRectF bar = m_headSegmentView->frame();
    bar.setWidth(std::max<qreal>(0, size.width() - kLeftWidth - 30));
    m_headSegmentView->setFrame(bar);
    m_headSegmentView->addAll();
    m_collectionView->reloadData();
}

void LibCategoryContentView::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    if (m_selectTypeArray.size() != m_viewModel->categoryList().size())
        remakeSelectTypeArray();
    if (m_selectRow >= 0 && m_selectRow < m_selectTypeArray.size())
        m_selectTypeArray[m_selectRow] = int(tag);
    relaodDataWhenChangeToVisible();
    if (m_collectionView->numberOfItemsInSection(0) > 0)
        m_collectionView->setContentOffset(m_collectionView->minimumContentOffset());
}

void LibCategoryContentView::chooseCategory(int index, bool fromGrid)
{
    if (index >= 0 && index < m_selectTypeArray.size())
        m_selectRow = index;
    m_headSegmentView->setSelectBtnIndex(m_selectTypeArray.value(m_selectRow));
    m_headSegmentView->addAll();
    if (fromGrid) {
        m_categoryCollectionView->hide();
        m_categoryCollectionView->lower();
    }
    m_leftCollectionView->reloadData();
}

int LibCategoryContentView::numberOfItemsInSection(platform::CollectionView *collectionView, int)
{
    if (collectionView == m_collectionView)
        return int(m_viewModel->dataList().size());
    return int(m_viewModel->categoryList().size());
}

platform::CollectionViewCell *LibCategoryContentView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                             const platform::IndexPath &indexPath)
{
    const int item = indexPath.item();
    if (collectionView == m_collectionView) {
        auto *cell = static_cast<LibNewestCollectionViewCell *>(collectionView->dequeueReusableCell(kListCell, indexPath));
        const QVariantList list = m_viewModel->dataList();
        if (item < list.size())
            cell->configCollectionCell(list.at(item).toMap());
        const qint64 count = list.size();
        const qint64 page = LibCategoryContentViewModel::kPageCount;
        if (count > 0 && count - item <= page / 2 && checkHasNextPage(count, page)
            && m_viewModel->currentPage() == getCurPageNo(count, page))
            m_viewModel->loadNextPageData();
        return cell;
    }
    const QVariantMap category = m_viewModel->categoryList().value(item).toMap();
    const QString name = category.value(QStringLiteral("typeName")).toString();
    if (collectionView == m_leftCollectionView) {
        auto *cell = static_cast<LibCategoryLeftCollectionViewCell *>(collectionView->dequeueReusableCell(kLeftCell, indexPath));
        cell->configCellData(name, item == m_selectRow);
        return cell;
    }
    auto *cell = static_cast<LibCategoryTypeCollectionViewCell *>(collectionView->dequeueReusableCell(kTypeCell, indexPath));
    cell->configCellData(name, LibCategoryTypeCollectionViewCell::pictureNameFor(
                                   category.value(QStringLiteral("typeId")).toLongLong()));
    return cell;
}

platform::CollectionReusableView *LibCategoryContentView::viewForSupplementaryElementOfKind(
    platform::CollectionView *collectionView, const QString &kind, const platform::IndexPath &indexPath)
{
    return collectionView->dequeueReusableSupplementaryView(kind, TabletListSetup::kFooter, indexPath);
}

QSizeF LibCategoryContentView::sizeForItemAtIndexPath(platform::CollectionView *collectionView,
                                                      platform::CollectionViewLayout *, const platform::IndexPath &)
{
    if (collectionView == m_leftCollectionView)
        return QSizeF(73, 50);
    if (collectionView == m_categoryCollectionView)
        return QSizeF(120, 150);
    return menuListItemSize();
}

QSizeF LibCategoryContentView::referenceSizeForFooterInSection(platform::CollectionView *,
                                                               platform::CollectionViewLayout *, int)
{
    return QSizeF(screenWidth(), 35);
}

platform::EdgeInsets LibCategoryContentView::insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                                    platform::CollectionViewLayout *, int)
{
    if (collectionView == m_leftCollectionView)
        return {44, 5, 5, 6};
    return {10, 10, 10, 10};
}

void LibCategoryContentView::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                      const platform::IndexPath &indexPath)
{
    const int item = indexPath.item();
    if (collectionView == m_collectionView) {
        const QVariantList list = m_viewModel->dataList();
        if (delegate() && item < list.size())
            delegate()->ZRCircleContentScrollViewDelegateSelectItem(list.at(item).toMap(), item, tag());
        return;
    }
    chooseCategory(item, collectionView == m_categoryCollectionView);
}
