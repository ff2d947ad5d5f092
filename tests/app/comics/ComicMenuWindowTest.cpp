// The comic reader's menu in the real window against the fixture service: a centre tap
// opens it over the reader with the comment count from the service; the progress slider
// moves the reader within the chapter and its right end reaches the last picture; the
// brightness board dims the screen and stores the brightness; the reading mode and the
// orientation switch from the bottom bar while the menu stays open; a tap in the middle
// closes it, and so do two fingers or a right click there. Leaves PNGs of the menu with each board on the phone and the tablet.

#include "AppWindowTestSupport.h"

#include "ComicReaderShots.h"

#include "ScreenshotPath.h"
#include "TestHttpServer.h"

#include "comics/detail/screens/ComicsDetailDirCells.h"
#include "comics/menus/ComicDirectoryViewController.h"
#include "comics/menus/ComicDirectoryViewModel.h"
#include "comics/menus/ComicPercentMenuView.h"
#include "comics/menus/ComicPercentMenuViewModel.h"
#include "comics/menus/ComicReaderBottomActionMenuView.h"
#include "comics/menus/ComicReaderMenuViewController.h"
#include "comics/menus/ComicReaderTopActionMenuView.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/leftright/ComicReaderLeftRightPagerViewController.h"
#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicReaderFooterView.h"
#include "comics/reader/screens/reader/ComicReaderLoadingViewController.h"
#include "comics/reader/screens/reader/ComicsFlowContentViewModel.h"
#include "comics/reader/screens/reader/ComicsReaderViewController.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsReaderStyleService.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/widgets/MenuBadgeView.h"
#include "foundation/widgets/MenuSlider.h"
#include "foundation/widgets/ReaderBottomActionView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace comicmenuwindowtest {

struct ComicMenuWindow : AppWindowTest, ::testing::WithParamInterface<platform::Idiom> {
    void SetUp() override
    {
        platform::Device::setIdiom(GetParam());
        AppWindowTest::SetUp();
    }
    QString suffix() const
    {
        return GetParam() == platform::Idiom::Tablet ? QStringLiteral("tablet") : QStringLiteral("phone");
    }

    ComicsReaderViewController *reader() const
    {
        return qobject_cast<ComicsReaderViewController *>(AppService::rootController()->topViewController());
    }
    ComicsReaderViewModel &model() const { return *reader()->readerViewModel(); }
    ComicReaderMenuViewController *menu() const
    {
        return reader() ? qobject_cast<ComicReaderMenuViewController *>(reader()->menuVC()) : nullptr;
    }
    ComicPercentMenuView *progress() const
    {
        return menu() ? qobject_cast<ComicPercentMenuView *>(menu()->bottonActionBoardView()) : nullptr;
    }
    ComicBrightnessView *brightness() const
    {
        return menu() ? qobject_cast<ComicBrightnessView *>(menu()->bottonActionBoardView()) : nullptr;
    }
    std::shared_ptr<ComicsReadingRecord> record() const { return model().contentViewModel().readingRecord(); }
    bool settled() const
    {
        if (!reader() || AppService::rootController()->isTransitioning())
            return false;
        if (auto *f = qobject_cast<ComicFlowContentReaderViewController *>(reader()->pagerVC()))
            return !f->loading().isShown() && f->indexPath().has_value();
        if (auto *p = qobject_cast<ComicReaderLeftRightPagerViewController *>(reader()->pagerVC()))
            return !p->loading().isShown() && !p->pageIsAnimating() && p->shownPage();
        return false;
    }
    bool waitLong(const std::function<bool()> &condition)
    {
        return testsupport::waitUntil(
            [&] {
                clock.advance(40ms);
                return condition();
            },
            60000);
    }
    // The finger at a fraction of the slider's width.
    QPointF onSlider(MenuSlider *slider, double fraction) const
    {
        return slider->mapTo(delegate.window(), slider->thumbCentreFor(fraction).toPoint());
    }
    void openMenu()
    {
        const QSizeF size = reader()->view()->bounds().size();
        tap(reader()->view()->mapTo(delegate.window(), QPointF(size.width() / 2, size.height() / 2)));
        step(350ms);
        ASSERT_TRUE(waitFor([&] { return menu() && progress(); }));
    }
    void shoot(const QString &name)
    {
        step(300ms);
        // A picture the slider moved to comes a moment later; the shot waits for it. A page
        // over the reader is shot once the reader's dimming has lifted from it.
        if (auto *f = reader() ? qobject_cast<ComicFlowContentReaderViewController *>(reader()->pagerVC()) : nullptr) {
            EXPECT_TRUE(waitLong([&] { return comicreadershots::picturesShown(f); })) << qPrintable(name);
        } else if (!reader()) {
            EXPECT_TRUE(waitFor([] { return comicreadershots::dimmingLifted(); })) << qPrintable(name);
        }
        EXPECT_TRUE(saveShot(shotPath(name + QStringLiteral("_") + suffix() + QStringLiteral(".png"))));
    }
};

TEST_P(ComicMenuWindow, OpenMoveTheSliderDimSwitchModeAndOrientationThenClose)
{
    ComicsReaderStyleService::sharedInstance().saveReaderStyle(ComicsReaderStyleService::PagerFlipType, qint64(0));
    AppService::toReadComic(
        ComicsDetailModel::build(QVariantMap{{"comicId", 501}, {"comicName", QStringLiteral("星河列车")}}),
        ComicsChaps::build(QVariantMap{{"pathName", "c1"}, {"chapterTitle", QStringLiteral("第1话 上车")}, {"serialId", 1}}),
        nullptr);
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    openMenu();
    ComicReaderTopActionMenuView *top = menu()->topActionMenuView();
    ASSERT_TRUE(waitFor([&] { return top->badgeView()->text() != QStringLiteral("0"); })) << "the count from HEAD";
    EXPECT_GT(top->badgeView()->text().toInt(), 0);
    EXPECT_EQ(progress()->tipsLabel()->text(), QStringLiteral("1 / 100"));
    // The reader's footer steps aside under the menu's bottom bar.
    const auto footers = [&] { return reader()->view()->findChildren<ComicReaderFooterView *>(); };
    ASSERT_FALSE(footers().isEmpty());
    for (ComicReaderFooterView *footer : footers())
        EXPECT_FALSE(footer->isVisible());
    shoot(QStringLiteral("comic_menu_progress"));

    // Half way along the slider: picture 51, shown once the finger lifts.
    tap(onSlider(progress()->slider(), 0.5));
    EXPECT_EQ(record()->pathName, QStringLiteral("c1"));
    EXPECT_EQ(record()->picIndex, 50);
    EXPECT_EQ(progress()->tipsLabel()->text(), QStringLiteral("51 / 100"));
    // The right end reaches the last picture.
    tap(onSlider(progress()->slider(), 1.0));
    EXPECT_EQ(record()->picIndex, 99);
    EXPECT_EQ(progress()->tipsLabel()->text(), QStringLiteral("100 / 100"));
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    EXPECT_TRUE(menu()) << "the menu stays open";

    // Brightness: the board replaces the progress, its slider dims the window.
    ComicReaderBottomActionMenuView *bottom = menu()->bottomActionMenuView();
    tap(bottom->brightnessBtn());
    ASSERT_TRUE(waitFor([&] { return brightness() != nullptr; }));
    // The overlay fades in as the reader opens; the slider is for after that.
    const auto overlayAlpha = [] {
        platform::View *overlay = AppService::sharedInstance().grayView();
        return overlay ? overlay->backgroundColor().color().alphaF() : -1.0;
    };
    const double entered =
        0.8 * (1 - ComicsReaderStyleService::sharedInstance().floatForReaderStyle(ComicsReaderStyleService::Brightness));
    ASSERT_TRUE(waitFor([&] { return qAbs(overlayAlpha() - entered) < 0.01; }));
    tap(onSlider(brightness()->slider(), 0.5));
    const float stored = ComicsReaderStyleService::sharedInstance().floatForReaderStyle(ComicsReaderStyleService::Brightness);
    EXPECT_NEAR(stored, 0.5, 0.02);
    // The overlay follows the slider as the finger lifts; a busy machine may draw it a step later.
    EXPECT_TRUE(waitFor([&] { return qAbs(overlayAlpha() - 0.8 * (1 - stored)) < 0.02; })) << overlayAlpha();
    shoot(QStringLiteral("comic_menu_brightness"));
    tap(bottom->brightnessBtn());
    ASSERT_TRUE(waitFor([&] { return progress() != nullptr; }));
    EXPECT_EQ(progress()->tipsLabel()->text(), QStringLiteral("100 / 100")) << "a fresh board reads the position";

    // Reading mode and orientation go to the reader at once; the menu stays.
    tap(bottom->readModeBtn());
    EXPECT_EQ(model().pagerFlipType().value(), 1);
    ASSERT_TRUE(
        waitLong([&] { return settled() && qobject_cast<ComicReaderLeftRightPagerViewController *>(reader()->pagerVC()); }));
    ASSERT_TRUE(menu());
    tap(menu()->bottomActionMenuView()->orientationBtn());
    EXPECT_EQ(model().readerStyleScreenOrientation().value(), 1);
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    ASSERT_TRUE(menu());
    tap(menu()->bottomActionMenuView()->orientationBtn());
    EXPECT_EQ(model().readerStyleScreenOrientation().value(), 0);
    ASSERT_TRUE(waitLong([&] { return settled(); }));

    // A tap between the bars closes the menu.
    ASSERT_TRUE(menu());
    tap(menu()->centerView());
    EXPECT_TRUE(waitFor([&] { return !menu() && !model().isShowCommonMenu(); }));
    ASSERT_FALSE(footers().isEmpty());
    for (ComicReaderFooterView *footer : footers())
        EXPECT_TRUE(footer->isVisible()) << "back once the menu has closed";
}

TEST_P(ComicMenuWindow, DirectoryReversesAndReopensTheReaderAtTheChosenChaptersFirstPicture)
{
    ComicsReaderStyleService::sharedInstance().saveReaderStyle(ComicsReaderStyleService::PagerFlipType, qint64(0));
    AppService::toReadComic(
        ComicsDetailModel::build(QVariantMap{{"comicId", 501}, {"comicName", QStringLiteral("星河列车")}}),
        ComicsChaps::build(QVariantMap{{"pathName", "c1"}, {"chapterTitle", QStringLiteral("第1话 上车")}, {"serialId", 1}}),
        nullptr);
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    openMenu();
    ComicsReaderViewController *const readerScreen = reader();
    tap(menu()->bottomActionMenuView()->categoryBtn());
    const auto directory = [] {
        return qobject_cast<ComicDirectoryViewController *>(AppService::rootController()->topViewController());
    };
    ASSERT_TRUE(waitFor([&] { return directory() && !AppService::rootController()->isTransitioning(); }));
    ComicDirectoryViewController *page = directory();
    const auto firstTitle = [&] {
        return page->viewModel()->chapterArray().first().toMap().value(QStringLiteral("pathName")).toString();
    };
    ASSERT_TRUE(waitFor([&] { return page->headerView() && !page->viewModel()->chapterArray().isEmpty(); }));
    const qsizetype count = page->viewModel()->chapterArray().size();
    EXPECT_EQ(page->headerView()->descLabel()->text(), QStringLiteral("正序"));
    EXPECT_NE(firstTitle(), QStringLiteral("c1")) << "the stored order is newest first";
    const auto marked = [&](int item) {
        auto *tile = qobject_cast<ComicsDetailDirContentCollectionViewCell *>(
            page->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(item, 1)));
        return tile && tile->selectedBGView()->isVisible();
    };
    shoot(QStringLiteral("comic_directory_stored"));

    tap(page->headerView()->orderButton());
    ASSERT_EQ(directory(), page);
    ASSERT_EQ(page->viewModel()->chapterArray().size(), count);
    EXPECT_EQ(page->headerView()->descLabel()->text(), QStringLiteral("倒序"));
    EXPECT_EQ(firstTitle(), QStringLiteral("c1"));
    ASSERT_TRUE(waitFor([&] { return marked(0); })) << "the chapter being read is marked";
    EXPECT_FALSE(marked(1));
    shoot(QStringLiteral("comic_directory_reversed"));

    // The second chapter, now the second tile.
    ASSERT_GT(count, 1);
    tapFound([&]() -> QWidget * { return page->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(1, 1)); });
    ASSERT_TRUE(waitFor([&] { return reader() == readerScreen && !AppService::rootController()->isTransitioning(); }));
    EXPECT_EQ(record()->pathName, QStringLiteral("c2"));
    EXPECT_EQ(record()->picIndex, 0);
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    auto *flow = qobject_cast<ComicFlowContentReaderViewController *>(reader()->pagerVC());
    ASSERT_NE(flow, nullptr);
    // The strip stands where the stored position points: the chosen chapter's first picture.
    EXPECT_EQ(flow->indexPath(), std::optional(model().contentViewModel().getRecordIndexPath()));
    EXPECT_EQ(flow->indexPath()->row, 0);
    EXPECT_EQ(record()->pathName, QStringLiteral("c2"));
}

TEST_P(ComicMenuWindow, TwoFingersOrARightClickBetweenTheBarsCloseTheMenu)
{
    ComicsReaderStyleService::sharedInstance().saveReaderStyle(ComicsReaderStyleService::PagerFlipType, qint64(0));
    AppService::toReadComic(
        ComicsDetailModel::build(QVariantMap{{"comicId", 501}, {"comicName", QStringLiteral("星河列车")}}),
        ComicsChaps::build(QVariantMap{{"pathName", "c1"}, {"chapterTitle", QStringLiteral("第1话 上车")}, {"serialId", 1}}),
        nullptr);
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    openMenu();
    twoFingerTap(centreOf(menu()->centerView()));
    EXPECT_TRUE(waitFor([&] { return !menu() && !model().isShowCommonMenu(); }));
    openMenu();
    rightClick(centreOf(menu()->centerView()));
    EXPECT_TRUE(waitFor([&] { return !menu() && !model().isShowCommonMenu(); }));
}

INSTANTIATE_TEST_SUITE_P(Idioms, ComicMenuWindow, ::testing::Values(platform::Idiom::Phone, platform::Idiom::Tablet),
                         [](const auto &idiom) { return idiom.param == platform::Idiom::Tablet ? "Tablet" : "Phone"; });

} // namespace comicmenuwindowtest
