#include "library/tablet/LibRankingsContentView.h"

#include "foundation/lists/QKCollectionView.h"
#include "library/cells/LibTopsTableViewCell.h"
#include "library/phone/StoreFrontStyle.h"
#include "library/tablet/LibNewestCollectionViewCell.h"
#include "library/tablet/TabletListSetup.h"
#include "platform/Screen.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kMenuCell = QStringLiteral("LibTopsTableViewCellIndentifier");
const QColor kMenuBackground(66, 58, 57);

QStringList localised(const QStringList &texts)
{
    QStringList shown;
    for (const QString &text : texts)
        shown << StoreFrontStyle::localString(text);
    return shown;
}

} // namespace

LibRankingsContentView::LibRankingsContentView(QList<LibTopsContentViewModel::Row> rows, QString nType,
                                               const QString &cellIdentifier, QWidget *parent)
    : LibContentPage(QRectF(), parent),
      m_rows(std::move(rows)),
      m_nType(std::move(nType)),
      m_cellIdentifier(cellIdentifier),
      m_viewModel(std::make_unique<LibTopsContentViewModel>()),
      m_leftView(new platform::View),
      m_tableView(new platform::TableView),
      m_rightView(new platform::View),
      m_rightHeaderBGView(new platform::View),
      m_collectionView(new QKCollectionView)
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_selectTypeArray << 0;
    setBackgroundColor(QColor(240, 240, 240));
    m_leftView->setBackgroundColor(kMenuBackground);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->registerClass<LibTopsTableViewCell>(kMenuCell);
    m_tableView->setSeparatorColor(QColor(255, 255, 255, int(0.7 * 255)));
    m_tableView->setSectionFooterHeight(0.1);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_leftView->addSubview(m_tableView);
    m_rightHeaderBGView->setBackgroundColor(Qt::white);
    m_rightView->addSubview(m_rightHeaderBGView);

    QPointer<LibRankingsContentView> self(this);
    TabletListSetup::setUpNovelList(m_collectionView, cellIdentifier, [self] {
        if (self)
            self->m_viewModel->reloadData(self->getListType(), self->getRType(), self->m_nType);
    });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_rightView->addSubview(m_collectionView);
    addSubview(m_leftView);
    addSubview(m_rightView);
    createHeadNavBar();
    followLoads(m_collectionView, m_viewModel->reloadSignal(), m_viewModel->reladFromRemoteSignal(),
                {QStringLiteral("200")});
}

LibRankingsContentView::~LibRankingsContentView() = default;

LibTopsContentView::LibTopsContentView(QWidget *parent)
    : LibRankingsContentView(LibTopsContentViewModel::rankingRows(), QStringLiteral("origin"),
                             QStringLiteral("LibTopsCollectionViewCellIndentifier"), parent)
{
}

LibJapNovelContentView::LibJapNovelContentView(QWidget *parent)
    : LibRankingsContentView(LibTopsContentViewModel::japNovelRows(), QStringLiteral("jp"),
                             QStringLiteral("LibJapNovelCollectionViewCellIndentifier"), parent)
{
}

void LibRankingsContentView::createHeadNavBar()
{
    const qreal width = screenWidth() - kMenuWidth - 30;
    m_headSegmentView = ZRSegmentView::scrollWithFrame(QRectF(10, 0, width, kTabBarHeight), {},
                                                       localised(chosenRow().tabs));
    m_headSegmentView->setSelectBtnIndex(m_selectTypeArray.value(m_selectRow));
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

void LibRankingsContentView::layoutSubviews()
{
    const QRectF b = bounds();
    m_leftView->setFrame(QRectF(0, 0, kMenuWidth, b.height()));
    m_tableView->setFrame(m_leftView->bounds());
    m_rightView->setFrame(QRectF(kMenuWidth, 0, std::max<qreal>(0, b.width() - kMenuWidth), b.height()));
    const qreal rightWidth = m_rightView->frame().width();
    m_rightHeaderBGView->setFrame(QRectF(0, 0, rightWidth, kTabBarHeight));
    m_rightHeaderBGView->setVisible(showsTabBar());
    const qreal top = showsTabBar() ? kTabBarHeight : 0;
    m_collectionView->setFrame(QRectF(0, top, rightWidth, std::max<qreal>(0, b.height() - top)));
}

QString LibRankingsContentView::getListType() const
{
    return LibTopsContentViewModel::listTypeFor(chosenRow(), m_selectTypeArray.value(m_selectRow));
}

QString LibRankingsContentView::getRType() const
{
    return LibTopsContentViewModel::rTypeFor(chosenRow(), m_selectTypeArray.value(m_selectRow));
}

void LibRankingsContentView::chooseRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_selectRow = row;
    if (const int forced = LibTopsContentViewModel::forcedTab(chosenRow()); forced >= 0)
        m_selectTypeArray[row] = forced;
    layoutSubviews();
    m_headSegmentView->setSelectBtnIndex(m_selectTypeArray.value(row));
    m_headSegmentView->setBarButtonNames(localised(chosenRow().tabs));
    m_headSegmentView->addAll();
}

void LibRankingsContentView::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    if (LibTopsContentViewModel::forcedTab(chosenRow()) < 0)
        m_selectTypeArray[m_selectRow] = int(tag);
    relaodDataWhenChangeToVisible();
    if (m_collectionView->numberOfItemsInSection(0) > 0)
        m_collectionView->setContentOffset(m_collectionView->minimumContentOffset());
}

void LibRankingsContentView::relaodDataWhenChangeToVisible()
{
    if (!isVisible())
        return;
    m_viewModel->loadData(getListType(), getRType(), m_nType);
    m_tableView->reloadData();
    m_tableView->selectRowAtIndexPath({0, m_selectRow});
}

void LibRankingsContentView::resetViewContenWhenChangeSrceen(int orientation, const QSizeF &size)
{
    rememberScreen(orientation, size);
    QRectF bar = m_headSegmentView->frame();
    bar.setWidth(std::max<qreal>(0, size.width() - kMenuWidth - 30));
    m_headSegmentView->setFrame(bar);
    m_headSegmentView->addAll();
    m_collectionView->reloadData();
}

int LibRankingsContentView::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_rows.size());
}

platform::TableViewCell *LibRankingsContentView::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                       const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<LibTopsTableViewCell *>(tableView->dequeueReusableCell(kMenuCell, indexPath));
    const LibTopsContentViewModel::Row &row = m_rows.at(indexPath.row);
    cell->configCellData(StoreFrontStyle::localString(row.name), row.icon, row.iconName);
    cell->setShowSelectedBG(true);
    cell->setBackgroundColor(Qt::transparent);
    return cell;
}

qreal LibRankingsContentView::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kMenuRowHeight;
}

void LibRankingsContentView::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    chooseRow(indexPath.row);
}

int LibRankingsContentView::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_viewModel->dataList().size());
}

platform::CollectionViewCell *LibRankingsContentView::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                             const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<LibNewestCollectionViewCell *>(collectionView->dequeueReusableCell(m_cellIdentifier, indexPath));
    const QVariantList list = m_viewModel->dataList();
    if (indexPath.item() < list.size())
        cell->configCollectionCell(list.at(indexPath.item()).toMap());
    return cell;
}

platform::CollectionReusableView *LibRankingsContentView::viewForSupplementaryElementOfKind(
    platform::CollectionView *collectionView, const QString &kind, const platform::IndexPath &indexPath)
{
    return collectionView->dequeueReusableSupplementaryView(kind, TabletListSetup::kFooter, indexPath);
}

QSizeF LibRankingsContentView::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                      const platform::IndexPath &)
{
    return menuListItemSize();
}

QSizeF LibRankingsContentView::referenceSizeForFooterInSection(platform::CollectionView *,
                                                               platform::CollectionViewLayout *, int)
{
    return QSizeF(screenWidth(), 35);
}

platform::EdgeInsets LibRankingsContentView::insetForSectionAtIndex(platform::CollectionView *,
                                                                    platform::CollectionViewLayout *, int)
{
    return {10, 10, 10, 10};
}

void LibRankingsContentView::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    const QVariantList list = m_viewModel->dataList();
    if (delegate() && indexPath.item() < list.size())
        delegate()->ZRCircleContentScrollViewDelegateSelectItem(list.at(indexPath.item()).toMap(), indexPath.item(),
                                                                tag());
}
