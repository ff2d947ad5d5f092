/*
 * Drives navigation stacks, modal presentations and single base screens through their public calls
 * and button taps, then checks callback order, frames, paging arithmetic and HUD text. Time comes
 * from a ManualClock that the tests create before their screens and advance by hand, so an
 * animation stands at an exact millisecond when it is checked. Recording screens append to a
 * string list that outlives the transition under test, and comparing that list gives the order of
 * events. Deletion is checked through a QPointer once the deferred deletes have been delivered.
 * The device idiom is shared by the whole process, so tests that switch to the tablet set the
 * phone again at the end.
 */
#include "foundation/screens/ZRBaseViewController.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/ProgressHUD.h"
#include "platform/View.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A base screen that writes down its appearance callbacks.
class Recording : public ZRBaseViewController {
public:
    // The log is borrowed: several screens write into one list, which is what makes their relative
    // order visible. It has to exist for as long as callbacks can arrive.
    Recording(QString name, QStringList *log) : m_name(std::move(name)), m_log(log) {}
    int rightTaps = 0;

protected:
    void viewWillAppear(bool animated) override { note("will-appear", animated); }
    void viewDidAppear(bool animated) override
    {
        // This is the one override that forwards to the base, and it does so before noting. The
        // other three replace the base versions, so base behaviour in those callbacks does not run
        // for a Recording.
        ZRBaseViewController::viewDidAppear(animated);
        note("did-appear", animated);
    }
    void viewWillDisappear(bool animated) override { note("will-disappear", animated); }
    void viewDidDisappear(bool animated) override { note("did-disappear", animated); }

private:
    // Entries look like "A:will-appear". The animated flag is left out on purpose of the
    // comparison: one expected list then fits both the animated and the immediate run.
    void note(const char *what, bool) { *m_log << m_name + QLatin1Char(':') + QLatin1String(what); }
    QString m_name;
    QStringList *m_log;
};

// Overrides the virtual handler of the right bar button and counts the calls, which shows that a
// tap reaches a subclass.
class RightTapping : public ZRBaseViewController {
public:
    int taps = 0;
    void navBarRightBtnOnClicked(platform::Button *) override { ++taps; }
};

// A shown window whose navigation controller has the Recording "A" at its root. Tests push or
// present on top of it and compare the log from there.
struct Stack {
    platform::Window window;
    platform::NavigationController *nav;
    QStringList log;

    Stack()
    {
        // Passing &log here works although log is declared last, because members are constructed
        // before the constructor body runs.
        nav = new platform::NavigationController(new Recording(QStringLiteral("A"), &log));
        platform::setRootViewController(&window, nav);
        window.show();
        // Drops whatever A logged while the window came up, so expected lists begin with the
        // test's own transition.
        log.clear();
    }
};

} // namespace

TEST(NavigationStack, PushAndPopCallTheScreensInThePlatformsOrder)
{
    for (bool animated : {false, true}) {
        platform::ManualClock clock;
        Stack stack;
        auto *b = new Recording(QStringLiteral("B"), &stack.log);
        stack.nav->pushViewController(b, animated);
        // The callbacks interleave: the leaving screen is told first in both halves, and both
        // "will" entries come before either "did" entry.
        const QStringList push = {"A:will-disappear", "B:will-appear", "A:did-disappear", "B:did-appear"};
        // An animated push logs the two "will" entries during the call and the two "did" entries
        // when 350 ms are complete: at 349 ms the size is still 2, and one more millisecond brings
        // it to 4. Without animation the list must be complete with no clock movement.
        if (animated) {
            EXPECT_EQ(stack.log, push.mid(0, 2));
            clock.advance(349ms);
            EXPECT_EQ(stack.log.size(), 2);
            clock.advance(1ms);
        }
        EXPECT_EQ(stack.log, push);
        EXPECT_EQ(stack.nav->topViewController(), b);
        EXPECT_EQ(b->view()->frame(), stack.nav->view()->bounds());

        stack.log.clear();
        // The QPointer turns null when the popped screen is destroyed, so it can be tested later
        // without touching a dead object.
        QPointer<platform::ViewController> popped = stack.nav->popViewController(animated);
        EXPECT_EQ(popped, b);
        clock.advance(350ms);
        EXPECT_EQ(stack.log, QStringList({"B:will-disappear", "A:will-appear", "B:did-disappear", "A:did-appear"}));
        // The screen underneath was hidden while covered; back on top it shows again.
        EXPECT_TRUE(stack.nav->topViewController()->view()->isVisible());
        // No event loop runs here, and Qt destroys an object released with deleteLater when its
        // DeferredDelete event is delivered. Sending these events by hand makes the deletion
        // observable; a null receiver means they go out for every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(popped.isNull());                            // a popped screen goes once it has gone
        EXPECT_EQ(stack.nav->popViewController(false), nullptr); // never the last one
    }
}

TEST(NavigationStack, ABaseScreenTurnsTheSwipeBackOnAndBackPops)
{
    platform::ManualClock clock;
    Stack stack;
    // Switched off first, so that finding it on after the push shows that the pushed screen
    // changed it.
    stack.nav->setInteractivePopGestureEnabled(false);
    auto *b = new Recording(QStringLiteral("B"), &stack.log);
    stack.nav->pushViewController(b, false);
    EXPECT_TRUE(stack.nav->isInteractivePopGestureEnabled());
    EXPECT_TRUE(b->hidesBottomBarWhenPushed());

    b->addLeftBarPopButtonItem();
    b->addLeftBarPopButtonItem(); // the same action once, however often it is added
    EXPECT_FALSE(b->navLeftBtn()->isHidden());
    // The pop button carries an image for the highlighted state; the dismiss button, tested
    // further down, has none there.
    EXPECT_FALSE(b->navLeftBtn()->image(platform::Button::State::Highlighted).isNull());
    b->navLeftBtn()->sendTouchUpInside();
    clock.advance(350ms);
    EXPECT_EQ(stack.nav->viewControllers().size(), 1);
}

TEST(NavigationStack, DragFromTheLeftEdgePops)
{
    platform::ManualClock clock;
    Stack stack;
    stack.window.show();
    auto *b = new Recording(QStringLiteral("B"), &stack.log);
    stack.nav->pushViewController(b, false);
    QWidget *target = b->contentView();
    // The press lands 5 points from the left edge and the release at x = 300, with no move event
    // between them. Both go to the content view, so the stack has to notice a drag that begins on
    // a child of the screen rather than on its own view.
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(5, 100));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(300, 100));
    clock.advance(350ms);
    EXPECT_EQ(stack.nav->viewControllers().size(), 1);
}

TEST(BaseScreen, DismissBackClosesThePresentedStack)
{
    platform::ManualClock clock;
    Stack stack;
    auto *form = new Recording(QStringLiteral("F"), &stack.log);
    // The form sits inside a second navigation controller, and that controller is what gets
    // presented. The log still names A and F, so appearance callbacks pass through both containers
    // to their top screens.
    auto *modal = new platform::NavigationController(form);
    stack.nav->presentViewController(modal, true);
    clock.advance(350ms);
    EXPECT_EQ(stack.log, QStringList({"A:will-disappear", "F:will-appear", "A:did-disappear", "F:did-appear"}));
    // The form was not presented itself; it reports the presenter of the stack that contains it.
    EXPECT_EQ(form->presentingViewController(), stack.nav);
    EXPECT_EQ(stack.nav->presentedViewController(), modal);

    stack.log.clear();
    form->addLeftBarDissButtonItem();
    EXPECT_TRUE(form->navLeftBtn()->image(platform::Button::State::Highlighted).isNull());
    // Watches the modal stack rather than the form: dismissing from the inner screen must release
    // the whole presented stack.
    QPointer<platform::ViewController> gone(modal);
    form->navLeftBtn()->sendTouchUpInside();
    clock.advance(350ms);
    EXPECT_EQ(stack.log, QStringList({"F:will-disappear", "A:will-appear", "F:did-disappear", "A:did-appear"}));
    EXPECT_EQ(stack.nav->presentedViewController(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST(BaseScreen, BackOutsideAStackDoesNothing)
{
    platform::ManualClock clock;
    platform::Window window;
    QStringList log;
    // This screen is the window's root, with neither a navigation controller around it nor a
    // presenter, so both back actions have nothing to act on.
    auto *screen = new Recording(QStringLiteral("S"), &log);
    platform::setRootViewController(&window, screen);
    window.show();
    log.clear();
    QPointer<platform::ViewController> alive(screen);

    screen->addLeftBarPopButtonItem();
    screen->navLeftBtn()->sendTouchUpInside();
    screen->addLeftBarDissButtonItem();
    screen->navLeftBtn()->sendTouchUpInside();
    // One second is well past the 350 ms of a transition, so a pop or dismissal started by mistake
    // would have finished and shown up in the log or in the QPointer.
    clock.advance(1s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Neither pops nor dismisses: the screen stays, shown, without a disappearance.
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(window.rootWidget(), screen->view());
    EXPECT_TRUE(screen->view()->isVisible());
}

TEST(BaseScreen, BarGeometryOnPhoneAndTablet)
{
    for (auto idiom : {platform::Idiom::Phone, platform::Idiom::Tablet}) {
        // Set before the screen is built, so that its bar is laid out for this idiom.
        platform::Device::setIdiom(idiom);
        // The side margin is the one value here that depends on the idiom. With a width of 500 the
        // right button starts at 500 - 3 - 38 = 459 on the phone and at 500 - 8 - 38 = 454 on the
        // tablet.
        const qreal edge = idiom == platform::Idiom::Tablet ? 8 : 3;
        ZRBaseViewController screen;
        platform::View *root = screen.view();
        const qreal w = root->bounds().width(), h = root->bounds().height();
        EXPECT_EQ(screen.navView()->frame(), QRectF(0, 0, w, 64));
        EXPECT_EQ(screen.contentView()->frame(), QRectF(0, 64, w, h - 64));
        EXPECT_EQ(screen.navLeftBtn()->frame(), QRectF(edge, 23, 38, 38));
        EXPECT_EQ(screen.navRightBtn()->frame(), QRectF(w - edge - 38, 23, 38, 38));
        // The title keeps 60 points free on both sides, hence w - 120. That clears the buttons,
        // which end at 41 on the phone and at 46 on the tablet.
        EXPECT_EQ(screen.navTitleLabel()->frame(), QRectF(60, 23, w - 120, 38));
        EXPECT_TRUE(screen.navLeftBtn()->isHidden());
        EXPECT_TRUE(screen.navRightBtn()->isHidden());
        EXPECT_EQ(screen.navBarImageView(), nullptr);
        EXPECT_EQ(screen.navView()->backgroundColor().style(), Qt::TexturePattern);

        // Calling the layout again, or a new size, keeps the same rules.
        screen.layoutAllSubView();
        EXPECT_EQ(screen.contentView()->frame(), QRectF(0, 64, w, h - 64));
        // Resizing the root view alone must trigger a new layout, without a call to
        // layoutAllSubView. The content height becomes 300 - 64 = 236.
        root->setFrame(QRectF(0, 0, 500, 300));
        EXPECT_EQ(screen.contentView()->frame(), QRectF(0, 64, 500, 236));
        EXPECT_EQ(screen.navRightBtn()->frame(), QRectF(500 - edge - 38, 23, 38, 38));
    }
    platform::Device::setIdiom(platform::Idiom::Phone);
}

// The screen draws its own bar, 64 points high with its buttons and title 23 below its
// top, wherever it lies: in a sheet on the tablet and placed lower in another screen too.
TEST(BaseScreen, TheBarKeepsItsHeightInASheetAndLowerInAHolder)
{
    platform::ManualClock clock;
    platform::Device::setIdiom(platform::Idiom::Tablet);
    {
        // The inner block destroys the window and its screens before the idiom goes back to the
        // phone.
        platform::Window window;
        auto *presenter = new platform::ViewController;
        platform::setRootViewController(&window, presenter);
        window.show();
        auto *sheet = new ZRBaseViewController;
        sheet->setModalPresentationStyle(platform::ViewController::ModalPresentationStyle::FormSheet);
        presenter->presentViewController(sheet, false);
        clock.advance(350ms);
        auto *held = new ZRBaseViewController(presenter);
        presenter->view()->addSubview(held->view());
        // Fills the lower right part of a 1024 by 768 screen: 500 + 524 = 1024 and 64 + 704 = 768.
        // Its content must be 704 - 64 = 640 high, and its right button must start at 524 - 8 - 38
        // = 478.
        held->view()->setFrame(QRectF(500, 64, 524, 704));
        for (ZRBaseViewController *screen : {sheet, held}) {
            // The expected frames come from the screen's own bounds, so its place within the sheet
            // or holder must not enter the result.
            const qreal w = screen->view()->bounds().width(), h = screen->view()->bounds().height();
            EXPECT_EQ(screen->navView()->frame(), QRectF(0, 0, w, 64));
            EXPECT_EQ(screen->contentView()->frame(), QRectF(0, 64, w, h - 64));
            EXPECT_EQ(screen->navLeftBtn()->frame(), QRectF(8, 23, 38, 38));
            EXPECT_EQ(screen->navRightBtn()->frame(), QRectF(w - 8 - 38, 23, 38, 38));
            EXPECT_EQ(screen->navTitleLabel()->frame(), QRectF(60, 23, w - 120, 38));
        }
    }
    platform::Device::setIdiom(platform::Idiom::Phone);
}

TEST(BaseScreen, RightItemAndScreenChangeFlag)
{
    RightTapping screen;
    screen.view();
    screen.navRightBtn()->sendTouchUpInside(); // hidden and unset: nothing
    EXPECT_EQ(screen.taps, 0);
    screen.addRightBarTextButtonItem(QStringLiteral("保存"));
    EXPECT_FALSE(screen.navRightBtn()->isHidden());
    EXPECT_EQ(screen.navRightBtn()->title(), QStringLiteral("保存"));
    screen.navRightBtn()->sendTouchUpInside();
    EXPECT_EQ(screen.taps, 1);

    {
        // The base's own action does nothing: the stack and its screens stay as they are.
        platform::ManualClock clock;
        Stack stack;
        auto *plain = static_cast<ZRBaseViewController *>(stack.nav->topViewController());
        plain->addRightBarButtonItem(QStringLiteral("left_arrow.png"));
        EXPECT_FALSE(plain->navRightBtn()->isHidden());
        plain->navRightBtn()->sendTouchUpInside();
        clock.advance(1s);
        EXPECT_TRUE(stack.log.isEmpty()) << stack.log.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(stack.nav->viewControllers(), QList<platform::ViewController *>{plain});
        EXPECT_EQ(stack.nav->presentedViewController(), nullptr);
    }

    const QRectF before = screen.contentView()->frame();
    EXPECT_FALSE(screen.getScreenIsChange());
    // The notice has to arrive during the post, since the flag is read right after it. It sets the
    // flag and leaves the layout alone; the flag is cleared through its setter.
    platform::NotificationCenter::defaultCenter().post(ZRBaseViewController::screenChangeNotificationName);
    EXPECT_TRUE(screen.getScreenIsChange());
    EXPECT_EQ(screen.contentView()->frame(), before);
    screen.setScreenIsChange(false);
    EXPECT_FALSE(screen.getScreenIsChange());
}

TEST(BaseScreen, PageNumbers)
{
    // A count that is a multiple of the size means the last page came full, so another may follow;
    // 45 of 20 ends in a part page, so there is none. The page number is zero-based: 40 / 20 = 2
    // full pages gives 1, while 45 reaches a third page and gives 2. It does not go below 0, as
    // the counts 0 and -20 show. With size 0 the page is 0, and a next page is reported just for
    // count 0.
    const struct {
        qint64 count, size;
        bool hasNext;
        qint64 page;
    } rows[] = {{40, 20, true, 1}, {45, 20, false, 2}, {0, 20, true, 0},   {5, 0, false, 0},
                {0, 0, true, 0},   {20, 20, true, 0},  {19, 20, false, 0}, {-20, 20, true, 0}};
    for (const auto &row : rows) {
        EXPECT_EQ(ZRBaseViewController::checkHasNextPage(row.count, row.size), row.hasNext) << row.count << "/" << row.size;
        EXPECT_EQ(ZRBaseViewController::getCurPageNo(row.count, row.size), row.page) << row.count << "/" << row.size;
    }
}

TEST(BaseScreen, SidewaysPresentAndDismiss)
{
    platform::ManualClock clock;
    Stack stack;
    ZRBaseViewController *source = static_cast<ZRBaseViewController *>(stack.nav->topViewController());
    auto *destination = new ZRBaseViewController;
    // Taken before the call, which moves the view to its starting position.
    const QRectF frame = destination->view()->frame();
    source->pesentViewcontrollerWithPushAnimated(4, source, destination);
    // Direction 4 puts the destination one full width to the left, from where it slides right.
    // Halfway through the 250 ms its x must lie strictly between -width and 0.
    EXPECT_EQ(destination->view()->frame().x(), -frame.width());
    clock.advance(125ms);
    EXPECT_GT(destination->view()->frame().x(), -frame.width());
    EXPECT_LT(destination->view()->frame().x(), 0);
    clock.advance(125ms);
    // The root screen was passed as the source, yet the navigation controller around it reports
    // the presented screen.
    EXPECT_EQ(stack.nav->presentedViewController(), destination);

    QPointer<ZRBaseViewController> gone(destination);
    source->dismissViewcontrollerWithPushAnimated(1, destination);
    clock.advance(250ms);
    EXPECT_EQ(stack.nav->presentedViewController(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST(BaseScreen, HudOnItsRootView)
{
    platform::ManualClock clock;
    ZRBaseViewController screen;
    screen.showHUD();
    // Advancing by zero runs the work that is already due without letting time pass.
    clock.advance(0ms);
    EXPECT_EQ(platform::ProgressHUD::allHUDsForView(screen.view()).size(), 1);
    // A refused verdict returns false and, with tips on, shows its message. The count must stay at
    // 1: the waiting HUD gives way to the tip instead of lying under it.
    EXPECT_FALSE(screen.checkServerResultDataWithTips(AnswerVerdict::refuse(QStringLiteral("没有")), true));
    clock.advance(0ms);
    auto huds = platform::ProgressHUD::allHUDsForView(screen.view());
    ASSERT_EQ(huds.size(), 1);
    EXPECT_EQ(huds.first()->labelText(), QStringLiteral("没有"));
    // An empty error text falls back to the general network message, again in a single HUD.
    screen.handleRequestFailureWithError(QString());
    clock.advance(0ms);
    huds = platform::ProgressHUD::allHUDsForView(screen.view());
    ASSERT_EQ(huds.size(), 1);
    EXPECT_EQ(huds.first()->labelText(), QStringLiteral("网络不稳定，请稍后再试"));
    screen.hideHUD();
    clock.advance(1s);
    EXPECT_TRUE(platform::ProgressHUD::allHUDsForView(screen.view()).isEmpty());
}
