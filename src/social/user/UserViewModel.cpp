/*
 * Gives the pager its five tab titles, in the order of the Tab values, and makes each tab's page
 * by that index for the same account.
 */
#include "social/user/UserViewModel.h"

#include "social/user/UserPageViewController.h"

UserViewModel::UserViewModel(qint64 accountId, QObject *parent) : BasePagerViewModel(parent), m_accountId(accountId)
{
    setSubTitleList({QStringLiteral("动态"), QStringLiteral("音频"), QStringLiteral("小说"), QStringLiteral("书评"),
                     QStringLiteral("收藏")});
}

BaseSinglePagerViewController *UserViewModel::vcForIndex(qint64 index)
{
    return UserPageViewController::pageForType(index, m_accountId);
}
