// The acting half of the tablet detail page: the action row with its login check, the
// like, the dialogs and forms shown as popups, what their results change on the page,
// the panels laid over the page, and the re-layout of what is open.

#include "detail/tablet/NovelDetailViewController.h"

#include "account/AccountService.h"
#include "comments/model/NovelCommentViewModel.h"
#include "detail/tablet/NovelDetailActionViewModel.h"
#include "detail/tablet/NovelDetailCounts.h"
#include "detail/tablet/NovelDetailMainViewModel.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "shell/AppService.h"
#include "shell/HubPanelHost.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

using namespace UIViewControllerHudTips;
namespace popup = UIViewControllerZRPopupViewController;

namespace {

constexpr double kTipSeconds = 1.5;
constexpr double kDoneSeconds = 1.0;

} // namespace

// --- Action row --------------------------------------------------------------------------------

void NovelDetailViewController::novelDetailLeftCell1TableViewCellSelect(NovelDetailLeftCell1CollectionViewCell *cell,
                                                                        qint64 cellIndex)
{
    if (!detailLoaded())
        return;
    if (!AccountService::sharedInstance().isLogin())
        return openLoginViewController();
    const qint64 novelId = m_novelDetail.novelId();
    switch (cellIndex) {
    case NovelDetailLeftCell1TableViewCell::Favourite: return openAddCollectViewController(novelId);
    case NovelDetailLeftCell1TableViewCell::Like: return postNovelFavToServer(cell);
    case NovelDetailLeftCell1TableViewCell::Bounty: return openNovelBountyViewController(novelId);
    case NovelDetailLeftCell1TableViewCell::Ticket: return openNovelTicketController(novelId);
    case NovelDetailLeftCell1TableViewCell::Score: return openNovelScoreViewController(novelId);
    default: return;
    }
}

void NovelDetailViewController::postNovelFavToServer(NovelDetailLeftCell1CollectionViewCell *cell)
{
    m_favCell = cell;
    m_actionViewModel->addFavor();
}

void NovelDetailViewController::likeAnswered(const QString &text)
{
    if (text == QLatin1String("201") || text == QLatin1String("200")) {
        NovelDetailCounts::raise(m_novelDetail, NovelDetailCounts::fav, 1);
        saveDetail();
        QPointer<NovelDetailViewController> self(this);
        platform::Dispatch::mainAsync(self, [self] {
            if (self->m_favCell)
                self->m_favCell->displayRowLabel();
        });
        return;
    }
    if (!text.isEmpty())
        hud_showTips(this, text, kTipSeconds);
}

void NovelDetailViewController::saveDetail()
{
    if (const QVariantMap *all = m_novelDetail.getMemberships())
        m_mainViewModel->saveDetailDict(*all);
}

// --- Dialogs -----------------------------------------------------------------------------------

template <class Dialog>
Dialog *NovelDetailViewController::openDialog(QPointer<Dialog> &slot)
{
    if (slot)
        closeDialog(slot);
    auto *dialog = new Dialog(this);
    slot = dialog;
    dialog->setNovelId(m_novelDetail.novelId());
    dialog->setDelegate(this);
    popup::presentPopupViewController(this, dialog, popup::Fade);
    return dialog;
}

template <class Dialog>
void NovelDetailViewController::closeDialog(QPointer<Dialog> &slot)
{
    if (!slot)
        return;
    popup::dismissPopupViewControllerWithanimationType(popup::Fade, view());
    Dialog *dialog = slot.data();
    slot.clear();
    dialog->setDelegate(nullptr);
    // The dialog may be inside its own button's handler.
    dialog->deleteLater();
}

void NovelDetailViewController::openAddCollectViewController(qint64)
{
    openDialog(m_addCollectVC);
}

void NovelDetailViewController::openNovelBountyViewController(qint64)
{
    openDialog(m_bountyVC);
}

void NovelDetailViewController::openNovelTicketController(qint64)
{
    openDialog(m_awardTicketVC);
}

void NovelDetailViewController::openNovelScoreViewController(qint64)
{
    openDialog(m_scoreVC);
}

void NovelDetailViewController::novelAddCollectViewControllerDelegateCollect(qint64 code)
{
    if (code == NovelDetailPopupDialog::SureTag) {
        NovelDetailCounts::raise(m_novelDetail, NovelDetailCounts::markCount, 1);
        saveDetail();
        closeDialog(m_addCollectVC);
        m_leftTableView->reloadData();
    } else if (code == NovelDetailPopupDialog::CancelTag) {
        closeDialog(m_addCollectVC);
    }
}

void NovelDetailViewController::novelBountyViewControllerBtnPress(QObject *, qint64, qint64 buttonTag)
{
    if (buttonTag == NovelDetailPopupDialog::SureTag) {
        m_commentViewModel->reloadShortCmt();
        closeDialog(m_bountyVC);
        UIViewZRProgressHUB::showHUDWithText(view(), localText(QStringLiteral("打赏成功")), kDoneSeconds);
    } else if (buttonTag == NovelDetailPopupDialog::CancelTag) {
        closeDialog(m_bountyVC);
    } else if (buttonTag == NovelDetailPopupDialog::RechargeTag) {
        openBuyViewController();
    }
}

void NovelDetailViewController::novelTicketViewControllerDelegateBtnPress(const QString &, qint64 ticketNum, qint64 buttonTag)
{
    if (buttonTag == NovelDetailPopupDialog::SureTag) {
        NovelDetailCounts::raise(m_novelDetail, NovelDetailCounts::ticket, ticketNum);
        saveDetail();
        m_commentViewModel->reloadShortCmt();
        closeDialog(m_awardTicketVC);
        UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(QStringLiteral("投月票成功")), kDoneSeconds);
        m_leftTableView->reloadData();
    } else if (buttonTag == NovelDetailPopupDialog::CancelTag) {
        closeDialog(m_awardTicketVC);
    }
}

void NovelDetailViewController::novelTicketViewControllerDelegateKeyboardShowOrHide(bool shown)
{
    if (m_awardTicketVC)
        popup::reSetFrameAndSubviews(platform::Screen::statusBarOrientation(), view(), shown);
}

void NovelDetailViewController::novelScroeViewControllerDelegateBtnPress(qint64 code, bool isModify)
{
    if (code == NovelDetailPopupDialog::SureTag) {
        if (!isModify)
            NovelDetailCounts::raise(m_novelDetail, NovelDetailCounts::pointCount, 1);
        saveDetail();
        closeDialog(m_scoreVC);
        UIViewZRProgressHUB::showHUDWithText(view(), localText(QStringLiteral("评分成功")), kDoneSeconds);
        m_leftTableView->reloadData();
    } else if (code == NovelDetailPopupDialog::CancelTag) {
        closeDialog(m_scoreVC);
    }
}

// --- Forms and panels of other areas ---------------------------------------------------------

QVariantMap NovelDetailViewController::overlayArguments(const QVariantMap &more) const
{
    QVariantMap arguments = more;
    arguments.insert(QStringLiteral("host"), QVariant::fromValue<QObject *>(const_cast<NovelDetailViewController *>(this)));
    arguments.insert(QStringLiteral("novelId"), m_novelDetail.novelId());
    return arguments;
}

void NovelDetailViewController::openAddShortCommentView(qint64)
{
    closeForm(m_addShortCmtVC);
    platform::ViewController *form = AppService::screenNamed(
        HubScreenNames::tabletShortCommentForm,
        overlayArguments(
            {{QStringLiteral("commentId"), 0},
             {QStringLiteral("novelCommentViewModel"), QVariant::fromValue(m_commentViewModel)},
             {QStringLiteral("addCommentOrReplayType"), 0},
             {QStringLiteral("title"), localText(QStringLiteral("发表评论"))},
             {QStringLiteral("placeholder"), localText(QStringLiteral("请输入评论内容，不超过1000个中文字符"))}}));
    if (!form)
        return;
    form->setParent(this);
    m_addShortCmtVC = form;
    popup::presentPopupViewController(this, form, popup::Fade);
}

void NovelDetailViewController::openAddLongCommentView(qint64)
{
    closeForm(m_addLongCmtVC);
    platform::ViewController *form = AppService::screenNamed(
        HubScreenNames::tabletLongCommentForm,
        overlayArguments({{QStringLiteral("commentId"), 0},
                          {QStringLiteral("novelCommentViewModel"), QVariant::fromValue(m_commentViewModel)}}));
    if (!form)
        return;
    form->setParent(this);
    m_addLongCmtVC = form;
    popup::presentPopupViewController(this, form, popup::Fade);
}

void NovelDetailViewController::closeForm(QPointer<platform::ViewController> &slot)
{
    if (!slot)
        return;
    popup::dismissPopupViewControllerWithanimationType(popup::Fade, view());
    platform::ViewController *form = slot.data();
    slot.clear();
    form->deleteLater();
}

void NovelDetailViewController::formPublished(QObject *form, qint64 buttonTag)
{
    QPointer<platform::ViewController> *slot = form == m_addShortCmtVC.data()  ? &m_addShortCmtVC
                                               : form == m_addLongCmtVC.data() ? &m_addLongCmtVC
                                                                               : nullptr;
    if (!slot || (buttonTag != NovelDetailPopupDialog::SureTag && buttonTag != NovelDetailPopupDialog::CancelTag))
        return;
    closeForm(*slot);
    if (buttonTag == NovelDetailPopupDialog::SureTag)
        UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(QStringLiteral("发表评论成功")), kDoneSeconds);
}

void NovelDetailViewController::formKeyboardShowOrHide(QObject *form, bool shown)
{
    if (form && (form == m_addShortCmtVC.data() || form == m_addLongCmtVC.data()))
        popup::reSetFrameAndSubviews(platform::Screen::statusBarOrientation(), view(), shown);
}

platform::ViewController *NovelDetailViewController::openPanel(QPointer<platform::ViewController> &slot, const QString &name,
                                                               const QVariantMap &arguments)
{
    if (slot)
        return nullptr;
    platform::ViewController *panel = AppService::screenNamed(name, overlayArguments(arguments));
    if (!panel)
        return nullptr;
    panel->setParent(this);
    slot = panel;
    view()->addSubview(panel->view());
    panel->view()->setFrame(view()->bounds());
    panel->view()->raise();
    // A panel hears the page's appearance from now on (appearanceChildren); the page is
    // on screen already.
    if (appearance() == Appearance::Appeared) {
        panel->beginAppearanceTransition(true, false);
        panel->endAppearanceTransition();
    }
    return panel;
}

QList<platform::ViewController *> NovelDetailViewController::appearanceChildren() const
{
    QList<platform::ViewController *> open;
    for (platform::ViewController *panel : {m_categoryMainVC.data(), m_longCmtDetailVC.data(), m_shortCmtDetailVC.data()}) {
        if (panel)
            open << panel;
    }
    return open;
}

void NovelDetailViewController::novelDetailRightCmtsListlTableViewCellSelected(qint64 kind, const QVariantMap &commentDetail)
{
    if (commentDetail.isEmpty())
        return;
    if (kind == NovelDetailRightCmtsListlTableViewCell::Long)
        openLongCommentDetailViewController(commentDetail);
    else
        openShortCommentDetailViewController(commentDetail);
}

void NovelDetailViewController::openLongCommentDetailViewController(const QVariantMap &comment)
{
    openPanel(m_longCmtDetailVC, HubScreenNames::tabletLongCommentDetail, {{QStringLiteral("commentDetail"), comment}});
}

void NovelDetailViewController::openShortCommentDetailViewController(const QVariantMap &comment)
{
    openPanel(m_shortCmtDetailVC, HubScreenNames::tabletShortCommentDetail, {{QStringLiteral("commentDetail"), comment}});
}

void NovelDetailViewController::openCategoryViewController(qint64 tabIndex)
{
    const std::shared_ptr<Novel> novel = NovelService::loadNovel(m_novelDetail.novelId());
    // A novel the page has seen the details of is in the reading history.
    if (!novel)
        return;
    toBookCategory(std::make_shared<Book>(Book::bookWithNovel(novel)), tabIndex);
}

void NovelDetailViewController::toBookCategory(const std::shared_ptr<Book> &book, qint64 selectIndex)
{
    const QVariantMap *all = m_novelDetail.getMemberships();
    openPanel(m_categoryMainVC, HubScreenNames::tabletDirectoryPanel,
              {{QStringLiteral("novelDetail"), all ? *all : QVariantMap()},
               {QStringLiteral("showInRight"), true},
               {QStringLiteral("selectIndex"), selectIndex},
               {QStringLiteral("book"), QVariant::fromValue(book)}});
}

void NovelDetailViewController::closePanel(QObject *panel)
{
    for (QPointer<platform::ViewController> *slot : {&m_categoryMainVC, &m_longCmtDetailVC, &m_shortCmtDetailVC}) {
        if (!*slot || slot->data() != panel)
            continue;
        platform::ViewController *shown = slot->data();
        slot->clear();
        shown->beginAppearanceTransition(false, false);
        shown->endAppearanceTransition();
        shown->view()->removeFromSuperview();
        shown->deleteLater();
        return;
    }
}

// --- Login and recharge --------------------------------------------------------------------------

void NovelDetailViewController::presentInNavigation(const QString &name)
{
    platform::ViewController *screen = AppService::screenNamed(name);
    if (!screen)
        return;
    auto *sheet = new platform::NavigationController(screen);
    sheet->setModalPresentationStyle(platform::ViewController::ModalPresentationStyle::FormSheet);
    presentViewController(sheet, true);
}

void NovelDetailViewController::openLoginViewController()
{
    presentInNavigation(HubScreenNames::tabletLogin);
}

void NovelDetailViewController::openBuyViewController()
{
    presentInNavigation(HubScreenNames::recharge);
}

// --- Re-layout -----------------------------------------------------------------------------------

namespace {

// Whether a form made by name has the keyboard.
bool formIsEditing(QObject *form)
{
    const auto *editing = dynamic_cast<const EditingForm *>(form);
    return editing && editing->isEditing();
}

} // namespace

void NovelDetailViewController::reSetFrameWhenScreenChange(int orientation, QSizeF)
{
    const bool popupOpen = m_addShortCmtVC || m_addLongCmtVC || m_addCollectVC || m_awardTicketVC || m_scoreVC || m_bountyVC;
    // The open popup keeps above the keyboard while one of its own inputs is edited.
    const bool editing = (m_awardTicketVC && m_awardTicketVC->isEditing()) || formIsEditing(m_addShortCmtVC)
                         || formIsEditing(m_addLongCmtVC);
    if (popupOpen)
        popup::reSetFrameAndSubviews(orientation, view(), editing);
    for (platform::ViewController *panel : {m_categoryMainVC.data(), m_longCmtDetailVC.data(), m_shortCmtDetailVC.data()}) {
        if (!panel)
            continue;
        panel->view()->setFrame(view()->bounds());
        panel->view()->raise();
    }
}
