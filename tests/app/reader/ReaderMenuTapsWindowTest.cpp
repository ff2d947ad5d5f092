// The phone reader's menus in the real window against the fixture service, driven by
// taps: the menu's centre, its board slot, the settings popover, night mode, the
// directory, the bookmark tip, the back button that offers the shelf prompt, and the
// auto-read menu. Leaves PNGs of each.

#include "ReaderWindowSupport.h"

#include "account/screens/PhoneLoginViewController.h"
#include "account/settings/SettingService.h"
#include "foundation/widgets/QKSegmenView.h"
#include "platform/Battery.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "reader/engine/AutoFlipEngine.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Novel.h"
#include "reader/menus/AddPocketTipsViewController.h"
#include "reader/menus/AutoReaderMenuViewController.h"
#include "reader/menus/BottomActionMenuView.h"
#include "reader/menus/ContentViewController.h"
#include "reader/menus/MenuPopoverView.h"
#include "reader/menus/PercentMenuView.h"
#include "reader/menus/PercentMenuViewModel.h"
#include "reader/menus/ReaderMenuViewController.h"
#include "reader/menus/ReaderSettingMenuViewController.h"
#include "reader/menus/TopActionMenuView.h"
#include "shell/AppService.h"
#include "shell/LocaleService.h"
#include "shell/QKNavigationController.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace readermenutapswindowtest {

// Chapters 201 and 202; on no shelf of the fixture user.
constexpr qint64 kAlley = 1002;

// Puts the shared singletons into one known state before each test: no page animation, day mode
// and full brightness. They outlive a test, so a value left by one would otherwise reach the next.
struct ReaderMenuTapsWindow : ReaderWindowBase {
    void SetUp() override
    {
        ReaderWindowBase::SetUp();
        platform::Battery::setLevelForTesting(0.8);
        Configurationer::sharedInstance().changePagerFlipTypt(ReaderViewModel::NoAnimation);
        Configurationer::sharedInstance().changeNightMode(0);
        // Full brightness: the pictures show the page with no dimming over the window.
        ReaderStyleService::sharedInstance().saveReaderStyle(ReaderStyleService::DayBrightness, 1.0f);
        ReaderStyleService::sharedInstance().saveReaderStyle(ReaderStyleService::NightBrightness, 1.0f);
    }
    void TearDown() override
    {
        platform::Battery::setLevelForTesting(-1);
        // Runs after a failed ASSERT as well, so an auto-read test cut short leaves no engine
        // turning pages in the next one.
        AutoFlipEngine::sharedInstance().stop();
        ReaderWindowBase::TearDown();
    }

    // The ASSERT ends this helper alone; the calling test goes on.
    void openAlley()
    {
        auto novel = std::make_shared<Novel>();
        novel->novelId = kAlley;
        novel->novelName = QStringLiteral("小巷");
        AppService::toReadNovel(novel, nullptr);
        ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
        step(300ms);
    }
    // Hides the base's shoot instead of overriding it; with the 400 ms the base waits, a picture
    // is taken 500 ms after the call.
    void shoot(const QString &name)
    {
        step(100ms);
        ReaderWindowBase::shoot(name);
    }
};

TEST_F(ReaderMenuTapsWindow, ATapInTheMiddleOpensTheMenuAndItsCentreClosesIt)
{
    openAlley();
    openMenu();
    ReaderMenuViewController *shown = menu();
    EXPECT_TRUE(model().isShowCommonMenu());
    ASSERT_NE(qobject_cast<PercentMenuView *>(shown->bottonActionBoardView()), nullptr);
    // The window is 375 by 667. The bar takes the last 44, from 623 down, and the board's 103 end
    // where it starts, which puts its top at 667 - 44 - 103 = 520.
    EXPECT_EQ(shown->bottonActionBoardView()->frame(), QRectF(0, 667 - 44 - 103, 375, 103));
    EXPECT_EQ(shown->topActionMenuView()->frame(), QRectF(0, 0, 375, 64));
    EXPECT_EQ(shown->bottomActionMenuView()->frame(), QRectF(0, 623, 375, 44));
    // The buttons' strip is 280 wide and begins at 37.5, so its centre is at 177.5, ten left of
    // the bar's middle.
    EXPECT_EQ(shown->bottomActionMenuView()->mycontentView()->frame(), QRectF(187.5 - 10 - 140, 0, 280, 44));
    shoot(QStringLiteral("reader_menu_phone.png"));

    // Taps on the board or on the bar beside its buttons keep it open.
    tap(static_cast<PercentMenuView *>(shown->bottonActionBoardView())->tipsLabel());
    // 15 is left of the strip's start at 37.5 and 22 is half the bar's height. The two ASSERTs
    // confirm that the point hits the bar and no button before the tap counts for anything.
    const QPointF besideButtons = shown->bottomActionMenuView()->mapTo(delegate.window(), QPoint(15, 22));
    ASSERT_TRUE(shown->bottomActionMenuView()->isAncestorOf(widgetAt(besideButtons)));
    ASSERT_EQ(qobject_cast<platform::Button *>(widgetAt(besideButtons)), nullptr);
    tap(besideButtons);
    EXPECT_TRUE(model().isShowCommonMenu());
    tap(shown->centerView());
    EXPECT_FALSE(model().isShowCommonMenu());
    EXPECT_EQ(reader()->menuVC(), nullptr);
    EXPECT_TRUE(reader()->menuContainerView()->isHidden());
}

TEST_F(ReaderMenuTapsWindow, SettingsSwapTheProgressBoardForThePopoverWhoseDismissalClosesTheMenu)
{
    openAlley();
    openMenu();
    BottomActionMenuView *bar = menu()->bottomActionMenuView();
    tap(bar->setttingBtn());
    EXPECT_TRUE(bar->setttingBtn()->isSelected());
    MenuPopoverView *popover = menu()->popver();
    ASSERT_NE(popover, nullptr);
    auto *board = menu()->findChild<ReaderSettingMenuViewControllerPhone *>();
    ASSERT_NE(board, nullptr) << "the settings board is what the popover shows";
    EXPECT_EQ(popover->contentView(), board->view());
    // It springs out: past its size on the way, then back to it.
    step(250ms);
    // At 250 ms the bubble has to be more than 310 wide against a resting 305, so an animation
    // that merely grew to its size would fail. Both steps depend on the spring's timing and move
    // with it.
    EXPECT_GT(popover->bubbleFrame().width(), 305 + 5);
    step(250ms);
    EXPECT_EQ(popover->bubbleFrame().width(), 305);
    EXPECT_EQ(popover->contentView()->frame().size(), QSizeF(305, 200));
    const QRectF bubble = popover->bubbleFrame();
    EXPECT_NEAR(bubble.bottom(), 667 - 44, 0.5) << "the arrow's tip on the settings button";
    EXPECT_EQ(menu()->settingAnchorPoint(), QPointF(187.5 + 35, 623));
    EXPECT_EQ(qobject_cast<PercentMenuView *>(menu()->bottonActionBoardView()), nullptr);
    shoot(QStringLiteral("reader_menu_settings_popover_phone.png"));

    // The point lies below the 64-high top bar and well above the bubble, whose 200-high content
    // sits over 623, so the tap falls outside the board.
    tap(QPointF(20, 100));
    step(400ms);
    EXPECT_FALSE(model().isShowCommonMenu()) << "dismissing the board closes the whole menu";
}

TEST_F(ReaderMenuTapsWindow, NightFromTheBottomBarRebuildsTheBoardAndKeepsTheMenuOpen)
{
    openAlley();
    openMenu();
    BottomActionMenuView *bar = menu()->bottomActionMenuView();
    // The title names the mode a tap leads to: 夜间 in day mode, 白天 in night mode.
    EXPECT_EQ(bar->nightModeBtn()->currentTitle(), QStringLiteral("夜间"));
    // Both signals write into one list, so the comparison checks their order as well: settings are
    // switched off first, then night comes on.
    QList<QPair<QString, bool>> sent;
    QObject::connect(bar, &BottomActionMenuBar::settingSignal, bar,
                     [&](bool on) { sent << qMakePair(QStringLiteral("setting"), on); });
    QObject::connect(bar, &BottomActionMenuBar::nightModeSignal, bar,
                     [&](bool on) { sent << qMakePair(QStringLiteral("night"), on); });
    // Kept for its address alone: the tap replaces the view model, so it must not be dereferenced
    // afterwards.
    PercentMenuViewModel *before = menu()->percentMenuViewModel();
    tap(bar->nightModeBtn());
    EXPECT_EQ(sent, (QList<QPair<QString, bool>>{{QStringLiteral("setting"), false}, {QStringLiteral("night"), true}}));
    EXPECT_EQ(Configurationer::sharedInstance().nightModeType(), 1);
    EXPECT_NE(menu()->percentMenuViewModel(), before);
    EXPECT_TRUE(model().isShowCommonMenu());
    EXPECT_EQ(bar->nightModeBtn()->currentTitle(), QStringLiteral("白天"));
    shoot(QStringLiteral("reader_menu_night_phone.png"));

    // The next menu starts from the stored night mode and sends nothing at opening.
    tap(menu()->centerView());
    openMenu();
    EXPECT_TRUE(menu()->bottomActionMenuView()->nightModeBtn()->isSelected());
    // The reopened menu has a bar of its own. The old pointer belongs to the closed menu, and the
    // recording connections stay with that old bar.
    bar = menu()->bottomActionMenuView();
    EXPECT_EQ(bar->nightModeBtn()->currentTitle(), QStringLiteral("白天"));
    tap(bar->nightModeBtn());
    EXPECT_EQ(Configurationer::sharedInstance().nightModeType(), 0);
}

TEST_F(ReaderMenuTapsWindow, TheDirectoryOpensByNameAndTheProgressBoardIsFreshOnReturn)
{
    openAlley();
    openMenu();
    // reader() looks at the top controller and is null under the directory, so the pointer is kept
    // to reach the menu beneath.
    ReaderViewController *running = reader();
    tap(menu()->bottomActionMenuView()->categoryBtn());
    auto *directory = waitForTop<ContentViewController>();
    ASSERT_NE(directory, nullptr);
    ASSERT_NE(directory->book(), nullptr);
    EXPECT_EQ(directory->book()->_id, kAlley);
    auto *menuUnder = qobject_cast<ReaderMenuViewController *>(running->menuVC());
    ASSERT_NE(menuUnder, nullptr) << "the menu stays under the directory";
    // Taken while the directory is still on top: the change seen later therefore comes with the
    // return, not with the opening.
    PercentMenuViewModel *before = menuUnder->percentMenuViewModel();
    nav()->popViewController(false);
    ASSERT_TRUE(waitFor([&] { return reader() == running && !nav()->isTransitioning(); }));
    step(100ms);
    ASSERT_NE(menu(), nullptr);
    EXPECT_NE(menu()->percentMenuViewModel(), before);
}

// The tip is not converted to the interface language.
TEST_F(ReaderMenuTapsWindow, TheBookmarkTipStaysAsItIsInTraditionalChinese)
{
    openAlley();
    // The bundle is reloaded after the setting changes and before the menu opens. A converted tip
    // would read 已經 in place of 已经.
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    openMenu();
    tap(menu()->topActionMenuView()->bookmarkBtn());
    EXPECT_TRUE(showsTip(menu()->view(), QStringLiteral("已经添加书签"))) << hudTexts(menu()->view()).join('|').toStdString();
    // The language is shared state. The EXPECT above lets the test reach these lines even when the
    // tip is wrong.
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
}

TEST_F(ReaderMenuTapsWindow, BackOnANovelOffTheShelfOffersThePromptWhoseCloseLeaves)
{
    openAlley();
    openMenu();
    ReaderViewController *running = reader();
    int exits = 0;
    // Counts requests to leave, so the test can tell showing the prompt (0) from closing it (1).
    // The callback refers to the local counter, which is why it is disposed of at the end.
    const platform::reactive::Disposable left = model().exitVCSignal().subscribe(
        [&exits](const ReaderViewModel::Empty &) { ++exits; });
    tap(menu()->topActionMenuView()->returnBtn());
    auto *prompt = qobject_cast<AddPocketTipsViewController *>(reader()->menuVC());
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(model().isShowCommonMenu());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(prompt->addButton()->currentTitle(), QString::fromUtf8("藏  娇 (ﾉ*･ω･)ﾉ"));
    // The smaller side is the line's thickness, whichever way the line runs: one device pixel,
    // which is 0.5 at a scale of 2.
    for (platform::View *line : prompt->separators())
        EXPECT_DOUBLE_EQ(qMin(line->frame().width(), line->frame().height()), 1.0 / platform::Screen::scale());
    shoot(QStringLiteral("reader_add_pocket_prompt_phone.png"));

    // Signed out, adding asks for a login and sends nothing.
    server.http().clearRequests();
    tap(prompt->addButton());
    ASSERT_NE(waitForTop<PhoneLoginViewController>(), nullptr);
    for (const testsupport::RecordedRequest &request : server.http().requests())
        EXPECT_FALSE(request.path.endsWith("/novels")) << request.path.toStdString();
    nav()->popViewController(false);
    ASSERT_TRUE(waitFor([&] { return reader() == running && !nav()->isTransitioning(); }));
    step(100ms);

    ASSERT_EQ(reader()->menuVC(), prompt);
    tap(prompt->cancleButton());
    EXPECT_EQ(exits, 1);
    left.dispose();
}

TEST_F(ReaderMenuTapsWindow, AutoReadChangesItsIntervalWithinItsLimitsHidesOnATapAndStops)
{
    openAlley();
    // 100 is above the upper limit, so the label shows 20. Slower then changes nothing, and two
    // taps on Faster take off 1 each: 20, 19, 18.
    Configurationer::sharedInstance().changeAutoPagingSpeed(100);
    // With auto reading on, the same tap in the middle brings up the auto-read menu instead of the
    // common one.
    model().startAutoFlip();
    tap(middle());
    auto *autoMenu = qobject_cast<AutoReaderMenuViewController *>(reader()->menuVC());
    ASSERT_NE(autoMenu, nullptr);
    EXPECT_EQ(autoMenu->speedLabel()->text(), QStringLiteral("20"));
    QList<QKSegmenItem *> segments = autoMenu->segmented()->items();
    ASSERT_EQ(segments.size(), 3);
    // The buttons only act: none reads as chosen, neither at first nor after a tap.
    const auto marked = [&segments] {
        return std::count_if(segments.begin(), segments.end(), [](QKSegmenItem *item) { return item->isSelected(); });
    };
    EXPECT_EQ(marked(), 0);
    tap(segments[AutoReaderMenuViewController::Slower]);
    EXPECT_EQ(autoMenu->speedLabel()->text(), QStringLiteral("20"));
    tap(segments[AutoReaderMenuViewController::Faster]);
    tap(segments[AutoReaderMenuViewController::Faster]);
    EXPECT_EQ(autoMenu->speedLabel()->text(), QStringLiteral("18"));
    EXPECT_EQ(marked(), 0);
    // The interval is stored as it changes, not when the menu closes.
    EXPECT_EQ(SettingService::sharedInstance().valueForKey(QStringLiteral("ReadStyle5")).toDouble(), 18);
    shoot(QStringLiteral("reader_auto_read_menu_phone.png"));

    // A tap outside the panel slides it away, then the menu goes; reading goes on.
    tap(QPointF(187, 200));
    EXPECT_TRUE(model().isShowAutoFlipMenu()) << "not before the slide";
    step(250ms);
    // The flag holds until the slide is over, within 250 ms; isAutoFlipMode is separate and
    // outlasts the menu.
    EXPECT_FALSE(model().isShowAutoFlipMenu());
    EXPECT_TRUE(model().isAutoFlipMode());

    tap(middle());
    autoMenu = qobject_cast<AutoReaderMenuViewController *>(reader()->menuVC());
    ASSERT_NE(autoMenu, nullptr);
    tap(autoMenu->segmented()->items()[AutoReaderMenuViewController::Stop]);
    // Checked with no step in between: stopping ends the mode, the menu and the engine together,
    // without the slide.
    EXPECT_FALSE(model().isAutoFlipMode());
    EXPECT_FALSE(model().isShowAutoFlipMenu());
    EXPECT_FALSE(AutoFlipEngine::sharedInstance().isWorking());
    tap(middle());
    EXPECT_NE(menu(), nullptr) << "the next menu is the common one";
}

} // namespace readermenutapswindowtest
