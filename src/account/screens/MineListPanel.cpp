/*
 * Keeps one paged list in step with one account and one load at a time. The rows live in the
 * table's paging().dataArray: Rows reads them for the table, followLoad fills them from an answer
 * or the kept copy, and accountChanged empties them. A subclass must hand over its Rows through
 * showRows, since the constructor sets no data source, and starts its loads through followLoad.
 * Each load handled there ends the pull or load-more first and reloads the table last.
 */
#include "account/screens/MineListPanel.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiHooks.h"
#include "data/api/ApiResponse.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

#include <QPointer>

namespace {
constexpr qreal kPanelHeadHeight = 56;
} // namespace

int MineListPanel::Rows::numberOfRowsInSection(platform::TableView *, int)
{
    return int(rows().size());
}

qreal MineListPanel::Rows::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return kRowHeight;
}

qreal MineListPanel::Rows::heightForHeaderInSection(platform::TableView *, int)
{
    return 0.5;
}

qreal MineListPanel::Rows::heightForFooterInSection(platform::TableView *, int)
{
    return 0.5;
}

void MineListPanel::Rows::didSelectRowAtIndexPath(platform::TableView *table, const platform::IndexPath &at)
{
    // Deselected before the panel acts, so the row does not stay marked behind whatever the tap
    // opens.
    table->deselectRowAtIndexPath(at, true);
    m_panel->selectRow(at.row);
}

MineListPanel::MineListPanel(const QRectF &frame, const QString &title, QWidget *parent) : ZRBaseView(frame, parent)
{
    const auto account = AccountService::currentAccount();
    // -1 stands for nobody signed in. The session generation is read along with the id here and
    // again when the id changes, so accountId() and generation() describe the same moment.
    m_accountId = account ? account->accountId : -1;
    m_generation = ApiHooks::sessionGeneration();
    setBackgroundColor(Palette::screenGrey);
    m_headView = new platform::View(QRectF(0, 0, frame.width(), kPanelHeadHeight), this);
    m_headView->setBackgroundColor(Qt::white);
    m_headTitleLabel = AccountScreenKit::makeLabel(m_headView, QRectF(20, 0, frame.width() - 40, kPanelHeadHeight),
                                                   localText(title), AppFont::hyQiHei(17), Palette::textDark);
    m_tableView = new ZRBaseRefreshTableView(QRectF(0, kPanelHeadHeight, frame.width(), frame.height() - kPanelHeadHeight),
                                             this);
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->setEstimatedRowHeight(kRowHeight);
    m_tableView->setDelegates(this);
    m_tableView->setupOPHTableController(true, false);
    auto *footer = new platform::View(QRectF(0, 0, frame.width(), 44));
    footer->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(footer);
    platform::NotificationCenter::defaultCenter().observe(this, AccountService::kLoginOrLogoutNotification,
                                                          [this](const platform::Notification &) { accountChanged(); });
}

MineListPanel::~MineListPanel()
{
    // The table is a child widget and goes only with the base class, after m_rows has been
    // destroyed, so its bare pointers to the rows and to this panel are cleared here.
    m_loadDisposable.dispose();
    if (m_tableView) {
        m_tableView->setDelegates(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void MineListPanel::showRows(std::unique_ptr<Rows> rows)
{
    m_rows = std::move(rows);
    m_tableView->setDataSource(m_rows.get());
    m_tableView->setDelegate(m_rows.get());
}

// The rows belong to the account that read them: another account (or none) starts over.
void MineListPanel::accountChanged()
{
    const auto account = AccountService::currentAccount();
    const qint64 accountId = account ? account->accountId : -1;
    // A notification that leaves the id the same, 42 to 42, keeps the rows and any running load;
    // 42 to -1 or to 43 goes on.
    if (accountId == m_accountId)
        return;
    m_accountId = accountId;
    m_generation = ApiHooks::sessionGeneration();
    // Dropped before the rows are cleared, or a late answer for the former account would be added
    // to the new one's list.
    m_loadDisposable.dispose();
    m_tableView->paging().dataArray.clear();
    m_tableView->paging().currentPageNo = 0;
    if (account)
        relaodDataWhenChangeToVisible();
    else
        reloadTable();
}

void MineListPanel::layoutSubviews()
{
    ZRBaseView::layoutSubviews();
    const qreal w = width();
    m_headView->setFrame(QRectF(0, 0, w, kPanelHeadHeight));
    m_headTitleLabel->setFrame(QRectF(20, 0, w - 40, kPanelHeadHeight));
    m_tableView->setFrame(QRectF(0, kPanelHeadHeight, w, height() - kPanelHeadHeight));
}

QVariantList MineListPanel::rows() const
{
    return m_tableView->paging().dataArray;
}

void MineListPanel::reloadTable()
{
    m_tableView->reloadData();
}

// Both the answer and the error come through here, so a failed load also ends the spinner; a
// load-more is told true either way.
void MineListPanel::finishLoad(const LoadMoreCompletion &completion, bool isUp)
{
    if (isUp) {
        if (completion)
            completion(true);
    } else {
        m_tableView->finishPullToRefresh();
    }
}

void MineListPanel::followLoad(const ApiSession::Signal &load, quint64 page, bool showTip, LoadMoreCompletion completion,
                               bool isUp)
{
    m_loadDisposable.dispose();
    QPointer<MineListPanel> self(this);
    m_loadDisposable = load.subscribe(
        [self, showTip, completion, isUp, page](const ApiResponse &response) {
            if (!self)
                return;
            ZRRefreshPaging &paging = self->m_tableView->paging();
            // A refused answer leaves rows and kept copy untouched, yet the steps after this block
            // still run.
            if (UIViewZRProgressHUB::checkResponseData(self, response.verdict(), showTip)) {
                // With 20 rows shown, page 0 bringing 20 leaves 20, while page 1 bringing 20 makes
                // 40.
                if (page == 0)
                    paging.dataArray.clear();
                paging.dataArray.append(ApiEnvelope::dataList(response));
                self->writeCache();
            }
            self->finishLoad(completion, isUp);
            self->pageTaken();
            self->reloadTable();
        },
        [self, completion, isUp](const platform::reactive::Error &error) {
            if (!self)
                return;
            ZRRefreshPaging &paging = self->m_tableView->paging();
            // Only an empty list takes the kept copy; rows already on screen survive a failed
            // refresh and are not doubled.
            if (paging.dataArray.isEmpty())
                paging.dataArray.append(self->readCache());
            self->finishLoad(completion, isUp);
            const auto answer = NSErrorApiResponse::apiResponse(error);
            // An error that carries a response body is reported by the service's own verdict, with
            // the tip on whatever showTip was; otherwise the error's description is shown.
            if (answer && answer->hasBody())
                UIViewZRProgressHUB::checkResponseData(self, answer->verdict(), true);
            else
                UIViewZRProgressHUB::showRequestFailureWithError(self, error.localizedDescription());
            self->reloadTable();
        });
}
