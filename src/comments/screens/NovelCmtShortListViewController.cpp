/*
 * Shows two comment lists of one view model as two sections of a table and leaves the loading to
 * the model. viewDidLoad builds the table, the empty state and the bar, asks for comments and
 * subscribes to the answers; an answer with code 1 goes through reload, which redraws the rows and
 * decides on the empty state. The table asks back through the data source methods, where commentAt
 * picks the entry and cellForRowAtIndexPath requests a further page near the end. Both callbacks
 * of the bar meet in openCmtForm, and a tap on a row pushes a detail page.
 */
#include "comments/screens/NovelCmtShortListViewController.h"

#include "account/AccountService.h"
#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/NovelCmtViewModel.h"
#include "comments/model/ShortCmtFormViewModel.h"
#include "comments/phone/CommentBottomBar.h"
#include "comments/phone/CommentEmptyStateView.h"
#include "comments/phone/CommentLook.h"
#include "comments/screens/CmtDetailViewController.h"
#include "comments/screens/CommentNavigation.h"
#include "detail/kit/NovelDetailSimpleCmtTableViewCell.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"

namespace {
const QString kShortListPageName = QStringLiteral("小说评论列表页");
constexpr int kStickSection = 0;
constexpr int kShortSection = 1;
// A further page is asked for as one of this many last rows shows; a shorter list asks
// for none.
constexpr int kShortListPagingRows = 5;
} // namespace

NovelCmtShortListViewController *
NovelCmtShortListViewController::instanceWithViewModel(std::shared_ptr<NovelCmtViewModel> viewModel)
{
    return new NovelCmtShortListViewController(std::move(viewModel));
}

NovelCmtShortListViewController::NovelCmtShortListViewController(std::shared_ptr<NovelCmtViewModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
}

QKTableView *NovelCmtShortListViewController::cmtTableView() const
{
    return m_cmtTableView;
}

NovelCmtShortListViewController::~NovelCmtShortListViewController()
{
    // The table holds this screen as its data source, so it is detached before the screen goes.
    // The pointer is null if the table went first.
    if (m_cmtTableView)
        m_cmtTableView->setDataSource(nullptr);
}

void NovelCmtShortListViewController::viewDidLoad()
{
    view()->setBackgroundColor(Palette::screenGrey);
    m_cmtTableView = new QKTableView;
    // Further pages are requested from cellForRowAtIndexPath as rows come up, not by the table's
    // own load-more.
    m_cmtTableView->setEnableLoadMore(false);
    m_cmtTableView->setEnableRefresh(true);
    m_cmtTableView->setSectionHeaderHeight(10);
    m_cmtTableView->setSectionFooterHeight(50);
    m_cmtTableView->setBackgroundColor(Palette::screenGrey);
    m_cmtTableView->setEstimatedRowHeight(kEstimatedRowHeight);
    auto *header = new platform::View(QRectF(0, 0, CommentLook::screenWidth(), 10));
    header->setBackgroundColor(Palette::screenGrey);
    const qreal hair = hairline();
    // The line sits on the lower edge of the 10 point header: with a hairline of 0.5 it starts at
    // 9.5.
    auto *line = new platform::View(QRectF(0, 10 - hair, CommentLook::screenWidth(), hair), header);
    line->setBackgroundColor(Palette::popupHint);
    m_cmtTableView->setTableHeaderView(header);
    m_cmtTableView->registerClass<NovelDetailSimpleCmtTableViewCell>(NovelDetailSimpleCmtTableViewCell::reuseId);
    QPointer<NovelCmtShortListViewController> self(this);
    m_cmtTableView->setWhenRefreshStart([self] {
        if (self)
            self->m_viewModel->reloadShortCmt();
    });
    m_cmtTableView->setDataSource(this);
    m_cmtTableView->setDelegate(this);
    view()->addSubview(m_cmtTableView);

    m_emptyState = new CommentEmptyStateView(QStringLiteral("- 没人评论，好伤心 55555 -"), QStringLiteral("发表简评吧"));
    view()->addSubview(m_emptyState);

    m_bottomBar = new CommentBottomBar(QStringLiteral("    无吐槽、不评论！来嘛来嘛 (ﾉ≧∀≦)ﾉ"), true);
    m_bottomBar->setOnPrompt([self] {
        if (self)
            self->openCmtFormWithKeyboard();
    });
    m_bottomBar->setOnEmoticon([self] {
        if (self)
            self->openCmtFormWithIcon();
    });
    view()->addSubview(m_bottomBar);

    // The request goes out before the subscription below. The reload at the end of this method
    // does not wait for an answer, so whatever the model already holds is shown at once.
    m_viewModel->loadShortCmt();
    m_viewModel->loadShortCmtSignal()
        .subscribe([self](const QVariantMap &result) {
            if (!self)
                return;
            // Any other code leaves the rows as they are. The two finish calls below stand outside
            // this test, so a failed load ends the table's loading state as well.
            if (result.value(QStringLiteral("code")).toLongLong() == 1)
                self->reload();
            self->m_cmtTableView->finishLoading();
            self->m_cmtTableView->finishLoadMore();
        })
        .disposedWith(this);
    reload();
}

void NovelCmtShortListViewController::reload()
{
    m_cmtTableView->reloadData();
    // One entry in either list is enough to hide the empty state; sticky comments alone count as
    // content.
    m_emptyState->setHidden(!m_viewModel->recommandCmtList().isEmpty() || !m_viewModel->shortCmtList().isEmpty());
}

void NovelCmtShortListViewController::viewWillAppear(bool)
{
    // The same page name has to be given here and in viewWillDisappear, so that the logged begin
    // and end belong together.
    platform::Analytics::shared().beginLogPageView(kShortListPageName);
}

void NovelCmtShortListViewController::viewWillDisappear(bool)
{
    platform::Analytics::shared().endLogPageView(kShortListPageName);
}

void NovelCmtShortListViewController::viewDidLayoutSubviews()
{
    // Laid out before its content is made when the base sizes the view while loading.
    if (!m_bottomBar)
        return;
    // The bar is made last in viewDidLoad, so once it exists the table and the empty state do too.
    // The bar takes its fixed height at the bottom and the list gets the rest, never less than 0;
    // the empty state covers exactly the list and leaves the bar free.
    const QRectF box = view()->bounds();
    const qreal bar = CommentBottomBar::kHeight;
    const QRectF list(0, 0, box.width(), std::max<qreal>(box.height() - bar, 0));
    m_cmtTableView->setFrame(list);
    m_emptyState->setFrame(list);
    m_bottomBar->setFrame(QRectF(0, list.height(), box.width(), bar));
}

void NovelCmtShortListViewController::openCmtForm(bool withKeyboard)
{
    // Signed out, the call ends with the login page, and the form does not open by itself
    // afterwards. Signed in, only the form model is told; NovelCmtViewController listens to that
    // model's open state and puts the form on screen.
    if (!AccountService::currentAccount()) {
        AppService::pushScreenNamed(HubScreenNames::phoneLogin, this);
        return;
    }
    m_viewModel->getShortCmtFormViewModel().openShortCmtFormWithKeyboard(withKeyboard);
}

QVariantMap NovelCmtShortListViewController::commentAt(const platform::IndexPath &indexPath) const
{
    // Any section other than the sticky one reads the short comments. value() answers a row
    // outside the list with an empty QVariant, which becomes an empty map instead of a failed
    // access.
    const QVariantList &list = indexPath.section == kStickSection ? m_viewModel->recommandCmtList()
                                                                  : m_viewModel->shortCmtList();
    return list.value(indexPath.row).toMap();
}

int NovelCmtShortListViewController::numberOfSectionsInTableView(platform::TableView *)
{
    // The count stays 2 even when a list is empty, so the short comments keep section 1 when there
    // are no sticky ones.
    return 2;
}

int NovelCmtShortListViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    return int(section == kStickSection ? m_viewModel->recommandCmtList().size() : m_viewModel->shortCmtList().size());
}

platform::TableViewCell *NovelCmtShortListViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                                const platform::IndexPath &indexPath)
{
    // The static_cast relies on viewDidLoad having registered this very class under the reuse id.
    auto *cell = static_cast<NovelDetailSimpleCmtTableViewCell *>(
        tableView->dequeueReusableCell(NovelDetailSimpleCmtTableViewCell::reuseId, indexPath));
    cell->configListLayout();
    cell->fillData(commentAt(indexPath));
    if (indexPath.section == kStickSection)
        cell->setTopStyle();
    // With 20 short comments, rows 15 to 19 ask for the next page; with 4, none does. Each of
    // these rows makes the call when its cell is made, so the model can be asked several times for
    // one page. Rows of the sticky section do not count.
    const int count = int(m_viewModel->shortCmtList().size());
    if (indexPath.section == kShortSection && !m_viewModel->isLoadAllShortCmt() && count >= kShortListPagingRows
        && indexPath.row >= count - kShortListPagingRows)
        m_viewModel->loadNextShortCmt();
    return cell;
}

qreal NovelCmtShortListViewController::heightForRowAtIndexPath(platform::TableView *tableView,
                                                               const platform::IndexPath &indexPath)
{
    // One cell that is never shown measures all rows. Its list layout is set once, but it must be
    // reset before each fill because it still carries the previous row's content.
    if (!m_measureCell) {
        m_measureCell = std::make_unique<NovelDetailSimpleCmtTableViewCell>();
        m_measureCell->configListLayout();
    }
    m_measureCell->resetView();
    m_measureCell->fillData(commentAt(indexPath));
    // Before the table has a frame its width is 0, and the screen width stands in so that the text
    // still wraps at a usable width.
    const qreal width = tableView->frame().width() > 0 ? tableView->frame().width() : CommentLook::screenWidth();
    return m_measureCell->fittingHeight(width) + 1;
}

void NovelCmtShortListViewController::didSelectRowAtIndexPath(platform::TableView *tableView,
                                                              const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // The comment id is taken from the cell on screen, not from the model's list. Without a cell
    // of this type there is no id, and the tap only clears the selection.
    auto *cell = dynamic_cast<NovelDetailSimpleCmtTableViewCell *>(tableView->cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    auto *page = CmtDetailViewController::instanceWithViewModel(
        CmtDetailViewModel::shortCmtinstanceOfNovel(m_viewModel->novelId(), cell->commentId()));
    CommentNavigation::push(this, page);
}
