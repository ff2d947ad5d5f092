/*
 * Stacks the user page in one list: the user header is the table header, the tab strip the section
 * header and the pager the single row. Strip, row and pager are made when the list first asks for
 * them and then handed out again. Strip and pager share one view model, through which a tab change
 * in either reaches the other. Each scroll of the list is put to m_nested, which answers with the
 * offset to keep. The model has to be set before the view loads, since without it the subscription
 * and the pager are skipped.
 */
#include "social/user/UserViewController.h"

#include "foundation/lists/QKTableView.h"
#include "foundation/screens/NestedScrolling.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "social/user/UserActionHeaderView.h"
#include "social/user/UserFollowViewController.h"
#include "social/user/UserHeaderView.h"
#include "social/user/UserPageViewController.h"
#include "social/user/UserViewModel.h"

UserViewController *UserViewController::instanceWithAccountId(qint64 accountId)
{
    // The screen is made first so that it can own the model as its Qt parent; the constructor is
    // therefore given null.
    auto *screen = new UserViewController(nullptr);
    screen->m_viewModel = new UserViewModel(accountId, screen);
    return screen;
}

UserViewController::UserViewController(UserViewModel *viewModel, QObject *parent)
    : platform::ViewController(parent), m_viewModel(viewModel), m_nested(std::make_unique<NestedScrollParent>())
{
}

UserViewController::~UserViewController()
{
    // The strip and the row are kept while the list has taken them out.
    for (QWidget *kept : {static_cast<QWidget *>(m_actionHeaderView.data()), static_cast<QWidget *>(m_cell.data())}) {
        // A widget still in the list goes with its Qt parent. One without a parent has no other
        // owner and would leak; the QPointer reads null if it is gone already.
        if (kept && !kept->parentWidget())
            delete kept;
    }
}

bool UserViewController::isTopIsCanNotMoveTabView() const
{
    return m_nested->isPinned();
}

bool UserViewController::canScroll() const
{
    return m_nested->canScroll();
}

qreal UserViewController::sectionTop() const
{
    // Zero until viewDidLoad has made the header.
    return m_headerView ? m_headerView->height() : 0;
}

void UserViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    // Made before the list so that it lies beneath it; the list's transparent background lets the
    // picture show.
    m_colorBgView = new platform::View(view()->bounds(), view());
    m_colorBgView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_colorBgView->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("detail_header_bg.png"))));

    m_qkTableView = new QKTableView(view()->bounds(), platform::TableView::Style::Plain, view());
    m_qkTableView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_qkTableView->setEnableRefresh(false);
    m_qkTableView->setEnableLoadMore(false);
    m_qkTableView->setBackgroundColor(Qt::transparent);
    m_qkTableView->setDataSource(this);
    m_qkTableView->setDelegate(this);

    m_headerView = UserHeaderView::instance();
    // The header keeps the block, so it holds the screen weakly: a press after the screen is gone
    // does nothing.
    QPointer<UserViewController> weakSelf(this);
    m_headerView->setActionBlock([weakSelf](int code) {
        if (weakSelf)
            weakSelf->doHeaderAction(code);
    });
    m_qkTableView->setTableHeaderView(m_headerView);

    if (m_viewModel) {
        // The signal gives the current tab on subscribing, which may be before the list has asked
        // for the strip, hence the null check.
        m_viewModel->currentTabIndexSignal()
            .subscribe([this](qint64) {
                if (m_actionHeaderView)
                    m_actionHeaderView->reloadData();
                // A page shown while the strip is pinned must scroll at once: the list
                // above it stays put until a page hands the scrolling back, and a new
                // page has not heard that the strip reached the top. It starts to
                // listen once shown, which is after this change is heard.
                if (m_nested->isPinned())
                    platform::Dispatch::mainAsync(this, [] { NestedScrolling::post(NestedScrolling::intoTopNotification); });
            })
            .disposedWith(this);
    }
    m_qkTableView->reloadData();
}

QList<platform::ViewController *> UserViewController::appearanceChildren() const
{
    if (m_pager)
        return {m_pager.data()};
    return {};
}

int UserViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return 1;
}

platform::TableViewCell *UserViewController::cellForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    if (!m_cell) {
        m_cell = new platform::TableViewCell;
        m_cell->setKeptWhenRemoved(true);
        m_cell->setSeparatorColor(Qt::transparent);
        // Set before filling, because fillView sizes the pager from the cell's bounds.
        m_cell->setFrame(QRectF(0, 0, view()->width(), heightForRowAtIndexPath(nullptr, {0, 0})));
        fillView(m_cell);
    }
    return m_cell;
}

void UserViewController::fillView(platform::TableViewCell *cell)
{
    if (!m_viewModel)
        return;
    m_pager = UserPageViewController::instanceWithViewModel(m_viewModel);
    m_pager->view()->setFrame(cell->bounds());
    m_pager->view()->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    cell->addSubview(m_pager->view());
    addChildViewController(m_pager);
}

qreal UserViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // Strip and row together are one screen high. With a header of 200 on a screen of 812 the
    // content is 200 + kHeight + (812 - kHeight) = 1012, so a list as tall as the screen can
    // scroll by 200, just the sectionTop() that brings the strip to the top.
    return platform::Screen::mainBounds().height() - UserActionHeaderView::kHeight;
}

qreal UserViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return UserActionHeaderView::kHeight;
}

platform::View *UserViewController::viewForHeaderInSection(platform::TableView *, int)
{
    if (!m_actionHeaderView) {
        m_actionHeaderView = UserActionHeaderView::instanceWithModel(m_viewModel);
        m_actionHeaderView->setKeptWhenRemoved(true);
    }
    m_actionHeaderView->reloadData();
    return m_actionHeaderView;
}

void UserViewController::scrollViewDidScroll(platform::ScrollView *scrollView)
{
    if (scrollView != m_qkTableView)
        return;
    const qreal offset = scrollView->contentOffset().y();
    // The answer is the offset the list may have. If it is 200 for an offset of 215, the list is
    // moved back to 200; if it is 215, nothing is written, so an allowed scroll is not disturbed.
    const qreal kept = m_nested->didScroll(offset, sectionTop());
    if (kept != offset)
        scrollView->setContentOffset(QPointF(0, kept));
}

void UserViewController::doHeaderAction(int code)
{
    platform::NavigationController *nav = navigationController();
    if (!nav || !m_viewModel)
        return;
    switch (code) {
    case UserHeaderView::Return: nav->popViewController(true); break;
    case UserHeaderView::ViewFollows:
    case UserHeaderView::ViewFans: {
        const qint64 type = code == UserHeaderView::ViewFollows ? UserFollowViewModel::Follows : UserFollowViewModel::Fans;
        nav->pushViewController(UserFollowViewController::instanceWithViewModel(
                                    std::make_unique<UserFollowViewModel>(m_viewModel->accountId(), type)),
                                true);
        break;
    }
    default: break;
    }
}
