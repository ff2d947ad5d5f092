#include "library/tablet/LibRankingsContentView.h"

#include "shell/LocaleService.h"
#include "shell/views/LibTopsTableViewCell.h"

#include <utility>

namespace {

QStringList localised(const QStringList &texts)
{
    QStringList shown;
    for (const QString &text : texts)
        shown << localText(text);
    return shown;
}

} // namespace

LibRankingsContentView::LibRankingsContentView(QList<LibTopsContentViewModel::Row> rows, QString nType,
                                               const QString &cellIdentifier, QString menuCellIdentifier, QWidget *parent)
    : LibMenuListPage(cellIdentifier, localised(rows.value(0).tabs), parent),
      m_rows(std::move(rows)),
      m_nType(std::move(nType)),
      m_menuCellIdentifier(std::move(menuCellIdentifier)),
      m_viewModel(std::make_unique<LibTopsContentViewModel>()),
      m_tableView(new platform::TableView)
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_selectTypeArray << 0;
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->registerClass<LibTopsTableViewCell>(m_menuCellIdentifier);
    m_tableView->setSeparatorColor(QColor(255, 255, 255, int(0.7 * 255)));
    m_tableView->setSeparatorInset(QMarginsF());
    m_tableView->setSectionFooterHeight(0.1);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    setMenuList(m_tableView);
    followLoads(collectionView(), m_viewModel->reloadSignal(), m_viewModel->reladFromRemoteSignal(), {QStringLiteral("200")});
}

LibRankingsContentView::~LibRankingsContentView() = default;

LibTopsContentView::LibTopsContentView(QWidget *parent)
    : LibRankingsContentView(LibTopsContentViewModel::rankingRows(), QStringLiteral("origin"),
                             QStringLiteral("LibTopsCollectionViewCellIndentifier"),
                             QStringLiteral("LibTopsTableViewCellIndentifier"), parent)
{
}

LibJapNovelContentView::LibJapNovelContentView(QWidget *parent)
    : LibRankingsContentView(LibTopsContentViewModel::japNovelRows(), QStringLiteral("jp"),
                             QStringLiteral("LibJapNovelCollectionViewCellIndentifier"),
                             QStringLiteral("LibJapNovelTableViewCellIndentifier"), parent)
{
}

QVariantList LibRankingsContentView::novels() const
{
    return m_viewModel->dataList();
}

void LibRankingsContentView::refreshNovels()
{
    m_viewModel->reloadData(getListType(), getRType(), m_nType);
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
    headSegmentView()->setSelectBtnIndex(m_selectTypeArray.value(row));
    headSegmentView()->setBarButtonNames(localised(chosenRow().tabs));
    headSegmentView()->addAll();
}

void LibRankingsContentView::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    if (LibTopsContentViewModel::forcedTab(chosenRow()) < 0)
        m_selectTypeArray[m_selectRow] = int(tag);
    relaodDataWhenChangeToVisible();
    scrollListToTop();
}

void LibRankingsContentView::relaodDataWhenChangeToVisible()
{
    if (!isVisible())
        return;
    m_viewModel->loadData(getListType(), getRType(), m_nType);
    m_tableView->reloadData();
    m_tableView->selectRowAtIndexPath({0, m_selectRow});
}

int LibRankingsContentView::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_rows.size());
}

platform::TableViewCell *LibRankingsContentView::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                       const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<LibTopsTableViewCell *>(tableView->dequeueReusableCell(m_menuCellIdentifier, indexPath));
    const LibTopsContentViewModel::Row &row = m_rows.at(indexPath.row);
    cell->configCellData(localText(row.name), row.icon, row.iconName);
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
