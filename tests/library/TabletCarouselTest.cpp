// The tablet recommend page's banner carousel: it turns by itself every 4 s from three
// novels on and wraps to the first; with fewer it waits for a hand; a drag turns it and
// restarts the period; new novels of the same number keep its pages, and a tap reports
// the novel the page shows; fewer pages than it is wide fill it, coming round again.

#include "account/settings/SettingService.h"
#include "foundation/widgets/PageDotsView.h"
#include "library/tablet/CircularScrollView.h"
#include "library/tablet/LibCommentCollectionReusableView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "shell/LocaleService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>

#include <cmath>
#include <memory>

using namespace std::chrono_literals;

namespace tabletcarouseltest {

QVariantList novels(int from, int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(QVariantMap{{"novelId", from + i},
                                {"novelName", QStringLiteral("横幅%1").arg(from + i)},
                                {"expand", QVariantMap{{"intro", QStringLiteral("简介")}}}});
    return list;
}

struct Taps : LibCommentCollectionReusableViewDelegate {
    QList<std::pair<qint64, qint64>> taps;
    void libCommentCollectionReusableViewTap(LibCommentCollectionReusableView *, qint64 index, qint64 type) override
    {
        taps << std::pair(index, type);
    }
};

struct TabletCarousel : ::testing::Test {
    platform::ManualClock clock;
    Taps taps;
    std::unique_ptr<LibCommentCollectionReusableView> carousel;
    void SetUp() override
    {
        carousel = std::make_unique<LibCommentCollectionReusableView>();
        carousel->setFrame(QRectF(0, 0, 1024, 180));
        carousel->setDelegate(&taps);
    }
    void TearDown() override { carousel.reset(); }
    qint64 page() const { return carousel->currentPage(); }
};

// A banner shows the novel's name and introduction as the service sent them, also in
// traditional Chinese; the interface's own texts are what that setting converts.
TEST_F(TabletCarousel, ABannerShowsItsTitleAndIntroductionAsSent)
{
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    carousel->configureWithItems(novels(1, 1), {});
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    QStringList texts;
    for (const platform::Label *label : carousel->findChildren<platform::Label *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("横幅1"))) << texts.join(',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("简介"))) << texts.join(',').toStdString();
}

TEST_F(TabletCarousel, ThreeNovelsTurnEveryFourSecondsAndWrap)
{
    carousel->configureWithItems(novels(1, 3), {});
    EXPECT_EQ(carousel->getConfigItemsCount(), 3);
    EXPECT_TRUE(carousel->isTurning());
    EXPECT_EQ(page(), 0);
    clock.advance(3900ms);
    EXPECT_EQ(page(), 0);
    clock.advance(600ms);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(carousel->pageControl()->currentPage(), 1);
    clock.advance(4000ms);
    clock.advance(400ms);
    EXPECT_EQ(page(), 2);
    clock.advance(4000ms);
    clock.advance(400ms);
    EXPECT_EQ(page(), 0);

    // Rebuilt for two novels, the carousel keeps turning: its timer is not stopped.
    carousel->configureWithItems(novels(10, 2), {});
    EXPECT_TRUE(carousel->isTurning());
    clock.advance(4400ms);
    EXPECT_EQ(page(), 1);
}

TEST_F(TabletCarousel, TwoNovelsWaitForAHandThenTurn)
{
    carousel->configureWithItems(novels(1, 2), {});
    EXPECT_FALSE(carousel->isTurning());
    clock.advance(9000ms);
    EXPECT_EQ(page(), 0);
    CircularScrollView *strip = carousel->circularScrollView();
    strip->beginDragging();
    strip->dragBy(-200);
    strip->endDragging();
    clock.advance(400ms);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(carousel->pageControl()->currentPage(), 1);
    EXPECT_TRUE(carousel->isTurning());
    clock.advance(4000ms);
    clock.advance(400ms);
    EXPECT_EQ(page(), 0);
}

// A tap on the dots moves one page towards its side, never past either end; the strip
// follows and the 4 s period starts anew.
TEST_F(TabletCarousel, ATapOnTheDotsTurnsOnePageTowardsItsSide)
{
    carousel->configureWithItems(novels(1, 3), {});
    PageDotsView *dots = carousel->pageControl();
    ASSERT_TRUE(dots->isUserInteractionEnabled());
    const qreal width = dots->frame().width();
    ASSERT_GT(width, 0);
    dots->tapAt(width / 4); // left of the middle on the first page: nothing
    clock.advance(400ms);
    EXPECT_EQ(page(), 0);
    clock.advance(3000ms);
    dots->tapAt(width * 3 / 4);
    clock.advance(400ms);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(dots->currentPage(), 1);
    clock.advance(3400ms); // 3.8 s after the tap: the new period has not run out
    EXPECT_EQ(page(), 1);
    clock.advance(600ms);
    EXPECT_EQ(page(), 2);
    dots->tapAt(width * 3 / 4); // on the last page: nothing
    dots->tapAt(width / 4);
    clock.advance(400ms);
    EXPECT_EQ(page(), 1);
}

TEST_F(TabletCarousel, NewNovelsOfTheSameNumberKeepThePagesAndATapReportsTheShownOne)
{
    carousel->configureWithItems(novels(1, 3), {});
    EXPECT_FALSE(carousel->needsConfigure(novels(1, 3)));
    EXPECT_FALSE(carousel->needsConfigure(novels(50, 3)));
    EXPECT_TRUE(carousel->needsConfigure(novels(1, 2)));
    EXPECT_TRUE(carousel->needsConfigure(novels(1, 4)));
    // Another number of novels rebuilds the pages.
    const QVariantList fresh = novels(50, 3);
    carousel->configureWithItems(novels(1, 4), {});
    ASSERT_EQ(carousel->getConfigItemsCount(), 4);
    carousel->configureWithItems(fresh, {});
    ASSERT_EQ(carousel->getConfigItemsCount(), 3);
    clock.advance(4400ms);
    ASSERT_EQ(page(), 1);
    // The page shown carries the new novel's name.
    bool shown = false;
    for (platform::Label *label : carousel->circularScrollView()->findChildren<platform::Label *>()) {
        if (label->text() == QStringLiteral("横幅51") && !label->isHidden())
            shown = true;
        EXPECT_NE(label->text(), QStringLiteral("横幅2"));
    }
    EXPECT_TRUE(shown);
    carousel->itemsButtonTap(page());
    ASSERT_EQ(taps.taps.size(), 1);
    EXPECT_EQ(taps.taps.first(), (std::pair<qint64, qint64>(1, 1)));
    EXPECT_EQ(carousel->items().at(1).toMap().value("novelId").toInt(), 51);

    // No novels: the pages built before stay and take no touches.
    carousel->configureWithItems({}, {});
    EXPECT_EQ(carousel->getConfigItemsCount(), 3);
    EXPECT_FALSE(carousel->circularScrollView()->isUserInteractionEnabled());
}

// The page the strip shows at `x`: the page there, else the copy drawn there.
qint64 shownAt(CircularScrollView *strip, qreal x)
{
    for (platform::View *page : strip->subviews()) {
        if (!page->isHidden() && page->frame().left() <= x && x < page->frame().right())
            return page->tag();
    }
    for (const CircularScrollView::Copy &copy : strip->copies()) {
        if (copy.frame.left() <= x && x < copy.frame.right())
            return copy.page;
    }
    return -1;
}

TEST_F(TabletCarousel, FewNovelsFillTheWidthWithTheirPagesComingRoundAgain)
{
    for (int count : {1, 2, 3}) {
        for (qreal dragged : {0.0, 300.0}) {
            SCOPED_TRACE(QStringLiteral("%1 novels, dragged %2").arg(count).arg(dragged).toStdString());
            // Under a bar, as on the page: a copy is drawn where its strip is.
            platform::View holder(QRectF(0, 0, 1024, 300));
            auto *banner = new LibCommentCollectionReusableView;
            holder.addSubview(banner);
            banner->setFrame(QRectF(0, 64, 1024, 180));
            banner->configureWithItems(novels(1, count), {});
            CircularScrollView *strip = banner->circularScrollView();
            strip->beginDragging();
            strip->dragBy(-dragged);
            for (qreal x = 0; x < 1024; x += 8)
                EXPECT_EQ(shownAt(strip, x), qint64(std::floor((x + dragged) / 400)) % count) << x;
            // A copy draws what its page draws (above the dots, which lie over both).
            const QImage drawn = holder.snapshot();
            for (const CircularScrollView::Copy &copy : strip->copies()) {
                platform::View *page = strip->subviews().value(int(copy.page));
                ASSERT_NE(page, nullptr);
                const QImage own = page->snapshot();
                const int left = int(std::lround(copy.frame.left()));
                for (int x = std::max(0, left); x < std::min(1024, left + 400); x += 5) {
                    for (int y = 0; y < 180 - 37; y += 5)
                        ASSERT_EQ(drawn.pixel(x, 64 + y), own.pixel(x - left, y)) << x << "," << y;
                }
            }
        }
    }
}

// What changes on a page shows on its copies too.
TEST_F(TabletCarousel, ACopyIsDrawnAgainWhenItsPageChanges)
{
    carousel->configureWithItems(novels(1, 2), {});
    CircularScrollView *strip = carousel->circularScrollView();
    ASSERT_EQ(strip->copies().size(), 1);
    const QRectF copy = strip->copies().first().frame;
    struct Repaints : QObject {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } repaints;
    carousel->show();
    QCoreApplication::processEvents();
    strip->installEventFilter(&repaints);
    repaints.painted = {};
    platform::Label *title = nullptr;
    for (platform::Label *label : strip->subviews().value(0)->findChildren<platform::Label *>())
        if (label->text() == QStringLiteral("横幅1"))
            title = label;
    ASSERT_NE(title, nullptr);
    title->setText(QStringLiteral("新的书名"));
    // The page paints, then the copy it asks for.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(repaints.painted.intersects(copy.toAlignedRect()));
    strip->removeEventFilter(&repaints);
}

} // namespace tabletcarouseltest
