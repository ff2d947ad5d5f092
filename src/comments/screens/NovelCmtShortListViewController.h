#pragma once
// The first page of a novel's phone comment screen: the sticky short comments, then the
// short comments, pull to refresh, a further page as one of the last five rows shows,
// an empty state, and a bar that opens the short comment form (the login page while
// signed out). A tap on a comment opens its own page.

#include "platform/TableView.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <memory>

class CommentBottomBar;
class CommentEmptyStateView;
class NovelCmtViewModel;
class NovelDetailSimpleCmtTableViewCell;
class QKTableView;

class NovelCmtShortListViewController : public platform::ViewController,
                                        private platform::TableViewDataSource,
                                        private platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kEstimatedRowHeight = 90;

    static NovelCmtShortListViewController *instanceWithViewModel(std::shared_ptr<NovelCmtViewModel> viewModel);
    ~NovelCmtShortListViewController() override;

    NovelCmtViewModel *novelCmtViewModel() const { return m_viewModel.get(); }
    QKTableView *cmtTableView() const;
    CommentBottomBar *bottomBar() const { return m_bottomBar; }
    CommentEmptyStateView *emptyStateView() const { return m_emptyState; }

    void openCmtFormWithKeyboard() { openCmtForm(true); }
    void openCmtFormWithIcon() { openCmtForm(false); }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    explicit NovelCmtShortListViewController(std::shared_ptr<NovelCmtViewModel> viewModel);
    void openCmtForm(bool withKeyboard);
    void reload();
    QVariantMap commentAt(const platform::IndexPath &indexPath) const;

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

    std::shared_ptr<NovelCmtViewModel> m_viewModel;
    // Gone before this screen when its view goes first.
    QPointer<QKTableView> m_cmtTableView;
    CommentBottomBar *m_bottomBar = nullptr;
    CommentEmptyStateView *m_emptyState = nullptr;
    std::unique_ptr<NovelDetailSimpleCmtTableViewCell> m_measureCell;
};
