#pragma once
// The pager under the user page's tab strip: one page per tab, made anew whenever it is
// shown, following the model's current tab and writing a finished swipe back to it.

#include "foundation/screens/BasePagerViewController.h"

class BaseSinglePagerViewController;
class UserViewModel;

class UserPageViewController : public BasePagerViewController {
    Q_OBJECT
public:
    static UserPageViewController *instanceWithViewModel(UserViewModel *viewModel);
    // A new page of the tab for the account, its index set; none outside 0..4.
    static BaseSinglePagerViewController *pageForType(qint64 type, qint64 accountId);

    explicit UserPageViewController(UserViewModel *viewModel, QObject *parent = nullptr);

    UserViewModel *userViewModel() const;
};
