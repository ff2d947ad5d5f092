// Reading a comic in the real window against the fixture service: the hub opens the
// reader; the 100-picture chapter is read to its end and into the next by taps, the
// volume keys (Page Down) and auto page-turning, in the vertical flow and in left-right
// paging; switching the mode and the orientation stays on the same picture; leaving and
// opening again resumes at the stored position; a chapter on the device reads with the
// network off. Leaves PNGs of the flow, a left-right page, a zoomed strip and the loading
// overlay on the phone, and the two modes on the tablet.

#include "AppWindowTestSupport.h"

#include "ComicReaderShots.h"

#include "ScreenShape.h"
#include "ScreenshotPath.h"
#include "TestHttpServer.h"
#include "TestPictures.h"

#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/records/ComicsReadingRecord.h"
#include "comics/reader/screens/leftright/ComicReaderLeftRightPagerViewController.h"
#include "comics/reader/screens/leftright/ComicSingleChapterVieModel.h"
#include "comics/reader/screens/leftright/ComicSinglePagerViewController.h"
#include "comics/reader/screens/leftright/ComicsContentViewModel.h"
#include "comics/reader/screens/leftright/ZRPhotoView.h"
#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicReaderLoadingViewController.h"
#include "comics/reader/screens/reader/ComicsFlowContentViewModel.h"
#include "comics/reader/screens/reader/ComicsReaderViewController.h"
#include "comics/reader/screens/reader/ComicsReaderViewModel.h"
#include "comics/reader/store/ComicsReaderStyleService.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "reader/engine/AutoFlipEngine.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <tuple>

using namespace std::chrono_literals;

namespace comicwindowtest {

struct Position {
    QString pathName;
    qint64 picIndex = 0;
    bool operator==(const Position &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Position &p)
{
    return out << p.pathName.toStdString() << "#" << p.picIndex;
}

struct ComicReaderWindow : AppWindowTest {
    platform::Idiom idiom = platform::Idiom::Phone;

    void SetUp() override
    {
        platform::Device::setIdiom(idiom);
        // Paging by the volume keys is on, as a stored comic reader setting.
        ComicsReaderStyleService::sharedInstance().saveReaderStyle(ComicsReaderStyleService::PageByVolumeKey, qint64(1));
        AppWindowTest::SetUp();
    }

    static std::shared_ptr<ComicsDetailModel> starTrain()
    {
        return ComicsDetailModel::build(QVariantMap{{"comicId", 501}, {"comicName", QStringLiteral("星河列车")}});
    }
    static std::shared_ptr<ComicsChaps> firstChapter()
    {
        return ComicsChaps::build(
            QVariantMap{{"pathName", "c1"}, {"chapterTitle", QStringLiteral("第1话 上车")}, {"serialId", 1}});
    }

    platform::ViewController *top() const { return AppService::rootController()->topViewController(); }
    ComicsReaderViewController *reader() const { return qobject_cast<ComicsReaderViewController *>(top()); }
    ComicsReaderViewModel &model() const { return *reader()->readerViewModel(); }
    ComicFlowContentReaderViewController *flow() const
    {
        return reader() ? qobject_cast<ComicFlowContentReaderViewController *>(reader()->pagerVC()) : nullptr;
    }
    ComicReaderLeftRightPagerViewController *pager() const
    {
        return reader() ? qobject_cast<ComicReaderLeftRightPagerViewController *>(reader()->pagerVC()) : nullptr;
    }
    Position position() const
    {
        const auto record = model().contentViewModel().readingRecord();
        return {record->pathName, record->picIndex};
    }
    // The reader is on top at rest, its overlay gone.
    bool settled() const
    {
        if (!reader() || AppService::rootController()->isTransitioning())
            return false;
        if (const auto *f = flow())
            return !f->loading().isShown() && f->indexPath().has_value();
        if (const auto *p = pager())
            return !p->loading().isShown() && !p->pageIsAnimating() && p->shownPage()
                   && !p->shownPage()->scrollView()->getImage().isNull();
        return false;
    }
    std::string diagnosis() const
    {
        std::string out;
        if (const auto *p = pager()) {
            out += "pager: overlay " + std::to_string(p->loading().isShown()) + " animating "
                   + std::to_string(p->pageIsAnimating()) + " page " + std::to_string(p->shownPage() != nullptr);
            if (p->shownPage())
                out += " image " + std::to_string(!p->shownPage()->scrollView()->getImage().isNull()) + " url "
                       + p->shownPage()->viewModel().pictureUrl().toStdString();
        }
        return out;
    }
    // The machine may be busy: settling gets a minute.
    bool waitLong(const std::function<bool()> &condition)
    {
        return testsupport::waitUntil(
            [&] {
                clock.advance(40ms);
                return condition();
            },
            60000);
    }
    // Whether every picture on screen is drawn.
    bool picturesShown() const
    {
        if (const auto *f = flow())
            return comicreadershots::picturesShown(f);
        return settled();
    }
    bool overlayShown() const
    {
        if (const auto *f = flow())
            return f->loading().isShown();
        return pager() && pager()->loading().isShown();
    }
    qreal stripOffset() const { return flow() ? flow()->collectionView()->contentOffset().y() : -1; }
    // What the page mode shows now.
    Position shown() const
    {
        if (const auto *f = flow()) {
            const auto path = f->indexPath();
            const auto chapter = path ? model().contentViewModel().getComicChaps(path->section) : nullptr;
            return chapter ? Position{chapter->pathName, path->row} : Position{};
        }
        if (const auto *p = pager(); p && p->shownPage())
            return {p->shownPage()->viewModel().pathName, p->shownPage()->viewModel().curentIndex};
        return {};
    }

    QPointF zone(qreal x, qreal y) const
    {
        const QSizeF size = reader()->view()->bounds().size();
        return reader()->view()->mapTo(delegate.window(), QPointF(size.width() * x, size.height() * y));
    }
    void tapForward()
    {
        tap(zone(0.9, 0.5));
        step(350ms);
        step(400ms);
    }
    void tapBack()
    {
        tap(zone(0.1, 0.5));
        step(350ms);
        step(400ms);
    }
    void pageDown()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(delegate.window(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(delegate.window(), &release);
        step(400ms);
    }
    void doubleTapCentre()
    {
        tap(zone(0.5, 0.5));
        step(100ms);
        tap(zone(0.5, 0.5));
        step(400ms);
    }
    // Turns by `turn` until the position leaves the chapter it is in (or `limit` turns);
    // every turn moves the position on.
    int readOn(const std::function<void()> &turn, int turns, bool untilNextChapter = false)
    {
        int made = 0;
        for (; made < turns; ++made) {
            const Position before = position();
            const qreal offset = stripOffset();
            turn();
            waitFor([&] { return settled() && (position() != before || stripOffset() != offset); });
            const Position after = position();
            // In the flow a tall picture may stay under the centre while the strip moves on.
            const bool moved = after != before || stripOffset() != offset;
            EXPECT_TRUE(moved) << "turn " << made << " at " << before;
            if (!moved)
                break;
            if (untilNextChapter && after.pathName != before.pathName)
                return made + 1;
        }
        return made;
    }
    void autoReadIntoNextChapter(int limit)
    {
        AutoFlipEngine &engine = AutoFlipEngine::sharedInstance();
        engine.start();
        const QString from = position().pathName;
        for (int tick = 0; tick < limit && position().pathName == from; ++tick) {
            // Each tick's turn is waited for: read before it lands, the position would still
            // be the old chapter's and one tick more would turn past the next one's start.
            const Position before = position();
            const qreal offset = stripOffset();
            step(std::chrono::milliseconds(qint64(engine.secondes() * 1000)));
            waitFor([&] { return settled() && (position() != before || stripOffset() != offset); });
        }
        engine.stop();
        EXPECT_NE(position().pathName, from) << "auto page-turning crossed the chapter end";
    }
    void shoot(const QString &name)
    {
        step(300ms);
        // A page in sight shows its picture, however long a loaded machine takes to decode
        // it; only the loading overlay stands in for them.
        if (!overlayShown()) {
            EXPECT_TRUE(waitLong([&] { return picturesShown(); })) << qPrintable(name);
        }
        // The footer runs below a page's picture, never over it.
        const QStringList covered = screenshape::coveredPictures(delegate.window());
        EXPECT_TRUE(covered.isEmpty()) << qPrintable(name) << ":\n" << qPrintable(covered.join(QLatin1Char('\n')));
        EXPECT_TRUE(saveShot(shotPath(name)));
    }
    void open(const std::shared_ptr<ComicsChaps> &chapter)
    {
        AppService::toReadComic(starTrain(), chapter, nullptr);
        ASSERT_TRUE(waitFor([&] { return reader() && reader()->pagerVC(); }));
    }
};

TEST_F(ComicReaderWindow, ReadTheLongChapterIntoTheNextInBothModesAndComeBackToTheSamePicture)
{
    open(firstChapter());
    // The overlay covers the strip until the first picture is on the device.
    ASSERT_TRUE(
        waitFor([&] { return flow() && flow()->loading().isShown() && !AppService::rootController()->isTransitioning(); }));
    shoot(QStringLiteral("comic_reader_loading_phone.png"));
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    EXPECT_EQ(position(), (Position{"c1", 0}));
    EXPECT_EQ(reader()->hubScreenKind(), HubScreenKind::ComicReader);
    shoot(QStringLiteral("comic_reader_flow_phone.png"));

    // Vertical flow: taps, the volume keys and auto page-turning to the end of the
    // 100-picture chapter and on into the next.
    readOn([&] { tapForward(); }, 30);
    readOn([&] { pageDown(); }, 30);
    autoReadIntoNextChapter(60);
    EXPECT_EQ(position().pathName, QStringLiteral("c2"));
    EXPECT_EQ(shown(), position());

    // A double tap zooms the strip and another brings it back, on the same picture.
    const Position reading = position();
    doubleTapCentre();
    EXPECT_EQ(flow()->scale(), 2);
    shoot(QStringLiteral("comic_reader_zoomed_phone.png"));
    doubleTapCentre();
    EXPECT_EQ(flow()->scale(), 1);
    EXPECT_EQ(position().pathName, reading.pathName);

    // Left-right paging starts on the picture the flow left.
    const Position beforeSwitch = position();
    model().changePagerFlipType(ComicsReaderViewModel::LeftRight);
    ASSERT_TRUE(waitLong([&] { return pager() && settled(); })) << diagnosis();
    EXPECT_EQ(shown(), beforeSwitch);
    shoot(QStringLiteral("comic_reader_left_right_phone.png"));

    // Back across the chapter start by taps, then the 100-picture chapter again from its
    // start by taps, keys and auto page-turning into the next.
    readOn([&] { tapBack(); }, int(beforeSwitch.picIndex) + 2, true);
    EXPECT_EQ(position(), (Position{"c1", 99}));
    model().contentLeftRightViewModel().pageToPos(0, QStringLiteral("c1"), 1);
    model().reloadPage();
    ASSERT_TRUE(waitFor([&] { return settled() && shown() == (Position{"c1", 0}); }));
    readOn([&] { tapForward(); }, 40);
    readOn([&] { pageDown(); }, 40);
    autoReadIntoNextChapter(40);
    EXPECT_EQ(position(), (Position{"c2", 0}));

    // Landscape turns the window and shows the flow, on the same picture.
    const Position beforeTurn = position();
    model().changeReaerScreenOrientationType(1);
    ASSERT_TRUE(waitLong([&] { return flow() && settled(); }));
    EXPECT_GT(delegate.window()->width(), delegate.window()->height());
    EXPECT_EQ(shown(), beforeTurn);
    shoot(QStringLiteral("comic_reader_flow_landscape_phone.png"));
    model().changeReaerScreenOrientationType(0);
    ASSERT_TRUE(waitLong([&] { return pager() && settled(); }));
    EXPECT_LT(delegate.window()->width(), delegate.window()->height());
    EXPECT_EQ(shown(), beforeTurn);

    // Leave, and open again without a chapter: the stored position.
    readOn([&] { tapForward(); }, 3);
    const Position left = position();
    model().exitReaderViewControllerAndCheckedPocket(true);
    ASSERT_TRUE(waitFor([&] { return !reader() && !AppService::rootController()->isTransitioning(); }));
    open(nullptr);
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    EXPECT_EQ(shown(), left);

    // Offline, the pictures already on the device still read.
    model().exitReaderViewControllerAndCheckedPocket(true);
    ASSERT_TRUE(waitFor([&] { return !reader() && !AppService::rootController()->isTransitioning(); }));
    platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);
    AppService::sharedInstance().reachabilityChanged(platform::Reachability::NotReachable);
    open(nullptr);
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    EXPECT_EQ(shown(), left);
    readOn([&] { tapBack(); }, 2);
}

TEST_F(ComicReaderWindow, AChapterThatCannotLoadEndsInAMessageWithARetry)
{
    server.http().route("GET", "/comics/501/chappics/c2",
                        testsupport::ScriptedResponse::envelope(500, {}, 500, QStringLiteral("服务器繁忙"), 500));
    const QVariantList pictures{
        QVariant(server.baseUrl().toString() + QStringLiteral("/comicpics/501/c2/0001.png?w=720&h=1000"))};
    open(ComicsChaps::build(
        QVariantMap{{"pathName", "c2"}, {"chapterTitle", QStringLiteral("第2话 星之站台")}, {"serialId", 2}}));
    ComicReaderLoadingViewController *overlay = nullptr;
    ASSERT_TRUE(waitFor([&] {
        overlay = flow() ? flow()->loading().overlay() : nullptr;
        return overlay && overlay->isShowingMessage();
    }));
    EXPECT_EQ(overlay->tipLabel()->text(), QStringLiteral("服务器繁忙"));
    shoot(QStringLiteral("comic_reader_load_failed_phone.png"));
    server.http().route("GET", "/comics/501/chappics/c2", testsupport::ScriptedResponse::envelope(200, pictures));
    tap(centreOf(overlay->retryButton()));
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    EXPECT_EQ(shown(), (Position{"c2", 0}));
}

TEST_F(ComicReaderWindow, AChapterListThatComesAfterTheReaderAppearedStillOpensTheChosenChapter)
{
    // On a busy machine the list comes after the reader is on screen: the place to show
    // is the chosen chapter's all the same, not the first chapter's.
    QVariantList chapters;
    for (const auto &[path, title, serial] :
         {std::tuple{"c3", "第3话 终点站", 3}, std::tuple{"c2", "第2话 星之站台", 2}, std::tuple{"c1", "第1话 上车", 1}})
        chapters << QVariantMap{
            {"pathName", path}, {"chapterTitle", QString::fromUtf8(title)}, {"serialId", serial}, {"isVip", 0}};
    server.http().route("GET", "/comics/501/chaps", testsupport::ScriptedResponse::envelope(200, chapters).withDelay(1500));
    open(ComicsChaps::build(
        QVariantMap{{"pathName", "c2"}, {"chapterTitle", QStringLiteral("第2话 星之站台")}, {"serialId", 2}}));
    ASSERT_TRUE(waitFor([&] { return flow() && !AppService::rootController()->isTransitioning(); }));
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    EXPECT_EQ(shown(), (Position{"c2", 0}));
}

TEST_F(ComicReaderWindow, APictureThatComesAfterTheOverlayGaveUpStillClearsIt)
{
    // The chapter's first picture is kept back until the overlay has given up on it.
    QImage picture(72, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.http().route("GET", "/comicpics/501/c2/0001.png", testsupport::ScriptedResponse::raw(png, 200, "image/png"));
    const auto held = std::make_shared<std::atomic_bool>(true);
    server.http().setHold([held](const testsupport::RecordedRequest &request) {
        return request.path == "/comicpics/501/c2/0001.png" && held->load();
    });
    open(ComicsChaps::build(
        QVariantMap{{"pathName", "c2"}, {"chapterTitle", QStringLiteral("第2话 星之站台")}, {"serialId", 2}}));
    ComicReaderLoadingViewController *overlay = nullptr;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            step(1s);
            overlay = flow() ? flow()->loading().overlay() : nullptr;
            return overlay && overlay->isShowingMessage();
        },
        30000));
    EXPECT_EQ(overlay->tipLabel()->text(), QStringLiteral("图片加载失败"));
    held->store(false);
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    EXPECT_EQ(shown(), (Position{"c2", 0}));
}

// A page whose picture is too large to decode (a progressive JPEG of 49 megapixels: its
// decoder would hold 147 MB of coefficients) says so where it stands, its number over
// "图片加载失败"; the strip page after it, a progressive JPEG of 1080 x 15000, is shown
// reduced to its cell.
TEST_F(ComicReaderWindow, APictureTooLargeToDecodeSaysSoAndALargeProgressiveStripShows)
{
    server.http().route("GET", "/comicpics/501/c2/0001.png",
                        testsupport::ScriptedResponse::raw(testsupport::jpegDeclaring({7000, 7000}, true), 200, "image/jpeg"));
    server.http().route("GET", "/comicpics/501/c2/0002.png",
                        testsupport::ScriptedResponse::raw(testsupport::jpegDeclaring({1080, 15000}, true), 200, "image/jpeg"));
    open(ComicsChaps::build(
        QVariantMap{{"pathName", "c2"}, {"chapterTitle", QStringLiteral("第2话 星之站台")}, {"serialId", 2}}));
    ASSERT_TRUE(waitFor([&] { return flow() && !AppService::rootController()->isTransitioning(); }));
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    // The strip's sections are chapters: the page's cell is in the section of the chapter shown.
    ASSERT_EQ(shown().pathName, QStringLiteral("c2"));
    const int section = flow()->indexPath()->section;
    const auto cellAt = [&](int row) {
        return static_cast<ComicReaderCollectionViewCell *>(
            flow()->collectionView()->cellForItemAtIndexPath(platform::IndexPath{section, row}));
    };
    const QString said = QStringLiteral("1\n图片加载失败");
    EXPECT_TRUE(waitLong([&] { return cellAt(0) && cellAt(0)->tipLabel()->text() == said; }))
        << (cellAt(0) ? cellAt(0)->tipLabel()->text().toStdString() : "no cell");
    ASSERT_TRUE(cellAt(0));
    EXPECT_FALSE(cellAt(0)->hasImage());
    EXPECT_TRUE(waitLong([&] { return cellAt(1) && cellAt(1)->hasImage(); })) << "the strip is decoded reduced";
    step(300ms);
    EXPECT_TRUE(saveShot(shotPath(QStringLiteral("comic_reader_picture_too_large.png"))));
}

struct TabletComicReaderWindow : ComicReaderWindow {
    TabletComicReaderWindow() { idiom = platform::Idiom::Tablet; }
};

TEST_F(TabletComicReaderWindow, BothModesOnTheTablet)
{
    open(firstChapter());
    ASSERT_TRUE(waitLong([&] { return settled(); }));
    readOn([&] { tapForward(); }, 5);
    shoot(QStringLiteral("comic_reader_flow_tablet.png"));
    const Position reading = position();
    model().changePagerFlipType(ComicsReaderViewModel::LeftRight);
    ASSERT_TRUE(waitLong([&] { return pager() && settled(); }));
    EXPECT_EQ(shown(), reading);
    readOn([&] { pageDown(); }, 3);
    shoot(QStringLiteral("comic_reader_left_right_tablet.png"));
    model().changePagerFlipType(ComicsReaderViewModel::VerticalFlow);
}

} // namespace comicwindowtest
