// The menus in a window over the reader screen and the fixture service, driven by taps:
// the phone menu (its centre, its board slot, the settings popover, night mode, the
// directory by name, the bookmark tip, the back button that offers the shelf prompt),
// the bars on their own (toggle order, local books) and the auto-read menu.

#include "PageTurnModesFixture.h"

#include "account/settings/SettingService.h"
#include "foundation/widgets/QKSegmenView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/menus/AddPocketTipsViewController.h"
#include "reader/menus/AutoReaderMenuViewController.h"
#include "reader/menus/BottomActionMenuView.h"
#include "reader/menus/MenuPopoverView.h"
#include "foundation/widgets/MenuSlider.h"
#include "reader/menus/PercentMenuView.h"
#include "reader/menus/PercentMenuViewModel.h"
#include "foundation/widgets/ReaderBottomActionView.h"
#include "reader/menus/ReaderMenuScreens.h"
#include "reader/menus/ReaderMenuViewController.h"
#include "foundation/widgets/MenuBadgeView.h"
#include "reader/menus/TopActionMenuView.h"
#include "reader/menus/TopActionMenuViewModel.h"
#include "shell/HubOpeners.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"

#include <QPointer>

namespace readermenusscreentest {

using readertest::kAlley;
using namespace std::chrono_literals;

// A screen some other area builds, standing in for it under its name.
class NamedStandIn : public platform::ViewController {
public:
    // Keeps the arguments the opener was called with, so a test can check what the menu handed
    // over.
    explicit NamedStandIn(QVariantMap arguments) : arguments(std::move(arguments)) {}
    QVariantMap arguments;
};

class ReaderMenus : public readertest::PageTurnModesFixture {
protected:
    // Both pointers stay null until openReader has run.
    platform::NavigationController *navigation = nullptr;
    ReaderViewController *screen = nullptr;
    QStringList opened;

    void SetUp() override
    {
        PageTurnModesFixture::SetUp();
        HubOpeners openers;
        ReaderMenuScreens::installMenus(openers);
        for (const QLatin1StringView name : {HubScreenNames::chapterDirectory, HubScreenNames::readerSettingBoard,
                                              HubScreenNames::phoneLogin}) {
            // The name is captured by value because the loop variable is gone when a tap calls
            // this. The fixture's own address is captured too, so the openers must not outlive it.
            openers.screens.insert(name, [this, name](const QVariantMap &arguments) {
                opened << name;
                return new NamedStandIn(arguments);
            });
        }
        AppService::setOpeners(openers);
        // Without a page animation, no turn is still running when a test starts to tap.
        Configurationer::sharedInstance().changePagerFlipTypt(ReaderViewModel::NoAnimation);
        // The mode is shared and survives a test, so each one starts from day.
        Configurationer::sharedInstance().changeNightMode(0);
    }
    void TearDown() override
    {
        PageTurnModesFixture::TearDown();
        // The openers hold this fixture's address, so they are dropped once the base has finished
        // taking the screens down.
        AppService::setOpeners({});
    }

    void openReader(const Book &book)
    {
        // The frames and tap points in these tests are worked out for 375 by 667 points.
        window.setFixedSize(QSize(375, 667));
        window.makeKeyAndVisible();
        screen = ReaderViewController::instanceWithBook(book);
        navigation = new platform::NavigationController(screen);
        platform::setRootViewController(&window, navigation);
        clock.advance(0ms);
        // Chapters load in real time while the reader's timers run on the test clock, so each poll
        // moves the clock as well. A page may first show something other than text, hence the
        // check of its content type.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            clock.advance(20ms);
            // The order of these conditions matters: mode() dereferences the pager, and first()
            // needs a page to be there.
            return screen->pagerVC() && !mode().shownPages().isEmpty() &&
                   mode().shownPages().first()->singlePagerVieModel().contentType == SinglePagerVieModel::TextPage;
        }, 15000));
    }
    ReaderViewModel &model() const { return *screen->readerViewModel(); }
    // May be called only once the pager exists and turns pages; there is no null check.
    PageTurnMode &mode() const { return *dynamic_cast<PageTurnMode *>(screen->pagerVC()); }
    // Null when no menu is up, and also when the menu slot holds the shelf prompt or the auto-read
    // menu, so a non-null result means the common menu.
    ReaderMenuViewController *menu() const { return qobject_cast<ReaderMenuViewController *>(screen->menuVC()); }

    // Maps to window coordinates, the ones tapAt takes.
    QPointF centreOf(QWidget *widget) const { return widget->mapTo(&window, widget->rect().center()); }
    void tapAt(QPointF at)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
        // Gives the handlers and timers started by the tap 50 ms; longer animations need a further
        // advance in the test.
        clock.advance(50ms);
    }
    void tapOn(QWidget *widget) { tapAt(centreOf(widget)); }
    void openMenu()
    {
        // The middle of the 375 by 667 window, where a tap asks for a menu and does not turn the
        // page.
        tapAt({187, 333});
        ASSERT_NE(menu(), nullptr);
    }
    void shoot(const QString &name)
    {
        // Lets running animations finish so the picture shows the settled state. Only the saving
        // is checked, not the picture.
        clock.advance(500ms);
        EXPECT_TRUE(window.saveScreenshot(shotPath(name)));
    }
};

TEST_F(ReaderMenus, ATapInTheMiddleOpensTheMenuAndItsCentreClosesIt)
{
    const Book book = bookOf(kAlley, QStringLiteral("小巷"));
    store(book, {201, 202});
    openReader(book);
    openMenu();
    // Kept for the checks while the menu is up; it is not used again after the tap that closes it.
    ReaderMenuViewController *shown = menu();
    EXPECT_TRUE(model().isShowCommonMenu());
    ASSERT_NE(qobject_cast<PercentMenuView *>(shown->bottonActionBoardView()), nullptr);
    // The board stands directly on the bottom bar: 667 - 44 - 103 = 520.
    EXPECT_EQ(shown->bottonActionBoardView()->frame(), QRectF(0, 667 - 44 - 103, 375, 103));
    EXPECT_EQ(shown->topActionMenuView()->frame(), QRectF(0, 0, 375, 64));
    EXPECT_EQ(shown->bottomActionMenuView()->frame(), QRectF(0, 623, 375, 44));
    // The content is 280 wide and centred 10 points left of the middle: 187.5 - 10 - 140 = 37.5.
    EXPECT_EQ(shown->bottomActionMenuView()->mycontentView()->frame(), QRectF(187.5 - 10 - 140, 0, 280, 44));
    shoot(QStringLiteral("reader_menu_phone.png"));

    // Taps on the board or the bars keep it open.
    tapOn(static_cast<PercentMenuView *>(shown->bottonActionBoardView())->tipsLabel());
    tapOn(shown->bottomActionMenuView()->mycontentView());
    EXPECT_TRUE(model().isShowCommonMenu());
    tapOn(shown->centerView());
    // Closing clears the model's flag, takes the controller out of the slot and hides its
    // container. A container left visible could go on lying over the page.
    EXPECT_FALSE(model().isShowCommonMenu());
    EXPECT_EQ(screen->menuVC(), nullptr);
    EXPECT_TRUE(screen->menuContainerView()->isHidden());
}

TEST_F(ReaderMenus, SettingsSwapTheProgressBoardForThePopoverWhoseDismissalClosesTheMenu)
{
    const Book book = bookOf(kAlley, QStringLiteral("小巷"));
    store(book, {201, 202});
    openReader(book);
    openMenu();
    BottomActionMenuView *bar = menu()->bottomActionMenuView();
    tapOn(bar->setttingBtn());
    EXPECT_TRUE(bar->setttingBtn()->isSelected());
    EXPECT_EQ(opened, QStringList{HubScreenNames::readerSettingBoard});
    MenuPopoverView *popover = menu()->popver();
    ASSERT_NE(popover, nullptr);
    // The popover is measured after its opening animation, when its frame is final.
    clock.advance(500ms);
    EXPECT_EQ(popover->contentView()->frame().size(), QSizeF(305, 200));
    const QRectF bubble = popover->bubbleFrame();
    // The bubble ends where the bar begins, at 667 - 44 = 623.
    EXPECT_NEAR(bubble.bottom(), 667 - 44, 0.5) << "the arrow's tip on the settings button";
    // The anchor lies on the bar's top edge, 35 points right of the middle, at x = 222.5.
    EXPECT_EQ(menu()->settingAnchorPoint(), QPointF(187.5 + 35, 623));
    // The progress board has left its slot while the popover is up.
    EXPECT_EQ(qobject_cast<PercentMenuView *>(menu()->bottonActionBoardView()), nullptr);
    shoot(QStringLiteral("reader_menu_settings_popover_phone.png"));

    // A point high above the bubble, so the tap counts as outside it.
    tapAt({20, 100});
    // The menu closes once the dismissal has played, so the flag is checked after that time.
    clock.advance(400ms);
    EXPECT_FALSE(model().isShowCommonMenu()) << "dismissing the board closes the whole menu";
}

TEST_F(ReaderMenus, NightFromTheBottomBarRebuildsTheBoardAndKeepsTheMenuOpen)
{
    const Book book = bookOf(kAlley, QStringLiteral("小巷"));
    store(book, {201, 202});
    openReader(book);
    openMenu();
    BottomActionMenuView *bar = menu()->bottomActionMenuView();
    EXPECT_EQ(bar->nightModeBtn()->currentTitle(), QStringLiteral("夜间"));
    QList<QPair<QString, bool>> sent;
    // The bar itself is the context of the connection, so the recording ends when this bar is
    // destroyed with its menu.
    QObject::connect(bar, &BottomActionMenuBar::settingSignal, bar, [&](bool on) { sent << qMakePair(QStringLiteral("setting"), on); });
    QObject::connect(bar, &BottomActionMenuBar::nightModeSignal, bar, [&](bool on) { sent << qMakePair(QStringLiteral("night"), on); });
    // Kept only to compare addresses; it is not dereferenced after the switch.
    PercentMenuViewModel *before = menu()->percentMenuViewModel();
    tapOn(bar->nightModeBtn());
    // Settings was off from the start and is still told off ahead of night, so listeners see the
    // settings board closed before the mode changes.
    EXPECT_EQ(sent, (QList<QPair<QString, bool>>{{QStringLiteral("setting"), false}, {QStringLiteral("night"), true}}));
    EXPECT_EQ(Configurationer::sharedInstance().nightModeType(), 1);
    EXPECT_NE(menu()->percentMenuViewModel(), before);
    EXPECT_TRUE(model().isShowCommonMenu());
    // The bar is the same object as before the switch; only the board was built anew, which is why
    // this pointer can still be used.
    EXPECT_EQ(bar->nightModeBtn()->currentTitle(), QStringLiteral("白天"));
    shoot(QStringLiteral("reader_menu_night_phone.png"));

    // The next menu starts from the stored night mode and sends nothing at opening.
    tapOn(menu()->centerView());
    openMenu();
    EXPECT_TRUE(menu()->bottomActionMenuView()->nightModeBtn()->isSelected());
    // Closing the menu took the old bar with it, so the pointer is fetched again from the new
    // menu.
    bar = menu()->bottomActionMenuView();
    EXPECT_EQ(bar->nightModeBtn()->currentTitle(), QStringLiteral("白天"));
    tapOn(bar->nightModeBtn());
    // A single tap turns night off, which shows that the button started out selected and not
    // merely titled so.
    EXPECT_EQ(Configurationer::sharedInstance().nightModeType(), 0);
}

// Needs neither window nor reader: sendTouchUpInside runs the button's action directly, and the
// signals arrive before it returns.
TEST(BottomActionMenuViewTest, TogglesTellEveryNewStateAndNightFirstTurnsSettingsOff)
{
    Configurationer::sharedInstance().changeNightMode(0);
    BottomActionMenuView bar(Configurationer::sharedInstance());
    QList<QPair<char, bool>> sent;
    QObject::connect(&bar, &BottomActionMenuBar::settingSignal, &bar, [&](bool on) { sent << qMakePair('s', on); });
    QObject::connect(&bar, &BottomActionMenuBar::nightModeSignal, &bar, [&](bool on) { sent << qMakePair('n', on); });
    EXPECT_FALSE(bar.nightModeBtn()->isSelected());
    bar.setttingBtn()->sendTouchUpInside();
    bar.setttingBtn()->sendTouchUpInside();
    // Settings alone simply alternates and leaves night unmentioned.
    EXPECT_EQ(sent, (QList<QPair<char, bool>>{{'s', true}, {'s', false}}));
    sent.clear();
    bar.setttingBtn()->sendTouchUpInside();
    bar.nightModeBtn()->sendTouchUpInside();
    // Turning night off goes through the same steps as turning it on, so settings is told off a
    // second time.
    bar.nightModeBtn()->sendTouchUpInside();
    EXPECT_EQ(sent, (QList<QPair<char, bool>>{{'s', true}, {'s', false}, {'n', true}, {'s', false}, {'n', false}}));
    EXPECT_FALSE(bar.setttingBtn()->isSelected());
    EXPECT_EQ(bar.nightModeBtn()->currentTitle(), QStringLiteral("夜间"));

    Configurationer::sharedInstance().changeNightMode(1);
    // Built after the change to night, so its button starts selected with the title for going back
    // to day.
    BottomActionMenuViewHD tablet(Configurationer::sharedInstance());
    tablet.setFrame(QRectF(0, 0, 1024, 64));
    EXPECT_TRUE(tablet.nightModeBtn()->isSelected());
    EXPECT_EQ(tablet.nightModeBtn()->currentTitle(), QStringLiteral("白天"));
    // The tablet content keeps its 480 points and takes equal margins of 272 on both sides.
    EXPECT_EQ(tablet.mycontentView()->frame(), QRectF(272, 0, 480, 64));
    Configurationer::sharedInstance().changeNightMode(0);
}

TEST_F(ReaderMenus, TheDirectoryOpensByNameAndTheProgressBoardIsFreshOnReturn)
{
    const Book book = bookOf(kAlley, QStringLiteral("小巷"));
    store(book, {201, 202});
    openReader(book);
    openMenu();
    tapOn(menu()->bottomActionMenuView()->categoryBtn());
    // Covers the push of the new screen, after which it is the top one.
    clock.advance(600ms);
    ASSERT_EQ(opened, QStringList{HubScreenNames::chapterDirectory});
    auto *directory = dynamic_cast<NamedStandIn *>(navigation->topViewController());
    ASSERT_NE(directory, nullptr);
    // The book is passed as a shared pointer inside the variant. Asking for another type would
    // give an empty value, so the type here has to match what the menu puts in.
    EXPECT_EQ(directory->arguments.value(QStringLiteral("book")).value<std::shared_ptr<Book>>()->_id, kAlley);
    // The menu is still there beneath the directory, with the model it had when the button was
    // tapped.
    PercentMenuViewModel *before = menu()->percentMenuViewModel();
    navigation->popViewController(false);
    clock.advance(100ms);
    ASSERT_NE(menu(), nullptr);
    // A new model reads the stored record again, so a place changed while the directory was up is
    // shown on return.
    EXPECT_NE(menu()->percentMenuViewModel(), before);
}

// The tip is not converted to the interface language.
TEST_F(ReaderMenus, TheBookmarkTipStaysAsItIsInTraditionalChinese)
{
    const Book book = bookOf(kAlley, QStringLiteral("小巷"));
    store(book, {201, 202});
    openReader(book);
    // The flag alone changes nothing until the bundle is reloaded, and both come before the menu
    // opens so that it is built in the new language.
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    openMenu();
    tapOn(menu()->topActionMenuView()->bookmarkBtn());
    EXPECT_EQ(tip(menu()->view()), QStringLiteral("已经添加书签"));
    // The language is a stored, shared setting, so it is switched back and reloaded for later
    // tests.
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
}

TEST_F(ReaderMenus, BackOnANovelOffTheShelfOffersThePromptWhoseCloseLeaves)
{
    const Book book = bookOf(kAlley, QStringLiteral("小巷"));
    store(book, {201, 202});
    openReader(book);
    openMenu();
    int exits = 0;
    // Counts the requests to leave the reader, so the test can tell offering the prompt from
    // leaving.
    const platform::reactive::Disposable left =
        model().exitVCSignal().subscribe([&exits](const ReaderViewModel::Empty &) { ++exits; });
    tapOn(menu()->topActionMenuView()->returnBtn());
    // The prompt takes the slot the common menu had, so the two are never up together.
    auto *prompt = qobject_cast<AddPocketTipsViewController *>(screen->menuVC());
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(model().isShowCommonMenu());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(prompt->addButton()->currentTitle(), QString::fromUtf8("藏  娇 (ﾉ*･ω･)ﾉ"));
    // A separator may lie or stand, so the smaller side is taken as its thickness. It is one
    // device pixel: half a point at a scale of 2.
    for (platform::View *line : prompt->separators())
        EXPECT_DOUBLE_EQ(qMin(line->frame().width(), line->frame().height()), 1.0 / platform::Screen::scale());
    shoot(QStringLiteral("reader_add_pocket_prompt_phone.png"));

    // Signed out, adding asks for a login and sends nothing.
    server.http().clearRequests();
    tapOn(prompt->addButton());
    EXPECT_EQ(opened, QStringList{HubScreenNames::phoneLogin});
    // An add posts to a path ending in /novels, so no such path may appear.
    for (const testsupport::RecordedRequest &request : server.http().requests())
        EXPECT_FALSE(request.path.endsWith("/novels")) << request.path.toStdString();
    // With the login gone the prompt is still in place, and its other button can be tapped.
    navigation->popViewController(false);
    clock.advance(100ms);

    tapOn(prompt->cancleButton());
    // Closing the prompt is what leaves the reader, and it does so exactly once.
    EXPECT_EQ(exits, 1);
    left.dispose();
}

TEST_F(ReaderMenus, ALocalBookBarHasNoOnlineButtons)
{
    Book local;
    local._id = -3;
    local.novelId = 3;
    local.local = 1;
    local.path = QStringLiteral("/nowhere.txt");
    // The bar is built straight from a model of the local book, without opening a reader for it.
    auto bar = std::make_unique<TopActionMenuView>(std::make_shared<TopActionMenuViewModel>(local));
    bar->setFrame(QRectF(0, 0, 375, 64));
    EXPECT_TRUE(bar->commentBtn()->isHidden());
    EXPECT_TRUE(bar->downloadBtn()->isHidden());
    EXPECT_TRUE(bar->badgeView()->isHidden());
    // With the online buttons hidden, bookmark sits at the right edge and refresh directly to its
    // left, leaving no gap for the missing ones.
    EXPECT_EQ(bar->bookmarkBtn()->frame(), QRectF(331, 20, 44, 44));
    EXPECT_EQ(bar->refreshBtn()->frame(), QRectF(287, 20, 44, 44));
    EXPECT_EQ(bar->returnBtn()->frame(), QRectF(0, 20, 44, 44));
}

TEST(ReaderBottomActionViewTest, TogglesTellEveryAssignmentPushButtonsNever)
{
    ReaderBottomActionView toggle(QRectF(0, 0, 44, 44));
    toggle.setNormalIconText(QStringLiteral("a"), Qt::white, QStringLiteral("b"), Qt::red, QStringLiteral("切换竖屏"),
                             QStringLiteral("切换横屏"));
    // This makes the view a toggle; without it, as for the push button below, assignments are not
    // told.
    toggle.setNeedSelectStatus(true);
    QList<bool> told;
    QObject::connect(&toggle, &ReaderBottomActionView::isSelectedChanged, &toggle, [&](bool on) { told << on; });
    EXPECT_EQ(toggle.titleLabel()->text(), QStringLiteral("切换横屏")) << "the selected title while not selected";
    toggle.setSelected(true);
    toggle.setSelected(true);
    // Two equal assignments give two entries, so repeats are not filtered out.
    EXPECT_EQ(told, (QList<bool>{true, true}));
    EXPECT_EQ(toggle.titleLabel()->text(), QStringLiteral("切换竖屏"));
    // Icon, colour and title change together on selection, here to the second icon and its red.
    EXPECT_EQ(toggle.iconLabel()->text(), QStringLiteral("b"));
    EXPECT_EQ(toggle.iconLabel()->textColor(), QColor(Qt::red));

    ReaderBottomActionView push(QRectF(0, 0, 44, 44));
    QObject::connect(&push, &ReaderBottomActionView::isSelectedChanged, &push, [&](bool) { told << false; });
    told.clear();
    push.setSelected(true);
    push.setSelected(false);
    EXPECT_FALSE(push.getIsSelected());
    // Neither setting nor clearing the selection of a push button is told.
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(push.button()->frame(), QRectF(0, 0, 44, 44));
    EXPECT_EQ(push.titleLabel()->frame(), QRectF(0, 22, 44, 22));
}

TEST_F(ReaderMenus, AutoReadChangesItsIntervalWithinItsLimitsHidesOnATapAndStops)
{
    const Book book = bookOf(kAlley, QStringLiteral("小巷"));
    store(book, {201, 202});
    openReader(book);
    // 100 lies above the upper limit, so the menu opens with the interval held at 20.
    Configurationer::sharedInstance().changeAutoPagingSpeed(100);
    model().startAutoFlip();
    // The same tap that opens the common menu brings up the auto-read menu while pages turn by
    // themselves.
    tapAt({187, 333});
    auto *autoMenu = qobject_cast<AutoReaderMenuViewController *>(screen->menuVC());
    ASSERT_NE(autoMenu, nullptr);
    EXPECT_EQ(autoMenu->speedLabel()->text(), QStringLiteral("20"));
    QList<QKSegmenItem *> segments = autoMenu->segmented()->items();
    // Stops the test here if the segments are not all there, since the taps index into this list.
    ASSERT_EQ(segments.size(), 3);
    // Slower lengthens the interval, which is already at its limit, so the label stays at 20.
    tapOn(segments[AutoReaderMenuViewController::Slower]);
    EXPECT_EQ(autoMenu->speedLabel()->text(), QStringLiteral("20"));
    // Each tap takes one off the interval: 20, 19, 18.
    tapOn(segments[AutoReaderMenuViewController::Faster]);
    tapOn(segments[AutoReaderMenuViewController::Faster]);
    EXPECT_EQ(autoMenu->speedLabel()->text(), QStringLiteral("18"));
    // The new interval is stored at once, without waiting for the menu to close.
    EXPECT_EQ(SettingService::sharedInstance().valueForKey(QStringLiteral("ReadStyle5")).toDouble(), 18);
    shoot(QStringLiteral("reader_auto_read_menu_phone.png"));

    // A tap outside the panel slides it away, then the menu goes; reading goes on.
    tapAt({187, 200});
    EXPECT_TRUE(model().isShowAutoFlipMenu()) << "not before the slide";
    // The tap itself moved the clock by 50 ms, too little for the slide; these 250 ms bring it to
    // its end.
    clock.advance(250ms);
    EXPECT_FALSE(model().isShowAutoFlipMenu());
    // Hiding the panel and stopping are separate: only the Stop segment ends the mode.
    EXPECT_TRUE(model().isAutoFlipMode());

    tapAt({187, 333});
    // The earlier controller was closed, so the pointer is taken again from the new menu.
    autoMenu = qobject_cast<AutoReaderMenuViewController *>(screen->menuVC());
    ASSERT_NE(autoMenu, nullptr);
    tapOn(autoMenu->segmented()->items()[AutoReaderMenuViewController::Stop]);
    EXPECT_FALSE(model().isAutoFlipMode());
    EXPECT_FALSE(model().isShowAutoFlipMenu());
    // The engine is shared by the process, so it has to be at rest as well and not just the
    // reader's own flag.
    EXPECT_FALSE(AutoFlipEngine::sharedInstance().isWorking());
    tapAt({187, 333});
    EXPECT_NE(menu(), nullptr) << "the next menu is the common one";
}

} // namespace readermenusscreentest

