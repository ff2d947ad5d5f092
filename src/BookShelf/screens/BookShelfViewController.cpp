/*
 * Holds the shelf tab together: the switch between favourites and downloads, the strip of pocket
 * tags, the page below it and the bottom bars, all working on one BookShelfViewModel made in
 * viewDidLoad. User actions change the channel or the operation mode in that model, and its
 * signals lead back to two methods. updateChannelIndex decides whether the strip is shown, and
 * setNavViewControlStatus sets up the navigation bar and the bottom bars. Frames are worked out in
 * layoutShelf, which the other methods call after adding or moving something.
 */
#include "BookShelf/screens/BookShelfViewController.h"

#include "BookShelf/BookShelfPocketTypeViewModel.h"
#include "BookShelf/BookShelfViewModel.h"
#include "BookShelf/screens/BookShelfPageViewController.h"
#include "BookShelf/screens/BookShelfPocketTagView.h"
#include "BookShelf/screens/BookShelfTypeEditViewController.h"
#include "BookShelf/screens/HistoryViewController.h"
#include "BookShelf/screens/ShelfBottomBars.h"
#include "BookShelf/screens/ShelfLook.h"
#include "account/AccountService.h"
#include "foundation/values/Hairline.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/TabView.h"

#include <QPointer>

BookShelfViewController::BookShelfViewController(QObject *parent) : TabViewController(parent)
{
    setTitle(localText("书架"));
}

// The model is shared with the page and the bars and may outlive this screen, so the callbacks
// registered in its signals are ended here.
BookShelfViewController::~BookShelfViewController()
{
    for (platform::reactive::Disposable &subscription : m_subscriptions)
        subscription.dispose();
}

// Adds the page to the children the base reports; before viewDidLoad has made the page, the base's
// list is returned unchanged.
QList<platform::ViewController *> BookShelfViewController::appearanceChildren() const
{
    QList<platform::ViewController *> children = TabViewController::appearanceChildren();
    if (m_pageVC)
        children.append(m_pageVC);
    return children;
}

void BookShelfViewController::viewDidLoad()
{
    TabViewController::viewDidLoad();
    // Made here and not in the constructor, so nothing may read the model earlier.
    // updateChannelIndex and setNavViewControlStatus test m_topMenuView for this, which is made
    // after the model.
    m_bookShelfViewModel = std::make_shared<BookShelfViewModel>();
    view()->setBackgroundColor(Palette::screenGrey);
    navView()->setBackgroundColor(QBrush(platform::imageNamed(QStringLiteral("menu_bg.png"))));

    platform::Button *history = navLeftBtn();
    history->setTitleFont(ShelfLook::iconFont(18));
    history->setTitle(ShelfLook::glyph(kHistoryGlyph));
    history->setTitleColor(Qt::white);
    connect(history, &platform::Button::touchUpInside, this, [this] { openReadRecordHistoryViewController(); });
    history->show();

    m_topMenuView = ZRSegmentView::scrollWithFrame(QRectF(0, 0, 120, 40), {}, {localText("收藏"), localText("下载")});
    m_topMenuView->setSelectBtnIndex(0);
    m_topMenuView->setDelegate(this);
    m_topMenuView->setXl_bottomSliderColor(Qt::white);
    m_topMenuView->setXl_sliderColor(Qt::white);
    m_topMenuView->setXl_buttonColorSelected(Qt::white);
    m_topMenuView->setXl_buttonFont(18);
    m_topMenuView->setXl_splitColor(QColor(255, 255, 255, 153));
    m_topMenuView->setXl_splitWidth(hairline());
    m_topMenuView->setXl_splitHeight(14);
    m_topMenuView->setXl_bottonLineHeight(0);
    m_topMenuView->setXl_buttonColorNormal(Palette::headerTabIdle);
    m_topMenuView->addAll();
    // ZRSegmentViewSelectButton ignores bars with another tag, so this number and the one tested
    // there must stay equal.
    m_topMenuView->setTag(1);
    navView()->addSubview(m_topMenuView);
    m_topMenuView->raise();

    m_pageVC = BookShelfPageViewController::instanceWithViewModel(m_bookShelfViewModel);
    m_pageVC->view()->setFrame(contentView()->bounds());
    addChildViewController(m_pageVC);
    contentView()->addSubview(m_pageVC->view());

    // Draws the starting state by hand, before the subscriptions below exist to report changes.
    updateChannelIndex();
    setNavViewControlStatus();

    QPointer<BookShelfViewController> self(this);
    m_subscriptions << m_bookShelfViewModel->updateChannelIndexSignal()
                           .subscribe([self](const QVariant &) {
                               if (self)
                                   self->updateChannelIndex();
                           })
                           .disposedWith(this);
    m_subscriptions << m_bookShelfViewModel->operationModeChangeSignal()
                           .subscribe([self](const QVariant &) {
                               if (self)
                                   self->setNavViewControlStatus();
                           })
                           .disposedWith(this);
    m_interfaceOrientation = platform::Screen::statusBarOrientation();
    // Signing in or out decides whether the favourites have a strip, as updateChannelIndex asks
    // for the current account.
    platform::NotificationCenter::defaultCenter().observe(this, AccountService::kLoginOrLogoutNotification,
                                                          [self](const platform::Notification &) {
                                                              if (self)
                                                                  self->updateChannelIndex();
                                                          });
    // Records the size being laid out now, so that the first layout pass of the same size is not
    // taken for a change.
    m_shownSize = view()->bounds().size();
    layoutShelf();
}

// Finds a change of size by comparing with the size last shown. The new size is stored before
// viewWillTransitionToSize runs, so a nested layout pass with that size does not enter the branch
// again.
void BookShelfViewController::viewDidLayoutSubviews()
{
    TabViewController::viewDidLayoutSubviews();
    const QSizeF size = view()->bounds().size();
    if (m_pageVC && size != m_shownSize) {
        m_shownSize = size;
        viewWillTransitionToSize(size);
    }
    layoutShelf();
}

// Takes the orientation from the shape alone: 800 by 600 counts as LandscapeLeft whichever way the
// device is turned, and a square as Portrait. updateChannelIndex then lays out the strip and the
// page again.
void BookShelfViewController::viewWillTransitionToSize(const QSizeF &size)
{
    m_interfaceOrientation = size.width() > size.height() ? platform::Screen::LandscapeLeft : platform::Screen::Portrait;
    updateChannelIndex();
}

// Touches only frames and stacking order, so it can be called again after each change. The test on
// m_pageVC also covers m_topMenuView, which viewDidLoad makes earlier.
void BookShelfViewController::layoutShelf()
{
    if (!m_pageVC)
        return;
    const QRectF box = view()->bounds();
    const QRectF nav = navView()->frame();
    // Centres the 140 wide switch in the lowest 40 of the bar: in a bar 320 wide and 64 high it
    // lands at x 90, y 24.
    m_topMenuView->setFrame(QRectF((nav.width() - 140) / 2, nav.height() - 40, 140, 40));
    const QRectF content = contentView()->bounds();
    if (m_pocketTagView)
        m_pocketTagView->setFrame(QRectF(0, 0, content.width(), kPocketStripHeight));
    // The page starts m_containerOffset below the top and gives up the same height, so the strip
    // does not cover it. qMax keeps the height at 0 when the content is shorter than the strip.
    m_pageVC->view()->setFrame(QRectF(0, m_containerOffset, content.width(), qMax(0.0, content.height() - m_containerOffset)));
    // The bottom bars are children of view() and not of the content view, so their frame comes
    // from its bounds. Either bar may be absent, hence the test in the loop; the casts give the
    // list one element type.
    const QRectF bottom(0, box.height() - kBottomBarHeight, box.width(), kBottomBarHeight);
    for (platform::View *bar :
         {static_cast<platform::View *>(m_selectBottomView), static_cast<platform::View *>(m_clickDownloadAllView)}) {
        if (bar) {
            bar->setFrame(bottom);
            bar->raise();
        }
    }
    // Raised last, because the bars raised just above would otherwise cover an open menu.
    if (m_popover)
        m_popover->raise();
}

// Marks the model's channel in the switch and chooses the strip: favourites have it while an
// account is signed in, downloads have it except on a tablet. Another channel gets none.
void BookShelfViewController::updateChannelIndex()
{
    if (!m_topMenuView)
        return;
    const uint channel = m_bookShelfViewModel->channelIndex();
    m_topMenuView->selectIndex(int(channel));
    bool strip = false;
    if (channel == BookShelfViewModel::Favourites)
        strip = bool(AccountService::currentAccount());
    else if (channel == BookShelfViewModel::Downloads)
        strip = !platform::Device::isTablet();
    showPocketTypeList(strip);
    updateContainerViewRect(strip);
}

// Builds the strip on the first request and later only shows or hides it, so its binding and
// chosen tag outlast the time it is hidden. It does not move the page: callers pass the same value
// to updateContainerViewRect, or the page would lie under the strip or leave a gap.
void BookShelfViewController::showPocketTypeList(bool show)
{
    if (show) {
        if (!m_pocketTagView) {
            m_pocketTagView = new BookShelfPocketTagView(QRectF(0, 0, contentView()->frame().width(), kPocketStripHeight));
            contentView()->addSubview(m_pocketTagView);
            // The font and colour setters only store their values and do not restyle tags already
            // built, so they come before bindViewModel.
            m_pocketTagView->setShowBottomSplitLine(true);
            m_pocketTagView->setShowsVerticalScrollIndicator(false);
            m_pocketTagView->setShowsHorizontalScrollIndicator(false);
            m_pocketTagView->setTagFont(ShelfLook::font(15));
            m_pocketTagView->setTagsBorderColor(Palette::hairline);
            m_pocketTagView->setTagsBackgroundColor(Qt::white);
            m_pocketTagView->setTagsTextNormalColor(Palette::textGrey);
            m_pocketTagView->setTagsTextSelectColor(ShelfLook::orange());
            m_pocketTagView->setBackgroundColor(view()->backgroundColor());
            m_pocketTagView->bindViewModel(m_bookShelfViewModel->getBookShelfPocketTypeViewModel());
        }
        m_pocketTagView->show();
        m_pocketTagView->raise();
    } else if (m_pocketTagView) {
        m_pocketTagView->hide();
    }
    layoutShelf();
}

// Keeps the offset as state instead of setting a frame directly, so each later layoutShelf, after
// a resize for instance, puts the page in the same place.
void BookShelfViewController::updateContainerViewRect(bool belowStrip)
{
    m_containerOffset = belowStrip ? kPocketStripHeight : 0;
    layoutShelf();
}

void BookShelfViewController::setRightButtonText(const QString &text)
{
    platform::Button *right = navRightBtn();
    // Set each time because the same button carries the menu glyph in an icon font at other times,
    // and a word needs the text font back.
    right->setTitleFont(ShelfLook::font(16));
    right->setTitle(localText(text));
}

// Works out the bar from the channel and the mode read afresh, so the result does not depend on
// what was shown before. In edit mode the title "选择" replaces the switch and the history button is
// hidden.
void BookShelfViewController::setNavViewControlStatus()
{
    if (!m_topMenuView)
        return;
    platform::Button *right = navRightBtn();
    right->show();
    right->setTitleColor(Qt::white);
    // Each pass connects a new action to the right button; without dropping the old one, a single
    // tap would run several.
    disconnect(m_rightAction);
    platform::Label *title = navTitleLabel();
    title->setFont(ShelfLook::font(17));
    title->setTextColor(Qt::white);
    title->setText(localText("选择"));

    const bool edit = m_bookShelfViewModel->operationMode() == BookShelfViewModel::Edit;
    const bool downloads = m_bookShelfViewModel->channelIndex() == BookShelfViewModel::Downloads;
    title->setVisible(edit);
    m_topMenuView->setVisible(!edit);
    navLeftBtn()->setVisible(!edit);
    // In downloads the right button toggles edit mode in both states. The strip is left to
    // updateChannelIndex, since here it depends on the device and not on the mode.
    if (downloads) {
        setRightButtonText(edit ? QStringLiteral("取消") : QStringLiteral("编辑"));
        showSelectAllAndDeleteView(edit);
        setClickDownloadAll(!edit);
        m_rightAction = connect(right, &platform::Button::touchUpInside, this, [this] { changeOperationMode(); });
        return;
    }
    // Comes before the edit branch because on a phone it shows the tabs again; the selection bar
    // made below then hides them.
    setClickDownloadAll(false);
    if (edit) {
        setRightButtonText(QStringLiteral("取消"));
        showPocketTypeList(false);
        showSelectAllAndDeleteView(true);
        updateContainerViewRect(false);
        m_rightAction = connect(right, &platform::Button::touchUpInside, this, [this] { changeOperationMode(); });
        return;
    }
    right->setTitleFont(ShelfLook::iconFont(18));
    right->setTitle(ShelfLook::glyph(kMenuGlyph));
    showSelectAllAndDeleteView(false);
    const bool signedIn = bool(AccountService::currentAccount());
    updateContainerViewRect(signedIn);
    showPocketTypeList(signedIn);
    m_rightAction = connect(right, &platform::Button::touchUpInside, this, [this] { showListMenu(); });
}

// The selection bar and the tabs trade places: making the bar hides the tabs, removing it shows
// them. A request to show a bar that is already there changes nothing.
void BookShelfViewController::showSelectAllAndDeleteView(bool show)
{
    if (!show) {
        tabView()->show();
        if (m_selectBottomView) {
            m_selectBottomView->removeFromSuperview();
            // deleteLater keeps the bar alive until the event loop runs again, so a call that
            // began in one of its own signals can still return through it. The pointer is cleared
            // at once, so layoutShelf skips the old bar and the next request makes a new one.
            m_selectBottomView->deleteLater();
            m_selectBottomView = nullptr;
        }
        return;
    }
    if (m_selectBottomView)
        return;
    m_selectBottomView = new SelectAllAndDeleteBottomView(m_bookShelfViewModel);
    view()->addSubview(m_selectBottomView);
    tabView()->hide();
    layoutShelf();
}

// Leaves a tablet untouched, its tabs included. On a phone it starts from visible tabs and hides
// them again only when the download bar is to be shown.
void BookShelfViewController::setClickDownloadAll(bool show)
{
    if (platform::Device::isTablet())
        return;
    tabView()->show();
    if (!show) {
        if (m_clickDownloadAllView) {
            m_clickDownloadAllView->removeFromSuperview();
            m_clickDownloadAllView->deleteLater();
            m_clickDownloadAllView = nullptr;
        }
        return;
    }
    // layoutShelf gives both bottom bars the same frame, so the selection bar has to go before the
    // download bar takes its place.
    if (m_selectBottomView) {
        m_selectBottomView->removeFromSuperview();
        m_selectBottomView->deleteLater();
        m_selectBottomView = nullptr;
    }
    if (!m_clickDownloadAllView) {
        m_clickDownloadAllView = new ClickDownloadAllView;
        m_clickDownloadAllView->setViewModel(m_bookShelfViewModel);
        view()->addSubview(m_clickDownloadAllView);
    }
    tabView()->hide();
    layoutShelf();
}

// Changes only the model; the bar follows through the subscription to operationModeChangeSignal. A
// mode other than Normal goes back to Normal.
void BookShelfViewController::changeOperationMode()
{
    const bool normal = m_bookShelfViewModel->operationMode() == BookShelfViewModel::Normal;
    m_bookShelfViewModel->changeOperationMode(normal ? BookShelfViewModel::Edit : BookShelfViewModel::Normal);
}

void BookShelfViewController::showListMenu()
{
    // The old popover goes first: its dismissal takes the menu it holds with it.
    if (m_popover)
        m_popover->dismiss();
    // Null on the first call and again after a dismissal, whose handler below clears it; a menu
    // taken away with its popover cannot be shown twice.
    if (!m_bookShelfMenuItemView) {
        m_bookShelfMenuItemView = new BookShelfMenuItemView;
        m_bookShelfMenuItemView->setFrame(QRectF(QPointF(), m_bookShelfMenuItemView->preferredSize()));
    }
    m_bookShelfMenuItemView->setDelegate(this);
    m_popover = new ShelfPopover(m_bookShelfMenuItemView, view());
    QPointer<BookShelfViewController> self(this);
    // Clearing both pointers here covers each way the popover can be dismissed, so layoutShelf and
    // the next showListMenu do not meet a stale one.
    m_popover->setDismissHandler([self] {
        if (!self)
            return;
        self->m_bookShelfMenuItemView = nullptr;
        self->m_popover = nullptr;
    });
    const QRectF button = navRightBtn()->frame();
    // Points at the middle of the button's lower edge, converted from the bar's coordinates to
    // those of view(): with the bar at the left edge, a button at x 270 and 40 wide gives 290.
    m_popover->showBelow(navView()->mapTo(view(), button.bottomLeft().toPoint()) + QPointF(button.width() / 2, 0));
}

// Row 0 enters edit mode, but only with an account signed in; rows 1 and 2 open the pocket page
// and the transfer page. The popover closes after any row, including one that had no effect.
void BookShelfViewController::BookShelfMenuItemViewSelected(uint row)
{
    if (row == 2)
        openTransferViewController();
    else if (row == 1)
        openPocketTypeEditViewController();
    else if (row == 0 && AccountService::currentAccount())
        m_bookShelfViewModel->changeOperationMode(BookShelfViewModel::Edit);
    if (m_popover)
        m_popover->dismiss();
}

void BookShelfViewController::openReadRecordHistoryViewController()
{
    HistoryViewController *history = HistoryViewController::instance();
    history->setType(0);
    // A pushed page is handed to the navigation stack. Without a stack nobody would take the new
    // page over, so it is deleted here; the pocket page below follows the same rule.
    if (platform::NavigationController *stack = navigationController())
        stack->pushViewController(history, true);
    else
        delete history;
}

// Hands the page the same pocket model that the strip is bound to, so a reload of the pocket list
// reaches both.
void BookShelfViewController::openPocketTypeEditViewController()
{
    BookShelfTypeEditViewController *page = BookShelfTypeEditViewController::instanceWithViewModel(
        m_bookShelfViewModel->getBookShelfPocketTypeViewModel());
    if (platform::NavigationController *stack = navigationController())
        stack->pushViewController(page, true);
    else
        delete page;
}

// Opens the page by its registered name, so this screen needs no knowledge of its class.
void BookShelfViewController::openTransferViewController()
{
    AppService::pushScreenNamed(HubScreenNames::transfer, this);
}

// The tag passed in is the position of the tapped button and is used directly as the channel, 0
// for favourites and 1 for downloads, so the labels in viewDidLoad must keep that order. The model
// changes first, because setNavViewControlStatus reads the channel back from it.
void BookShelfViewController::ZRSegmentViewSelectButton(ZRSegmentView *bar, qint64 tag)
{
    if (!bar || bar->tag() != 1)
        return;
    m_bookShelfViewModel->changeChannelIndex(uint(tag), 0);
    setNavViewControlStatus();
}
