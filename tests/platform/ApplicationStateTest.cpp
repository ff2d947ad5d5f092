// The life cycle read off the followed window: shown is active, hidden or minimised is
// the background, and keyboard focus moving between windows is neither.

#include "platform/ApplicationState.h"
#include "platform/ApplicationStateWindow.h"
#include "platform/NotificationCenter.h"

#include "TestSupport.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::ApplicationState::State;

// Each test records the notices of its own window: SetUp subscribes, the test changes the window
// and settle() runs the event loop until the expected number has arrived.
struct LifeCycle : ::testing::Test {
    QStringList heard;
    QWidget window;

    void SetUp() override
    {
        // Subscribing comes before followWindow, so that a notice set off by following the window
        // would be recorded too.
        auto &center = platform::NotificationCenter::defaultCenter();
        for (const QString &name : {platform::ApplicationState::didBecomeActiveNotification,
                                    platform::ApplicationState::didEnterBackgroundNotification,
                                    platform::ApplicationState::willTerminateNotification})
            center.addObserver(this, name, [this](const platform::Notification &n) { heard << n.name; });
        window.resize(200, 200);
        platform::ApplicationState::followWindow(&window);
    }
    // The observers capture this fixture, so they have to leave the shared center before it is
    // destroyed.
    void TearDown() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
    // Waits until that many notices have been heard.
    void settle(qsizetype notices)
    {
        // The wait ends at this many or more, and its result is dropped. A missing or surplus
        // notice shows only in the comparison of `heard` that follows.
        testsupport::waitUntil([&] { return heard.size() >= notices; });
    }
};

TEST_F(LifeCycle, TheFirstShowIsAnActivationHeardAfterTheLaunchFinished)
{
    window.show();
    // No event has been processed since show(), so a notice sent from within show() itself would
    // fail here.
    EXPECT_TRUE(heard.isEmpty()) << "the launch finishes before its first activation is heard";
    settle(1);
    EXPECT_EQ(heard, QStringList{platform::ApplicationState::didBecomeActiveNotification});
    EXPECT_EQ(platform::ApplicationState::state(), State::Active);
}

TEST_F(LifeCycle, HidingAndMinimisingGoToTheBackgroundAndComingBackActivates)
{
    window.show();
    // Each change is settled before the next one is made, so hide and show cannot run together;
    // five changes give five notices.
    settle(1);
    window.hide();
    settle(2);
    window.show();
    settle(3);
    window.showMinimized();
    settle(4);
    window.showNormal();
    settle(5);
    const QString active = platform::ApplicationState::didBecomeActiveNotification;
    const QString background = platform::ApplicationState::didEnterBackgroundNotification;
    EXPECT_EQ(heard, (QStringList{active, background, active, background, active}));
}

TEST_F(LifeCycle, FocusMovingToAnotherWindowIsNoActivation)
{
    window.show();
    settle(1);
    QWidget other;
    other.show();
    other.activateWindow();
    testsupport::spinEventLoop(20); // no notice is heard within this time
    window.activateWindow();
    testsupport::spinEventLoop(20); // no notice is heard within this time
    EXPECT_EQ(heard, QStringList{platform::ApplicationState::didBecomeActiveNotification});
}

TEST_F(LifeCycle, TheEndIsAnnouncedOnce)
{
    window.show();
    settle(1);
    platform::ApplicationState::terminate();
    platform::ApplicationState::terminate();
    // Counted without running the event loop, so the notice must go out within terminate() itself.
    EXPECT_EQ(heard.count(platform::ApplicationState::willTerminateNotification), 1);
    platform::ApplicationState::becomeActive();
    EXPECT_EQ(heard.count(platform::ApplicationState::didBecomeActiveNotification), 1) << "nothing after the end";
}

} // namespace
