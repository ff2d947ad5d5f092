// The menu bars on their own: the toggles' order of signals, the tablet bar, a local
// book's top bar without online buttons, and the bottom bar's toggle and push buttons.

#include "PageTurnModesFixture.h"

#include "foundation/widgets/MenuBadgeView.h"
#include "foundation/widgets/ReaderBottomActionView.h"
#include "reader/menus/BottomActionMenuView.h"
#include "reader/menus/TopActionMenuView.h"
#include "reader/menus/TopActionMenuViewModel.h"

namespace readermenubarstest {

// A local book's bar is built under the same service and settings as a reader's.
using ReaderMenus = readertest::PageTurnModesFixture;

// Both signals write to one list, tagged 's' or 'n', so the test checks the order between the two
// buttons as well as how often each one speaks.
TEST(BottomActionMenuViewTest, TogglesTellEveryNewStateAndNightFirstTurnsSettingsOff)
{
    // The bar takes its night state from the shared configuration while it is built, so the mode
    // has to be set before the constructor runs.
    Configurationer::sharedInstance().changeNightMode(0);
    BottomActionMenuView bar(Configurationer::sharedInstance());
    QList<QPair<char, bool>> sent;
    QObject::connect(&bar, &BottomActionMenuBar::settingSignal, &bar, [&](bool on) { sent << qMakePair('s', on); });
    QObject::connect(&bar, &BottomActionMenuBar::nightModeSignal, &bar, [&](bool on) { sent << qMakePair('n', on); });
    EXPECT_FALSE(bar.nightModeBtn()->isSelected());
    bar.setttingBtn()->sendTouchUpInside();
    bar.setttingBtn()->sendTouchUpInside();
    EXPECT_EQ(sent, (QList<QPair<char, bool>>{{'s', true}, {'s', false}}));
    sent.clear();
    bar.setttingBtn()->sendTouchUpInside();
    bar.nightModeBtn()->sendTouchUpInside();
    bar.nightModeBtn()->sendTouchUpInside();
    // The first night tap sends settings off, then night on. The second sends settings off again,
    // although it is off already, then night off: a night tap does not look at the settings state
    // first.
    EXPECT_EQ(sent, (QList<QPair<char, bool>>{{'s', true}, {'s', false}, {'n', true}, {'s', false}, {'n', false}}));
    EXPECT_FALSE(bar.setttingBtn()->isSelected());
    // The title names the mode a tap leads to, so it reads night by day and day by night.
    EXPECT_EQ(bar.nightModeBtn()->currentTitle(), QStringLiteral("夜间"));

    Configurationer::sharedInstance().changeNightMode(1);
    BottomActionMenuViewHD tablet(Configurationer::sharedInstance());
    tablet.setFrame(QRectF(0, 0, 1024, 64));
    EXPECT_TRUE(tablet.nightModeBtn()->isSelected());
    EXPECT_EQ(tablet.nightModeBtn()->currentTitle(), QStringLiteral("白天"));
    // The 480 points of content are centred in the bar: (1024 - 480) / 2 = 272.
    EXPECT_EQ(tablet.mycontentView()->frame(), QRectF(272, 0, 480, 64));
    // The configuration is shared by the whole process, so day mode is put back for the tests that
    // follow.
    Configurationer::sharedInstance().changeNightMode(0);
}

TEST_F(ReaderMenus, ALocalBookBarHasNoOnlineButtons)
{
    Book local;
    // The book is marked local by the flag and carries a negative id; the path need not name a
    // readable file for the bar to be laid out.
    local._id = -3;
    local.novelId = 3;
    local.local = 1;
    local.path = QStringLiteral("/nowhere.txt");
    auto bar = std::make_unique<TopActionMenuView>(std::make_shared<TopActionMenuViewModel>(local));
    bar->setFrame(QRectF(0, 0, 375, 64));
    EXPECT_TRUE(bar->commentBtn()->isHidden());
    EXPECT_TRUE(bar->downloadBtn()->isHidden());
    EXPECT_TRUE(bar->badgeView()->isHidden());
    // The buttons are 44 wide and packed from the right edge: 375 - 44 = 331, then 331 - 44 = 287.
    // The top 20 points of the 64 stay free.
    EXPECT_EQ(bar->bookmarkBtn()->frame(), QRectF(331, 20, 44, 44));
    EXPECT_EQ(bar->refreshBtn()->frame(), QRectF(287, 20, 44, 44));
    EXPECT_EQ(bar->returnBtn()->frame(), QRectF(0, 20, 44, 44));
}

TEST(ReaderBottomActionViewTest, TogglesTellEveryAssignmentPushButtonsNever)
{
    ReaderBottomActionView toggle(QRectF(0, 0, 44, 44));
    // The fifth argument is the title shown while selected and the sixth the one shown while not
    // selected, as the checks below tell.
    toggle.setNormalIconText(QStringLiteral("a"), Qt::white, QStringLiteral("b"), Qt::red, QStringLiteral("切换竖屏"),
                             QStringLiteral("切换横屏"));
    toggle.setNeedSelectStatus(true);
    QList<bool> told;
    QObject::connect(&toggle, &ReaderBottomActionView::isSelectedChanged, &toggle, [&](bool on) { told << on; });
    EXPECT_EQ(toggle.titleLabel()->text(), QStringLiteral("切换横屏")) << "the selected title while not selected";
    toggle.setSelected(true);
    toggle.setSelected(true);
    // Assigning the value it already has is told again, so a listener cannot take the signal as
    // proof of a change.
    EXPECT_EQ(told, (QList<bool>{true, true}));
    EXPECT_EQ(toggle.titleLabel()->text(), QStringLiteral("切换竖屏"));
    EXPECT_EQ(toggle.iconLabel()->text(), QStringLiteral("b"));
    EXPECT_EQ(toggle.iconLabel()->textColor(), QColor(Qt::red));

    ReaderBottomActionView push(QRectF(0, 0, 44, 44));
    // The value does not matter here: whatever the signal carries, an entry in the list fails the
    // test.
    QObject::connect(&push, &ReaderBottomActionView::isSelectedChanged, &push, [&](bool) { told << false; });
    // The list still holds the toggle's two entries and must be emptied before the push button is
    // watched.
    told.clear();
    push.setSelected(true);
    push.setSelected(false);
    EXPECT_FALSE(push.getIsSelected());
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(push.button()->frame(), QRectF(0, 0, 44, 44));
    // The title fills the lower half of the view, while the button covers all of it.
    EXPECT_EQ(push.titleLabel()->frame(), QRectF(0, 22, 44, 22));
}

} // namespace readermenubarstest
