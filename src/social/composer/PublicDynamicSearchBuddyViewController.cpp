#include "social/composer/PublicDynamicSearchBuddyViewController.h"

#include "detail/phone/PublicDynamicSearchBuddyTableViewHeaderFooterView.h"
#include "social/composer/PublicDynamicSearchBuddyViewModel.h"
#include "social/composer/SelectBuddyTableViewCell.h"

PublicDynamicSearchBuddyViewController::PublicDynamicSearchBuddyViewController(PublicDynamicViewModel *viewModel,
                                                                               KeyValueService *store, QObject *parent)
    : PublicDynamicSearchPage(viewModel, store, parent)
{
}

void PublicDynamicSearchBuddyViewController::registerRows(platform::TableView *tableView)
{
    tableView->registerClass<SelectBuddyTableViewCell>(SelectBuddyTableViewCell::kReuseIdentifier);
    tableView->registerHeaderFooterClass<PublicDynamicSearchBuddyTableViewHeaderFooterView>(kHeaderIdentifier);
}

platform::TableViewCell *PublicDynamicSearchBuddyViewController::rowCell(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    return tableView->dequeueReusableCell(SelectBuddyTableViewCell::kReuseIdentifier, indexPath);
}

qreal PublicDynamicSearchBuddyViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return 44;
}

platform::View *PublicDynamicSearchBuddyViewController::viewForHeaderInSection(platform::TableView *tableView, int section)
{
    auto *header = static_cast<PublicDynamicSearchBuddyTableViewHeaderFooterView *>(
        tableView->dequeueReusableHeaderFooterView(kHeaderIdentifier));
    const quint64 status = searchBuddyViewModel()->searchBuddyStatus();
    if (status == PublicDynamicSearchBuddyViewModel::Results)
        header->configCellData(1, QStringLiteral("相关用户"));
    else if (status == PublicDynamicSearchBuddyViewModel::RecentAndFriends && section == 0)
        header->configCellData(2, QStringLiteral("最近联系好友列表"));
    else
        header->configCellData(3, QStringLiteral("好友列表"));
    header->setBackgroundColor(Qt::blue);
    header->contentView()->setBackgroundColor(QColor(255, 165, 0));
    return header;
}
