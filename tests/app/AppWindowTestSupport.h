#pragma once
// The application in the real window against the fixture service, for tests that drive
// it as a person would: synthesized taps and swipes at window points, time stepped on
// the replaceable clock.

#include "app/AppDelegate.h"

#include "FixtureServer.h"
#include "HudTexts.h"
#include "ScreenSettle.h"
#include "ScreenShape.h"
#include "ScreenshotPath.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "data/api/ApiContext.h"
#include "foundation/values/UIColorExtension.h"
#include "foundation/widgets/CoverImageLoader.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageDownloader.h"
#include "platform/MainClock.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

namespace windowtest {
// Whether a finger at the widget's centre would touch it: a view still being laid out,
// or a tip over it, takes the tap instead.
inline bool touchable(QWidget *window, QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return false;
    QWidget *touched = window->childAt(widget->mapTo(window, widget->rect().center()));
    if (!touched)
        return false;
    // A view that lets taps through hands them to the first of its holders that takes them.
    if (widget->testAttribute(Qt::WA_TransparentForMouseEvents))
        return touched->isAncestorOf(widget);
    return touched == widget || widget->isAncestorOf(touched);
}
// The colour `screen`, a picture of the window, shows at `point` of `widget`.
inline QColor shownColour(const QImage &screen, QWidget *widget, QPoint point)
{
    const QPoint at = widget->mapTo(widget->window(), point);
    const qreal scale = screen.devicePixelRatio();
    return screen.pixelColor(int(std::round(at.x() * scale)), int(std::round(at.y() * scale)));
}
// No two hairlines of the window drawn as one.
inline void expectHairlinesApart(QWidget *window)
{
    const QStringList doubled = screenshape::doubledHairlines(window);
    EXPECT_TRUE(doubled.isEmpty()) << "hairlines over each other:\n" << qPrintable(doubled.join(QLatin1Char('\n')));
}
// No cover, avatar or photo in sight drawn out of its shape.
inline void expectPicturesInShape(QWidget *window)
{
    const QStringList stretched = screenshape::stretchedPictures(window);
    EXPECT_TRUE(stretched.isEmpty()) << "pictures out of shape:\n" << qPrintable(stretched.join(QLatin1Char('\n')));
}
// Every section of a grouped list in sight edged above and below across the whole width.
inline void expectSectionsEdged(QWidget *window)
{
    const QStringList missing = screenshape::missingSectionEdges(window);
    EXPECT_TRUE(missing.isEmpty()) << "sections without their edges:\n" << qPrintable(missing.join(QLatin1Char('\n')));
}
} // namespace windowtest

struct AppWindowTest : ::testing::Test {
    explicit AppWindowTest(fixture::FixtureOptions options = {}) : server(std::move(options)) {}

    platform::ManualClock clock;
    fixture::FixtureServer server;
    AppDelegate delegate;

    void SetUp() override { startApplication(QStringLiteral("CN")); }
    void TearDown() override
    {
        expectIconsDrawn();
        expectHairlinesApart();
        platform::Device::setIdiom(platform::Idiom::Phone);
    }
    // Every icon the window shows draws its glyph, from the icon font: checked on every
    // shot and where every test ends.
    void expectIconsDrawn()
    {
        if (QWidget *window = delegate.window()) {
            const QStringList faults = screenshape::faultyIconTexts(window);
            EXPECT_TRUE(faults.isEmpty()) << "icon texts:\n" << qPrintable(faults.join(QLatin1Char('\n')));
        }
    }
    // No row of a list draws two hairlines as one, and a grouped list's sections are edged:
    // checked on every shot and where every test ends.
    void expectHairlinesApart()
    {
        if (QWidget *window = delegate.window()) {
            windowtest::expectHairlinesApart(window);
            windowtest::expectSectionsEdged(window);
        }
    }
    // Starts the application in the form and region given, for a test that sets its SetUp
    // aside to start it later, in another form or for another region.
    void launch(platform::Idiom idiom, const QString &region = QStringLiteral("CN"))
    {
        platform::Device::setIdiom(idiom);
        startApplication(region);
    }
    void startApplication(const QString &region)
    {
        using namespace std::chrono_literals;
        // The colours a screen picks at random repeat from run to run.
        UIColorExtension::seedRandomColors(69);
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
        ASSERT_TRUE(delegate.didFinishLaunching(region));
        step(50ms);
    }

    void step(std::chrono::milliseconds by) { clock.advance(by); }
    // Requests of `method` on `path` (letter case aside) the fixture service has had.
    int countRequests(const char *method, const QString &path)
    {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == method && QString::fromUtf8(request.path).compare(path, Qt::CaseInsensitive) == 0;
        return count;
    }
    // Signs the fixture's user in as the login screen does, through the account's view
    // model. The sign-in asks for the user twice (the login request's own step and the
    // login model); each answer signs in again, which reloads a screen opened by then, and
    // asks for the balance after it. Signed in is once both answers are in.
    void signIn()
    {
        using namespace std::chrono_literals;
        const int balances = countRequests("GET", QStringLiteral("/user/money"));
        AccountService::sharedInstance().accountViewModel().loginByAccountUser(server.service().userName(),
                                                                               server.service().userPassword());
        ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return countRequests("GET", QStringLiteral("/user/money")) >= balances + 2; }));
        step(100ms);
    }
    // The screen of that class on top of the navigation stack once the stack has come to
    // rest, and `settle` later.
    template <class T>
    T *waitForTop(std::chrono::milliseconds settle = std::chrono::milliseconds(300))
    {
        T *screen = nullptr;
        waitFor([&] {
            screen = qobject_cast<T *>(nav()->topViewController());
            return screen && !nav()->isTransitioning();
        });
        step(settle);
        return screen;
    }
    static QKNavigationController *nav() { return AppService::rootController(); }
    // The screen on top of the stack now, when it is of that class.
    template <class T>
    static T *top()
    {
        return dynamic_cast<T *>(nav()->topViewController());
    }
    // The Mine tab's page once the tab shows it.
    template <class Page>
    Page *mineTab()
    {
        AppService::changeRootViewControllerTo(AppService::kMineTab);
        Page *page = nullptr;
        waitFor([&] {
            page = dynamic_cast<Page *>(RootViewController::sharedInstance().currentViewController());
            return page != nullptr;
        });
        return page;
    }
    bool waitFor(const std::function<bool()> &condition)
    {
        using namespace std::chrono_literals;
        return testsupport::waitUntil(
            [&] {
                clock.advance(20ms);
                return condition();
            },
            15000);
    }

    void mouse(QWidget *target, QEvent::Type type, QPointF windowPoint, Qt::MouseButtons buttons,
               Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF local = target->mapFrom(delegate.window(), windowPoint.toPoint());
        QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    QWidget *widgetAt(QPointF windowPoint) const
    {
        QWidget *w = delegate.window()->childAt(windowPoint.toPoint());
        return w ? w : delegate.window();
    }
    void tap(QPointF at)
    {
        using namespace std::chrono_literals;
        // A press may take the pressed view away (a layer that closes at once).
        const QPointer<QWidget> target = widgetAt(at);
        mouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
        if (target && (target == delegate.window() || delegate.window()->isAncestorOf(target)))
            mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
        step(20ms);
    }
    // Two fingers put down side by side around `at`, one after the other, and lifted.
    void twoFingerTap(QPointF at)
    {
        using namespace std::chrono_literals;
        static QPointingDevice *const touchscreen = QTest::createTouchDevice();
        QWidget *window = delegate.window();
        const QPoint first = (at - QPointF(12, 0)).toPoint();
        const QPoint second = (at + QPointF(12, 0)).toPoint();
        QTest::touchEvent(window, touchscreen).press(0, first);
        QTest::touchEvent(window, touchscreen).stationary(0).press(1, second);
        QTest::touchEvent(window, touchscreen).release(0, first).release(1, second);
        step(20ms);
    }
    // What stands for a two-finger tap on the desktop.
    void rightClick(QPointF at)
    {
        using namespace std::chrono_literals;
        const QPointer<QWidget> target = widgetAt(at);
        mouse(target, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        if (target && (target == delegate.window() || delegate.window()->isAncestorOf(target)))
            mouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::RightButton);
        step(20ms);
    }
    void swipe(QPointF from, QPointF to)
    {
        using namespace std::chrono_literals;
        QWidget *target = widgetAt(from);
        mouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= 6; ++i) {
            mouse(target, QEvent::MouseMove, from + (to - from) * i / 6, Qt::LeftButton);
            step(16ms);
        }
        mouse(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
        step(500ms);
    }
    QPointF centreOf(QWidget *widget) const { return widget->mapTo(delegate.window(), widget->rect().center()); }
    bool touchable(QWidget *widget) const { return windowtest::touchable(delegate.window(), widget); }
    // A tap on the widget once a finger there would touch it (a tip over it has gone).
    void tap(QWidget *widget)
    {
        EXPECT_TRUE(waitFor([&] { return touchable(widget); }))
            << "a tap there would touch " << widgetAt(centreOf(widget))->metaObject()->className();
        tap(centreOf(widget));
    }
    // A finger in a text field, once it would touch it: the press comes as the window's
    // own, so the field takes the focus as from a person.
    void tapField(QWidget *field)
    {
        using namespace std::chrono_literals;
        EXPECT_TRUE(waitFor([&] { return touchable(field); }))
            << "a tap there would touch " << widgetAt(centreOf(field))->metaObject()->className();
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        step(20ms);
    }
    // Whether a tip over `host` shows `text`, waiting for it on the clock.
    bool showsTip(QWidget *host, const QString &text)
    {
        return waitFor([&] { return hudTexts(host).contains(text); });
    }
    bool showsTip(platform::ViewController *screen, const QString &text) { return showsTip(screen->view(), text); }
    // Every text the tips over `host` show now.
    static QStringList hudTexts(QWidget *host) { return testsupport::hudTexts(host); }
    // Keys for what a keyboard types; other scripts arrive whole, as from an input method.
    static void type(platform::TextField *field, const QString &text)
    {
        field->becomeFirstResponder();
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field->lineEdit(), c.toLatin1());
            else
                field->lineEdit()->insert(QString(c));
        }
    }
    // Taps the button of the alert or sheet on top.
    void tapAlertButton(int index)
    {
        ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
        tap(platform::AlertView::visibleAlerts().last()->buttonAtIndex(index));
    }
    // Whether the pictures already on their way (downloaded, read or decoded) have landed.
    static bool picturesLanded() { return windowtest::picturesLanded(); }
    // The window into build/screens/ once it is still (saveShot); a test that means to show
    // a tip names its text.
    void shot(const QString &name, const QString &tip = {})
    {
        using namespace std::chrono_literals;
        step(50ms);
        testsupport::waitUntil(picturesLanded, 3000);
        EXPECT_TRUE(saveShot(shotPath(name), tip));
    }
    // Every wrap-around strip of pages in sight shows pages across its whole width:
    // checked on every shot.
    void expectStripsFilled()
    {
        if (QWidget *window = delegate.window()) {
            const QStringList bare = screenshape::unfilledStrips(window);
            EXPECT_TRUE(bare.isEmpty()) << "strips left bare:\n" << qPrintable(bare.join(QLatin1Char('\n')));
        }
    }
    // Steps the clock until the window is still: nothing moves, no tip shows but `tip`,
    // which then stands whole, and no picture is on its way. A window that never settles
    // fails the test.
    void settle(const QString &tip = {})
    {
        QString why;
        EXPECT_TRUE(windowtest::settle(clock, delegate.window(), tip, &why, !picturesHeld))
            << "the screen never settled: " << qPrintable(why);
    }
    // Set by a test whose service holds pictures back on purpose, to shoot their
    // placeholders: its shots do not wait for them.
    bool picturesHeld = false;
    // The window into `path` once it is still (settle), its icons found drawn.
    bool saveShot(const QString &path, const QString &tip = {})
    {
        settle(tip);
        expectIconsDrawn();
        expectHairlinesApart();
        windowtest::expectPicturesInShape(delegate.window());
        expectStripsFilled();
        return delegate.window()->saveScreenshot(path);
    }
    // Taps the row where a finger would, once the row itself would take the tap.
    void tapRow(platform::TableView *table, int section, int row)
    {
        const QPointF local = table->rectForRowAtIndexPath({section, row}).center() - table->contentOffset();
        const QPointF at = table->mapTo(delegate.window(), local.toPoint());
        EXPECT_TRUE(waitFor([&] { return table->isAncestorOf(widgetAt(at)) || widgetAt(at) == table; }))
            << "a tap there would touch " << widgetAt(at)->metaObject()->className();
        tap(at);
    }
    // Taps what `find` answers once a finger there would touch it. Lists reload and hand
    // their cells to other rows, so the view is looked up again right before the tap.
    void tapFound(const std::function<QWidget *()> &find)
    {
        QWidget *found = nullptr;
        EXPECT_TRUE(waitFor([&] { return (found = find()) && touchable(found); }));
        if (found)
            tap(centreOf(found));
    }
};
