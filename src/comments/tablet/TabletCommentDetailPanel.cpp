/*
 * Builds and runs the panel that shows one comment with its replies at the right of the screen.
 * Loading the view creates the parts, places them, subscribes to the model's signals and then asks
 * for the data; an answer to a load goes through reloadAnswered, which refreshes the comment and
 * the table. The table reads its replies straight from the model, while a subclass supplies that
 * model, the comment's own cell and the reply popup's settings. Taps on the reply box, the comment
 * or a reply end in openAddCommentView, and the popup reports back through the publish delegate
 * call.
 */
#include "comments/tablet/TabletCommentDetailPanel.h"

#include "comments/model/CommentDetailModels.h"
#include "comments/tablet/TabletCommentRows.h"
#include "comments/tablet/TabletPanelKit.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/HubPanelHost.h"
#include "shell/LocaleService.h"

#include <algorithm>

using namespace UIViewControllerHudTips;
namespace popup = UIViewControllerZRPopupViewController;

namespace {

constexpr qreal kHeadHeight = 64;
constexpr qreal kReplyBoxHeight = 40;
constexpr qreal kReplyBoxMargin = 12;
// A cross in the text face: the icon font has none.
const QChar kCloseGlyph(0x00D7);

} // namespace

// The opener's map fills the comment row until an answer of the model brings a detail of its own.
TabletCommentDetailPanel::TabletCommentDetailPanel(const QVariantMap &comment, QObject *parent)
    : ZRBaseViewController(parent), m_commentDetail(comment)
{
}

TabletCommentDetailPanel::~TabletCommentDetailPanel()
{
    // A popup whose text view has the focus hears the keyboard go down as the view tree
    // goes, when this panel is half gone: it tells nobody by then.
    for (auto *form : findChildren<AddShortCommentViewController *>(Qt::FindDirectChildrenOnly))
        form->setDelegate(nullptr);
    // The QPointer held by the signal handlers turns null only in ~QObject, after this body, while
    // the derived part behind model() is already gone. Disposing here keeps a late answer from
    // reaching the half-destroyed panel.
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

void TabletCommentDetailPanel::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.5));
    myInit();
}

// Runs once from viewDidLoad. The parts must exist before layoutAllSubviews places them, and the
// table before initViewModelSingal hangs its refresh handler on it.
void TabletCommentDetailPanel::myInit()
{
    m_backdropBtn = new platform::Button;
    // The tag is all that closeBtnPress passes on, so it alone tells a backdrop tap from the close
    // button.
    m_backdropBtn->setTag(int(CloseAllTag));
    connect(m_backdropBtn, &platform::Button::touchUpInside, this,
            [this](platform::Button *sender) { closeBtnPress(sender); });
    view()->addSubview(m_backdropBtn);

    m_showContentView = new platform::View;
    m_showContentView->setBackgroundColor(Qt::white);
    view()->addSubview(m_showContentView);
    m_titleLabel = new platform::Label;
    m_titleLabel->setFont(AppFont::hyQiHei(17));
    m_titleLabel->setTextColor(Palette::textDark);
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_titleLabel->setText(localText(QStringLiteral("评论详情")));
    m_headViewColseBtn = new platform::Button;
    m_headViewColseBtn->setTag(int(ClosePanelTag));
    m_headViewColseBtn->setTitleFont(AppFont::hyQiHei(30));
    for (platform::Button::State state : {platform::Button::State::Normal, platform::Button::State::Highlighted}) {
        m_headViewColseBtn->setTitle(QString(kCloseGlyph), state);
        m_headViewColseBtn->setTitleColor(Palette::textGrey, state);
    }
    connect(m_headViewColseBtn, &platform::Button::touchUpInside, this,
            [this](platform::Button *sender) { closeBtnPress(sender); });

    m_tableView = TabletPanelKit::commentTable(this, this);

    m_replayBtn = new platform::Button;
    m_replayBtn->setTitleFont(AppFont::hyQiHei(16));
    m_replayBtn->setBackgroundColor(Palette::screenGrey);
    for (platform::Button::State state : {platform::Button::State::Normal, platform::Button::State::Highlighted}) {
        m_replayBtn->setTitle(localText(QStringLiteral("    请输入回复内容……")), state);
        m_replayBtn->setTitleColor(Palette::textLight, state);
    }
    m_replayBtn->layer()->setMasksToBounds(true);
    connect(m_replayBtn, &platform::Button::touchUpInside, this, [this] { replayBtnPress(); });
    // The list's type is spelled out because pointers to different view classes give the loop no
    // common type to deduce.
    for (platform::View *part :
         std::initializer_list<platform::View *>{m_titleLabel, m_headViewColseBtn, m_tableView, m_replayBtn})
        m_showContentView->addSubview(part);

    // The panel puts its parts straight on view(), so the base screen's bar and content area stay
    // out of the way.
    contentView()->setBackgroundColor(Qt::transparent);
    navView()->setHidden(true);
    contentView()->setHidden(true);
    layoutAllSubviews();
    initViewModelSingal();
    // Asked last, once the signals are subscribed, so that even an answer given at once finds its
    // handler.
    if (NovelCmtDetailModel *detailModel = model())
        detailModel->loadData();
}

void TabletCommentDetailPanel::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // The opener lays the panel over its whole area again after a turn.
    if (TabletPanelKit::takeNewSize(view(), m_laidOutSize))
        reLayoutAllViews(platform::Screen::statusBarOrientation());
}

// Places everything from the view's current size. For 1024 x 768 the body is 480 wide from x 544,
// the reply box starts at 768 - 40 - 12 = 716, and the table gets 468 x 640 below the 64 high
// head.
void TabletCommentDetailPanel::layoutAllSubviews()
{
    // A layout pass can come before myInit has made the parts.
    if (!m_showContentView)
        return;
    const QSizeF size = view()->bounds().size();
    const qreal width = std::min(kBodyWidth, size.width());
    // Flush with the right edge, the top and the bottom.
    m_showContentView->setFrame(QRectF(size.width() - width, 0, width, size.height()));
    // Ends where the body starts, so a tap inside the body does not count as a backdrop tap. In a
    // view of 480 or less the backdrop has no width, and only the close button is left to close
    // the panel.
    m_backdropBtn->setFrame(QRectF(0, 0, size.width() - width, size.height()));
    m_titleLabel->setFrame(QRectF(60, 20, width - 120, kHeadHeight - 20));
    m_headViewColseBtn->setFrame(QRectF(width - 54, 20, 44, kHeadHeight - 20));
    const qreal boxTop = size.height() - kReplyBoxHeight - kReplyBoxMargin;
    m_replayBtn->setFrame(QRectF(kReplyBoxMargin, boxTop, width - 2 * kReplyBoxMargin, kReplyBoxHeight));
    m_replayBtn->layer()->setCornerRadius(kReplyBoxHeight / 2);
    // Head, box and margins take 128 of the height; the clamp keeps a lower view from giving the
    // table a negative height.
    TabletPanelKit::placeTable(m_tableView, QRectF(0, kHeadHeight, width - kReplyBoxMargin,
                                                   std::max<qreal>(0, boxTop - kReplyBoxMargin - kHeadHeight)));
}

void TabletCommentDetailPanel::reLayoutAllViews(int orientation)
{
    layoutAllSubviews();
    // An open popup is placed separately, as it is not one of the body's parts; whether it is
    // being edited is passed along for its position.
    if (m_commentAddView)
        popup::reSetFrameAndSubviews(orientation, view(), m_commentAddView->isEditing());
}

// Connects the panel to its model: pulling the table reloads, and the two signals bring back the
// answers to a reply and to a load. Without a model nothing is connected. The handlers hold the
// panel through a QPointer, as they do not own it.
void TabletCommentDetailPanel::initViewModelSingal()
{
    NovelCmtDetailModel *detailModel = model();
    if (!detailModel)
        return;
    QPointer<TabletCommentDetailPanel> self(this);
    m_tableView->setWhenRefreshStart([self] {
        if (self && self->model())
            self->model()->reloadData();
    });
    keep(detailModel->postReplaySignal().subscribe([self](const QString &text) {
        // The popup shows its own progress; a success tip must outlive the answer.
        platform::Dispatch::mainAsync(self, [self, text] {
            // Only a failure with a text is shown here; "200" stays silent because the publish
            // delegate call shows the success tip.
            if (text != QLatin1String("200") && !text.isEmpty())
                self->showTip(text);
        });
    }));
    keep(detailModel->reloadSignal().subscribe(
        [self](const QString &text) { platform::Dispatch::mainAsync(self, [self, text] { self->reloadAnswered(text); }); }));
}

// Takes the answer to a load: "200" refreshes the rows, another text is shown as a tip with the
// old rows kept, and an empty text changes nothing. The pull-to-refresh state is ended first in
// each case, so a failure does not leave it running.
void TabletCommentDetailPanel::reloadAnswered(const QString &text)
{
    // No progress HUD of the panel's own to hide: the list of a posted reply comes with
    // the success tip standing.
    m_tableView->finishLoading();
    if (text == QLatin1String("200")) {
        // An answer without a detail keeps the comment already shown instead of blanking its row.
        if (!model()->detailCommentDict().isEmpty())
            m_commentDetail = BookLibCommentDetail(model()->detailCommentDict());
        m_tableView->reloadData();
    } else if (!text.isEmpty()) {
        showTip(text);
    }
}

void TabletCommentDetailPanel::showTip(const QString &text)
{
    hud_showTips(this, text, 1.5);
}

void TabletCommentDetailPanel::closeBtnPress(platform::Button *sender)
{
    // A call without a sender counts as the close button.
    closeViewController(sender ? qint64(sender->tag()) : qint64(ClosePanelTag));
}

// The fallback for a panel with a host; subclasses can override it to tell a delegate the tag. If
// the host is gone or is no PanelHost, the cast gives null and nothing happens.
void TabletCommentDetailPanel::closeViewController(qint64)
{
    // A host the hub handed over takes the panel away whatever the tag.
    if (auto *host = dynamic_cast<PanelHost *>(m_host.data()))
        host->closePanel(this);
}

// Gives an empty map for a row outside the list or without a model; callers test for that instead
// of checking the range themselves.
QVariantMap TabletCommentDetailPanel::replyAt(int row) const
{
    const QVariantList &replies = model() ? model()->replayList() : QVariantList();
    return row >= 0 && row < replies.size() ? replies.at(row).toMap() : QVariantMap();
}

int TabletCommentDetailPanel::numberOfSectionsInTableView(platform::TableView *)
{
    // Section 0 is the comment itself, always one row; section 1 holds the replies.
    return 2;
}

int TabletCommentDetailPanel::numberOfRowsInSection(platform::TableView *, int section)
{
    if (section == 0)
        return 1;
    return model() ? int(model()->replayList().size()) : 0;
}

platform::TableViewCell *TabletCommentDetailPanel::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                         const platform::IndexPath &indexPath)
{
    const qint64 n = model() ? model()->replayList().size() : 0;
    // Asks for the next page when at most kPagingDistance rows remain: with 30 replies that starts
    // at row 20. The comment's row counts as row 0, so with 10 replies or fewer it asks too. An
    // empty list asks for nothing.
    if (n > 0 && n - indexPath.row <= kPagingDistance)
        model()->loadNextPageData();
    if (indexPath.section == 0)
        return commentCell(tableView, indexPath);
    auto *cell = static_cast<NovelDetailShortCmtTableViewCell *>(
        tableView->dequeueReusableCell(NovelDetailShortCmtTableViewCell::reuseId, indexPath));
    // Overwritten for each reply row built, so it holds the last one drawn, not the one tapped.
    m_replayDetail = BookLibCommentDetail(replyAt(indexPath.row));
    TabletCommentRows::fillShort(cell, m_replayDetail, NovelDetailShortCmtTableViewCell::Reply,
                                 shownContent(m_replayDetail.content()));
    cell->setDelegate(this);
    return cell;
}

qreal TabletCommentDetailPanel::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    const qreal width = m_tableView->frame().width();
    if (indexPath.section == 0)
        return commentRowHeight(width);
    const QVariantMap reply = replyAt(indexPath.row);
    if (reply.isEmpty())
        return 44;
    const BookLibCommentDetail detail(reply);
    // The text must pass through shownContent as it does in cellForRowAtIndexPath, or the height
    // would be measured for a different text. In a table 468 wide it is measured at 388.
    return TabletCommentRows::commentTextHeight(shownContent(detail.content()), detail.extType(), width - 80) + replyChrome();
}

void TabletCommentDetailPanel::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    if (indexPath.section == 0) {
        openAddCommentView(m_commentDetail.commentId(), QString());
        return;
    }
    const QVariantMap reply = replyAt(indexPath.row);
    if (reply.isEmpty())
        return;
    const BookLibCommentDetail detail(reply);
    // Unlike the comment's row, a reply passes its own id and its writer's name, which the popup
    // starts with as a mention.
    openAddCommentView(detail.commentId(), detail.displayName());
}

void TabletCommentDetailPanel::NovelDetailShortCmtTableViewCellDelegateReplayPress(qint64 commentId, const QString &displayName)
{
    openAddCommentView(commentId, displayName);
}

void TabletCommentDetailPanel::replayBtnPress()
{
    openAddCommentView(m_commentDetail.commentId(), QString());
}

// Opens the reply popup, replacing one still open. Ids, delegate and the subclass's mode and model
// are set before it is presented, its texts after. A displayName of "Anna" makes it start with
// "@Anna: "; an empty name gives no prefix.
void TabletCommentDetailPanel::openAddCommentView(qint64 commentId, const QString &displayName)
{
    closeReply();
    auto *popupForm = new AddShortCommentViewController(this);
    popupForm->setCommentId(commentId);
    popupForm->setBookId(m_commentDetail.novelId());
    popupForm->setDelegate(this);
    prepareReply(popupForm);
    m_commentAddView = popupForm;
    popup::presentPopupViewController(this, popupForm, popup::Fade);
    popupForm->setInitParam(QStringLiteral("回复评论"), QStringLiteral("请输入回复内容，不超过1000个中文字符"),
                            displayName.isEmpty() ? QString() : QStringLiteral("@%1: ").arg(displayName));
}

void TabletCommentDetailPanel::closeReply()
{
    TabletPanelKit::closePopup(m_commentAddView, [this] { return view(); });
}

void TabletCommentDetailPanel::AddShortCommentViewControllerDelegateKeyboardShowOrHide(bool shown)
{
    TabletPanelKit::followKeyboard(view(), shown);
}

void TabletCommentDetailPanel::AddShortCommentViewControllerDelegatePublish(const QString &, qint64 buttonTag)
{
    if (buttonTag == TabletCommentPopup::CancelTag) {
        closeReply();
        return;
    }
    if (buttonTag != TabletCommentPopup::SureTag)
        return;
    // Read before closeReply, which may clear m_commentAddView; with no popup left the tip falls
    // back to the wording for a new comment.
    const bool reply = m_commentAddView
                       && m_commentAddView->addCommentOrReplayType() != AddShortCommentViewController::NewComment;
    closeReply();
    UIViewZRProgressHUB::showHUDWithDetailText(
        view(), localText(reply ? QStringLiteral("回复评论成功") : QStringLiteral("发表评论成功")), 1.0);
    // Redraws what the model already holds; no request is sent from here.
    m_tableView->reloadData();
}
