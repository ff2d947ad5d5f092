// The comic reader's geometry without the application: tap zones and the left-hand
// swap, strip heights from the addresses' "w" and "h", the strip's zoom and what it
// decodes ahead, and the photo view's zoom and centring.

#include "ComicReaderTestSupport.h"

#include "comics/reader/screens/leftright/ZRPhotoView.h"
#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicPictureDecoder.h"
#include "comics/reader/screens/reader/ComicPictureSize.h"
#include "comics/reader/screens/reader/ComicReaderFooterView.h"
#include "comics/reader/screens/reader/ComicsReaderViewController.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "platform/Label.h"
#include "platform/Reachability.h"
#include "platform/WallClock.h"
#include "reader/engine/ReaderStyleService.h"

#include <gtest/gtest.h>

using namespace comictest;
using namespace comicreadertest;
using Zone = ComicsReaderViewController::TapZone;

// Two columns of borders and two rows make the zones, and the borders are not shared alike: at two
// thirds of the width a tap in the top row still turns back, while in the middle row it turns
// forward. The menu takes the centre, including its upper and lower borders at y 200 and 400.
TEST(ComicReaderTaps, ZonesByThirds)
{
    // With this size the thirds fall on whole numbers, 100 and 200 across, 200 and 400 down, so
    // the cases can hit a border exactly and then one point beside it.
    const QSizeF size(300, 600);
    const struct {
        QPointF at;
        Zone zone;
    } cases[] = {
        {{10, 10}, Zone::Back},      {{200, 10}, Zone::Back},     {{201, 10}, Zone::Forward},  {{100, 300}, Zone::Back},
        {{101, 300}, Zone::Menu},    {{199, 300}, Zone::Menu},    {{200, 300}, Zone::Forward}, {{100, 500}, Zone::Back},
        {{101, 500}, Zone::Forward}, {{299, 599}, Zone::Forward}, {{150, 200}, Zone::Menu},    {{150, 400}, Zone::Menu},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComicsReaderViewController::tapZoneAt(c.at, size), c.zone) << c.at.x() << "," << c.at.y();
}

TEST(ComicReaderTaps, TheNovelReadersLeftHandSettingSwapsTheTurnZonesAtOnce)
{
    storeComic(990, 2, 2);
    ComicsReaderViewController screen(comic(990), chapter(0));
    // The taps below are placed for this size: x 280 lies beyond two thirds (200), x 20 within the
    // first third, and y 300 in the middle row.
    screen.view()->setFrame(QRectF(0, 0, 300, 600));
    auto &model = *screen.readerViewModel();
    int next = 0;
    int prev = 0;
    auto n = model.pagingNextSignal().subscribe([&next](const auto &) { ++next; });
    auto p = model.pagingPrevSignal().subscribe([&prev](const auto &) { ++prev; });
    screen.tapPagerView({280, 300});
    EXPECT_EQ(next, 1);
    // The setting changes while the screen is already open, so a screen that read it just once at
    // construction would fail the next tap.
    ReaderStyleService::sharedInstance().saveReaderStyle(ReaderStyleService::LeftHandMode, qint64(1));
    screen.tapPagerView({280, 300});
    EXPECT_EQ(prev, 1) << "the forward zone turns back in left-hand mode";
    screen.tapPagerView({20, 300});
    EXPECT_EQ(next, 2);
    // The centre is not part of the swap: in left-hand mode it still opens the menu.
    screen.tapPagerView({150, 300});
    EXPECT_TRUE(model.isShowCommonMenu());
    // The handlers write to next and prev, which are destroyed before the screen, so the
    // subscriptions end first.
    n.dispose();
    p.dispose();
}

TEST(ComicReaderTaps, ThePageModeTheSettingsPick)
{
    // The first argument is the flip type, the second the orientation. Of these four pairs, just
    // type 1 with orientation 0 gives left-right pages.
    EXPECT_TRUE(ComicsReaderViewController::showsLeftRight(1, 0));
    EXPECT_FALSE(ComicsReaderViewController::showsLeftRight(1, 1)) << "landscape always flows";
    EXPECT_FALSE(ComicsReaderViewController::showsLeftRight(0, 0));
    EXPECT_FALSE(ComicsReaderViewController::showsLeftRight(2, 0));
}

TEST(ComicStrip, HeightsComeFromTheAddressesWidthAndHeight)
{
    // The height is width × h / w, so 800 by 1200 at 375 gives 375 × 1200 / 800 = 562.5. Without
    // both numbers the fallback of 667 stands. A lone "w" yields a default size, whereas "h"
    // followed by junk yields a width of 0, which must not become a divisor.
    const struct {
        const char *url;
        QSizeF announced;
        qreal height; // at width 375, fallback 667
    } cases[] = {
        {"https://p.example/1.png", {}, 667},
        {"https://p.example/1.png?w=800", {}, 667},
        {"https://p.example/1.png?w=800&h=1200", {800, 1200}, 562.5},
        {"https://p.example/1.png?h=1200&w=800&x=1", {800, 1200}, 562.5},
        {"https://p.example/1.png?w=720&h=540", {720, 540}, 281.25},
        {"https://p.example/1.png?h=1200&junk", {0, 1200}, 667},
        {"https://p.example/1.png?", {}, 667},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ComicPictureSize::fromUrl(QString::fromLatin1(c.url)), c.announced);
        EXPECT_DOUBLE_EQ(ComicFlowContentReaderViewController::cellHeight(QString::fromLatin1(c.url), 375, 667), c.height);
    }
    // In landscape the same picture is as wide as the longer side.
    EXPECT_DOUBLE_EQ(ComicFlowContentReaderViewController::cellHeight(QStringLiteral("x?w=800&h=1200"), 667, 375), 1000.5);
}

TEST(ComicStrip, TheFooterNamesTheNetwork)
{
    EXPECT_EQ(ComicReaderFooterView::readingLine(QStringLiteral("第1话"), 3, 20, platform::Reachability::ViaWiFi),
              QStringLiteral(" 第1话  3/20  Wifi"));
    // Mobile data has a word of its own, while an unreachable and an unknown network leave the
    // place empty. QString() equals an empty string here, so null and empty both pass.
    EXPECT_EQ(ComicReaderFooterView::networkWord(platform::Reachability::ViaMobileData), QStringLiteral("非Wifi"));
    EXPECT_EQ(ComicReaderFooterView::networkWord(platform::Reachability::NotReachable), QString());
    EXPECT_EQ(ComicReaderFooterView::networkWord(platform::Reachability::Unknown), QString());
}

TEST(ComicStrip, TheFooterClockCountsTwelveHoursWithoutAMark)
{
    // Hour 0 and hour 12 both show as 12, and later hours lose twelve: 15:07 becomes 03:07. The
    // spaces around the text and the leading zero are part of what is compared.
    const struct {
        QTime at;
        const char *shown;
    } cases[] = {{{0, 5}, " 12:05 "}, {{9, 30}, " 09:30 "}, {{12, 0}, " 12:00 "}, {{15, 7}, " 03:07 "}, {{23, 59}, " 11:59 "}};
    ComicReaderFooterView footer;
    for (const auto &c : cases) {
        platform::WallClock::setForTesting(QDateTime(QDate(2026, 3, 1), c.at));
        // The label is refreshed by hand after the clock is set, so the test does not depend on
        // any timer of the footer.
        footer.updateTime();
        EXPECT_EQ(footer.timeLabel()->text(), QString::fromLatin1(c.shown));
    }
    // The clock override belongs to the whole process; left in place, it would hold later tests at
    // 23:59.
    platform::WallClock::setForTesting({});
}

TEST(ComicStrip, ZoomStaysBetweenOneAndTwo)
{
    storeComic(991, 2, 3);
    auto state = std::make_shared<ComicsReaderViewModel>(comic(991), chapter(0));
    ComicFlowContentReaderViewController flow(state);
    // The zoomed strip is measured from this frame: at scale 2 it becomes 750 by 1334.
    flow.view()->setFrame(QRectF(0, 0, 375, 667));
    flow.doubleTapAt({100, 100});
    EXPECT_EQ(flow.scale(), 2);
    EXPECT_EQ(flow.collectionView()->frame().size(), QSizeF(750, 1334));
    flow.doubleTapAt({100, 100});
    EXPECT_EQ(flow.scale(), 1);
    // Scales out of range are clamped, not ignored: 5 from scale 1 ends at 2, and 0.2 then ends at
    // 1.
    flow.setScale(5);
    EXPECT_EQ(flow.scale(), 2);
    flow.setScale(0.2);
    EXPECT_EQ(flow.scale(), 1);
}

// Every list and picture on the device from the start, so no reload ever comes to clear
// the pending scroll back: the pictures below the screen are still decoded ahead.
TEST(ComicStrip, PicturesOnTheDeviceBelowTheScreenAreDecodedAheadWhenEveryListWasStored)
{
    storeComic(992, 1, 8);
    for (int p = 0; p < 8; ++p)
        putPicture(992, 0, p, {720, 1000});
    auto state = std::make_shared<ComicsReaderViewModel>(comic(992), chapter(0));
    ComicFlowContentReaderViewController flow(state);
    flow.view()->setFrame(QRectF(0, 0, 375, 667));
    // Pictures 521 points high; the stop at 600 shows the second and third.
    flow.pagingNext();
    ComicPictureDecoder &decoder = ComicPictureDecoder::shared();
    // Decoding runs on workers. Without this wait a missing picture could just be unfinished, and
    // the check that picture 7 was not decoded would prove nothing.
    decoder.waitForDone();
    // The cache is asked by file and size, so the size must be the one the strip decodes for: 375
    // × 1000 / 720 = 520.83, taken as 521 pixels.
    const auto decoded = [&decoder](int picture) {
        const QString file = ComicChapterPicturesService::sharedInstance().filePath(pictureUrl(992, 0, picture), 992, key(0));
        return !decoder.cached(file, QSize(375, 521)).isNull();
    };
    // Indices count from 0. The screen ends at 600 + 667 = 1267; picture 3 starts at 1562 and
    // picture 4 at 2083, within two more screens (2601), while picture 7 starts at 3646.
    EXPECT_TRUE(decoded(3));
    EXPECT_TRUE(decoded(4));
    // Beyond two screens below nothing is decoded yet.
    EXPECT_FALSE(decoded(7));
}

// A fling never stops between its frames: the decoding ahead follows the strip as it moves.
TEST(ComicStrip, PicturesAheadAreDecodedWhileTheStripMovesWithoutStopping)
{
    storeComic(993, 1, 12);
    for (int p = 0; p < 12; ++p)
        putPicture(993, 0, p, {720, 1000});
    auto state = std::make_shared<ComicsReaderViewModel>(comic(993), chapter(0));
    ComicFlowContentReaderViewController flow(state);
    flow.view()->setFrame(QRectF(0, 0, 375, 667));
    // Pictures 521 points high; frames of 48 points up to 1,440, where the second to the
    // fourth show and the seventh starts two screens below.
    for (qreal y = 48; y <= 1440; y += 48)
        flow.collectionView()->setContentOffset(QPointF(0, y));
    ComicPictureDecoder &decoder = ComicPictureDecoder::shared();
    decoder.waitForDone();
    const auto decoded = [&decoder](int picture) {
        const QString file = ComicChapterPicturesService::sharedInstance().filePath(pictureUrl(993, 0, picture), 993, key(0));
        return !decoder.cached(file, QSize(375, 521)).isNull();
    };
    // The last frame ends at 1440 + 667 = 2107. Picture 5 starts at 2604 and picture 6 at 3125;
    // picture 9 starts at 4688, more than two screens beneath that edge.
    EXPECT_TRUE(decoded(5));
    EXPECT_TRUE(decoded(6));
    EXPECT_FALSE(decoded(9));
}

TEST(ComicPhotoView, ZoomsBetweenTheFittedAndTheOwnSizeAndKeepsSmallPicturesCentred)
{
    // The picture is fitted by the tighter side: 300 / 600 = 0.5 against 600 / 900 = 0.67, so it
    // shows at 300 by 450. The largest zoom is its own width over the fitted one, 600 / 300 = 2.
    ZRPhotoView view(QRectF(0, 0, 300, 600), QSizeF(600, 900));
    QImage picture(600, 900, QImage::Format_RGB32);
    picture.fill(Qt::red);
    view.resetImage(picture);
    EXPECT_EQ(view.minSize(), QSizeF(300, 450));
    EXPECT_DOUBLE_EQ(view.maximumZoomScale(), 2);
    // Centred vertically in the taller view.
    EXPECT_DOUBLE_EQ(view.contentInset().top, 75);
    // The inset is half the free height, (600 - 450) / 2 = 75, and the offset must start at its
    // negative, or the picture would sit at the top.
    EXPECT_DOUBLE_EQ(view.contentOffset().y(), -75);

    // A tap switches between the two ends of the zoom. At 2 the content is 900 high, taller than
    // the view, so no inset remains.
    view.tapHandler({150, 300});
    EXPECT_DOUBLE_EQ(view.zoomScale(), 2) << "never beyond the picture's own size";
    EXPECT_EQ(view.contentSize(), QSizeF(600, 900));
    EXPECT_DOUBLE_EQ(view.contentInset().top, 0);
    view.tapHandler({150, 300});
    EXPECT_DOUBLE_EQ(view.zoomScale(), 1);

    // A picture smaller than the view is never zoomed past itself and stays centred.
    QImage small(100, 100, QImage::Format_RGB32);
    small.fill(Qt::blue);
    // Fitting fills the width even for a small picture, 300 by 300. Its own size over that is a
    // third, so the largest zoom is held at 1 and a tap changes nothing; the inset is (600 - 300)
    // / 2 = 150.
    ZRPhotoView tiny(QRectF(0, 0, 300, 600), QSizeF(100, 100));
    tiny.resetImage(small);
    EXPECT_EQ(tiny.minSize(), QSizeF(300, 300));
    EXPECT_DOUBLE_EQ(tiny.maximumZoomScale(), 1);
    tiny.tapHandler({10, 10});
    EXPECT_DOUBLE_EQ(tiny.zoomScale(), 1);
    EXPECT_DOUBLE_EQ(tiny.contentInset().top, 150);
}
