/*
 * Runs the page of one comment as a list of two sections: the comment's own cell, then a row for
 * each loaded reply. The factory, a pull and the list's foot start loads on the view model; the
 * answers return through the signals taken in subscribe(), which end the list's loading state,
 * show a failure or reload the list. Cells and headers read the model's maps when the list asks
 * for them, and heights come from separate measuring cells filled with the same data. The reply
 * form opens and closes on the model's signals, and opens too from the bottom bar or a tap on a
 * reply.
 */
#include "comments/screens/CmtDetailViewController.h"

#include "account/AccountService.h"
#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/ShortCmtFormViewModel.h"
#include "comments/phone/CmtDetailFavCollectionViewCell.h"
#include "comments/phone/CmtDetailLongContentCollectionViewCell.h"
#include "comments/phone/CmtDetailReplyCollectionViewCell.h"
#include "comments/phone/CmtDetailReplyHeaderCollectionReusableView.h"
#include "comments/phone/CmtDetailShortContentCollectionViewCell.h"
#include "comments/phone/CommentBottomBar.h"
#include "comments/phone/CommentFormHost.h"
#include "comments/phone/CommentLook.h"
#include "comments/phone/NovelShortCmtFormViewController.h"
#include "foundation/lists/ListDecorations.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "platform/Analytics.h"
#include "platform/CollectionViewLayout.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

using platform::CollectionElementKind::sectionFooter;
using platform::CollectionElementKind::sectionHeader;

namespace {
// Passed to both the begin and the end of the page log, which must agree on the name to pair up.
const QString kPageName = QStringLiteral("小说评论详情页");
// The plain bars: the first section's header, and the footers of both sections. The header of the
// replies has a class and an id of its own.
const QString kHeaderId = QStringLiteral("UICollectionReusableViewHeader");
const QString kFooterId = QStringLiteral("UICollectionReusableViewFooter");
// The numbers are also the order on screen, and numberOfSectionsInCollectionView must cover them.
constexpr int kCommentSection = 0;
constexpr int kReplySection = 1;
} // namespace

// Chooses the closing tip and its height together, so that text and room can't disagree.
// `isLoadingAll` is read as "nothing is left to fetch": with 0 replies it gives the lonely text at
// 132, with 12 the end mark at 60. While it is false, a list of at least kReplyPageSize replies
// gets no tip and a height of 30.
CmtDetailViewController::RepliesFooter CmtDetailViewController::repliesFooter(bool isLoadingAll, qsizetype replyCount)
{
    const QString end = QStringLiteral("- END -");
    if (isLoadingAll)
        return replyCount > 0 ? RepliesFooter{end, 60} : RepliesFooter{QStringLiteral("- 没人评论，好伤心 55555 -"), 132};
    // A full page may have another behind it, so no end mark is shown yet.
    if (replyCount >= CmtDetailViewModel::kReplyPageSize)
        return RepliesFooter{std::nullopt, 30};
    // Less than one page, none included, gets the end mark. The lonely text waits until
    // `isLoadingAll` is true.
    return RepliesFooter{end, 60};
}

CmtDetailViewController *CmtDetailViewController::instanceWithViewModel(std::shared_ptr<CmtDetailViewModel> viewModel)
{
    // The argument is moved from here and empty afterwards, so the loads below go through the
    // page's own m_viewModel.
    auto *page = new CmtDetailViewController(std::move(viewModel));
    page->m_viewModel->loadCmt();
    page->m_viewModel->loadReply();
    return page;
}

// `viewModel` must not be null, as the methods use it without a check. The bottom bar setting is
// made here so that it is in place before anyone can push the page.
CmtDetailViewController::CmtDetailViewController(std::shared_ptr<CmtDetailViewModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
    Q_ASSERT(m_viewModel);
    setHidesBottomBarWhenPushed(true);
}

// Defined here because turning the QPointer into a plain pointer needs the full class, which the
// header only declares. Null before viewDidLoad() and once the list is gone.
QKCollectionView *CmtDetailViewController::mainCollectionView() const
{
    return m_mainCollectionView;
}

CmtDetailViewController::~CmtDetailViewController()
{
    // The form and the cells hold parts of the model; they go before it.
    delete m_form.data();
    // The list may have gone with its view, in which case the QPointer is null. If it still lives,
    // it must not ask a page under destruction for cells.
    if (m_mainCollectionView)
        m_mainCollectionView->setDataSource(nullptr);
}

// Null until the list has asked for the cell of a review; on the page of a short comment it stays
// null.
CmtDetailLongContentCollectionViewCell *CmtDetailViewController::cmtDetailLongContentCollectionViewCell() const
{
    return m_longCell;
}

// Null while no form is open.
NovelShortCmtFormViewController *CmtDetailViewController::novelShortCmtFormViewController() const
{
    return m_form;
}

// Builds the list, the bar and the form area in that order. Their frames are left to
// viewDidLayoutSubviews(), and the cell classes are registered before the data source is set, so
// that the first request for a cell finds its class.
void CmtDetailViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    navView()->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg.png"))));

    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    m_mainCollectionView = new QKCollectionView(QRectF(), std::move(layout));
    m_mainCollectionView->setBackgroundColor(Palette::screenGrey);
    m_mainCollectionView->registerClass<CmtDetailLongContentCollectionViewCell>(
        CmtDetailLongContentCollectionViewCell::reuseId);
    m_mainCollectionView->registerClass<CmtDetailShortContentCollectionViewCell>(
        CmtDetailShortContentCollectionViewCell::reuseId);
    m_mainCollectionView->registerClass<CmtDetailFavCollectionViewCell>(CmtDetailFavCollectionViewCell::reuseId);
    m_mainCollectionView->registerClass<CmtDetailReplyCollectionViewCell>(CmtDetailReplyCollectionViewCell::reuseId);
    // One class under two kinds: a view is looked up by kind and id together, so header and footer
    // need a registration apiece.
    m_mainCollectionView->registerSupplementaryClass<NavCollectionReusableView>(sectionHeader, kHeaderId);
    m_mainCollectionView->registerSupplementaryClass<NavCollectionReusableView>(sectionFooter, kFooterId);
    m_mainCollectionView->registerSupplementaryClass<CmtDetailReplyHeaderCollectionReusableView>(
        sectionHeader, CmtDetailReplyHeaderCollectionReusableView::reuseId);
    m_mainCollectionView->setEnableLoadMore(true);
    m_mainCollectionView->setEnableRefresh(true);
    // The list and the bar keep these callbacks, so they hold a guarded pointer, which turns null
    // with the page, and not `this`.
    QPointer<CmtDetailViewController> self(this);
    // The comment is asked for anew on each pull, the replies only when no reply load is running,
    // so that two don't overlap. The comment's answer ends the pull, through finishLoading() in
    // subscribe().
    m_mainCollectionView->setWhenRefreshStart([self] {
        if (!self)
            return;
        self->m_viewModel->reloadCmt();
        if (!self->m_viewModel->isLoadingReply())
            self->m_viewModel->reloadReply();
    });
    // A running reply load is left to finish, and its answer ends the indicator. When the model
    // has nothing left to fetch, the indicator is ended right here without waiting for an answer.
    m_mainCollectionView->setWhenLoadMoreStart([self] {
        if (!self)
            return;
        if (!self->m_viewModel->isLoadingReply())
            self->m_viewModel->loadNextReply();
        if (self->m_viewModel->isLoadingAll())
            self->m_mainCollectionView->finishLoadMore();
    });
    m_mainCollectionView->setDataSource(this);
    m_mainCollectionView->setDelegate(this);
    contentView()->addSubview(m_mainCollectionView);

    m_buttonActionView = new CommentBottomBar(QStringLiteral("    无吐槽、不评论！来嘛来嘛 (ﾉ≧∀≦)ﾉ"), true);
    m_buttonActionView->setOnPrompt([self] {
        if (self)
            self->openFormKeyboard();
    });
    m_buttonActionView->setOnEmoticon([self] {
        if (self)
            self->openFormIcon();
    });
    contentView()->addSubview(m_buttonActionView);
    // Made after the list and the bar: viewDidLayoutSubviews() takes this pointer as the sign that
    // all three exist.
    m_formContainerView = CommentFormHost::makeFormArea(this);
    // Last, because the handlers use the list without a null check and a signal may answer as soon
    // as it is subscribed to.
    subscribe();
}

// Ties the model's signals to the page; disposedWith(this) binds the subscriptions to its
// lifetime. In the answers a `code` of -1 means failure. An answer without a `code` reads as 0 and
// so counts as success.
void CmtDetailViewController::subscribe()
{
    QPointer<CmtDetailViewController> self(this);
    m_viewModel->loadCmtSignal()
        .subscribe([self](const QVariantMap &result) {
            if (!self)
                return;
            // Before the check of the code, so that a failed load ends the loading state too.
            self->m_mainCollectionView->finishLoading();
            if (result.value(QStringLiteral("code")).toLongLong() == -1)
                return self->showFailure(result);
            // While the model has no novel the title stays as it is, instead of becoming a bare
            // suffix without a name.
            const QVariantMap &novel = self->m_viewModel->novelDict();
            if (!novel.isEmpty())
                self->navTitleLabel()->setText(localText(
                    QStringLiteral("%1书评").arg(NSDictionaryExtension::stringForKey(novel, QStringLiteral("novelName")))));
            // Both sections are redrawn, since the header of the replies takes its count from the
            // comment.
            self->m_mainCollectionView->reloadData();
        })
        .disposedWith(this);
    m_viewModel->loadReplySignal()
        .subscribe([self](const QVariantMap &result) {
            if (!self)
                return;
            // Ends the indicator for a failure as well; the replies already shown then stay
            // untouched.
            self->m_mainCollectionView->finishLoadMore();
            if (result.value(QStringLiteral("code")).toLongLong() == -1)
                return self->showFailure(result);
            self->m_mainCollectionView->reloadData();
        })
        .disposedWith(this);
    m_viewModel->addFavSignal()
        .subscribe([self](const QVariantMap &result) {
            if (!self)
                return;
            if (result.value(QStringLiteral("code")).toLongLong() == -1)
                return self->showFailure(result);
            // There is no such cell on the page of a short comment, or before the list has asked
            // for it; the like then shows no animation.
            if (self->m_longCell)
                self->m_longCell->displayPlusLabel();
        })
        .disposedWith(this);
    m_viewModel->getShortCmtFormViewModel()
        .shortCmtFormOpen()
        .signal()
        .subscribe([self](bool open) {
            if (!self)
                return;
            // The name must be a null string and not merely an empty one: doOpenShortCmtForm()
            // tells a reply to the comment from a reply to a person by isNull().
            if (open)
                self->doOpenShortCmtForm(QString(), self->m_viewModel->cmtId(), true);
            else
                self->doCloseShortCmtForm();
        })
        .disposedWith(this);
    // The value sent is ignored; any signal opens the form.
    m_viewModel->openReplyFormSignal()
        .subscribe([self](bool) {
            if (self)
                self->doOpenShortCmtForm(QString(), 0, true);
        })
        .disposedWith(this);
    m_viewModel->openNovelDetailSignal()
        .subscribe([self](bool) {
            if (self)
                self->doOpenNovel();
        })
        .disposedWith(this);
}

// A failure without a message passes silently. Otherwise the HUD on show is taken down first, so
// that the tip doesn't lie over it.
void CmtDetailViewController::showFailure(const QVariantMap &result)
{
    const QString message = result.value(QStringLiteral("msg")).toString();
    if (message.isEmpty())
        return;
    UIViewControllerHudTips::hud_hide(this);
    UIViewControllerHudTips::hud_showNormalTips(this, localText(message));
}

void CmtDetailViewController::viewWillAppear(bool animated)
{
    ZRBaseViewController::viewWillAppear(animated);
    platform::Analytics::shared().beginLogPageView(kPageName);
}

void CmtDetailViewController::viewWillDisappear(bool animated)
{
    ZRBaseViewController::viewWillDisappear(animated);
    platform::Analytics::shared().endLogPageView(kPageName);
}

void CmtDetailViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // Laid out before its content is made when the base sizes the view while loading.
    if (!m_formContainerView)
        return;
    const QRectF box = contentView()->bounds();
    const qreal bar = CommentBottomBar::kHeight;
    // The list takes what the bar leaves. In a box lower than the bar the list gets height 0, not
    // a negative one, and the bar starts at 0.
    m_mainCollectionView->setFrame(QRectF(0, 0, box.width(), std::max<qreal>(box.height() - bar, 0)));
    m_buttonActionView->setFrame(QRectF(0, std::max<qreal>(box.height() - bar, 0), box.width(), bar));
    // The form area covers the page's whole view, not just the content view that holds the list
    // and the bar.
    m_formContainerView->setFrame(view()->bounds());
    if (m_form)
        m_form->view()->setFrame(m_formContainerView->bounds());
}

// --- The form ---------------------------------------------------------------------------------

void CmtDetailViewController::doOpenShortCmtForm(const QString &userName, qint64, bool withKeyboard)
{
    // A reply needs an account. Without one the login page is pushed and the request ends here, so
    // the form has to be asked for again after the login.
    if (!AccountService::currentAccount()) {
        AppService::pushScreenNamed(HubScreenNames::phoneLogin, this);
        return;
    }
    // Name, target and keyboard are set only when a form is made. A call while one is open just
    // embeds it again, with the addressee it already has.
    if (!m_form) {
        ShortCmtFormViewModel &form = m_viewModel->getShortCmtFormViewModel();
        form.setOpenWithKeyboard(withKeyboard);
        // A reply opened without a name is a reply to the comment itself: the prefix of an
        // earlier reply to someone must not stay in front of it.
        if (userName.isNull())
            form.clearReplyUser();
        else
            form.replyUser(userName);
        // The target comes from the model and not from the id parameter, which is why callers can
        // pass 0.
        form.replyCmt(m_viewModel->cmtId(), m_viewModel->cmtType());
        // This shared_ptr points at the form's model but shares ownership of the whole comment
        // model that contains it. The form thus keeps the comment model alive, and the part is not
        // deleted on its own.
        m_form = NovelShortCmtFormViewController::instanceWithViewModel(
            std::shared_ptr<ShortCmtFormViewModel>(m_viewModel, &form));
    }
    CommentFormHost::embed(this, m_formContainerView, m_form);
}

void CmtDetailViewController::doCloseShortCmtForm()
{
    if (!m_form)
        return;
    CommentFormHost::remove(m_formContainerView, m_form);
    // With the pointer cleared, the next opening builds a new form and sets its addressee afresh.
    m_form.clear();
}

void CmtDetailViewController::doOpenNovel()
{
    AppService::pushScreenNamed(HubScreenNames::novelDetail, this, {{QStringLiteral("novelId"), m_viewModel->novelId()}});
}

// --- The list ---------------------------------------------------------------------------------

int CmtDetailViewController::numberOfSectionsInCollectionView(platform::CollectionView *)
{
    return 2;
}

// The comment has its one row even before its data has come, so its cell must cope with an empty
// map.
int CmtDetailViewController::numberOfItemsInSection(platform::CollectionView *, int section)
{
    return section == kCommentSection ? 1 : int(m_viewModel->replyList().size());
}

// Fills whichever of the two comment cells it is given and hands the same cell back, so that the
// caller can return it directly.
platform::CollectionViewCell *CmtDetailViewController::fillCommentCell(platform::CollectionViewCell *cell)
{
    if (auto *review = qobject_cast<CmtDetailLongContentCollectionViewCell *>(cell)) {
        review->setCmtDetailViewModel(m_viewModel);
        review->fillNovel(m_viewModel->novelDict(), m_viewModel->cmtDict());
    } else if (auto *comment = qobject_cast<CmtDetailShortContentCollectionViewCell *>(cell)) {
        comment->fillData(m_viewModel->cmtDict());
    }
    return cell;
}

// The model's isReview() picks the cell class for the comment. The casts rely on each reuse id
// being registered for exactly that class in viewDidLoad().
platform::CollectionViewCell *CmtDetailViewController::cellForItemAtIndexPath(platform::CollectionView *collectionView,
                                                                              const platform::IndexPath &indexPath)
{
    if (indexPath.section == kCommentSection) {
        if (m_viewModel->isReview()) {
            auto *cell = static_cast<CmtDetailLongContentCollectionViewCell *>(
                collectionView->dequeueReusableCell(CmtDetailLongContentCollectionViewCell::reuseId, indexPath));
            // Kept for the like's answer, which makes this cell show its "+1".
            m_longCell = cell;
            return fillCommentCell(cell);
        }
        return fillCommentCell(
            collectionView->dequeueReusableCell(CmtDetailShortContentCollectionViewCell::reuseId, indexPath));
    }
    auto *reply = static_cast<CmtDetailReplyCollectionViewCell *>(
        collectionView->dequeueReusableCell(CmtDetailReplyCollectionViewCell::reuseId, indexPath));
    // value() yields an empty entry for a row past the end, so a list that has just shrunk gives a
    // blank reply and no crash.
    reply->fillData(m_viewModel->replyList().value(indexPath.row).toMap());
    return reply;
}

// The replies' header carries the count; the other places get a plain bar, and only the footer of
// the replies has a tip.
platform::CollectionReusableView *
CmtDetailViewController::viewForSupplementaryElementOfKind(platform::CollectionView *collectionView, const QString &kind,
                                                           const platform::IndexPath &indexPath)
{
    const bool header = kind == sectionHeader;
    if (header && indexPath.section == kReplySection) {
        auto *title = static_cast<CmtDetailReplyHeaderCollectionReusableView *>(
            collectionView->dequeueReusableSupplementaryView(kind, CmtDetailReplyHeaderCollectionReusableView::reuseId,
                                                             indexPath));
        // The comment's own total, not the number of rows loaded: with 45 replies and 20 loaded it
        // says 45.
        title->fillCount(NSDictionaryExtension::intForKey(m_viewModel->cmtDict(), QStringLiteral("replyNum")));
        return title;
    }
    auto *bar = static_cast<NavCollectionReusableView *>(
        collectionView->dequeueReusableSupplementaryView(kind, header ? kHeaderId : kFooterId, indexPath));
    if (header) {
        bar->hideTopLine(true);
        bar->hideButtonLine(false);
    } else if (indexPath.section == kReplySection) {
        bar->setBackgroundColor(Qt::white);
        bar->hideTopLine(true);
        bar->hideButtonLine(false);
        // From the same function and inputs as the footer's height in
        // referenceSizeForFooterInSection(); the two must change together.
        bar->fillTips(repliesFooter(m_viewModel->isLoadingAll(), m_viewModel->replyList().size()).tips);
    }
    return bar;
}

// A tap on the comment itself does nothing here. A tap on a reply opens the form addressed to its
// writer, whose name is read from the cell, so a row without a cell is passed over.
void CmtDetailViewController::didSelectItemAtIndexPath(platform::CollectionView *collectionView,
                                                       const platform::IndexPath &indexPath)
{
    if (indexPath.section != kReplySection)
        return;
    auto *reply = qobject_cast<CmtDetailReplyCollectionViewCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!reply)
        return;
    doOpenShortCmtForm(reply->authorName(), m_viewModel->cmtId(), true);
}

QSizeF CmtDetailViewController::sizeForItemAtIndexPath(platform::CollectionView *collectionView,
                                                       platform::CollectionViewLayout *, const platform::IndexPath &indexPath)
{
    // Before the first layout the list is 0 wide, and measuring at that width would give useless
    // heights.
    const qreal width = collectionView->frame().width() > 0 ? collectionView->frame().width() : CommentLook::screenWidth();
    qreal height = 0;
    if (indexPath.section == kCommentSection && m_viewModel->isReview()) {
        // A measuring cell is made at first need and then reused. It must be reset before each
        // filling, or what the last row left would count in this height, and be filled just as
        // cellForItemAtIndexPath() fills the shown one.
        if (!m_measureLong)
            m_measureLong.reset(CmtDetailLongContentCollectionViewCell::instance());
        m_measureLong->reset();
        m_measureLong->fillNovel(m_viewModel->novelDict(), m_viewModel->cmtDict());
        height = m_measureLong->fittingHeight(width);
    } else if (indexPath.section == kCommentSection) {
        if (!m_measureShort)
            m_measureShort.reset(CmtDetailShortContentCollectionViewCell::instance());
        m_measureShort->reset();
        m_measureShort->fillData(m_viewModel->cmtDict());
        height = m_measureShort->fittingHeight(width);
    } else {
        if (!m_measureReply)
            m_measureReply.reset(CmtDetailReplyCollectionViewCell::instance());
        m_measureReply->reset();
        m_measureReply->fillData(m_viewModel->replyList().value(indexPath.row).toMap());
        height = m_measureReply->fittingHeight(width);
    }
    return QSizeF(width, height);
}

QSizeF CmtDetailViewController::referenceSizeForHeaderInSection(platform::CollectionView *collectionView,
                                                                platform::CollectionViewLayout *, int section)
{
    return QSizeF(collectionView->frame().width(), section == kCommentSection ? 10 : 36);
}

QSizeF CmtDetailViewController::referenceSizeForFooterInSection(platform::CollectionView *collectionView,
                                                                platform::CollectionViewLayout *, int section)
{
    // The height that belongs to the tip: 30 where there is none, 60 under the end mark, 132 for
    // the lonely text.
    const qreal height = section == kCommentSection
                             ? 10
                             : repliesFooter(m_viewModel->isLoadingAll(), m_viewModel->replyList().size()).height;
    return QSizeF(collectionView->frame().width(), height);
}
