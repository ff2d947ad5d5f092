// The reader's menus in the real window against the fixture service: a tap in the
// middle of the page opens the menu and its centre closes it; the progress board's
// slider and chapter buttons land on the chosen chapter; auto reading is driven from
// its own menu; leaving a novel that is on no shelf offers the prompt, whose add puts
// the novel into the user's pocket on the service. Leaves PNGs of each.

#include "ReaderWindowSupport.h"

#include "BookShelf/BookcaseService.h"
#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "foundation/widgets/MenuBadgeView.h"
#include "foundation/widgets/MenuSlider.h"
#include "foundation/widgets/QKSegmenView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "reader/engine/AutoFlipEngine.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/modes/PageTurnMode.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "reader/menus/AddPocketTipsViewController.h"
#include "reader/menus/AutoReaderMenuViewController.h"
#include "reader/menus/PercentMenuView.h"
#include "reader/menus/ReaderMenuViewController.h"
#include "reader/menus/TopActionMenuView.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace readermenuswindowtest {

using readerwindow::kMist;

struct ReaderMenusWindow : ReaderWindowBase {
    void press(QWidget *widget, QPointF at, QEvent::Type type, Qt::MouseButtons buttons)
    {
        mouse(widget, type, widget->mapTo(delegate.window(), at.toPoint()), buttons);
    }
};

TEST_F(ReaderMenusWindow, TheProgressBoardLandsOnTheChosenChapterAndAutoReadingStartsAndStops)
{
    openMist();
    ASSERT_EQ(record().articleId, 501);
    openMenu();
    shoot(QStringLiteral("reader_menus_window_menu_phone.png"));
    auto *board = qobject_cast<PercentMenuView *>(menu()->bottonActionBoardView());
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->tipsLabel()->text().startsWith(QStringLiteral("50.00%  ")));

    // Drag the thumb to the second half and lift the finger on the slider.
    MenuSlider *slider = board->slider();
    const QPointF from = slider->thumbCentreFor(0.5);
    const QPointF to = slider->thumbCentreFor(0.8);
    press(slider, from, QEvent::MouseButtonPress, Qt::LeftButton);
    press(slider, (from + to) / 2, QEvent::MouseMove, Qt::LeftButton);
    press(slider, to, QEvent::MouseMove, Qt::LeftButton);
    EXPECT_TRUE(board->tipsLabel()->text().startsWith(QStringLiteral("100.00%  ")));
    EXPECT_EQ(record().articleId, 501) << "nothing moves before the finger lifts";
    press(slider, to, QEvent::MouseButtonRelease, Qt::NoButton);
    ASSERT_TRUE(waitFor([&] { return readerShowsText() && shownPage().articleId == 502; }));
    EXPECT_EQ(record().articleId, 502);
    EXPECT_EQ(record().pos, 0);
    EXPECT_EQ(shownPage().range.location, 0u);
    shoot(QStringLiteral("reader_menus_window_progress_moved_phone.png"));

    tap(centreOf(board->prevBtn()));
    ASSERT_TRUE(waitFor([&] { return readerShowsText() && shownPage().articleId == 501; }));
    EXPECT_EQ(record().pos, 0);
    tap(centreOf(menu()->centerView()));
    EXPECT_EQ(reader()->menuVC(), nullptr);

    // Auto reading, as the page-turn board starts it; its menu stops it.
    model().startAutoFlip();
    EXPECT_TRUE(AutoFlipEngine::sharedInstance().isWorking());
    tap(middle());
    auto *autoMenu = qobject_cast<AutoReaderMenuViewController *>(reader()->menuVC());
    ASSERT_NE(autoMenu, nullptr);
    shoot(QStringLiteral("reader_menus_window_auto_read_phone.png"));
    tap(centreOf(autoMenu->segmented()->items()[AutoReaderMenuViewController::Stop]));
    EXPECT_FALSE(model().isAutoFlipMode());
    EXPECT_FALSE(AutoFlipEngine::sharedInstance().isWorking());
    EXPECT_EQ(reader()->menuVC(), nullptr);
}

TEST_F(ReaderMenusWindow, LeavingAnUnshelvedNovelOffersTheShelfAndTheAddReachesTheService)
{
    AccountService::sharedInstance().accountViewModel().loginByAccountUser(server.service().userName(),
                                                                           server.service().userPassword());
    ASSERT_TRUE(waitFor([] { return AccountService::currentAccount() != nullptr; }));
    openMist();
    openMenu();
    tap(centreOf(menu()->topActionMenuView()->returnBtn()));
    auto *prompt = qobject_cast<AddPocketTipsViewController *>(reader()->menuVC());
    ASSERT_NE(prompt, nullptr);
    shoot(QStringLiteral("reader_menus_window_add_pocket_prompt_phone.png"));

    tap(centreOf(prompt->addButton()));
    ASSERT_TRUE(waitFor([&] { return !reader() && !AppService::rootController()->isTransitioning(); }))
        << "the reader is left once the novel is on the shelf";
    BookcaseService::sharedInstance().loadPocket(true);
    ASSERT_TRUE(waitFor([] {
        for (const std::shared_ptr<Novel> &novel : BookcaseService::sharedInstance().listAllNovels())
            if (novel && novel->novelId == kMist)
                return true;
        return false;
    })) << "the service's pockets hold the novel";
}

} // namespace readermenuswindowtest
