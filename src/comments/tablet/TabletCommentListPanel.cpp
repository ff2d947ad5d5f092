/*
 * Runs the two-tab comment list of a novel: a head with the tab bar, the write button and the
 * close button, and a table below it. Rows come from listOf, which a subclass supplies per
 * section, and m_commentType decides the kind of cell, its height and which popup the write button
 * opens. A popup reports back through its publish delegate call, which closes it and, after a
 * post, shows a tip and redraws the table. Subclasses step in through the row, popup and closing
 * hooks.
 */
#include "comments/tablet/TabletCommentListPanel.h"

#include "comments/tablet/TabletCommentRows.h"
#include "comments/tablet/TabletPanelKit.h"
#include "detail/tablet/NovelDetailShortCmtTableViewCell.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <algorithm>

namespace popup = UIViewControllerZRPopupViewController;

namespace {

constexpr qreal kListRightInset = 12;
// A cross in the text face: the icon font has none.
const QChar kTabletCommentListPanelCloseGlyph(0x00D7);

} // namespace

TabletCommentListPanel::TabletCommentListPanel(qint64 novelId, QObject *parent)
    : ZRBaseViewController(parent), m_nid(novelId)
{
}

TabletCommentListPanel::~TabletCommentListPanel()
{
    // A popup whose text view has the focus hears the keyboard go down as the view tree
    // goes, when this panel is half gone: it tells nobody by then.
    for (auto *form : findChildren<AddShortCommentViewController *>(Qt::FindDirectChildrenOnly))
        form->setDelegate(nullptr);
    for (auto *form : findChildren<AddLongCommentViewController *>(Qt::FindDirectChildrenOnly))
        form->setDelegate(nullptr);
    // The derived part is already destroyed here, so no signal may reach the panel any more.
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

void TabletCommentListPanel::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    myInit();
}

// Builds the table and the head once and places them at the end. The head is added after the table
// and therefore lies above it.
void TabletCommentListPanel::myInit()
{
    m_tableView = TabletPanelKit::commentTable(this, this);
    view()->addSubview(m_tableView);

    m_headView = new platform::View;
    m_headView->setBackgroundColor(Qt::white);
    m_headView->layer()->setBorderWidth(::hairline());
    m_headView->layer()->setBorderColor(QColor(224, 224, 224));
    view()->addSubview(m_headView);
    navView()->setHidden(true);
    contentView()->setHidden(true);

    // The order of the titles has to match the values of m_commentType, since that value is used
    // below as the index of the selected button.
    m_rightCommentSegment = new ZRSegmentView(QRectF(15, 20, 160, 44), {}, {QStringLiteral("简评"), QStringLiteral("书评")});
    m_rightCommentSegment->setDelegate(this);
    m_rightCommentSegment->setXl_splitColor(QColor(204, 204, 204));
    m_rightCommentSegment->setXl_splitWidth(1);
    m_rightCommentSegment->setXl_splitHeight(14);
    m_rightCommentSegment->setXl_sliderColor(Palette::brandRed);
    m_rightCommentSegment->setXl_buttonColorSelected(Palette::brandRed);
    m_rightCommentSegment->setXl_buttonColorNormal(Qt::black);
    m_rightCommentSegment->setXl_buttonFont(16);
    m_rightCommentSegment->setXl_bottonLineHeight(1);
    m_rightCommentSegment->setXl_bottomSliderColor(Qt::transparent);
    m_rightCommentSegment->setSelectBtnIndex(int(m_commentType));
    m_headView->addSubview(m_rightCommentSegment);
    // Comes after the colours, sizes and selected index have been set; keep new settings above it.
    m_rightCommentSegment->addAll();

    m_rightCommentBtn = new platform::Button;
    m_rightCommentBtn->setTitleFont(AppFont::hyQiHei(15));
    m_rightCommentBtn->setBackgroundColor(Palette::brandRed);
    m_rightCommentBtn->layer()->setCornerRadius(4);
    for (platform::Button::State state : {platform::Button::State::Normal, platform::Button::State::Highlighted}) {
        m_rightCommentBtn->setTitle(localText(QStringLiteral("写评论")), state);
        m_rightCommentBtn->setTitleColor(Qt::white, state);
    }
    connect(m_rightCommentBtn, &platform::Button::touchUpInside, this, [this] { writeCommentPress(); });
    m_closeBtn = new platform::Button;
    m_closeBtn->setTitleFont(AppFont::hyQiHei(30));
    for (platform::Button::State state : {platform::Button::State::Normal, platform::Button::State::Highlighted}) {
        m_closeBtn->setTitle(QString(kTabletCommentListPanelCloseGlyph), state);
        m_closeBtn->setTitleColor(Palette::textGrey, state);
    }
    connect(m_closeBtn, &platform::Button::touchUpInside, this, [this] { closeBtnPress(); });
    m_headView->addSubview(m_rightCommentBtn);
    m_headView->addSubview(m_closeBtn);
    layoutPanel();
}

void TabletCommentListPanel::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // The host lays the panel over its whole area again after a turn.
    if (TabletPanelKit::takeNewSize(view(), m_laidOutSize))
        reLayoutAllViews(platform::Screen::statusBarOrientation(), m_laidOutSize);
}

// Places the head and the table from the view's current size. In a view 500 wide the close button
// spans 446 to 490, the write button 350 to 434, and the table is 488 wide. The clamps keep a very
// small view from giving the table a negative size.
void TabletCommentListPanel::layoutPanel()
{
    // A layout pass can come before myInit has made the head.
    if (!m_headView)
        return;
    const QSizeF size = view()->bounds().size();
    m_headView->setFrame(QRectF(0, 0, size.width(), kHeadHeight));
    m_closeBtn->setFrame(QRectF(size.width() - 54, 20, 44, 44));
    m_rightCommentBtn->setFrame(QRectF(size.width() - 54 - 96, 27, 84, 30));
    // The rows' counts sit at their right edge: the list keeps clear of the panel's.
    TabletPanelKit::placeTable(m_tableView, QRectF(0, kHeadHeight, std::max<qreal>(0, size.width() - kListRightInset),
                                                   std::max<qreal>(0, size.height() - kHeadHeight)));
}

// The size argument is left unused here, as layoutPanel reads the view's bounds itself. Popups
// still open are placed again too, each with its own editing state.
void TabletCommentListPanel::reLayoutAllViews(int orientation, QSizeF)
{
    layoutPanel();
    if (m_addShortCmtVC)
        popup::reSetFrameAndSubviews(orientation, view(), m_addShortCmtVC->isEditing());
    if (m_addLongCmtVC)
        popup::reSetFrameAndSubviews(orientation, view(), m_addLongCmtVC->isEditing());
}

void TabletCommentListPanel::closeBtnPress()
{
    // Nobody to ask: the panel takes itself away.
    view()->removeFromSuperview();
    // Deleted later rather than at once: the call can come from the close button's own signal, and
    // that button must outlive its handler.
    deleteLater();
}

// Gives an empty map for a row outside its section's list, so that the cell and height code need
// no range check of their own.
QVariantMap TabletCommentListPanel::commentAt(const platform::IndexPath &indexPath) const
{
    const QVariantList list = listOf(indexPath.section);
    return indexPath.row >= 0 && indexPath.row < list.size() ? list.at(indexPath.row).toMap() : QVariantMap();
}

int TabletCommentListPanel::numberOfRowsInSection(platform::TableView *, int section)
{
    return int(listOf(section).size());
}

// Builds a row for the current tab. The cell class and the height both follow m_commentType, so a
// change of tab needs a reload of the table, or old cells would stand in rows measured for the
// other kind.
platform::TableViewCell *TabletCommentListPanel::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                       const platform::IndexPath &indexPath)
{
    // Runs before the row's comment is read, so a hook that changes the list at once is already
    // reflected in this row.
    willShowRow(indexPath);
    // Overwritten for each row built: it is the last comment drawn, not a selected one.
    m_commentDetail = BookLibCommentDetail(commentAt(indexPath));
    if (m_commentType == LongTab) {
        auto *cell = static_cast<NovelDetailLongCmtTableViewCell *>(
            tableView->dequeueReusableCell(NovelDetailLongCmtTableViewCell::reuseId, indexPath));
        TabletCommentRows::fillLong(cell, m_commentDetail, TabletCommentRows::kLineSpacing);
        // Styled after filling, so that a subclass has the last word on what the row shows.
        styleLongRow(cell, indexPath);
        return cell;
    }
    auto *cell = static_cast<NovelDetailShortCmtTableViewCell *>(
        tableView->dequeueReusableCell(NovelDetailShortCmtTableViewCell::reuseId, indexPath));
    TabletCommentRows::fillShort(cell, m_commentDetail, NovelDetailShortCmtTableViewCell::ListRow, m_commentDetail.content());
    styleShortRow(cell, indexPath);
    return cell;
}

// Does nothing by default: the row stays as fillShort left it, and a subclass overrides this to
// add its own touches.
void TabletCommentListPanel::styleShortRow(NovelDetailShortCmtTableViewCell *, const platform::IndexPath &)
{
}

void TabletCommentListPanel::styleLongRow(NovelDetailLongCmtTableViewCell *cell, const platform::IndexPath &)
{
    // Cells are reused, so the delegate is set each time; the base panel takes no presses from
    // review rows, while a subclass that does sets itself here.
    cell->setDelegate(nullptr);
}

// Height of a short comment's row: the fixed part plus the measured text. An empty text is not
// measured and leaves the fixed part alone.
qreal TabletCommentListPanel::shortRowHeight(const QString &content, qint64 extType, qreal width) const
{
    if (content.isEmpty())
        return kShortEmptyHeight;
    return kShortEmptyHeight + TabletCommentRows::commentTextHeight(content, extType, width);
}

// Measures with the width left after the list's insets, so the table must have its frame before
// rows are asked for. Short comments grow with their text, reviews only up to a limit.
qreal TabletCommentListPanel::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    const BookLibCommentDetail detail(commentAt(indexPath));
    const QString content = detail.content();
    const qreal width = m_tableView->frame().width() - TabletCommentRows::kListInsets;
    if (m_commentType == LongTab) {
        if (content.isEmpty())
            return kLongEmptyHeight;
        // Uses the same line spacing as fillLong, or the measured and drawn text would differ. If
        // the fixed part were 100, the text 300 and the limit 250, the row would be 250 high, not
        // 400.
        return std::min(kLongMaxHeight,
                        kLongEmptyHeight
                            + TabletCommentRows::reviewTextHeight(content, width, TabletCommentRows::kLineSpacing));
    }
    return shortRowHeight(content, detail.extType(), width);
}

void TabletCommentListPanel::writeCommentPress()
{
    if (m_commentType == ShortTab)
        openAddShortCommentView(m_nid);
    else
        openAddLongCommentView(m_nid);
}

// Opens the popup for a new short comment, replacing one still open. The id 0 and the NewComment
// mode go together: no existing comment is being answered. The subclass's prepareShortPopup runs
// before the popup is presented, and the title and hint are set after it.
void TabletCommentListPanel::openAddShortCommentView(qint64 novelId)
{
    closeShortPopup();
    auto *form = new AddShortCommentViewController(this);
    form->setBookId(novelId);
    form->setCommentId(0);
    form->setDelegate(this);
    form->setAddCommentOrReplayType(AddShortCommentViewController::NewComment);
    prepareShortPopup(form);
    m_addShortCmtVC = form;
    popup::presentPopupViewController(this, form, popup::Fade);
    form->setInitParam(QStringLiteral("发表评论"), QStringLiteral("请输入评论内容，不超过1000个中文字符"), QString());
}

// The review's counterpart, with a slot of its own. The panel is the popup's parent, which is how
// the destructor finds it even after m_addLongCmtVC has been cleared.
void TabletCommentListPanel::openAddLongCommentView(qint64 novelId)
{
    closeLongPopup();
    auto *form = new AddLongCommentViewController(this);
    form->setCommentId(0);
    form->setBookId(novelId);
    form->setDelegate(this);
    prepareLongPopup(form);
    m_addLongCmtVC = form;
    popup::presentPopupViewController(this, form, popup::Fade);
}

void TabletCommentListPanel::closeShortPopup()
{
    // The view is passed as a callable, so view() is evaluated only if closePopup asks for it.
    TabletPanelKit::closePopup(m_addShortCmtVC, [this] { return view(); });
}

void TabletCommentListPanel::closeLongPopup()
{
    TabletPanelKit::closePopup(m_addLongCmtVC, [this] { return view(); });
}

// The tip goes on the panel's own view, not on the popup, so closing the popup does not take it
// away. The table is redrawn from the lists as they stand, without a new request, so the posted
// comment has to be in them by now.
void TabletCommentListPanel::showPosted(double seconds)
{
    UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(QStringLiteral("发表评论成功")), seconds);
    m_tableView->reloadData();
}

void TabletCommentListPanel::shortPosted(const QString &)
{
    closeShortPopup();
    showPosted(1.5);
}

void TabletCommentListPanel::longPosted(const QString &)
{
    closeLongPopup();
    showPosted(1.0);
}

// The success tip follows SureTag at once, so the popup has to send that tag only when the comment
// has been posted. Other tags are ignored and leave the popup open.
void TabletCommentListPanel::AddShortCommentViewControllerDelegatePublish(const QString &text, qint64 buttonTag)
{
    if (buttonTag == TabletCommentPopup::CancelTag)
        closeShortPopup();
    else if (buttonTag == TabletCommentPopup::SureTag)
        shortPosted(text);
}

void TabletCommentListPanel::AddLongCommentViewControllerDelegatePublish(const QString &text, qint64 buttonTag)
{
    if (buttonTag == TabletCommentPopup::CancelTag)
        closeLongPopup();
    else if (buttonTag == TabletCommentPopup::SureTag)
        longPosted(text);
}

// The panel's view is what the popup was presented over, so both kinds of popup hand the same view
// to followKeyboard.
void TabletCommentListPanel::AddShortCommentViewControllerDelegateKeyboardShowOrHide(bool shown)
{
    TabletPanelKit::followKeyboard(view(), shown);
}

void TabletCommentListPanel::AddLongCommentViewControllerDelegateKeyboardShowOrHide(bool shown)
{
    TabletPanelKit::followKeyboard(view(), shown);
}
