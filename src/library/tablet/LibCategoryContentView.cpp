#include "library/tablet/LibCategoryContentView.h"

#include "foundation/lists/QKCollectionView.h"
#include "library/tablet/LibCategoryCells.h"
#include "library/tablet/LibCategoryContentViewModel.h"
#include "library/tablet/TabletListSetup.h"
#include "platform/CollectionViewLayout.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace {

const QString kListCell = QStringLiteral("LibCategoryCollectionViewCellIndentifier");
const QString kLeftCell = QStringLiteral("LibCategoryLeftCollectionViewCellIndentifier");
const QString kTypeCell = QStringLiteral("LibCateotryTypeCollectionViewCellIndentifier");

} // namespace

LibCategoryContentView::LibCategoryContentView(QWidget *parent)
    : LibMenuListPage(kListCell, {localText("最新更新"), localText("热门推荐"), localText("最受欢迎")}, parent),
      m_viewModel(std::make_unique<LibCategoryContentViewModel>()),
      m_leftCollectionView(new platform::CollectionView),
      m_categoryCollectionView(new platform::CollectionView)
{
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
    setMenuList(m_leftCollectionView);
    rightView()->addSubview(m_categoryCollectionView);

    QPointer<LibCategoryContentView> self(this);
    followLoads(collectionView(), m_viewModel->reloadSignal(), m_viewModel->reladFromRemoteSignal(),
                {QStringLiteral("200"), QStringLiteral("201")}, [self](const QString &status) {
                    if (!self || (status != QLatin1String("200") && status != QLatin1String("201")))
                        return;
                    if (self->m_selectTypeArray.size() != self->m_viewModel->categoryList().size())
                        self->remakeSelectTypeArray();
                    self->reloadCategoryViews();
                });
}

LibCategoryContentView::~LibCategoryContentView() = default;

QVariantList LibCategoryContentView::novels() const
{
    return m_viewModel->dataList();
}

void LibCategoryContentView::refreshNovels()
{
    const Params p = formatParam();
    m_viewModel->reloadData(p.listType, p.rType, QStringLiteral("all"), p.tid);
}

void LibCategoryContentView::cardWillShow(int item, qint64 count)
{
    const qint64 page = LibCategoryContentViewModel::kPageCount;
    if (count > 0 && count - item <= page / 2 && checkHasNextPage(count, page)
        && m_viewModel->currentPage() == getCurPageNo(count, page))
        m_viewModel->loadNextPageData();
}

void LibCategoryContentView::layoutSubviews()
{
    LibMenuListPage::layoutSubviews();
    m_categoryCollectionView->setFrame(rightView()->bounds());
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

void LibCategoryContentView::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    if (m_selectTypeArray.size() != m_viewModel->categoryList().size())
        remakeSelectTypeArray();
    if (m_selectRow >= 0 && m_selectRow < m_selectTypeArray.size())
        m_selectTypeArray[m_selectRow] = int(tag);
    relaodDataWhenChangeToVisible();
    scrollListToTop();
}

void LibCategoryContentView::chooseCategory(int index, bool fromGrid)
{
    if (index >= 0 && index < m_selectTypeArray.size())
        m_selectRow = index;
    headSegmentView()->setSelectBtnIndex(m_selectTypeArray.value(m_selectRow));
    headSegmentView()->addAll();
    if (fromGrid) {
        m_categoryCollectionView->hide();
        m_categoryCollectionView->lower();
    }
    m_leftCollectionView->reloadData();
}

int LibCategoryContentView::numberOfItemsInSection(platform::CollectionView *collectionView, int section)
{
    if (collectionView == this->collectionView())
        return LibMenuListPage::numberOfItemsInSection(collectionView, section);
    return int(m_viewModel->categoryList().size());
}

platform::CollectionViewCell *LibCategoryContentView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                             const platform::IndexPath &indexPath)
{
    if (collectionView == this->collectionView())
        return LibMenuListPage::cellForItemAtIndexPath(collectionView, indexPath);
    const int item = indexPath.item();
    const QVariantMap category = m_viewModel->categoryList().value(item).toMap();
    const QString name = category.value(QStringLiteral("typeName")).toString();
    if (collectionView == m_leftCollectionView) {
        auto *cell = static_cast<LibCategoryLeftCollectionViewCell *>(
            collectionView->dequeueReusableCell(kLeftCell, indexPath));
        cell->configCellData(name, item == m_selectRow);
        return cell;
    }
    auto *cell = static_cast<LibCategoryTypeCollectionViewCell *>(collectionView->dequeueReusableCell(kTypeCell, indexPath));
    cell->configCellData(
        name, LibCategoryTypeCollectionViewCell::pictureNameFor(category.value(QStringLiteral("typeId")).toLongLong()));
    return cell;
}

QSizeF LibCategoryContentView::sizeForItemAtIndexPath(platform::CollectionView *collectionView,
                                                      platform::CollectionViewLayout *layout,
                                                      const platform::IndexPath &indexPath)
{
    if (collectionView == m_leftCollectionView)
        return QSizeF(73, 50);
    if (collectionView == m_categoryCollectionView)
        return QSizeF(120, 150);
    return LibMenuListPage::sizeForItemAtIndexPath(collectionView, layout, indexPath);
}

platform::EdgeInsets LibCategoryContentView::insetForSectionAtIndex(platform::CollectionView *collectionView,
                                                                    platform::CollectionViewLayout *layout, int section)
{
    if (collectionView == m_leftCollectionView)
        return {44, 5, 5, 6};
    return LibMenuListPage::insetForSectionAtIndex(collectionView, layout, section);
}

void LibCategoryContentView::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                      const platform::IndexPath &indexPath)
{
    if (collectionView == this->collectionView()) {
        LibMenuListPage::didSelectItemAtIndexPath(collectionView, indexPath);
        return;
    }
    chooseCategory(indexPath.item(), collectionView == m_categoryCollectionView);
}
