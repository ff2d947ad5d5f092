/*
 * Runs a detail page around the rows its subclass supplies: first load, table callbacks, model
 * answers and the actions behind the buttons. A load asks the detail and comment models for data.
 * Their answers come back as status strings, and the handlers here end the HUD, then either go on
 * or show the status itself as the failure text. Collecting can take two answers, the user's
 * pockets and then the add, linked by `m_needCollectToPocket`. The subclass has to set
 * `m_tableView` before a successful detail or comment answer arrives, since both use it directly.
 */
#include "detail/kit/MediaDetailPage.h"

#include "comments/model/MediaCommentListViewModels.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "platform/Analytics.h"
#include "platform/Screen.h"
#include "shell/AppService.h"

using namespace UIViewHudTips;

// The page passes itself three times because the kit's `Delegates` holds three separate
// interfaces: write comment, all comments and the author's works, in that order.
MediaDetailPage::MediaDetailPage(const QString &commonCellId, const QString &footerId, const QString &analyticsName,
                                 QObject *parent)
    : platform::ViewController(parent), m_kit(commonCellId, footerId, {this, this, this}), m_analyticsName(analyticsName)
{
    setHidesBottomBarWhenPushed(true);
}

MediaDetailPage::~MediaDetailPage() = default;

// Disposes the subscriptions first, so that no answer reaches a page being torn down. Called from
// the subclass's destructor, it deletes the table while the overrides the table may call still
// exist. The kit's own rows are not passed here; they go with `m_kit` by the same parent test.
void MediaDetailPage::releaseTable(const QList<QPointer<platform::TableViewCell>> &keptRows)
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
    m_subscriptions.clear();
    delete m_tableView.data();
    // A row deleted along with the table reads as null here, and one that still has a parent is
    // left to that parent, so no row is deleted twice.
    for (const QPointer<platform::TableViewCell> &cell : keptRows) {
        if (cell && !cell->parentWidget())
            delete cell.data();
    }
}

QKTableView *MediaDetailPage::tableView() const
{
    return m_tableView.data();
}

// --- Table --------------------------------------------------------------------------------------

qreal MediaDetailPage::heightForHeaderInSection(platform::TableView *, int section)
{
    return sectionEdges(section).headerHeight;
}

qreal MediaDetailPage::heightForFooterInSection(platform::TableView *, int section)
{
    return sectionEdges(section).footerHeight;
}

// The heights and the footer each ask `sectionEdges` afresh, so its answer for a section must stay
// the same until the table reloads.
platform::View *MediaDetailPage::viewForFooterInSection(platform::TableView *tableView, int section)
{
    const SectionEdges edges = sectionEdges(section);
    return m_kit.footer(tableView, edges.footerTopLine, edges.footerBottomLine);
}

void MediaDetailPage::didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    rowTapped(indexPath);
}

// --- Loading ------------------------------------------------------------------------------------

void MediaDetailPage::loadUnlessSmallScreen()
{
    // Points times scale gives pixels: 320 x 480 at scale 2 is 640 x 960, so that screen skips the
    // early load and `viewDidAppear` starts it instead.
    const QSizeF pixels = platform::Screen::mainBounds().size() * platform::Screen::scale();
    if (pixels != QSizeF(640, 960))
        relaodDataWhenChangeToVisible();
}

void MediaDetailPage::relaodDataWhenChangeToVisible()
{
    // Set when the load is asked for, not when it succeeds, so coming back to the page does not
    // load again, even after a failure. Direct calls are not held back by the flag.
    m_isLoadData = true;
    // Both models answer on the main thread, from their caches or the service.
    loadDetail();
    commentModel()->loadData();
}

void MediaDetailPage::viewWillAppear(bool)
{
    platform::Analytics::shared().beginLogPageView(m_analyticsName);
}

void MediaDetailPage::viewDidAppear(bool)
{
    if (!m_isLoadData)
        relaodDataWhenChangeToVisible();
}

void MediaDetailPage::viewWillDisappear(bool)
{
    platform::Analytics::shared().endLogPageView(m_analyticsName);
}

void MediaDetailPage::reloadTable()
{
    if (m_tableView)
        m_tableView->reloadData();
}

QVariantList MediaDetailPage::comments() const
{
    MediaCommentListViewModel *model = commentModel();
    return model ? model->shortNormalCmtList() : QVariantList();
}

// With three comments, indexes 0 to 2 give a map, while -1 and 3 give no value. Without a comment
// model the list is empty, so every index gives none.
std::optional<QVariantMap> MediaDetailPage::shortCommentAt(int index) const
{
    const QVariantList list = comments();
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return list.at(index).toMap();
}

// --- Answers ------------------------------------------------------------------------------------

bool MediaDetailPage::isDone(const QString &status)
{
    return status == QLatin1String("200") || status == QLatin1String("201");
}

// The caller decides which statuses count as known. True means it may go on to use the details;
// the table is not reloaded here.
bool MediaDetailPage::detailShown(const QString &status, const QStringList &known)
{
    if (!known.contains(status)) {
        showFailure(status, true);
        return false;
    }
    hud_hide(view());
    m_tableView->finishLoading();
    return true;
}

void MediaDetailPage::showFailure(const QString &text, bool endRefresh)
{
    // The HUD is hidden before the tip is put on the same view. An empty text ends the HUD, and
    // the refresh if asked, without showing a tip.
    hud_hide(view());
    if (endRefresh && m_tableView)
        m_tableView->finishLoading();
    if (!text.isEmpty())
        hud_showTips(view(), text, 1.5);
}

void MediaDetailPage::subscribeShared(const platform::reactive::Signal<QString> &comments,
                                      const platform::reactive::Signal<QString> &pocketsLoaded,
                                      const platform::reactive::Signal<QString> &addedToPocket,
                                      const platform::reactive::Signal<QString> &likeTaken)
{
    // The handlers hold a guarded pointer rather than `this`, so an answer that outlives the page
    // is dropped.
    QPointer<MediaDetailPage> self(this);
    m_subscriptions << comments.subscribe([self](const QString &status) {
        if (!self)
            return;
        if (status != QLatin1String("200"))
            return self->showFailure(status, true);
        hud_hide(self->view());
        self->m_tableView->finishLoading();
        self->reloadTable();
    });
    m_subscriptions << pocketsLoaded.subscribe([self](const QString &status) {
        if (!self)
            return;
        if (!isDone(status))
            return self->showFailure(status, false);
        hud_hide(self->view());
        // Pockets loaded for another reason only end the HUD. The flag is cleared before the add,
        // so one tap on collect leads to one add and a later pocket load does not repeat it.
        if (self->m_needCollectToPocket) {
            self->m_needCollectToPocket = false;
            self->addToPocket(self->knownPocketId());
        }
    });
    m_subscriptions << addedToPocket.subscribe([self](const QString &status) {
        if (!self)
            return;
        if (!isDone(status))
            return self->showFailure(status, false);
        hud_hide(self->view());
        self->collected();
        self->reloadTable();
    });
    m_subscriptions << likeTaken.subscribe([self](const QString &status) {
        if (!self)
            return;
        if (!isDone(status))
            return self->showFailure(status, false);
        hud_hide(self->view());
        // The tapped button counts the like itself.
        if (MediaDetailActionCollectionViewCell *button = self->m_currentActionCollectionViewCell) {
            button->doPlusAnimator();
            button->countUp();
        }
        // Runs even when the tapped button is gone, so the page's own handling of a like does not
        // depend on that cell.
        self->liked();
    });
}

// --- Actions ------------------------------------------------------------------------------------

void MediaDetailPage::collect()
{
    hud_show(view());
    const qint64 pocketId = knownPocketId();
    // Ids start at 1, so both 0 and -1 count as unknown. A known pocket 7 is used at once; -1
    // loads the pockets first, and their answer finishes the job.
    if (pocketId >= 1) {
        addToPocket(pocketId);
        return;
    }
    // Raised before the load starts, so that even an immediate answer finds it set.
    m_needCollectToPocket = true;
    loadPockets();
}

bool MediaDetailPage::pushNamed(const QString &name, const QVariantMap &arguments)
{
    return AppService::pushScreenNamed(name, this, arguments);
}

bool MediaDetailPage::openLoginVC()
{
    return MediaDetailPageKit::openLoginIfSignedOut(this);
}

void MediaDetailPage::mediaDetailCommentOperateWriteComment(qint64 commentType)
{
    // The order matters: a page that takes no comments never sends the user to sign in. Once the
    // login page opens the tap is spent, and the user has to tap again afterwards.
    if (!takesComments() || openLoginVC())
        return;
    if (commentType == 0)
        openCommentList();
}

void MediaDetailPage::mediaDetailCmtBottomTableViewCellAllCmtBtnPress()
{
    openCommentList();
}

void MediaDetailPage::mediaDetailRecommendTableViewCellItemTap(const QVariantMap &item)
{
    openOtherItem(item);
}

void MediaDetailPage::mediaDetailAuthorNovelsTableViewCellItemSelect(const QVariantMap &item)
{
    openOtherItem(item);
}
