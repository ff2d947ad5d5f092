/*
 * Shows reviews as a list of cards, loaded page by page, and leads from a card to its review, its
 * novel or a like. Start-up makes the model, then the list, then shows the stored reviews or asks
 * the server. Server loads of the list run through getNovelLongCommentListFromServer(), whose
 * answer settles the HUD and the refresh and reloads the cards. Card sizes follow m_orientation,
 * which reLayoutAllViews() sets before it reloads. On a tablet a review opens in a panel over this
 * view, of which there is one at a time; otherwise a page is pushed.
 */
#include "comments/screens/CommentViewController.h"

#include "comments/model/BookLibCommentDetail.h"
#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/WonderfulCmtViewModel.h"
#include "comments/phone/CommentLook.h"
#include "comments/screens/CmtDetailViewController.h"
#include "comments/screens/CommentNavigation.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/Palette.h"
#include "library/phone/StoreFrontNavigation.h"
#include "library/records/BookLibNovel.h"
#include "platform/Analytics.h"
#include "platform/CollectionViewLayout.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/TabView.h"

#include <QMetaObject>

namespace {

bool isLandscape(int orientation)
{
    return orientation == platform::Screen::LandscapeRight || orientation == platform::Screen::LandscapeLeft;
}

// A square counts as portrait. Which landscape side is answered makes no difference to the cards,
// since isLandscape() takes both.
int orientationFor(const QSizeF &size)
{
    return size.width() > size.height() ? platform::Screen::LandscapeLeft : platform::Screen::Portrait;
}

} // namespace

CommentViewController::CommentViewController(QObject *parent) : TabViewController(parent)
{
    setTitle(localText("精彩书评"));
}

CommentViewController::~CommentViewController()
{
    // The list is cut off from the page first, so that it can't call back while the rest is taken
    // down.
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
        m_collectionView->setDelegates(nullptr);
    }
    // The model's answers reach this screen; they end first.
    m_viewModel.reset();
}

// A phone card fills the width. On a tablet the sides of insetForSectionAtIndex() are taken off:
// 768 upright gives 748, that is 768 less 10 on either side. In landscape two cards share a row:
// 1024 gives 497 each, and 2 × 497 plus the sides of 20 leaves 10 between them.
QSizeF CommentViewController::cardSize(bool tablet, int orientation, qreal screenWidth)
{
    if (!tablet)
        return QSizeF(screenWidth, kPhoneCardHeight);
    if (isLandscape(orientation))
        return QSizeF(screenWidth * 0.5 - 15, kTabletLandscapeCardHeight);
    return QSizeF(screenWidth - 20, kTabletCardHeight);
}

void CommentViewController::viewDidLoad()
{
    TabViewController::viewDidLoad();
    view()->setBackgroundColor(Palette::screenGrey);
    addRightBarButtonItem(QStringLiteral("search_icon.png"));
    navTitleLabel()->setText(localText("精彩书评"));
    // Must come before the first fill below, which uses the model at once.
    myInit();
    relaodDataWhenChangeToVisible();
}

void CommentViewController::myInit()
{
    // The callbacks hold a bare `this`. That holds up because the page owns the model and resets
    // it in its destructor.
    m_viewModel = std::make_unique<WonderfulCmtViewModel>(
        [this](const AnswerVerdict &verdict) { return checkServerResultDataWithTips(verdict, true); });
    m_viewModel->setNovelsChanged([this] { reloadList(); });

    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(10);
    m_collectionView = new ZRBaseRefreshCollectionView(contentView()->bounds(), std::move(layout));
    m_collectionView->setupOPHTableController(true, false);
    m_collectionView->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_collectionView);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->setDelegates(this);
    m_collectionView->registerClass<WonderfulCmtCollectionViewCell>(WonderfulCmtCollectionViewCell::reuseId);
    // The tab bar lies over the list's foot.
    m_collectionView->setContentInset(platform::EdgeInsets{0, 0, TabView::kHeight, 0});
    // Not before this point: layoutAllSubviews() uses the list without a check.
    reLayoutAllViews(platform::Screen::statusBarOrientation());
}

// Stored reviews spare the request to the server. Without them a load starts, and the list is
// drawn as it stands until the answer reloads it.
void CommentViewController::relaodDataWhenChangeToVisible()
{
    if (!m_viewModel->takeStoredList())
        loadData(nullptr, false);
    reloadList();
}

void CommentViewController::reloadList()
{
    // The model's change callback is set before the list is made, so a call may find no list yet.
    if (m_collectionView)
        m_collectionView->reloadData();
}

void CommentViewController::viewWillAppear(bool animated)
{
    TabViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(kPageName);
    // The flag is cleared as it is used, so the next appearance doesn't lay the cards out again
    // for the same change.
    if (getScreenIsChange()) {
        setScreenIsChange(false);
        reLayoutAllViews(platform::Screen::statusBarOrientation());
    }
}

void CommentViewController::viewDidAppear(bool animated)
{
    TabViewController::viewDidAppear(animated);
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
}

void CommentViewController::viewWillDisappear(bool animated)
{
    TabViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(kPageName);
}

void CommentViewController::viewDidLayoutSubviews()
{
    TabViewController::viewDidLayoutSubviews();
    // The tab's layout raises its bar; an open review panel stays in front of it.
    if (m_longCmtDetailVC)
        m_longCmtDetailVC->view()->raise();
    if (!m_collectionView)
        return;
    // Only a real change of size (a turn of the tablet) lays the cards out again.
    const QSizeF size = view()->frame().size();
    if (size == m_laidOutSize)
        return;
    // Noted before the new layout, so that a layout pass set off by it finds the size unchanged
    // and stops above instead of reloading the cards again.
    m_laidOutSize = size;
    // A phone is laid out upright whatever the shape of its view; only a tablet goes by width and
    // height.
    reLayoutAllViews(platform::Device::isTablet() ? orientationFor(size) : platform::Screen::Portrait);
}

void CommentViewController::layoutAllSubviews()
{
    reSetNvViewFrame();
    m_collectionView->setFrame(contentView()->bounds());
}

// Sets the orientation first, because the reload at the end asks sizeForItemAtIndexPath() for
// sizes that depend on it. An open panel gets the full view again, and is told the orientation too
// if it is a TurningPanel.
void CommentViewController::reLayoutAllViews(int orientation)
{
    m_orientation = orientation;
    layoutAllSubviews();
    if (m_longCmtDetailVC) {
        m_longCmtDetailVC->view()->setFrame(view()->bounds());
        if (auto *panel = dynamic_cast<TurningPanel *>(m_longCmtDetailVC.data()))
            panel->reLayoutAllViews(orientation);
    }
    reloadList();
}

void CommentViewController::navBarRightBtnOnClicked(platform::Button *)
{
    AppService::pushScreenNamed(HubScreenNames::novelSearchPage, this);
}

// --- Pages ------------------------------------------------------------------------------------------

void CommentViewController::ZRBaseRefreshCollectionViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion,
                                                                                             bool isUp)
{
    // `isUp` stands for the next page at the list's foot; otherwise the list is loaded from its
    // start.
    if (isUp)
        loadMoreData(std::move(completion), isUp);
    else
        loadData(std::move(completion), isUp);
}

// Shows the HUD, unlike loadMoreData(), which fetches while the user reads on.
void CommentViewController::loadData(LoadMoreCompletion completion, bool)
{
    getNovelLongCommentListFromServer(true, std::move(completion), false);
}

void CommentViewController::loadMoreData(LoadMoreCompletion completion, bool)
{
    getNovelLongCommentListFromServer(false, std::move(completion), true);
}

// The one way to the server for both kinds of load. An outcome is one of three: the request
// failed, the answer was refused by the check, or it was taken. Each of them ends the refresh or
// the load and reloads the cards.
void CommentViewController::getNovelLongCommentListFromServer(bool showHud, LoadMoreCompletion completion, bool isUp)
{
    if (showHud)
        showHUD();
    QPointer<CommentViewController> self(this);
    auto done = [self, completion](const WonderfulCmtViewModel::PageOutcome &outcome) {
        // With the page gone nothing is left to settle, and the completion is dropped too.
        if (!self)
            return;
        // A refused answer: the check's tip has taken the loading HUD's place and stays
        // its time.
        const bool refused = !outcome.requestFailed && !outcome.taken;
        if (!refused)
            self->hideHUD();
        if (outcome.isUp) {
            // Null when a card coming into sight started the load and not the list's own refresh
            // control.
            if (completion)
                completion(true);
        } else {
            // Also reached by the first load, which no pull began.
            self->m_collectionView->finishPullToRefresh();
        }
        if (outcome.requestFailed)
            self->handleRequestFailureWithError(outcome.failure);
        self->reloadList();
    };
    if (isUp)
        m_viewModel->loadMoreData(std::move(done));
    else
        m_viewModel->loadData(std::move(done));
}

// --- Cards ------------------------------------------------------------------------------------------

int CommentViewController::numberOfItemsInSection(platform::CollectionView *, int)
{
    return int(m_viewModel->dataArray().size());
}

platform::CollectionViewCell *CommentViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                            const platform::IndexPath &indexPath)
{
    auto *card = static_cast<WonderfulCmtCollectionViewCell *>(
        collectionView->dequeueReusableCell(WonderfulCmtCollectionViewCell::reuseId, indexPath));
    // A row past the end gives an empty map, and the card is then filled from that.
    const QVariantMap review = m_viewModel->dataArray().value(indexPath.row).toMap();
    // The novel is looked up apart from its review. When the model's novels change, the callback
    // set in myInit() reloads the list, and the cards are filled again from here.
    card->configWithComment(BookLibCommentDetail(review), BookLibNovelDetail(m_viewModel->novelFor(review)));
    // The card hands this row back with a press, where it serves to find the review again.
    card->setCurRow(indexPath.row);
    card->setDelegate(this);
    card->setBackgroundColor(platform::Device::isTablet() ? QColor(Qt::transparent) : QColor(Qt::white));
    // The card coming into sight asks for what follows it.
    if (m_viewModel->shouldLoadMoreAt(indexPath.row))
        loadMoreData(nullptr, true);
    return card;
}

void CommentViewController::didSelectItemAtIndexPath(platform::CollectionView *, const platform::IndexPath &indexPath)
{
    const QVariantMap review = m_viewModel->dataArray().value(indexPath.row).toMap();
    if (!review.isEmpty())
        openLongCommentDetailViewController(review);
}

QSizeF CommentViewController::sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                                     const platform::IndexPath &)
{
    // The view may have no width before its first layout; the screen's stands in for it.
    const qreal width = view()->bounds().width() > 0 ? view()->bounds().width() : screenWidth();
    return cardSize(platform::Device::isTablet(), m_orientation, width);
}

platform::EdgeInsets CommentViewController::insetForSectionAtIndex(platform::CollectionView *,
                                                                   platform::CollectionViewLayout *, int)
{
    // cardSize() counts on these 10 a side for the tablet; a change here needs one there.
    const qreal side = platform::Device::isTablet() ? 10 : 0;
    return platform::EdgeInsets{10, side, 10, side};
}

// Sends a press on part of a card to its action. The row is looked up in the present list, so one
// that no longer exists opens nothing, and an unknown type is ignored.
void CommentViewController::WonderfulCmtCollectionViewCellDelegatePress(WonderfulCmtCollectionViewCell *cell, qint64 type,
                                                                        qint64 curRow, qint64 noverId, qint64 commentId,
                                                                        qint64 novelTypeId, const QString &authorName)
{
    switch (type) {
    case WonderfulCmtCollectionViewCell::NovelPress: openNovelDetailViewController(noverId, novelTypeId, authorName); break;
    case WonderfulCmtCollectionViewCell::ReviewPress: {
        const QVariantMap review = m_viewModel->dataArray().value(curRow).toMap();
        if (!review.isEmpty())
            openLongCommentDetailViewController(review);
        break;
    }
    case WonderfulCmtCollectionViewCell::LikePress: lcmtFavourToServer(commentId, curRow, cell); break;
    default: break;
    }
}

// --- Actions ----------------------------------------------------------------------------------------

void CommentViewController::lcmtFavourToServer(qint64 commentId, qint64 row, WonderfulCmtCollectionViewCell *cell)
{
    // The answer comes later, when the card or the page may be gone; both are held so that this
    // shows as null.
    const QPointer<WonderfulCmtCollectionViewCell> pressed(cell);
    const QPointer<CommentViewController> self(this);
    m_viewModel->favour(commentId, row, [self, pressed, commentId](bool liked) {
        if (!liked || !self)
            return;
        // The pressed card rises; a reload since the tap may have handed the review to
        // another card, filled before the like was taken, and that one rises instead.
        WonderfulCmtCollectionViewCell *shown = pressed && pressed->commentId() == commentId ? pressed.data()
                                                                                             : self->shownCardOf(commentId);
        if (shown)
            shown->displayRowLabel();
    });
}

// Looks through the cards on screen only, and answers null when the review isn't among them; the
// like then goes without its animation.
WonderfulCmtCollectionViewCell *CommentViewController::shownCardOf(qint64 commentId) const
{
    if (!m_collectionView)
        return nullptr;
    for (platform::CollectionViewCell *cell : m_collectionView->visibleCells()) {
        auto *card = qobject_cast<WonderfulCmtCollectionViewCell *>(cell);
        if (card && card->commentId() == commentId)
            return card;
    }
    return nullptr;
}

void CommentViewController::openLongCommentDetailViewController(const QVariantMap &review)
{
    if (platform::Device::isTablet()) {
        // While a panel is open a further tap is ignored, so a second one can't be laid over it.
        if (m_longCmtDetailVC)
            return;
        platform::ViewController *panel = AppService::screenNamed(
            HubScreenNames::tabletLongCommentDetail, {{QStringLiteral("commentDetail"), review},
                                                      {QStringLiteral("host"), QVariant::fromValue<QObject *>(this)},
                                                      {QStringLiteral("novelId"), BookLibCommentDetail(review).novelId()}});
        if (panel) {
            // As a child of this page the panel goes with it, even if closePanel() is never
            // called.
            panel->setParent(this);
            m_longCmtDetailVC = panel;
            view()->addSubview(panel->view());
            panel->view()->setFrame(view()->bounds());
            panel->view()->raise();
            return;
        }
        // Without a panel in the application the review opens on its own page.
    }
    const BookLibCommentDetail comment(review);
    CommentNavigation::push(this, CmtDetailViewController::instanceWithViewModel(
                                      CmtDetailViewModel::longCmtinstanceOfNovel(comment.novelId(), comment.commentId())));
}

// Closes only the panel on show; a late or repeated call with another object does nothing. The
// pointer is cleared before the view is taken off, so that a layout pass can't reach a panel that
// is leaving. Deletion is put off, which lets the panel ask for its own closing from one of its
// handlers.
void CommentViewController::closePanel(QObject *panel)
{
    if (!m_longCmtDetailVC || m_longCmtDetailVC.data() != panel)
        return;
    platform::ViewController *shown = m_longCmtDetailVC.data();
    m_longCmtDetailVC.clear();
    shown->view()->removeFromSuperview();
    shown->deleteLater();
}

void CommentViewController::openNovelDetailViewController(qint64 novelId, qint64 novelTypeId, const QString &authorName)
{
    // An id of 0 or below names no novel, so the press has no effect.
    if (novelId > 0)
        AppService::toOpenNovelDetailWithNovelId(novelId, novelTypeId, authorName);
}
