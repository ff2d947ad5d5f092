// The reader's settings boards, the chapter directory, the bookmarks and the tablet
// menu in the real window against the fixture service, driven by taps: each board
// changes the open page (font size at the same position, theme, traditional script);
// the directory and the bookmarks move the reader; a pull without a network ends with a
// tip; on the tablet the settings lie inline and the catalogue panel moves the running
// reader. Leaves PNGs of each.

#include "ReaderWindowSupport.h"

#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/widgets/MenuSlider.h"
#include "foundation/widgets/QKSegmenView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/Screen.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/modes/PageTurnMode.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "reader/menus/BookmarkViewController.h"
#include "reader/menus/BottomActionMenuView.h"
#include "reader/menus/BrightnessViewHD.h"
#include "reader/menus/CategoryMainViewController.h"
#include "reader/menus/ChapterTableViewCell.h"
#include "reader/menus/ColorMenuView.h"
#include "reader/menus/ContentViewController.h"
#include "reader/menus/DirViewController.h"
#include "reader/menus/FlipTypeMenuView.h"
#include "reader/menus/FontMenuView.h"
#include "reader/menus/MenuPopoverView.h"
#include "reader/menus/OtherReadModelMenuView.h"
#include "reader/menus/PercentMenuView.h"
#include "reader/menus/ReaderMenuViewController.h"
#include "reader/menus/ReaderMenuViewControllerHD.h"
#include "reader/menus/ReaderSettingMenuViewController.h"
#include "reader/menus/TopActionMenuView.h"
#include "shell/AppConfig.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace readerboardswindowtest {

// Drives the open reader by taps and checks the outcome in two places: the model or record behind
// it, and the page or list on screen. Each test opens the novel, brings up the menu and goes on
// from the state its last step left, so the order of steps within a test matters. Loading and
// layout finish later than the tap that starts them, so the tests poll with waitFor; the two
// lookups here read only what is visible at that moment and can be polled the same way.
struct ReaderBoardsWindow : ReaderWindowBase {
    // The row of a chapter in a directory list, on screen.
    ChapterTableViewCell *rowOf(DirViewController *list, qint64 articleId) const
    {
        // Only cells on screen are searched: a chapter scrolled out of view gives null although
        // the directory holds it. Callers wait for a non-null row, or assert one, before tapping
        // it.
        for (platform::TableViewCell *cell : list->myTableView()->visibleCells()) {
            auto *row = qobject_cast<ChapterTableViewCell *>(cell);
            // Matched by the article's id, not by row number, so the result does not depend on the
            // list's order.
            if (row && row->article()._id == articleId)
                return row;
        }
        return nullptr;
    }
    bool tipShown(QWidget *host, const QString &text) const
    {
        // A hidden indicator may still be a child of the host, so visibility counts as well as the
        // exact text. Only indicators below the given host are found.
        for (platform::ProgressHUD *hud : host->findChildren<platform::ProgressHUD *>())
            if (hud->isVisible() && hud->labelText() == text)
                return true;
        return false;
    }
};

TEST_F(ReaderBoardsWindow, EachBoardChangesTheOpenPage)
{
    openMist();
    openMenu();
    tap(centreOf(menu()->bottomActionMenuView()->setttingBtn()));
    ASSERT_NE(menu()->popver(), nullptr);
    auto *board = menu()->findChild<ReaderSettingMenuViewControllerPhone *>();
    ASSERT_NE(board, nullptr);
    step(500ms);
    shoot(QStringLiteral("reader_boards_settings_phone.png"));

    // A larger font lays the chapter out again around the same place.
    const double size = model().fontSize().value();
    // Chapter and position are read before the tap, as the reference for the page laid out
    // afterwards.
    const qint64 article = record().articleId;
    const qint64 pos = record().pos;
    tap(centreOf(board->fontMenuView()->segment()->items()[FontMenuView::Larger]));
    EXPECT_DOUBLE_EQ(model().fontSize().value(), size + FontMenuView::kStep);
    ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    EXPECT_EQ(shownPage().articleId, article);
    // The new page need not start at the old position, only contain it. The range is half open: a
    // page at location 120 with length 80 holds positions 120 to 199, so 200 belongs to the next
    // one.
    EXPECT_LE(qint64(shownPage().range.location), pos);
    EXPECT_GT(qint64(shownPage().range.location + shownPage().range.length), pos);

    // A colour theme.
    const QList<ReaderColor> themes = AppConfig::sharedInstance().readerColors();
    // Picks a theme that is not the current one, or the tap would prove nothing: index 3 if the
    // third theme is in use, otherwise index 2. The swatches are taken to stand in the same order
    // as the configured themes.
    const int theme = model().readerColor().value()._id() == themes[2]._id() ? 3 : 2;
    tap(centreOf(board->colorMenuView()->swatches()[theme]));
    EXPECT_EQ(model().readerColor().value()._id(), themes[theme]._id());
    EXPECT_TRUE(board->colorMenuView()->swatches()[theme]->isSelected());

    // The scrolling mode.
    tap(centreOf(board->flipTypeMenuView()->segment()->items()[FlipTypeMenuView::UpDown]));
    EXPECT_EQ(model().pagerFlipType().value(), ReaderViewModel::Scroll);
    // The text compared in the next step has to come from the page as the scrolling mode shows it,
    // so that page must be up first.
    ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));

    // Traditional Chinese converts the page.
    const QString simplified = shownPage().content.string();
    tap(centreOf(board->otherReadModelMenuView()->traditionalModelView()));
    EXPECT_TRUE(board->otherReadModelMenuView()->traditionalModelView()->isSelected());
    // Text on screen is not enough, since the unconverted page also satisfies that; the wait ends
    // only when the content differs from the copy taken before the tap.
    ASSERT_TRUE(waitFor([&] { return readerShowsText() && shownPage().content.string() != simplified; }));
    shoot(QStringLiteral("reader_boards_changed_phone.png"));

    // Brightness: a press on the slider's left end darkens the window.
    MenuSlider *slider = board->brightnessView()->slider();
    // The thumb's centre for 0.2 is in the slider's own coordinates and is mapped to the window's.
    // Rounding to whole pixels shifts the value slightly, hence the tolerance of 0.05 below.
    const QPointF left = slider->mapTo(delegate.window(), slider->thumbCentreFor(0.2).toPoint());
    mouse(slider, QEvent::MouseButtonPress, left, Qt::LeftButton);
    mouse(slider, QEvent::MouseButtonRelease, left, Qt::NoButton);
    EXPECT_NEAR(slider->value(), 0.2, 0.05);
    shoot(QStringLiteral("reader_boards_brightness_phone.png"));
}

TEST_F(ReaderBoardsWindow, ThePhoneDirectoryTurnsAReaderHeldInLandscapeBackToPortrait)
{
    openMist();
    QWidget *window = delegate.window();
    UIDeviceOrientation::setLandscape(true, window);
    // Both the turned window and its text are awaited, so the menu is opened over a page already
    // laid out in landscape.
    ASSERT_TRUE(waitFor([&] { return window->width() > window->height() && readerShowsText(); }));
    openMenu();
    tap(centreOf(menu()->bottomActionMenuView()->categoryBtn()));
    // The directory must be on top with its transition over, and both the orientation and the
    // window size must be back to portrait. This is an EXPECT, so the reset below runs even if the
    // wait fails.
    EXPECT_TRUE(waitFor([&] {
        return qobject_cast<ContentViewController *>(top()) && !AppService::rootController()->isTransitioning()
               && platform::Screen::statusBarOrientation() == platform::Screen::Portrait && window->size() == QSize(375, 667);
    }));
    // The orientation is static state that outlives this test's window, so it is put back for the
    // tests that follow.
    platform::Screen::setStatusBarOrientation(platform::Screen::Unknown);
}

TEST_F(ReaderBoardsWindow, TheDirectoryAndTheBookmarksMoveTheReaderAndAnOfflinePullSaysSo)
{
    openMist();
    // Starting in 501 makes the later tap on 502 a real move, and tells which row has to carry the
    // current chapter's colour.
    ASSERT_EQ(record().articleId, 501);
    openMenu();
    tap(centreOf(menu()->topActionMenuView()->bookmarkBtn()));
    // The tip "已经添加书签" lies over the window until it goes.
    step(1500ms);
    tap(centreOf(menu()->bottomActionMenuView()->categoryBtn()));
    ASSERT_TRUE(waitFor([&] {
        auto *catalogue = qobject_cast<ContentViewController *>(top());
        // The checks run left to right: the cast must succeed before the directory is asked for,
        // and its view must be loaded before its chapters are read.
        return catalogue && !AppService::rootController()->isTransitioning()
               && catalogue->dirViewController()->isViewLoaded() && !catalogue->dirViewController()->directory().isEmpty();
    })) << top()->metaObject()->className();
    auto *catalogue = qobject_cast<ContentViewController *>(top());
    DirViewController *list = catalogue->dirViewController();
    ChapterTableViewCell *current = rowOf(list, 501);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->titleLabel()->textColor(), QColor(255, 137, 48));
    shoot(QStringLiteral("reader_directory_phone.png"));

    tap(centreOf(catalogue->segmentView()->buttons().at(1)));
    BookmarkViewController *marks = catalogue->bookmarkViewController();
    // The single entry is the bookmark added from the top menu earlier in this test.
    ASSERT_TRUE(waitFor([&] { return marks->isViewLoaded() && marks->bookmarkList().size() == 1; }));
    ASSERT_EQ(marks->myTableView()->visibleCells().size(), 1);
    shoot(QStringLiteral("reader_bookmarks_phone.png"));

    // Offline, a pull on the directory ends at once with the tip.
    tap(centreOf(catalogue->segmentView()->buttons().at(0)));
    ASSERT_TRUE(waitFor([&] { return !list->myTableView()->isHidden() && rowOf(list, 502); }));
    // The shared status and the service are both told of the change, here and again when the
    // network returns, so that neither is left with the old state.
    platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);
    AppService::sharedInstance().reachabilityChanged(platform::Reachability::NotReachable);
    QKTableView *table = list->myTableView();
    table->beginDragging();
    // Nine moves of 10 points, from -10 to -90, pull the list past its top with a pause of about a
    // frame between them, as a finger would.
    for (int y = -10; y >= -90; y -= 10) {
        table->dragTo(QPointF(0, y));
        step(16ms);
    }
    table->endDragging();
    ASSERT_TRUE(waitFor([&] { return tipShown(list->view(), QStringLiteral("没有网络")); }));
    // The list must have sprung back and come to rest, otherwise the picture would catch it
    // partway.
    ASSERT_TRUE(waitFor([&] { return table->contentOffset().y() >= 0 && !table->isDecelerating(); }));
    shoot(QStringLiteral("reader_directory_offline_phone.png"));
    platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
    AppService::sharedInstance().reachabilityChanged(platform::Reachability::ViaWiFi);

    // A tap on the second chapter, once the tip has gone, opens the reader there.
    step(1500ms);
    // The row is looked up anew at the moment of the tap, so the point is where the row lies now.
    tap(centreOf(rowOf(list, 502)));
    ASSERT_TRUE(waitFor([&] { return readerShowsText() && shownPage().articleId == 502; }));
    EXPECT_EQ(record().articleId, 502);
    // Choosing a chapter from the directory starts it at its beginning.
    EXPECT_EQ(record().pos, 0);
}

struct TabletReaderBoardsWindow : ReaderBoardsWindow {
    void SetUp() override
    {
        // Set before the base SetUp, so that whatever the base creates already finds a tablet.
        platform::Device::setIdiom(platform::Idiom::Tablet);
        ReaderBoardsWindow::SetUp();
    }
    // Null when no menu is open and also when the open one is not the tablet's, so a non-null
    // result proves the form as well.
    ReaderMenuViewControllerHD *tabletMenu() const { return qobject_cast<ReaderMenuViewControllerHD *>(reader()->menuVC()); }
};

TEST_F(TabletReaderBoardsWindow, TheTabletMenuShowsItsSettingsInlineAndItsPanelMovesTheRunningReader)
{
    openMist();
    tap(middle());
    ReaderMenuViewControllerHD *shown = tabletMenu();
    ASSERT_NE(shown, nullptr);
    step(50ms);
    const QRectF box = shown->view()->bounds();
    EXPECT_EQ(shown->bottomActionMenuBar()->frame().height(), 64);
    shoot(QStringLiteral("reader_menu_tablet.png"));

    BottomActionMenuBar *bar = shown->bottomActionMenuBar();
    tap(centreOf(bar->setttingBtn()));
    // The board spans the full width and rests directly on the bar, which is 64 high. In a box 768
    // high, a board of height 200 would start at 768 - 64 - 200 = 504.
    EXPECT_EQ(shown->bottonActionBoardView()->frame(), QRectF(0, box.height() - 64 - ReaderSettingMenuViewController::kHeight,
                                                              box.width(), ReaderSettingMenuViewController::kHeight));
    shoot(QStringLiteral("reader_settings_tablet.png"));
    tap(centreOf(bar->setttingBtn()));
    // A second tap on the same button puts the percent board back in the settings' place.
    EXPECT_NE(qobject_cast<PercentMenuView *>(shown->bottonActionBoardView()), nullptr);
    EXPECT_TRUE(model().isShowCommonMenu()) << "the menu stays";

    // Kept to compare by pointer at the end: a reader opened afresh at 502 would show the same
    // text but be another object.
    ReaderViewController *running = reader();
    tap(centreOf(bar->categoryBtn()));
    CategoryMainViewController *panel = shown->categoryMainVC();
    ASSERT_NE(panel, nullptr);
    DirViewController *list = panel->dirViewController();
    ASSERT_TRUE(waitFor([&] { return rowOf(list, 502) != nullptr; }));
    shoot(QStringLiteral("reader_catalogue_panel_tablet.png"));

    tap(centreOf(panel->segmentView()->buttons().at(1)));
    ASSERT_TRUE(waitFor([&] { return !panel->bookmarkViewController()->containView()->isHidden(); }));
    // No bookmark is added in this test, so the page shows its empty notice.
    EXPECT_EQ(panel->bookmarkViewController()->tipsLabel()->text(), QStringLiteral("暂无书签"));
    shoot(QStringLiteral("reader_catalogue_bookmarks_tablet.png"));

    tap(centreOf(panel->segmentView()->buttons().at(0)));
    // The directory's cells can still count as visible while its whole view is hidden behind the
    // bookmarks, so the view is checked too before the row is tapped.
    ASSERT_TRUE(waitFor([&] { return rowOf(list, 502) != nullptr && !list->view()->isHidden(); }));
    tap(centreOf(rowOf(list, 502)));
    ASSERT_TRUE(waitFor([&] { return readerShowsText() && shownPage().articleId == 502; }));
    EXPECT_EQ(reader(), running) << "the same reader moves";
    // Picking a chapter in the panel also closes the menu.
    EXPECT_EQ(reader()->menuVC(), nullptr);
    shoot(QStringLiteral("reader_after_panel_tablet.png"));
}

} // namespace readerboardswindowtest
