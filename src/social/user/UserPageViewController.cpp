#include "social/user/UserPageViewController.h"

#include "social/user/UserTabPages.h"
#include "social/user/UserViewModel.h"

UserPageViewController *UserPageViewController::instanceWithViewModel(UserViewModel *viewModel)
{
    return new UserPageViewController(viewModel);
}

UserPageViewController::UserPageViewController(UserViewModel *viewModel, QObject *parent)
    : BasePagerViewController(viewModel, parent)
{
}

UserViewModel *UserPageViewController::userViewModel() const
{
    return static_cast<UserViewModel *>(viewModel());
}

BaseSinglePagerViewController *UserPageViewController::pageForType(qint64 type, qint64 accountId)
{
    BaseSinglePagerViewController *page = nullptr;
    switch (type) {
    case UserViewModel::FeedTab: page = UserFeedViewController::instanceWithAccount(accountId); break;
    case UserViewModel::AlbumTab: page = UserAlbumViewController::instanceWithAccount(accountId); break;
    case UserViewModel::NovelTab: page = UserNovelViewController::instanceWithAccount(accountId); break;
    case UserViewModel::CommentTab: page = UserCommentViewController::instanceWithAccount(accountId); break;
    case UserViewModel::FavTab: page = UserFavViewController::instanceWithAccount(accountId); break;
    default: return nullptr;
    }
    page->setIndex(type);
    return page;
}
