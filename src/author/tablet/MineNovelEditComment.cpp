/*
 * Shows one of two comment lists of a novel and turns taps into requests. The rows and the paging
 * live in m_lists; m_selectType says which list the table, the cells and the refresh calls read. A
 * request's result comes back through the changed handler to showList, which hands the chosen list
 * to the table and reloads it. Writing goes through a popup that sends by itself and then reports
 * here, where a new comment is added to the lists. The view has to be built before the first load,
 * as showList does nothing without a table.
 */
#include "author/tablet/MineNovelEditComment.h"

#include "account/AccountService.h"
#include "author/tablet/MineNovelCommentLists.h"
#include "comments/model/CommentDetailModels.h"
#include "comments/model/NovelCommentViewModel.h"
#include "comments/model/PostedComment.h"
#include "comments/tablet/TabletPanelKit.h"
#include "foundation/screens/ZRPopupViewController.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <algorithm>

namespace popup = UIViewControllerZRPopupViewController;

namespace {

constexpr qreal kFooterButtonHeight = 40;
constexpr qreal kFooterInset = 15;

// Takes the segment's tag: 0 is the latest list, and any other value falls to the sticky one, so
// no tag is left without a list.
MineNovelCommentLists::Type listType(qint64 selectType)
{
    return selectType == 0 ? MineNovelCommentLists::Latest : MineNovelCommentLists::Sticky;
}

// Date and minutes of the service's time ("2016-05-01T12:00:00" shows "2016-05-01 12:00").
QString shownTime(const QString &createTime)
{
    // Sixteen characters reach just past the minutes, so seconds and whatever follows are cut. A
    // shorter or empty time stays as it is, because left() then returns the whole text.
    QString text = createTime.left(16);
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    return text;
}

} // namespace

MineNovelEditComment *MineNovelEditComment::initWithParam(qint64 novelId, platform::ViewController *host)
{
    auto *tab = new MineNovelEditComment(novelId, host);
    // Asking for the view builds the table first; without it the showList at the end of the next
    // call would return at once.
    tab->view();
    tab->relaodDataWhenChangeToVisible();
    return tab;
}

MineNovelEditComment::MineNovelEditComment(qint64 novelId, platform::ViewController *host)
    : ZRBaseViewController(nullptr), m_novelId(novelId), m_host(host)
{
    // Both callbacks test isViewLoaded() before they touch view(), so an answer never causes the
    // view to be built: without one the verdict is checked against a null view and a failure shows
    // no tip.
    m_lists = std::make_unique<MineNovelCommentLists>(
        novelId,
        [this](const AnswerVerdict &verdict, bool tips) {
            return UIViewZRProgressHUB::checkResponseData(isViewLoaded() ? view() : nullptr, verdict, tips);
        },
        [this](const QString &description) {
            if (isViewLoaded())
                UIViewZRProgressHUB::showRequestFailureWithError(view(), description);
        });
    m_lists->setChangedHandler([this] { showList(); });
    // Another account must not go on seeing this one's comments.
    platform::NotificationCenter::defaultCenter().observe(this, AccountService::kLoginOrLogoutNotification,
                                                          [this](const platform::Notification &) {
                                                              // The drop comes before the redraw in the same
                                                              // queued task, so showList copies the lists as they
                                                              // are after the drop into the table.
                                                              platform::Dispatch::mainAsync(this, [this] {
                                                                  m_lists->dropIfAccountChanged();
                                                                  showList();
                                                              });
                                                          });
}

MineNovelEditComment::~MineNovelEditComment()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // A popup whose text view has the focus hears the keyboard go down as the view tree
    // goes, when this screen is half gone: it tells nobody by then.
    for (auto *form : findChildren<AddShortCommentViewController *>(Qt::FindDirectChildrenOnly))
        form->setDelegate(nullptr);
    // Forms are created as children of this object, so the loop above also reaches one that
    // m_addShortCommentVC no longer points to. The popup is closed while the presenter can still
    // be looked up.
    closePopup();
    // The lists' callbacks hold a bare this, so the lists go here, while the views and other
    // members still exist.
    m_lists.reset();
}

void MineNovelEditComment::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    // The tab has its own bar and puts its views straight on view(), so the two supplied by the
    // base screen are hidden.
    navView()->setHidden(true);
    contentView()->setHidden(true);
    view()->setBackgroundColor(Qt::white);

    m_headView = new platform::View;
    m_headView->setBackgroundColor(Qt::white);
    m_segmentBGView = new platform::View;
    m_headView->addSubview(m_segmentBGView);
    view()->addSubview(m_headView);

    m_tableView = new ZRBaseRefreshTableView;
    m_tableView->registerClass<MineNovelCommentTableViewCell>(MineNovelCommentTableViewCell::reuseId);
    m_tableView->setEstimatedRowHeight(44);
    m_tableView->setupOPHTableController(true, true);
    m_tableView->setDelegates(this);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setTableFooterView(new platform::View);
    m_tableView->setBackgroundColor(Qt::white);
    view()->addSubview(m_tableView);

    m_footerView = new platform::View;
    m_footerView->setBackgroundColor(QColor(245, 245, 245));
    m_footerBtn = new platform::Button;
    m_footerBtn->setTitleFont(AppFont::hyQiHei(15));
    m_footerBtn->setBackgroundColor(Qt::white);
    // Half of the height of 40 gives a radius of 20, which makes both ends of the button full half
    // circles.
    m_footerBtn->layer()->setCornerRadius(kFooterButtonHeight / 2);
    m_footerBtn->layer()->setBorderColor(QColor(221, 221, 221));
    m_footerBtn->layer()->setBorderWidth(1);
    for (platform::Button::State state : {platform::Button::State::Normal, platform::Button::State::Highlighted}) {
        m_footerBtn->setTitle(localText(QStringLiteral("    请输入评论内容……")), state);
        m_footerBtn->setTitleColor(Palette::textLight, state);
    }
    connect(m_footerBtn, &platform::Button::touchUpInside, this, [this] { footerBtnPress(); });
    m_footerView->addSubview(m_footerBtn);
    view()->addSubview(m_footerView);

    // Order matters: the bar is added to m_segmentBGView, made above, and layoutTab tests only
    // m_headView before it uses all the other views, so it has to come last.
    createHeadNavBar();
    layoutTab();
}

// The titles stand in the order of the tags, 0 latest and 1 sticky. Swapping them would put the
// wrong list under each title, as listType and the cells' stick button go by that number.
void MineNovelEditComment::createHeadNavBar()
{
    m_headSegmentView = new ZRSegmentView(QRectF(0, 0, 240, kBarHeight), {},
                                          {localText(QStringLiteral("最新评论")), localText(QStringLiteral("置顶评论"))});
    m_headSegmentView->setDelegate(this);
    m_headSegmentView->setSelectBtnIndex(int(m_selectType));
    m_headSegmentView->setXl_buttonFont(16);
    m_headSegmentView->setXl_sliderColor(Palette::brandRed);
    m_headSegmentView->setXl_buttonColorSelected(Palette::brandRed);
    m_headSegmentView->setXl_buttonColorNormal(Qt::black);
    m_headSegmentView->setXl_splitColor(QColor::fromRgbF(0.8, 0.8, 0.8));
    m_headSegmentView->setXl_splitWidth(1);
    m_headSegmentView->setXl_splitHeight(14);
    m_headSegmentView->setXl_bottonLineHeight(1);
    m_headSegmentView->setXl_bottomSliderColor(Qt::transparent);
    m_headSegmentView->addAll();
    m_segmentBGView->addSubview(m_headSegmentView);
}

void MineNovelEditComment::viewDidLayoutSubviews()
{
    // The full layout also reloads the table, so it is run for a new size and not for each layout
    // pass.
    ZRBaseViewController::viewDidLayoutSubviews();
    // The page lays the tab out again after a turn.
    if (TabletPanelKit::takeNewSize(view(), m_laidOutSize))
        reLayoutAllViews(platform::Screen::statusBarOrientation());
}

// Bar and footer keep their heights and the table gets the rest. In a view of 768 by 1000 the
// table is 1000 - 44 - 64 = 892 high, the footer starts at 936 and the button is 768 - 30 = 738
// wide. Below a height of 108 the table is clamped to 0 and the footer sits right under the bar.
void MineNovelEditComment::layoutTab()
{
    if (!m_headView)
        return;
    const QSizeF size = view()->bounds().size();
    m_headView->setFrame(QRectF(0, 0, size.width(), kBarHeight));
    m_segmentBGView->setFrame(QRectF(0, 0, std::min<qreal>(size.width(), 240), kBarHeight));
    m_headSegmentView->setFrame(m_segmentBGView->bounds());
    const qreal tableHeight = std::max<qreal>(0, size.height() - kBarHeight - kFooterHeight);
    m_footerView->setFrame(QRectF(0, kBarHeight + tableHeight, size.width(), kFooterHeight));
    m_footerBtn->setFrame(QRectF(kFooterInset, (kFooterHeight - kFooterButtonHeight) / 2,
                                 std::max<qreal>(0, size.width() - 2 * kFooterInset), kFooterButtonHeight));
    TabletPanelKit::placeTable(m_tableView, QRectF(0, kBarHeight, size.width(), tableHeight));
}

// Row heights are worked out from the table's width, so the rows are reloaded after the frames
// have changed. An open popup is placed again too, with its editing state passed along.
void MineNovelEditComment::reLayoutAllViews(int orientation)
{
    layoutTab();
    if (m_tableView)
        m_tableView->reloadData();
    if (m_addShortCommentVC)
        popup::reSetFrameAndSubviews(orientation, popupParent(), m_addShortCommentVC->isEditing());
}

// Another account's rows are dropped first, or they would count as a filled list. The service is
// then asked only if the list is empty, no load of it is under way and showKept finds no copy. The
// closing showList draws what is there now, perhaps nothing; a later answer draws itself through
// the changed handler.
void MineNovelEditComment::relaodDataWhenChangeToVisible()
{
    const MineNovelCommentLists::Type type = listType(m_selectType);
    m_lists->dropIfAccountChanged();
    if (m_lists->list(type).isEmpty() && !m_lists->isLoading(type) && !m_lists->showKept(type))
        m_lists->load(type);
    showList();
}

// Fills the table's own paging before the reload, so rows and load-more state change together. The
// data source methods read m_lists directly, not this copy, so a change in the lists needs this
// call to keep the two in step.
void MineNovelEditComment::showList()
{
    if (!m_tableView)
        return;
    const MineNovelCommentLists::Type type = listType(m_selectType);
    ZRRefreshPaging &paging = m_tableView->paging();
    paging.dataArray = m_lists->list(type);
    paging.currentPageNo = quint64(m_lists->pageNo(type));
    paging.isLoadMoreData = m_lists->hasNextPage(type);
    m_tableView->reloadData();
}

// The list left behind may still be loading. Its answer cannot replace the one on screen, since
// showList looks up m_selectType when it runs.
void MineNovelEditComment::ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag)
{
    if (bar != m_headSegmentView || m_novelId <= 0)
        return;
    m_selectType = tag;
    relaodDataWhenChangeToVisible();
}

// Here isUp means load more, and its end is reported through the completion. A pull reloads the
// list and ends on the table itself instead. That answer may come after the tab is gone, hence the
// QPointer. The type is fixed at the start, so switching lists meanwhile does not redirect the
// request.
void MineNovelEditComment::ZRBaseRefreshTableViewDelegateUpRefreshReloadTableViewBlock(LoadMoreCompletion completion, bool isUp)
{
    const MineNovelCommentLists::Type type = listType(m_selectType);
    QPointer<MineNovelEditComment> self(this);
    if (isUp) {
        m_lists->loadMore(type, [completion] {
            if (completion)
                completion(true);
        });
        return;
    }
    m_lists->load(type, [self] {
        if (self && self->m_tableView)
            self->m_tableView->finishPullToRefresh();
    });
}

int MineNovelEditComment::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_lists->list(listType(m_selectType)).size());
}

platform::TableViewCell *MineNovelEditComment::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                     const platform::IndexPath &indexPath)
{
    auto *cell = static_cast<MineNovelCommentTableViewCell *>(
        tableView->dequeueReusableCell(MineNovelCommentTableViewCell::reuseId, indexPath));
    // value() gives an empty variant for an index past the end, so a stale row yields an empty map
    // and blank texts instead of an out-of-range access.
    const QVariantMap row = m_lists->list(listType(m_selectType)).value(indexPath.row).toMap();
    cell->setCommendId(MineNovelCommentLists::idOf(row));
    cell->setRow(indexPath.row);
    // The cell hands this type back with a button press, where 1 means unstick; it has to agree
    // with the button title chosen below.
    cell->setType(m_selectType);
    cell->setDelegate(this);
    cell->configCellData(row.value(QStringLiteral("displayName")).toString(),
                         shownTime(row.value(QStringLiteral("createTime")).toString()),
                         row.value(QStringLiteral("content")).toString(),
                         m_selectType == 0 ? QStringLiteral("  置顶  ") : QStringLiteral("  去顶  "));
    // The row's buttons act on the comment; the row itself is not picked.
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    return cell;
}

qreal MineNovelEditComment::heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    const QVariantMap row = m_lists->list(listType(m_selectType)).value(indexPath.row).toMap();
    return MineNovelCommentTableViewCell::heightFor(localText(row.value(QStringLiteral("content")).toString()),
                                                    tableView->frame().width());
}

// Goes by the type the cell was filled with, not by m_selectType, so the action matches the title
// on the pressed button. Unknown tags do nothing.
void MineNovelEditComment::mineNovelCommentTableViewCellBtnPress(qint64 buttonTag, qint64 commendId, qint64, qint64 type,
                                                                 const QString &nickName)
{
    switch (buttonTag) {
    case MineNovelCommentTableViewCell::ReplayTag:
        openAddCommentView(commendId, AddShortCommentViewController::ReplyToShort, nickName);
        break;
    case MineNovelCommentTableViewCell::DeleteTag: m_lists->remove(commendId); break;
    case MineNovelCommentTableViewCell::StickTag:
        if (type == 1)
            m_lists->unstick(commendId);
        else
            m_lists->stick(commendId);
        break;
    default: break;
    }
}

void MineNovelEditComment::footerBtnPress()
{
    openAddCommentView(0, AddShortCommentViewController::NewComment, QString());
}

// m_host is a QPointer: a host destroyed before the tab reads as null, and popups then go over the
// tab.
platform::ViewController *MineNovelEditComment::presenter()
{
    return m_host ? m_host.data() : this;
}

platform::View *MineNovelEditComment::popupParent()
{
    return popup::topView(presenter());
}

// An earlier popup is closed first, so m_addShortCommentVC can stand for the one open form. Id,
// novel, delegate and model are set before the form is presented.
void MineNovelEditComment::openAddCommentView(qint64 commentId, quint64 type, const QString &nickName)
{
    closePopup();
    auto *form = new AddShortCommentViewController(this);
    form->setCommentId(commentId);
    form->setBookId(m_novelId);
    form->setDelegate(this);
    form->setAddCommentOrReplayType(type);
    // The popup sends through the model it is given; one of neither kind says it cannot.
    if (type == AddShortCommentViewController::ReplyToShort && commentId > 0) {
        // A reply model belongs to one comment and the tab keeps no reference to it, so the form
        // has to hold it for as long as it sends.
        auto model = std::make_shared<ShortCmtDetailViewModel>(commentId);
        form->setShortCmtDetailViewModel(model);
        form->keepViewModel(model);
    } else if (type == AddShortCommentViewController::NewComment && m_novelId > 0) {
        // Made at the first new comment and then reused; the publish handler reads the posted
        // comment back from this same model.
        if (!m_postModel)
            m_postModel = std::make_shared<NovelCommentViewModel>(m_novelId, 0);
        form->setNovelCommentViewModel(m_postModel);
    }
    m_addShortCommentVC = form;
    popup::presentPopupViewController(presenter(), form, popup::Fade);
    // For the nickname "Tom" the last value is "@Tom: "; an empty nickname gives an empty text,
    // not a bare "@: ".
    form->setInitParam(QStringLiteral("回复评论"), QStringLiteral("请输入回复内容，不超过1000个中文字符"),
                       nickName.isEmpty() ? QString() : QStringLiteral("@") + nickName + QStringLiteral(": "));
}

// Also called with no popup open, by the destructor and before each new form, so a null
// m_addShortCommentVC is a normal case here.
void MineNovelEditComment::closePopup()
{
    TabletPanelKit::closePopup(m_addShortCommentVC, [this] { return popupParent(); });
}

void MineNovelEditComment::AddShortCommentViewControllerDelegatePublish(const QString &text, qint64 buttonTag)
{
    if (buttonTag == TabletCommentPopup::CancelTag) {
        closePopup();
        return;
    }
    if (buttonTag != TabletCommentPopup::SureTag || !m_addShortCommentVC)
        return;
    // Read before closePopup, since the form's type cannot be asked for once the pointer is
    // cleared.
    const bool reply = m_addShortCommentVC->addCommentOrReplayType() != AddShortCommentViewController::NewComment;
    if (!reply) {
        // The model puts the comment first, with the id the service gave it, right after
        // it has told the popup.
        platform::Dispatch::mainAsync(this, [this, text] {
            // The model's first row is taken only if its content equals the trimmed text.
            // Otherwise, as when the list is empty or begins with another comment, a row with id 0
            // is made from the text, so the new comment still appears.
            const QString sent = NSStringExtension::trim(text);
            QVariantMap posted = m_postModel ? m_postModel->shortNormalCmtList().value(0).toMap() : QVariantMap();
            if (posted.value(QStringLiteral("content")).toString() != sent)
                posted = PostedComment::make(0, m_novelId, sent);
            m_lists->addPosted(posted);
        });
    }
    closePopup();
    UIViewZRProgressHUB::showHUDWithDetailText(
        popupParent(), localText(reply ? QStringLiteral("回复评论成功") : QStringLiteral("发表评论成功")), 1.0);
    showList();
}

void MineNovelEditComment::AddShortCommentViewControllerDelegateKeyboardShowOrHide(bool shown)
{
    // The keyboard may move after the popup has closed; there is nothing left to shift then.
    if (m_addShortCommentVC)
        TabletPanelKit::followKeyboard(popupParent(), shown);
}
