/*
 * Builds a screen's bar and content view once, in viewDidLoad, and from then on only places them:
 * each layout pass, and each reSetNvViewFrame, runs layoutAllSubView over the same views. Both bar
 * buttons are set up by the add... methods, which load the view, give the button its picture or
 * title, connect its action and show it. HUD and answer checks go to UIViewZRProgressHUB with the
 * root view as host. The sideways present and dismiss move the view by an animation of their own
 * and make the real, unanimated presentation change when it ends.
 */
#include "foundation/screens/ZRBaseViewController.h"

#include "foundation/bars/BarButtons.h"
#include "foundation/bars/PatternTopBar.h"
#include "foundation/screens/PageNumbers.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"

#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/View.h"

using platform::Button;

namespace {

// The bar's left button gets its picture only when the screen asks for one.
PatternTopBar::Shape navBarShape()
{
    PatternTopBar::Shape shape;
    shape.pattern = platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png") : QStringLiteral("menu_bg_hp.png");
    shape.backFrame = BarButtons::left();
    shape.backArrow = false;
    shape.titleFont = AppFont::hyQiHei(19);
    shape.titleAlignment = Qt::AlignHCenter;
    shape.titleSideInset = ZRBaseViewController::titleSideInset;
    shape.titleTop = ZRBaseViewController::barTopInset;
    // 64 - 23 - 3 = 38, the same height as the bar buttons, so title and buttons share one row.
    shape.titleHeight = ZRBaseViewController::naviH - ZRBaseViewController::barTopInset - ZRBaseViewController::barBottomInset;
    return shape;
}

} // namespace

qreal ZRBaseViewController::borderSpace()
{
    return BarButtons::edgeSpace();
}

ZRBaseViewController::ZRBaseViewController(QObject *parent) : platform::ViewController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

ZRBaseViewController::~ZRBaseViewController() = default;

qreal ZRBaseViewController::screenWidth()
{
    return platform::Screen::mainBounds().width();
}

QSizeF ZRBaseViewController::screenSize()
{
    return platform::Screen::mainBounds().size();
}

// Creates the parts in the order the rest depends on: the right button is a child of the bar, and
// layoutAllSubView needs the bar, both buttons, the title and the content view to exist. The
// screen-sized frames given here are provisional; layoutAllSubView replaces them with ones taken
// from the root view.
void ZRBaseViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::View *root = view();
    const qreal width = screenWidth();
    const qreal height = screenSize().height();

    const PatternTopBar::Parts bar = PatternTopBar::make(root, width, navBarShape());
    m_navView = bar.bar;
    m_navLeftBtn = bar.backButton;
    m_navTitleLabel = bar.titleLabel;
    m_navRightBtn = new Button(BarButtons::right(width), m_navView);
    m_navRightBtn->hide();
    for (Button *button : {m_navLeftBtn, m_navRightBtn}) {
        button->setTitleFont(AppFont::hyQiHei(15));
        button->setBackgroundColor(Qt::transparent);
    }

    m_contentView = new platform::View(QRectF(0, 64, width, height - 64), root);
    m_contentView->setBackgroundColor(Qt::transparent);
    root->setBackgroundColor(Qt::transparent);

    layoutAllSubView();

    platform::NotificationCenter::defaultCenter().observe(
        this, screenChangeNotificationName, [this](const platform::Notification &n) { screenChangeNotification(n); });
}

void ZRBaseViewController::layoutAllSubView()
{
    // A layout pass can come before viewDidLoad has built the bar; there is nothing to place yet,
    // and going on would use null views.
    if (!m_navView)
        return;
    // The root view's bounds count here, not the screen's, since a sheet is smaller. A root of 540
    // by 620 gets a content view at y 64, 540 wide and 556 high; a root lower than 64 gets one of
    // height 0 rather than a negative one.
    const QRectF root = view()->bounds();
    const qreal w = root.width();
    // The screen's own bar keeps its height wherever the screen lies (in a sheet, lower
    // in another screen): its buttons and title stand 23 below its top.
    m_contentView->setFrame(QRectF(0, naviH, w, qMax(0.0, root.height() - naviH)));
    PatternTopBar::layout({m_navView, m_navLeftBtn, m_navTitleLabel}, navBarShape(), w, naviH);
    // Set after the shared layout, which is handed the left button too, so that this 38-point
    // square is the frame that stays.
    m_navLeftBtn->setFrame(BarButtons::left(QSizeF(navBtnHW, navBtnHW), barTopInset));
    m_navRightBtn->setFrame(BarButtons::right(w, QSizeF(navBtnHW, navBtnHW), barTopInset));
}

void ZRBaseViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    // The bar and content follow the root view's size, as constraints would.
    layoutAllSubView();
}

void ZRBaseViewController::reSetNvViewFrame()
{
    layoutAllSubView();
}

void ZRBaseViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    // Turned on again at each appearance, which undoes a switch-off left by another screen of the
    // same stack. A screen that wants the gesture off has to do so after calling this.
    if (auto *nav = navigationController())
        nav->setInteractivePopGestureEnabled(true);
}

void ZRBaseViewController::screenChangeNotification(const platform::Notification &)
{
    m_srceenIsChange = true;
}

void ZRBaseViewController::addLeftBarPopButtonItem()
{
    // Called for its side effect: it loads the view, and so runs viewDidLoad, which creates the
    // button used below. Without it a call made before the screen is shown would meet a null
    // button.
    view();
    m_navLeftBtn->setImage(platform::imageNamed(QStringLiteral("left_arrow.png")), Button::State::Normal);
    m_navLeftBtn->setImage(platform::imageNamed(QStringLiteral("left_arrow_down.png")), Button::State::Highlighted);
    // The unique connection keeps a second call from popping two screens on one tap.
    connect(m_navLeftBtn, &Button::touchUpInside, this, &ZRBaseViewController::backBarBtnPopOnClicked, Qt::UniqueConnection);
    m_navLeftBtn->show();
}

void ZRBaseViewController::backBarBtnPopOnClicked(Button *)
{
    if (auto *nav = navigationController())
        nav->popViewController(true);
}

// A screen chooses between this and addLeftBarPopButtonItem. They connect different slots, so
// Qt::UniqueConnection does not keep them apart, and after calling both one tap would run both
// actions.
void ZRBaseViewController::addLeftBarDissButtonItem()
{
    view();
    m_navLeftBtn->setImage(platform::imageNamed(QStringLiteral("left_arrow")), Button::State::Normal);
    connect(m_navLeftBtn, &Button::touchUpInside, this, &ZRBaseViewController::backBarBtnDissOnClicked, Qt::UniqueConnection);
    m_navLeftBtn->show();
}

void ZRBaseViewController::backBarBtnDissOnClicked(Button *)
{
    // The dismissal is asked of the navigation controller, so on a screen outside one the button
    // does nothing.
    if (auto *nav = navigationController())
        nav->dismissViewController(true);
}

void ZRBaseViewController::addRightBarButtonItem(const QString &imageName)
{
    view();
    m_navRightBtn->setImage(platform::imageNamed(imageName), Button::State::Normal);
    connect(m_navRightBtn, &Button::touchUpInside, this, &ZRBaseViewController::navBarRightBtnOnClicked, Qt::UniqueConnection);
    m_navRightBtn->show();
}

void ZRBaseViewController::addRightBarTextButtonItem(const QString &title)
{
    view();
    m_navRightBtn->setTitle(title, Button::State::Normal);
    // The same slot as for the picture button, so a screen that sets both a picture and a title
    // still gets one call per tap.
    connect(m_navRightBtn, &Button::touchUpInside, this, &ZRBaseViewController::navBarRightBtnOnClicked, Qt::UniqueConnection);
    m_navRightBtn->show();
}

// Does nothing here. The connections made above call it virtually, so a subclass only overrides it
// and need not connect anything.
void ZRBaseViewController::navBarRightBtnOnClicked(Button *)
{
}

void ZRBaseViewController::showHUD()
{
    UIViewZRProgressHUB::showHUD(view());
}
void ZRBaseViewController::hideHUD()
{
    UIViewZRProgressHUB::hideHUD(view());
}

void ZRBaseViewController::showHUDWithText(const QString &text, double delayHide)
{
    UIViewZRProgressHUB::showHUDWithText(view(), text, delayHide);
}

bool ZRBaseViewController::checkServerResultDataWithTips(const AnswerVerdict &verdict, bool isAlertTip)
{
    return UIViewZRProgressHUB::checkResponseData(view(), verdict, isAlertTip);
}

// The fixed text is the fallback, shown when the description is empty once decoded.
void ZRBaseViewController::handleRequestFailureWithError(const QString &errorDescription)
{
    UIViewZRProgressHUB::showRequestFailureWithError(view(), errorDescription, QStringLiteral("网络不稳定，请稍后再试"));
}

// Slides the destination's view in over the source's view, then presents the destination without
// animation. The view's own frame is where the slide ends: with a width of 768 it starts at x -768
// for direction 4 and at 768 for any other code, at an unchanged y.
void ZRBaseViewController::pesentViewcontrollerWithPushAnimated(int direction, platform::ViewController *source,
                                                                platform::ViewController *destination)
{
    if (!source || !destination)
        return;
    platform::View *moving = destination->view();
    const QRectF target = moving->frame();
    const qreal startX = direction == 4 ? -target.width() : target.width();
    moving->setFrame(QRectF(QPointF(startX, target.y()), target.size()));
    source->view()->addSubview(moving);
    // Either screen may be destroyed during the quarter second of the slide; in that case nothing
    // is presented.
    QPointer<platform::ViewController> from(source), to(destination);
    platform::Animation(pushSeconds).frame(moving, target).start([from, to] {
        if (!from || !to)
            return;
        // The view was only lent to the source for the slide. It has to leave that parent before
        // the presentation places it.
        to->view()->removeFromSuperview();
        from->presentViewController(to, false);
    });
}

// Slides the screen's view out and only then dismisses it, without a second animation. The view is
// first set to x 0, so a width of 768 ends at -768 for direction 4 and at 768 otherwise.
void ZRBaseViewController::dismissViewcontrollerWithPushAnimated(int direction, platform::ViewController *controller)
{
    if (!controller)
        return;
    platform::View *moving = controller->view();
    QRectF frame = moving->frame();
    frame.moveLeft(0);
    moving->setFrame(frame);
    const QRectF target = frame.translated(direction == 4 ? -frame.width() : frame.width(), 0);
    QPointer<platform::ViewController> gone(controller);
    // Held apart from the controller: the dismissal runs first and may already have destroyed the
    // view or the controller.
    QPointer<platform::View> goneView(moving);
    platform::Animation(pushSeconds).frame(moving, target).start([gone, goneView] {
        if (gone)
            gone->dismissViewController(false);
        if (goneView)
            goneView->removeFromSuperview();
    });
}

bool ZRBaseViewController::checkHasNextPage(qint64 count, qint64 pageSize)
{
    return PageNumbers::checkHasNextPage(count, pageSize);
}

qint64 ZRBaseViewController::getCurPageNo(qint64 count, qint64 pageSize)
{
    return PageNumbers::getCurPageNo(count, pageSize);
}
