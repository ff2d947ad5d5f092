#pragma once
// The user home page: the header over a tab strip and the tab pager, in one vertical
// list. Scrolling up moves the header away until the strip reaches the top; there the
// list stays pinned and the tab page scrolls, until the page is pulled down past its
// own top, which hands the scrolling back (NestedScrolling.h).

#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "social/user/UserActionHeaderView.h"
#include "social/user/UserPageViewController.h"
#include "social/user/UserViewModel.h"

#include <QPointer>

#include <memory>

class NestedScrollParent;
class QKTableView;
class UserHeaderView;

class UserViewController : public platform::ViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
    Q_OBJECT
public:
    static UserViewController *instanceWithAccountId(qint64 accountId);
    explicit UserViewController(UserViewModel *viewModel, QObject *parent = nullptr);
    ~UserViewController() override;

    UserViewModel *viewModel() const { return m_viewModel; }
    QKTableView *qkTableView() const { return m_qkTableView; }
    UserHeaderView *headerView() const { return m_headerView; }
    UserActionHeaderView *actionHeaderView() const { return m_actionHeaderView; }
    UserPageViewController *pager() const { return m_pager; }
    // The list is pinned with the strip at the top, and may leave that only once the
    // tab page has handed the scrolling back.
    bool isTopIsCanNotMoveTabView() const;
    bool canScroll() const;
    // The list's offset that puts the strip at the top: the header's height.
    qreal sectionTop() const;

    void doHeaderAction(int code);

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    platform::View *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    void scrollViewDidScroll(platform::ScrollView *scrollView) override;

protected:
    void viewDidLoad() override;
    QList<platform::ViewController *> appearanceChildren() const override;

private:
    void fillView(platform::TableViewCell *cell);

    QPointer<UserViewModel> m_viewModel;
    std::unique_ptr<NestedScrollParent> m_nested;
    platform::View *m_colorBgView = nullptr;
    QKTableView *m_qkTableView = nullptr;
    UserHeaderView *m_headerView = nullptr;
    // Made once on the list's first request and kept while the list takes them out.
    QPointer<UserActionHeaderView> m_actionHeaderView;
    QPointer<platform::TableViewCell> m_cell;
    QPointer<UserPageViewController> m_pager;
};
