#include "social/composer/PublicDynamicSearchTitleViewController.h"

PublicDynamicSearchTitleViewController::PublicDynamicSearchTitleViewController(PublicDynamicViewModel *viewModel,
                                                                               KeyValueService *store, QObject *parent)
    : PublicDynamicSearchPage(viewModel, store, parent)
{
}

void PublicDynamicSearchTitleViewController::registerRows(platform::TableView *tableView)
{
    tableView->registerClass<platform::TableViewCell>(kCellIdentifier);
}

platform::TableViewCell *PublicDynamicSearchTitleViewController::rowCell(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    return tableView->dequeueReusableCell(kCellIdentifier, indexPath);
}
