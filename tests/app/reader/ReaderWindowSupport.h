/*
 * Opens a novel through AppService, waits until its page carries text, and hands the tests live
 * accessors to whatever the navigation then shows. The accessors keep no state: each call starts
 * again from the controller on top, so reader() is null while another screen covers it, and those
 * that dereference it may be called only with the reader on top. openMist comes before openMenu,
 * whose tap needs a laid-out page.
 */
#pragma once
// The novel reader in the real window against the fixture service: a novel opened in the
// reader, the page it shows and its menu opened by a tap in the middle of the page.

#include "AppWindowTestSupport.h"

#include "ScreenshotPath.h"

#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/modes/PageTurnMode.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "reader/menus/ReaderMenuViewController.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

namespace readerwindow {

// Two long chapters, 501 and 502; on no shelf of the fixture user.
constexpr qint64 kMist = 1005;

} // namespace readerwindow

struct ReaderWindowBase : AppWindowTest {
    platform::ViewController *top() const { return AppService::rootController()->topViewController(); }
    ReaderViewController *reader() const { return qobject_cast<ReaderViewController *>(top()); }
    ReaderViewModel &model() const { return *reader()->readerViewModel(); }
    // Dereferences the cast, so it needs a reader on top whose pager is a PageTurnMode.
    PageTurnMode &mode() const { return *dynamic_cast<PageTurnMode *>(reader()->pagerVC()); }
    ReaderMenuViewController *menu() const { return qobject_cast<ReaderMenuViewController *>(reader()->menuVC()); }
    const ReadingRecord &record() const { return *model().contentViewModel().readingRecord(); }
    bool readerShowsText() const
    {
        // The order guards the calls after it: no reader, a running transition or an absent pager
        // ends the check before mode() would dereference them.
        if (!reader() || AppService::rootController()->isTransitioning() || !reader()->pagerVC())
            return false;
        const QList<SinglePagerViewController *> pages = mode().shownPages();
        return !pages.isEmpty() && !pages.first()->singlePagerVieModel().isLoading
               && pages.first()->singlePagerVieModel().contentType == SinglePagerVieModel::TextPage;
    }
    // Needs at least one shown page, so wait for readerShowsText first, and fetch it anew after a
    // page turn.
    const SinglePagerVieModel &shownPage() const { return mode().shownPages().first()->singlePagerVieModel(); }
    QPointF middle() const
    {
        const QSizeF size = reader()->view()->bounds().size();
        return reader()->view()->mapTo(delegate.window(), QPointF(size.width() / 2, size.height() / 2));
    }
    void openMist()
    {
        auto novel = std::make_shared<Novel>();
        novel->novelId = readerwindow::kMist;
        novel->novelName = QStringLiteral("雾都侦探事务所");
        AppService::toReadNovel(novel, nullptr);
        ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    }
    void openMenu()
    {
        using namespace std::chrono_literals;
        tap(middle());
        ASSERT_NE(menu(), nullptr);
        step(50ms);
    }
    void shoot(const QString &name)
    {
        using namespace std::chrono_literals;
        step(400ms);
        EXPECT_TRUE(saveShot(shotPath(name)));
    }
};
