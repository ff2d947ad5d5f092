// The tab bar as a person uses it: taps on its buttons swap the tab root, a tap on the
// tab already shown does nothing, the tablet's buttons sit in a centred band, and a
// language change reloads the pictures. Screenshots of the root in both forms.

#include "HubScreens.h"

#include "account/settings/SettingService.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "shell/AppService.h"
#include "shell/EmptyTabViewController.h"
#include "shell/LocaleService.h"
#include "shell/QKNavigationController.h"
#include "shell/RootViewController.h"
#include "shell/TabView.h"

#include "ScreenshotPath.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Shows the real root controller in a window with probe tab roots, then drives it by mouse clicks.
// Each tab root brings its own bar, so the helpers ask for the current root on each call and do
// not keep one.
struct TabBar : ::testing::Test {
    HubCounts counts;
    std::unique_ptr<platform::Window> window;

    void show(platform::Idiom idiom = platform::Idiom::Phone)
    {
        // The idiom comes first, because the openers, the window and the bar's layout that follow
        // depend on it.
        platform::Device::setIdiom(idiom);
        AppService::setOpeners(probeOpeners(counts, idiom == platform::Idiom::Phone));
        window = std::make_unique<platform::Window>();
        platform::setRootViewController(window.get(), AppService::rootController());
        window->makeKeyAndVisible();
        // The root is tested for null before its bar is used, as the condition may be polled
        // before a tab root is in place.
        testsupport::waitUntil([] { return shown() && shown()->tabView()->isVisible(); });
    }
    void TearDown() override { platform::Device::setIdiom(platform::Idiom::Phone); }

    static TabViewController *shown() { return RootViewController::sharedInstance().currentViewController(); }
    // Valid with the openers that show() installs. The screenshot test uses other tab roots and
    // therefore does not call this.
    static int shownTab() { return static_cast<ProbeTab *>(shown())->tab; }
    static void tapTab(int index)
    {
        platform::Button *button = shown()->tabView()->button(index);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // Waits for the swap, but the outcome is not returned, so callers check the tab
        // themselves. For the tab already shown the condition holds at once.
        testsupport::waitUntil([index] { return shownTab() == index; });
    }
};

TEST_F(TabBar, ATapShowsThatTabsRootWithTheTabMarked)
{
    show();
    ASSERT_EQ(shownTab(), AppService::kStoreFrontTab);
    // The store front is the starting tab, so it comes last: this way each of the four taps is a
    // real change.
    for (int tab : {AppService::kShelfTab, AppService::kCommentsTab, AppService::kMineTab, AppService::kStoreFrontTab}) {
        tapTab(tab);
        EXPECT_EQ(shownTab(), tab);
        // Fetched again after each tap, because the earlier bar belongs to the root that was just
        // swapped out.
        TabView *bar = shown()->tabView();
        EXPECT_EQ(bar->selected(), tab);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(bar->button(other)->isSelected(), other == tab) << "tab " << other;
        EXPECT_EQ(bar->button(tab)->backgroundColor().color(), TabView::selectedColor());
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->frame(), QRectF(0, shown()->view()->bounds().height() - 44, 375, 44));
    }
}

TEST_F(TabBar, TappingTheTabShownDoesNothing)
{
    show();
    TabViewController *before = shown();
    tapTab(AppService::kStoreFrontTab);
    EXPECT_EQ(shown(), before);
    // The one root counted is the one the container started with; a tap that rebuilt the tab would
    // make it 2.
    EXPECT_EQ(counts.tabRootsMade[AppService::kStoreFrontTab], 1);
}

TEST_F(TabBar, MarkingRules)
{
    TabView bar(QRectF(0, 0, 375, 44));
    EXPECT_EQ(bar.selected(), TabView::kNone);
    bar.setSelect(2);
    EXPECT_TRUE(bar.button(2)->isSelected());
    // An index outside 0 to 3 is not ignored: it clears the mark set on button 2 and leaves no tab
    // selected.
    bar.setSelect(7);
    EXPECT_EQ(bar.selected(), TabView::kNone);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(bar.button(i)->isSelected());
        EXPECT_EQ(bar.button(i)->backgroundColor().color(), QColor(Qt::transparent));
    }
}

TEST_F(TabBar, PhoneButtonsSpanTheWidth)
{
    show();
    TabView *phoneBar = shown()->tabView();
    EXPECT_EQ(phoneBar->buttonsView()->frame(), QRectF(0, 0, 375, 44));
    // Four equal parts of 375 are 93.75 wide, so button 3 starts at 3 * 93.75 = 281.25.
    EXPECT_EQ(phoneBar->button(3)->frame(), QRectF(281.25, 0, 93.75, 44));
}

TEST_F(TabBar, TabletButtonsSitInACentredBand)
{
    show(platform::Idiom::Tablet);
    TabView *bar = shown()->tabView();
    EXPECT_EQ(bar->frame().width(), 1024);
    // The band is 400 wide and centred in 1024: (1024 - 400) / 2 = 312. Button frames are relative
    // to the band, so button 1 starts at 100, not at 412.
    EXPECT_EQ(bar->buttonsView()->frame(), QRectF(312, 0, 400, 44));
    EXPECT_EQ(bar->button(1)->frame(), QRectF(100, 0, 100, 44));
}

TEST_F(TabBar, ALanguageChangeReloadsThePictures)
{
    show();
    TabView *bar = shown()->tabView();
    // A QImage is a value, so this keeps the old picture for the comparison at the end, after the
    // button has taken a new one.
    const QImage simplified = bar->button(0)->image();
    ASSERT_FALSE(simplified.isNull());
    EXPECT_EQ(simplified, platform::imageNamed(QStringLiteral("tabbar_shelf_gray.png")));

    // The setting is stored before the notification is posted, since the post names no language
    // and the bar has to find the new one in place.
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    for (int i = 0; i < 4; ++i) {
        // tabbar_shelf_gray.png becomes tabbar_shelf_gray_tc.png. The name is copied into a new
        // QString first because replace() edits in place.
        const QString tc = QString(TabView::normalImageName(i)).replace(QStringLiteral(".png"), QStringLiteral("_tc.png"));
        EXPECT_EQ(bar->button(i)->image(), platform::imageNamed(tc)) << i;
        // Two missing pictures would compare equal above, so each one must also be shown to exist.
        EXPECT_FALSE(bar->button(i)->image().isNull());
    }
    EXPECT_NE(bar->button(0)->image(), simplified);
}

// The root with the tab bar in each form, with the empty pages of tabs whose areas are
// not in the application yet.
TEST_F(TabBar, Screenshots)
{
    // Each pass builds its own window and root controller and takes them down again, so the tablet
    // form does not start from the phone's layout.
    for (const auto idiom : {platform::Idiom::Phone, platform::Idiom::Tablet}) {
        platform::Device::setIdiom(idiom);
        HubOpeners openers;
        for (int tab = 0; tab < 4; ++tab)
            openers.tabRoots[tab].make = [tab] { return new EmptyTabViewController(tab); };
        AppService::setOpeners(openers);
        platform::Window window;
        // A QPointer, so that the delete at the end of the pass does nothing if the controller is
        // already gone by then.
        QPointer<QKNavigationController> nav = QKNavigationController::rootViewController();
        platform::setRootViewController(&window, nav);
        window.makeKeyAndVisible();
        testsupport::waitUntil([] { return shown() && shown()->tabView()->isVisible(); });
        const QString form = idiom == platform::Idiom::Phone ? QStringLiteral("phone") : QStringLiteral("tablet");
        EXPECT_EQ(shown()->title(), QStringLiteral("书城"));
        ASSERT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("tabbar_store_front_%1.png").arg(form))));
        AppService::changeRootViewControllerTo(AppService::kMineTab);
        // The store front is an EmptyTabViewController too, so the type alone does not show that
        // the swap has happened; the tab index has to match as well.
        ASSERT_TRUE(testsupport::waitUntil([] {
            auto *mine = qobject_cast<EmptyTabViewController *>(shown());
            return mine && mine->tabIndex() == AppService::kMineTab && mine->tabView()->isVisible();
        }));
        ASSERT_TRUE(window.saveScreenshot(shotPath(QStringLiteral("tabbar_mine_%1.png").arg(form))));
        // The window lets go of its root widget before the controller is deleted, and the pending
        // deletes are then flushed before the next pass asks for a root controller.
        window.setRootWidget(nullptr);
        delete nav.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
