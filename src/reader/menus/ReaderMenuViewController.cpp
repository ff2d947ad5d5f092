/*
 * Turns button signals from a top and a bottom bar into calls on the reader's view model or into
 * screens looked up by name. Loading the view builds the bars and the tap area, connects the bars,
 * then lays everything out. One pointer names the board now in the slot: loadPercentMenuView and
 * openSettingVC both empty the slot before they fill it, and dismissing the popover clears it. The
 * open methods are virtual, so the tablet form answers the same signals in its own way.
 */
#include "reader/menus/ReaderMenuViewController.h"

#include "foundation/screens/HudTips.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/TwoFingerTapGestureRecognizer.h"
#include "platform/View.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Novel.h"
#include "reader/menus/BottomActionMenuView.h"
#include "reader/menus/MenuPopoverView.h"
#include "reader/menus/PercentMenuView.h"
#include "reader/menus/PercentMenuViewModel.h"
#include "reader/menus/ReaderMenuScreens.h"
#include "reader/menus/TopActionMenuView.h"
#include "reader/menus/TopActionMenuViewModel.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"

#include <QPointer>

namespace {

constexpr qreal kTopBarHeight = TopActionMenuView::kHeight;
constexpr qreal kAnchorRightOfCentre = 35;

} // namespace

ReaderMenuViewController *ReaderMenuViewController::instanceWithViewModel(std::shared_ptr<ReaderViewModel> viewModel)
{
    return new ReaderMenuViewController(std::move(viewModel));
}

// The view model must not be null. The assertion checks this in debug builds, and the methods
// below dereference the pointer without testing it again.
ReaderMenuViewController::ReaderMenuViewController(std::shared_ptr<ReaderViewModel> viewModel)
    : m_readerViewModel(std::move(viewModel))
{
    Q_ASSERT(m_readerViewModel);
}

ReaderMenuViewController::~ReaderMenuViewController()
{
    m_percentReloads.dispose();
}

// Builds the views in stacking order on a clear root, so the page behind stays visible. The bottom
// bar comes from a virtual method, which is why it is made here and not in the constructor, where
// a subclass's override would not yet be reached.
void ReaderMenuViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    platform::View *root = view();
    root->setBackgroundColor(Qt::transparent);

    m_topActionMenuView = new TopActionMenuView(std::make_shared<TopActionMenuViewModel>(m_readerViewModel->model()), root);
    m_bottomActionMenuView = makeBottomBar(root);
    m_centerView = new platform::View(root);
    m_centerView->setUserInteractionEnabled(true);
    // The tap handlers are plain callbacks, not connections with the menu as context, so nothing
    // disconnects them when the menu dies. The guarded pointer turns a late tap into a no-op.
    const QPointer<ReaderMenuViewController> self(this);
    m_tapGestureRecognizer = new platform::TapGestureRecognizer(
        [self](platform::TapGestureRecognizer *) {
            if (self)
                self->tapView();
        },
        m_centerView);
    m_centerView->addGestureRecognizer(m_tapGestureRecognizer);
    // Two fingers (a right click on the desktop) close it as well.
    m_tapGestureRecognizer2 = new platform::TwoFingerTapGestureRecognizer(m_centerView, [self] {
        if (self)
            self->tapView();
    });
    // A local book is no novel of the service: it has no detail page.
    if (m_readerViewModel->model().isLocal())
        m_bottomActionMenuView->bookDetailBtn()->setHidden(true);
    // Both bars must exist by now, since the connections are made on them directly.
    subscribeToBars();
    viewDidLayoutSubviews();
}

BottomActionMenuBar *ReaderMenuViewController::makeBottomBar(QWidget *parent)
{
    return new BottomActionMenuView(m_readerViewModel->configurationer(), parent);
}

// Null before the view is loaded, and also when a subclass's makeBottomBar returned a bar of
// another type. Code that must work for both forms should use bottomActionMenuBar().
BottomActionMenuView *ReaderMenuViewController::bottomActionMenuView() const
{
    return qobject_cast<BottomActionMenuView *>(m_bottomActionMenuView);
}

// Asks the bar for its own height, so the shared layout code fits whichever bar the form made.
// Before the bar exists the phone's height stands in.
qreal ReaderMenuViewController::bottomBarHeight() const
{
    return m_bottomActionMenuView ? m_bottomActionMenuView->metrics().barHeight : BottomActionMenuView::kMetrics.barHeight;
}

void ReaderMenuViewController::subscribeToBars()
{
    // The bars die with the menu's view, so their connections end with it too.
    connect(m_topActionMenuView, &TopActionMenuView::exitSignal, this,
            [this] { m_readerViewModel->exitReaderViewControllerAndCheckedPocket(true); });
    connect(m_topActionMenuView, &TopActionMenuView::commentSignal, this, [this] { openComment(); });
    connect(m_topActionMenuView, &TopActionMenuView::bookmarkSignal, this, [this] { addBookmark(); });
    connect(m_topActionMenuView, &TopActionMenuView::downloadSignal, this, [this] { openDownload(); });
    connect(m_topActionMenuView, &TopActionMenuView::refreshSignal, this, [this] { refreshCurContent(); });
    connect(m_bottomActionMenuView, &BottomActionMenuBar::bookDetailSignal, this, [this] { openBookDetail(); });
    // The slot goes back to the progress board first, so a settings board does not stay there
    // behind the directory.
    connect(m_bottomActionMenuView, &BottomActionMenuBar::categorySignal, this, [this] {
        loadPercentMenuView();
        openCategory();
    });
    // The button is a toggle: selecting it swaps the progress board for the settings, deselecting
    // it brings the progress board back. openSettingVC empties the slot again, which does nothing
    // the second time.
    connect(m_bottomActionMenuView, &BottomActionMenuBar::settingSignal, this, [this](bool selected) {
        if (selected) {
            removeBottonActionBoardView();
            openSettingVC();
        } else {
            loadPercentMenuView();
        }
    });
    // Replaces whatever board is in the slot before the mode changes. The setting is stored as a
    // number: 1 for night, 0 for day.
    connect(m_bottomActionMenuView, &BottomActionMenuBar::nightModeSignal, this, [this](bool night) {
        loadPercentMenuView();
        m_readerViewModel->configurationer().changeNightMode(night ? 1 : 0);
    });
}

// Runs on each appearance, so coming back from a pushed screen gives a progress board built from
// the reader's current book instead of the one left behind.
void ReaderMenuViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    loadPercentMenuView();
}

// May be called before viewDidLoad has made the bars, and then does nothing. The bars keep fixed
// heights at the two edges and the centre takes the rest, held at zero when the box is shorter
// than both bars together.
void ReaderMenuViewController::viewDidLayoutSubviews()
{
    if (!m_topActionMenuView)
        return;
    const QRectF box = view()->bounds();
    const qreal barHeight = bottomBarHeight();
    m_topActionMenuView->setFrame(QRectF(0, 0, box.width(), kTopBarHeight));
    m_bottomActionMenuView->setFrame(QRectF(0, box.height() - barHeight, box.width(), barHeight));
    m_centerView->setFrame(QRectF(0, kTopBarHeight, box.width(), qMax<qreal>(0, box.height() - kTopBarHeight - barHeight)));
    // The slot can also hold a settings view, which must not get this frame. The cast gives null
    // for it and for an empty slot, and the board is then left alone.
    if (auto *board = qobject_cast<PercentMenuView *>(m_bottonActionBoardView))
        board->setFrame(QRectF(0, box.height() - barHeight - PercentMenuView::kHeight, box.width(), PercentMenuView::kHeight));
    // The popover covers the whole menu, not just the area of its board.
    if (m_popver)
        m_popver->setFrame(box);
}

// Asks the reader to close the menu instead of removing the view here. Single taps, two-finger
// taps and the popover's dismissal all end in this call.
void ReaderMenuViewController::tapView()
{
    m_readerViewModel->closeCommonMenu();
}

// The menu passes itself as the screen to push from. A name that cannot be opened is logged and
// otherwise ignored, so callers need no check of their own.
void ReaderMenuViewController::pushNamed(const QString &name, const QVariantMap &arguments)
{
    if (!AppService::pushScreenNamed(name, this, arguments))
        Log::info(QStringLiteral("no screen %1 yet").arg(name));
}

void ReaderMenuViewController::openCategory()
{
    pushNamed(HubScreenNames::chapterDirectory, ReaderMenuScreens::argumentsFor(m_readerViewModel->model()));
}

// Takes the name and id from the attached novel when there is one, and from the book's own fields
// otherwise. Both are chosen by the same test, so they describe the same source.
void ReaderMenuViewController::openComment()
{
    const Book &book = m_readerViewModel->model();
    const QString name = book.novel ? book.novel->novelName : book.novelName;
    const qint64 novelId = book.novel ? book.novel->novelId : book._id;
    pushNamed(HubScreenNames::novelComments,
              {{QStringLiteral("novelId"), novelId}, {QStringLiteral("name"), name}, {QStringLiteral("cmtType"), 0}});
}

// The tip appears when the page was stored. With any other result this method shows nothing.
void ReaderMenuViewController::addBookmark()
{
    if (m_readerViewModel->savePageAsBookmark() == ReaderViewModel::Stored)
        // Shown as it is, in simplified Chinese whatever the interface language.
        UIViewHudTips::hud_showNormalTips(view(), QStringLiteral("已经添加书签"));
}

void ReaderMenuViewController::openDownload()
{
    pushNamed(HubScreenNames::novelDownload, ReaderMenuScreens::argumentsFor(m_readerViewModel->model()));
}

void ReaderMenuViewController::refreshCurContent()
{
    m_readerViewModel->refreshCurrentArticleOnline();
}

// The button is already hidden for a local book, but the method is public and so tests again.
void ReaderMenuViewController::openBookDetail()
{
    if (m_readerViewModel->model().isLocal())
        return;
    pushNamed(HubScreenNames::novelDetail, {{QStringLiteral("novelId"), m_readerViewModel->model()._id}});
}

// The point lies on the top edge of the bottom bar, 35 points right of the centre: in a view 320
// wide, x is 160 + 35 = 195. The cast is needed because view() is not const.
QPointF ReaderMenuViewController::settingAnchorPoint() const
{
    const QRectF box = const_cast<ReaderMenuViewController *>(this)->view()->bounds();
    return {box.width() / 2 + kAnchorRightOfCentre, box.height() - bottomBarHeight()};
}

// Fetches the settings board by name, sizes its view, and hands that view to a new popover. The
// view is also recorded as the slot's board, so removeBottonActionBoardView can take it out again.
void ReaderMenuViewController::openSettingVC()
{
    removeBottonActionBoardView();
    platform::ViewController *board = AppService::screenNamed(HubScreenNames::readerSettingBoard,
                                                              ReaderMenuScreens::argumentsFor(m_readerViewModel));
    if (!board)
        return;
    // The board's screen lives as long as the menu; its view goes into the popover.
    board->setParent(this);
    platform::View *content = board->view();
    content->setFrame(QRectF(0, 0, kSettingsBoardWidth, kSettingsBoardHeight));
    content->setBackgroundColor(Qt::transparent);
    m_bottonActionBoardView = content;

    // A popover left from an earlier opening is released before its pointer is overwritten.
    // Deletion waits for the event loop, so this is sound even when the call came from the old
    // popover's own event.
    if (m_popver)
        m_popver->deleteLater();
    m_popver = new MenuPopoverView(view());
    m_popver->setFillColor(QColor::fromRgbF(0.2, 0.2, 0.2, 1));
    const QPointer<ReaderMenuViewController> self(this);
    m_popver->setDismissHandler([self] {
        if (!self)
            return;
        // Both pointers are cleared before the reader is asked to close the menu, so nothing that
        // runs during the closing reaches the popover or its board through them.
        self->m_popver = nullptr;
        self->m_bottonActionBoardView = nullptr;
        self->tapView();
    });
    m_popver->showAtPoint(settingAnchorPoint(), content);
}

// Harmless on an empty slot, so callers need not test first. Clearing the pointer keeps later
// layouts from touching a view that is no longer in the menu.
void ReaderMenuViewController::removeBottonActionBoardView()
{
    if (!m_bottonActionBoardView)
        return;
    m_bottonActionBoardView->removeFromSuperview();
    m_bottonActionBoardView = nullptr;
}

// Fills the slot with a new progress board and a new model for the current book. The old
// subscription is ended before its model is replaced, so a board that has been taken out can no
// longer reload the page.
void ReaderMenuViewController::loadPercentMenuView()
{
    removeBottonActionBoardView();
    m_percentReloads.dispose();
    m_percentMenuViewModel = std::make_shared<PercentMenuViewModel>(m_readerViewModel->model());
    // The handler holds the reader weakly, so the subscription does not keep it alive. A reload
    // that arrives after the reader has gone is dropped.
    const std::weak_ptr<ReaderViewModel> reader = m_readerViewModel;
    m_percentReloads = m_percentMenuViewModel->reloadSignal().subscribe([reader](const PercentMenuViewModel::Reload &) {
        if (const std::shared_ptr<ReaderViewModel> model = reader.lock())
            model->reloadPage();
    });
    const QRectF box = view()->bounds();
    const qreal barHeight = bottomBarHeight();
    // Uses the same frame as viewDidLayoutSubviews, since the board may be made long after the
    // last layout. The two must be changed together.
    auto *board = new PercentMenuView(
        QRectF(0, box.height() - barHeight - PercentMenuView::kHeight, box.width(), PercentMenuView::kHeight),
        m_percentMenuViewModel, view());
    // A child widget added to a parent that is already visible stays hidden until it is shown.
    board->show();
    m_bottonActionBoardView = board;
}
