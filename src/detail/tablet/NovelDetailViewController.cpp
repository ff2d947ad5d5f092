/*
 * Shows one novel on a tablet in two side-by-side tables, fed by view models that the page owns.
 * Loading the view builds the tables and four long-lived cells, subscribes to the models' signals,
 * then asks for the data. An answer is moved to the main thread and copied into the page's novel
 * and author records; the introduction cell is refilled from them and both tables reload, so rows
 * and heights are worked out from those records. Layout reloads the tables again when a table's
 * width changes. Reading, commenting and sharing stay closed until the novel record has a positive
 * id, and an application-wide event filter offers the back swipe while the page is showing.
 */
#include "detail/tablet/NovelDetailViewController.h"

#include "BookShelf/BookcaseService.h"
#include "comments/model/NovelCommentViewModel.h"
#include "detail/NovelSignBadge.h"
#include "detail/kit/DetailLook.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/tablet/NovelDetailActionViewModel.h"
#include "detail/tablet/NovelDetailMainViewModel.h"
#include "detail/tablet/NovelDetailPageRows.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSDictionaryExtension.h"
#include "foundation/values/Palette.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "foundation/widgets/ZRStarRatingView.h"
#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"
#include "shell/SiteLinks.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <optional>

#include <algorithm>

using namespace UIViewControllerHudTips;

namespace {

const QColor kLeftBackground(52, 44, 40);
const QColor kRightBackground(246, 244, 240);
// Registration in myInit and dequeuing in cellForRowAtIndexPath must use this same string.
const QString kPlainRow = QStringLiteral("NovelDetailTableViewCellIndentifier");
// Taken off the table width before text is measured, for the author row and the introduction
// alike: a 280 wide table measures its text against 255.
constexpr qreal kMeasureInset = 25;

// Font and line spacing have to match those the label is drawn with, or the row comes out too tall
// or too short. Empty text takes no height at all. The width is held at 1 or more because a table
// that has no frame yet would give 0 - 25 = -25.
qreal textHeight(const QString &text, qreal width, qreal lineSpacing)
{
    if (text.isEmpty())
        return 0;
    platform::TextMeasure::Options options;
    options.lineSpacing = lineSpacing;
    return platform::TextMeasure::boundingSize(text, AppFont::hyQiHei(14), std::max<qreal>(1, width), options).height();
}

// A row of the left table that shows one of the author's novels.
class AuthorNovelRow : public platform::TableViewCell {
public:
    explicit AuthorNovelRow(const QString &reuseIdentifier) : platform::TableViewCell(reuseIdentifier)
    {
        setBackgroundColor(Qt::transparent);
        setSeparatorColor(Qt::transparent);
        // A tap on it does nothing, so it shows none.
        setSelectionStyle(SelectionStyle::None);
        textLabel()->setFont(AppFont::hyQiHei(13));
        textLabel()->setTextColor(Qt::white);
    }
};

} // namespace

// The full-width back swipe: a drag to the right across a third of the page pops it,
// wherever it starts, while this page is on top of a stack of more than one screen and
// no push or pop is moving.
class TabletDetailBackSwipe : public QObject {
public:
    explicit TabletDetailBackSwipe(NovelDetailViewController *page) : m_page(page) {}

    // Returning early when the state is unchanged makes repeated calls harmless and keeps
    // installing and removing paired. The filter sits on the application because presses go to the
    // child widgets under the pointer, not to the page's own view.
    void setActive(bool active)
    {
        if (active == m_active || !qApp)
            return;
        m_active = active;
        if (active)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    // Checked at the moment of release, not at the press, since the stack may have changed during
    // the drag. With a single screen on the stack there is nothing to go back to.
    bool shouldBegin() const
    {
        platform::NavigationController *nav = m_page ? m_page->navigationController() : nullptr;
        return nav && nav->viewControllers().size() > 1 && !nav->isTransitioning()
               && dynamic_cast<NovelDetailViewController *>(nav->topViewController()) == m_page;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        // An application filter sees the events of the whole program, so everything but a press or
        // release leaves here before any other work.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            return false;
        // Objects that are not widgets, such as a QWindow, also pass through the filter; the cast
        // gives null for them. Widgets outside the page's view neither start nor finish a swipe.
        auto *widget = qobject_cast<QWidget *>(watched);
        platform::View *view = m_page && m_page->isViewLoaded() ? m_page->view() : nullptr;
        if (!widget || !view || !(widget == view || view->isAncestorOf(widget)))
            return false;
        // Taken from the global position so that press and release compare in the page's
        // coordinates, whichever child widget received them.
        const QPointF at = view->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition());
        if (type == QEvent::MouseButtonPress) {
            m_start = at;
            // The press is only noted and passed on, so buttons and rows still get it.
            return false;
        }
        // On a view 900 wide the pointer must move more than 300 to the right, and further
        // sideways than up or down: 350 across with 200 down counts, 350 across with 400 down does
        // not. A drag to the left gives a negative distance and fails the first comparison.
        // Without a noted press the rest is not evaluated.
        const bool swiped = m_start
                            && at.x() - m_start->x() > view->bounds().width() * NovelDetailViewController::kSwipeFraction
                            && std::abs(at.y() - m_start->y()) < std::abs(at.x() - m_start->x());
        // Cleared whatever the outcome, so a later release cannot be paired with an old press.
        m_start.reset();
        if (!swiped || !shouldBegin())
            return false;
        m_page->navigationController()->popViewController(true);
        // Swallowing the release keeps the widget under the pointer from also taking the swipe as
        // a click.
        return true;
    }

private:
    QPointer<NovelDetailViewController> m_page;
    // Where the current press began, in the page view's coordinates; empty when no press is
    // waiting for its release.
    std::optional<QPointF> m_start;
    bool m_active = false;
};

// A name of nothing but blanks is kept as a null string in the page, while the main view model
// receives the name exactly as passed. Views are not made here but in myInit, so the cell and
// table pointers stay null until the view loads.
NovelDetailViewController::NovelDetailViewController(qint64 novelId, qint64 typeId, const QString &authorName, QObject *parent)
    : ZRBaseViewController(parent),
      m_nid(novelId),
      m_typeId(typeId),
      m_authorName(authorName.trimmed().isEmpty() ? QString() : authorName),
      m_mainViewModel(std::make_unique<NovelDetailMainViewModel>(novelId, typeId, authorName)),
      m_actionViewModel(std::make_unique<NovelDetailActionViewModel>(novelId)),
      m_commentViewModel(std::make_shared<NovelCommentViewModel>(novelId, 0)),
      m_backSwipe(std::make_unique<TabletDetailBackSwipe>(this))
{
    setHidesBottomBarWhenPushed(true);
}

// Null until myInit has run, and null again once the table widget has been deleted.
platform::TableView *NovelDetailViewController::leftTableView() const
{
    return m_leftTableView;
}

QKTableView *NovelDetailViewController::tableView() const
{
    return m_tableView;
}

// Runs before the members are destroyed, so the view models still exist while the filter, the
// subscriptions and the tables that refer to them are taken down.
NovelDetailViewController::~NovelDetailViewController()
{
    m_backSwipe->setActive(false);
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
    // The tables go first, with the kept rows they show; the rows they do not show are the page's.
    delete m_leftTableView.data();
    delete m_tableView.data();
    // A kept row that was inside a table died with it and its QPointer now reads null. One that
    // still exists without a parent has no other owner, so it is deleted here; the parent check
    // prevents a second delete.
    for (platform::TableViewCell *cell : std::initializer_list<platform::TableViewCell *>{
             m_coverCell.data(), m_introCell.data(), m_commentHeaderCell.data(), m_cmtsListCell.data()}) {
        if (cell && !cell->parentWidget())
            delete cell;
    }
}

// The gate for the page's actions: btnPress, writeCommentPress and shareBook return at once while
// it is false, and dataAnswered enables the buttons by it.
bool NovelDetailViewController::detailLoaded() const
{
    return m_novelDetail.novelId() > 0;
}

// This row comes from the table's reuse pool and is not held by the page, so it is looked up on
// each call. Callers must expect null.
NovelDetailLeftCell1TableViewCell *NovelDetailViewController::actionRow() const
{
    return m_leftTableView ? dynamic_cast<NovelDetailLeftCell1TableViewCell *>(m_leftTableView->cellForRowAtIndexPath({0, 1}))
                           : nullptr;
}

NovelDetailRightCommendTableViewCell *NovelDetailViewController::recommendRow() const
{
    return m_tableView ? dynamic_cast<NovelDetailRightCommendTableViewCell *>(m_tableView->cellForRowAtIndexPath({0, 1}))
                       : nullptr;
}

// --- Rules -------------------------------------------------------------------------------------

qreal NovelDetailViewController::authorRowHeight(const QString &introduce, qreal tableWidth)
{
    // The introduction is trimmed first, so one made only of blanks measures as empty and adds no
    // text height.
    return NovelDetailLeftCell2TableViewCell::heightFor(
        textHeight(introduce.trimmed(), tableWidth - kMeasureInset, NovelDetailLeftCell2TableViewCell::kIntroLineSpacing));
}

qreal NovelDetailViewController::introRowHeight(const QString &intro, qreal tableWidth)
{
    // heightForRowAtIndexPath forms the same sum itself, because it also needs the bare text
    // height for the comment panel. A change to one belongs in the other.
    return textHeight(intro, tableWidth - kMeasureInset, NovelDetailIntroCell::kIntroLineSpacing)
           + NovelDetailIntroCell::kChrome;
}

qreal NovelDetailViewController::commentPanelHeight(qreal introTextHeight, qreal screenHeight)
{
    // The panel takes what the introduction leaves of the screen, but never less than 300. With a
    // text height of 100, a screen of 1024 gives 1024 - 511 - 64 = 449, while one of 768 would
    // give 193 and so gets 300.
    return std::max(kCommentPanelMinimum, screenHeight - (introTextHeight + 411) - 64);
}

QString NovelDetailViewController::figuresText(qint64 charCount, qint64 viewTimes)
{
    // Negative counts are shown as 0, so -1 and 25 become "0字 / 25人气".
    return QStringLiteral("%1字 / %2人气").arg(std::max<qint64>(0, charCount)).arg(std::max<qint64>(0, viewTimes));
}

QString NovelDetailViewController::updateText(const QVariant &lastUpdateTime)
{
    // Only a value that really holds a string is used; a number or a missing value leaves the
    // label with no time after it. "2015-03-02T10:20:30" is shown as "2015-03-02 10:20:30".
    const QString time = lastUpdateTime.typeId() == QMetaType::QString ? lastUpdateTime.toString() : QString();
    return QStringLiteral("更新时间: %1").arg(QString(time).replace(QLatin1Char('T'), QLatin1Char(' ')));
}

// --- Loading -----------------------------------------------------------------------------------

void NovelDetailViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    addLeftBarPopButtonItem();
    addRightBarTextButtonItem(localText(QStringLiteral("分享")));
    navTitleLabel()->setText(localText(QStringLiteral("书籍详情")));
    // Has to come before setActionsEnabled and setReprintNotices, which use the cells made in it,
    // and before loadData, so that the subscriptions are in place when the first answer is sent.
    // The bar button is added earlier still, so that it is disabled along with the others.
    myInit();
    // The inherited content view only lends its frame to the tables' container, so it goes
    // underneath, where it cannot cover them.
    contentView()->lower();
    setActionsEnabled(false);

    // The data part reads its cached copies off the main thread by itself.
    m_mainViewModel->loadData();
    setReprintNotices();
    ContentsService::sharedInstance().preloadBookChapters(m_nid);
    BookcaseService::sharedInstance().sendbackNovelViewChapter(m_nid, 0);
}

void NovelDetailViewController::myInit()
{
    platform::View *root = view();
    root->setBackgroundColor(kRightBackground);
    m_mainContentView = new platform::View;
    m_mainContentView->setBackgroundColor(kRightBackground);
    root->addSubview(m_mainContentView);

    m_leftTableView = new platform::TableView;
    m_leftTableView->setBackgroundColor(kLeftBackground);
    m_leftTableView->setSeparatorColor(Qt::transparent);
    // The static casts in cellForRowAtIndexPath rely on these registrations: the class given for
    // an identifier must be the one the row is cast to there.
    m_leftTableView->registerClass<NovelDetailLeftCell1TableViewCell>(NovelDetailLeftCell1TableViewCell::reuseId);
    m_leftTableView->registerClass<NovelDetailLeftCell2TableViewCell>(NovelDetailLeftCell2TableViewCell::reuseId);
    m_leftTableView->registerClass<AuthorNovelRow>(kPlainRow);
    m_leftTableView->setDataSource(this);
    m_leftTableView->setDelegate(this);

    m_tableView = new QKTableView;
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorColor(Qt::transparent);
    m_tableView->setEstimatedRowHeight(44);
    m_tableView->setEnableRefresh(true);
    // The right table has a fixed set of rows, so there is nothing more to load at its end;
    // pulling down reloads the whole page.
    m_tableView->setEnableLoadMore(false);
    m_tableView->registerClass<NovelDetailRightCommendTableViewCell>(NovelDetailRightCommendTableViewCell::reuseId);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_mainContentView->addSubview(m_leftTableView);
    m_mainContentView->addSubview(m_tableView);

    // These four exist once each and bypass the reuse pool, because the page writes to them
    // directly, even while no table shows them.
    m_coverCell = new NovelDetailCoverCell;
    m_introCell = new NovelDetailIntroCell;
    m_commentHeaderCell = new NovelDetailCommentHeaderCell;
    m_cmtsListCell = new NovelDetailRightCmtsListlTableViewCell;
    // Without this a table could dispose of a cell it takes out, while the page still fills it and
    // hands it back on the next reload. The price is that the destructor has to delete the ones
    // left without a parent.
    for (platform::TableViewCell *cell : std::initializer_list<platform::TableViewCell *>{
             m_coverCell.data(), m_introCell.data(), m_commentHeaderCell.data(), m_cmtsListCell.data()})
        cell->setKeptWhenRemoved(true);
    m_cmtsListCell->setFromVC(this);
    m_cmtsListCell->setDelegate(this);
    // The cell gets a bare pointer; the page keeps the model alive and deletes the cell before its
    // own members go.
    m_cmtsListCell->setCommentViewModel(m_commentViewModel.get());
    // Connected once, here, as the cell lasts as long as the page. Doing it where rows are handed
    // out would add another connection at each reload, and one tap would then act several times.
    for (platform::Button *button : m_introCell->buttons())
        connect(button, &platform::Button::touchUpInside, this, [this](platform::Button *sender) { btnPress(sender); });
    connect(m_commentHeaderCell->rightCommentBtn(), &platform::Button::touchUpInside, this, [this] { writeCommentPress(); });
    m_commentHeaderCell->rightCommentSegment()->setDelegate(this);

    QPointer<NovelDetailViewController> self(this);
    NovelDetailMainViewModel *model = m_mainViewModel.get();
    // The model belongs to the page, so the bare pointer may be used only after the check that the
    // page still exists.
    m_tableView->setWhenRefreshStart([self, model] {
        if (self)
            model->reloadData();
    });
    // Only the value 1 brings up the waiting sign; dataAnswered takes it down. Both go through the
    // main thread because they touch widgets.
    m_subscriptions << m_mainViewModel->reladFromRemoteSignal().subscribe([self](qint64 value) {
        platform::Dispatch::mainAsync(self, [self, value] {
            if (value == 1)
                hud_show(self.data());
        });
    });
    m_subscriptions << m_mainViewModel->reloadSignal().subscribe(
        [self](const QString &text) { platform::Dispatch::mainAsync(self, [self, text] { self->dataAnswered(text); }); });
    // Unlike the two above, this answer is handled straight away within the signal, without a hop
    // to the main thread.
    m_subscriptions << m_actionViewModel->addFavorSignal().subscribe([self](const QString &text) {
        if (self)
            self->likeAnswered(text);
    });
}

void NovelDetailViewController::viewWillAppear(bool animated)
{
    ZRBaseViewController::viewWillAppear(animated);
    if (getScreenIsChange()) {
        // Cleared before the new frame is applied, so one screen change is handled once and not at
        // each later appearance.
        setScreenIsChange(false);
        reSetFrameWhenScreenChange(platform::Screen::statusBarOrientation(), view()->bounds().size());
    }
}

void NovelDetailViewController::viewDidAppear(bool animated)
{
    ZRBaseViewController::viewDidAppear(animated);
    // The page's own swipe takes the place of the stack's edge swipe while it shows.
    if (platform::NavigationController *nav = navigationController())
        nav->setInteractivePopGestureEnabled(false);
    // Switched on only now, when the page is in place, and off again in viewWillDisappear. A page
    // that comes back after the one above it is popped therefore gets its swipe back.
    m_backSwipe->setActive(true);
}

void NovelDetailViewController::viewWillDisappear(bool animated)
{
    ZRBaseViewController::viewWillDisappear(animated);
    m_backSwipe->setActive(false);
}

void NovelDetailViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    // A layout pass can arrive before myInit has made the container and tables.
    if (!m_mainContentView)
        return;
    const QRectF bounds = view()->bounds();
    const QRectF content = contentView()->frame();
    m_mainContentView->setFrame(content);
    // For a content width of 1024 the left table gets 280, and the right one starts at 290 and is
    // 1024 - 280 - 20 = 724 wide, which leaves 10 free on either side. Content narrower than 280
    // goes wholly to the left table and the right one shrinks to 0.
    const qreal left = std::min(kLeftWidth, content.width());
    m_leftTableView->setFrame(QRectF(0, 0, left, content.height()));
    m_tableView->setFrame(QRectF(left + 10, 0, std::max<qreal>(0, content.width() - left - 20), content.height()));
    // The stored size is invalid until the first pass has ended, so the first layout is not taken
    // for a turn of the screen. A view exactly as wide as it is high counts as portrait.
    if (m_laidOutSize.isValid() && m_laidOutSize != bounds.size()) {
        const int orientation = bounds.width() > bounds.height() ? platform::Screen::LandscapeLeft
                                                                 : platform::Screen::Portrait;
        reSetFrameWhenScreenChange(orientation, bounds.size());
    }
    m_laidOutSize = bounds.size();
    // A layout pass keeps the rows; only a new table width, which the text rows are
    // measured against, has them measured again.
    if (measuredWidths() != m_measuredWidths)
        reloadTables();
}

// The size type serves as a plain pair here: its width is the left table's width and its height is
// the right table's width.
QSizeF NovelDetailViewController::measuredWidths() const
{
    return QSizeF(m_leftTableView ? m_leftTableView->frame().width() : 0, m_tableView ? m_tableView->frame().width() : 0);
}

void NovelDetailViewController::reloadTables()
{
    // Noted before the reload, so that the next layout pass finds the widths unchanged and does
    // not reload again.
    m_measuredWidths = measuredWidths();
    if (m_leftTableView)
        m_leftTableView->reloadData();
    if (m_tableView)
        m_tableView->reloadData();
}

// Needs the cells from myInit. The bar button is the only one tested for null.
void NovelDetailViewController::setActionsEnabled(bool enabled)
{
    for (platform::Button *button : m_introCell->buttons())
        button->setEnabled(enabled);
    m_commentHeaderCell->rightCommentBtn()->setEnabled(enabled);
    if (navRightBtn())
        navRightBtn()->setEnabled(enabled);
}

// Handles success and failure alike up to the status check, so the waiting sign and the refresh
// state end in both cases. Text other than the four codes is a message for the reader, and empty
// text ends the load silently.
void NovelDetailViewController::dataAnswered(const QString &text)
{
    hud_hide(this);
    m_tableView->finishLoading();
    static const QStringList statuses{QStringLiteral("200"), QStringLiteral("201"), QStringLiteral("202"),
                                      QStringLiteral("203")};
    if (statuses.contains(text)) {
        const QVariantMap detail = m_mainViewModel->novelDetailDict();
        // An empty detail map leaves the record as it was, so an answer without details does not
        // wipe what is already on show. The author record is replaced each time.
        if (!detail.isEmpty())
            m_novelDetail.setMemberships(detail);
        m_authorInfo.setMemberships(m_mainViewModel->authorInfoDict());
        // Decided by the record and not by the status: a successful answer that brought no novel
        // id leaves the buttons off.
        setActionsEnabled(detailLoaded());
        setReprintNotices();
        fillIntro();
        // Needed even though the introduction cell was just filled in place, because its row
        // height and the comment panel's both follow from the new text.
        reloadTables();
        return;
    }
    if (!text.isEmpty())
        hud_showTips(this, text, 1.5);
}

void NovelDetailViewController::setReprintNotices()
{
    // The notices show only for a record with a positive author id, so the call from viewDidLoad,
    // made before any answer, and the one after each answer can share this rule.
    const bool hidden = m_novelDetail.authorId() <= 0;
    m_coverCell->leftCopyright0()->setHidden(hidden);
    m_coverCell->leftCopyright1()->setHidden(hidden);
}

void NovelDetailViewController::fillIntro()
{
    NovelDetailIntroCell *cell = m_introCell;
    cell->rightIntroTitleLabel()->setText(localText(m_novelDetail.novelName()));
    cell->rightIntroPointStartView()->changeStarForegroundViewWithScore(m_novelDetail.point());
    platform::TextAttributes attributes;
    // Font and line spacing repeat what textHeight measures with; changing them here alone would
    // make the text and its row disagree.
    attributes.font = AppFont::hyQiHei(14);
    attributes.foregroundColor = Palette::greyF(0.35);
    attributes.lineSpacing = NovelDetailIntroCell::kIntroLineSpacing;
    const QString intro = m_novelDetail.intro();
    cell->rightIntroContentLabel()->setAttributedText(
        platform::AttributedString(intro.isNull() ? QString() : localText(intro), attributes));
    NovelDetailIntroCell::setPill(cell->rightIntroCategoryLabel(),
                                  localText(QStringLiteral("   %1  .").arg(m_novelDetail.typeName())), QColor(140, 120, 100));
    NovelDetailIntroCell::setPill(
        cell->rightIntroStatusLabel(),
        localText(m_novelDetail.isFinish() ? QStringLiteral("   已完结  .") : QStringLiteral("   连载中  .")),
        QColor(110, 150, 90));
    const QString sign = m_novelDetail.signStatus();
    const std::optional<QColor> badge = NovelSignBadge::tabletColour(sign);
    // Some sign states have no colour, and then the label is hidden and its old text left alone.
    // It is shown again as soon as a later record has one.
    cell->rightIntroVipLabel()->setHidden(!badge);
    if (badge)
        NovelDetailIntroCell::setPill(cell->rightIntroVipLabel(), localText(QStringLiteral("   %1  .").arg(sign)), *badge);
    // The label texts have changed, so the cell has to place its parts again.
    cell->setNeedsLayout();
}

// --- Tables ------------------------------------------------------------------------------------

int NovelDetailViewController::numberOfSectionsInTableView(platform::TableView *tableView)
{
    // Left: cover and actions, the author, the author's novels. Right: introduction,
    // recommendations and comment header in one section, the comment panel in the other.
    return tableView == m_leftTableView ? 3 : 2;
}

int NovelDetailViewController::numberOfRowsInSection(platform::TableView *tableView, int section)
{
    if (tableView == m_leftTableView) {
        if (section == 0)
            return 2;
        if (section == 1)
            return 1;
        // Read from the view model at the time of asking, so a changed list needs a table reload
        // before its rows match.
        return int(m_mainViewModel->authorNovelList().size());
    }
    return section == 0 ? 3 : 1;
}

qreal NovelDetailViewController::heightForRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath)
{
    const qreal width = tableView->frame().width();
    if (tableView == m_leftTableView) {
        if (indexPath.section == 0)
            return indexPath.row == 0 ? NovelDetailCoverCell::kHeight : kActionRowHeight;
        if (indexPath.section == 1)
            return authorRowHeight(m_authorInfo.introduce(), width);
        return indexPath.section == 2 ? kAuthorNovelRowHeight : 44;
    }
    // Measured once for two uses: the introduction row grows with this text and the comment panel
    // shrinks by it.
    const qreal intro = textHeight(m_novelDetail.intro(), width - kMeasureInset, NovelDetailIntroCell::kIntroLineSpacing);
    if (indexPath.section == 0) {
        if (indexPath.row == 0)
            return intro + NovelDetailIntroCell::kChrome;
        return indexPath.row == 1 ? kRecommendRowHeight : NovelDetailCommentHeaderCell::kHeight;
    }
    return indexPath.section == 1 ? commentPanelHeight(intro, platform::Screen::mainBounds().height()) : 44;
}

platform::TableViewCell *NovelDetailViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                          const platform::IndexPath &indexPath)
{
    if (tableView == m_leftTableView) {
        if (indexPath.section == 0 && indexPath.row == 0) {
            // Requested each time the row is asked for, so a reload after an answer is what brings
            // in the new cover.
            CoverImageLoader::load(m_coverCell->leftCell0CoverImageView(), m_novelDetail.novelCover(), QImage());
            return m_coverCell;
        }
        if (indexPath.section == 0) {
            auto *row = static_cast<NovelDetailLeftCell1TableViewCell *>(
                tableView->dequeueReusableCell(NovelDetailLeftCell1TableViewCell::reuseId, indexPath));
            row->setDelegate(this);
            // The row gets a pointer to the page's own record, not a copy, so the record must
            // outlive it; the destructor deletes the tables before the record goes.
            row->setNovelDetail(&m_novelDetail);
            // The action items are reloaded only once the record holds some keys.
            if (!m_novelDetail.getMembershipAllKey().isEmpty())
                row->collectionView()->reloadData();
            return row;
        }
        if (indexPath.section == 1) {
            auto *row = static_cast<NovelDetailLeftCell2TableViewCell *>(
                tableView->dequeueReusableCell(NovelDetailLeftCell2TableViewCell::reuseId, indexPath));
            // The record may have no map to point to; an empty one then stands in, so the lookups
            // below need no null check.
            const QVariantMap *all = m_novelDetail.getMemberships();
            const QVariantMap detail = all ? *all : QVariantMap();
            const QString introduce = m_authorInfo.introduce();
            row->configCellData(figuresText(NSDictionaryExtension::intForKey(detail, QStringLiteral("charCount")),
                                            NSDictionaryExtension::intForKey(detail, QStringLiteral("viewTimes"))),
                                updateText(m_novelDetail.lastUpdateTime()), m_authorInfo.avatar(), m_authorInfo.authorName(),
                                introduce.isEmpty() ? QStringLiteral("暂无介绍") : introduce);
            row->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
            return row;
        }
        platform::TableViewCell *row = tableView->dequeueReusableCell(kPlainRow, indexPath);
        // value() yields an empty entry when the row lies beyond the list, where plain indexing
        // would not be allowed.
        const BookLibNovel novel(m_mainViewModel->authorNovelList().value(indexPath.row));
        row->textLabel()->setText(localText(novel.novelName()));
        return row;
    }
    if (indexPath.section == 1) {
        m_cmtsListCell->setDelegate(this);
        // Passes the type chosen in the switch, so a table reload keeps the reader on the same
        // kind of comments.
        m_cmtsListCell->configCellData(m_commentType, m_nid);
        return m_cmtsListCell;
    }
    if (indexPath.row == 0)
        return m_introCell;
    if (indexPath.row == 1) {
        auto *row = static_cast<NovelDetailRightCommendTableViewCell *>(
            tableView->dequeueReusableCell(NovelDetailRightCommendTableViewCell::reuseId, indexPath));
        row->configCellData(m_mainViewModel->novelRemommendList());
        row->setDelegate(this);
        return row;
    }
    return m_commentHeaderCell;
}

// --- Buttons -----------------------------------------------------------------------------------

void NovelDetailViewController::btnPress(platform::Button *sender)
{
    if (!detailLoaded())
        return;
    switch (sender->tag()) {
    case NovelDetailIntroCell::ReadTag: {
        // The novel is loaded by the id in the record; if nothing comes back the tap has no
        // effect.
        const std::shared_ptr<Novel> novel = NovelService::loadNovel(m_novelDetail.novelId());
        if (novel)
            AppService::toReadNovel(novel, this);
        return;
    }
    // Directory and download open the same panel on different tabs, index 0 and index 2.
    case NovelDetailIntroCell::DirectoryTag: return openCategoryViewController(0);
    case NovelDetailIntroCell::DownloadTag: return openCategoryViewController(2);
    default: return;
    }
}

void NovelDetailViewController::writeCommentPress()
{
    if (!detailLoaded())
        return;
    // Type 0, the starting value, opens the short comment form; any other value opens the long
    // one.
    if (m_commentType == 0)
        openAddShortCommentView(m_novelDetail.novelId());
    else
        openAddLongCommentView(m_novelDetail.novelId());
}

void NovelDetailViewController::navBarRightBtnOnClicked(platform::Button *)
{
    shareBook();
}

void NovelDetailViewController::shareBook()
{
    // Name and cover come from the record, so there is nothing to share before it is filled.
    if (!detailLoaded())
        return;
    const QString name = m_novelDetail.novelName();
    const QString link = SiteLinks::novelPage(m_nid);
    AppService::shareIn(this, name, SiteLinks::novelShareText(name, link), m_novelDetail.novelCover(), link);
}

void NovelDetailViewController::ZRSegmentViewSelectButton(ZRSegmentView *, qint64 tag)
{
    // Choosing the type already shown must not set up the list again.
    if (tag == m_commentType)
        return;
    m_commentType = tag;
    // Updating the kept cell is enough: the panel's height does not depend on the comment type, so
    // no table reload is needed.
    m_cmtsListCell->configCellData(m_commentType, m_nid);
}

void NovelDetailViewController::novelDetailRightCommendTableViewCellSelect(qint64 novelId, qint64 typeId,
                                                                           const QString &authorName)
{
    // Opens the chosen work as another page of this same kind above the current one, which stays
    // on the stack for the way back. Outside a navigation controller the tap does nothing.
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(new NovelDetailViewController(novelId, typeId, authorName), true);
}
