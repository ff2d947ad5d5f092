#include "foundation/widgets/CoverImageLoader.h"

#include "ProcessMemory.h"
#include "TestHttpServer.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "platform/Dispatch.h"
#include "platform/ImageDownloader.h"
#include "platform/ImageView.h"
#include "platform/Sandbox.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSemaphore>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QImage coverLoaderPicture(const QColor &colour, QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray coverLoaderPng(const QColor &colour, QSize size = QSize(8, 8))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    coverLoaderPicture(colour, size).save(&buffer, "PNG");
    return bytes;
}

// A cover of 5500 x 5500 pixels in one colour: about 100 KB of PNG, 121 MB decoded whole.
// Made once: making it takes the 121 MB for a moment.
const QByteArray &hugeCoverPng()
{
    static const QByteArray png = coverLoaderPng(QColor(200, 100, 50), QSize(5500, 5500));
    return png;
}

struct CoverLoader : ::testing::Test {
    testsupport::TestHttpServer server;
    platform::ImageView view;

    void SetUp() override { CoverImageLoader::clearMemory(); }
    QString serve(const QByteArray &path, const QColor &colour, int delayMs = 0, QSize size = QSize(8, 8))
    {
        return serveBytes(path, coverLoaderPng(colour, size), delayMs);
    }
    QString serveBytes(const QByteArray &path, const QByteArray &png, int delayMs = 0)
    {
        server.route("GET", path, testsupport::ScriptedResponse::raw(png, 200, "image/png").withDelay(delayMs));
        return server.baseUrl().toString() + QString::fromLatin1(path);
    }
    int requestsFor(const QByteArray &path) const
    {
        int count = 0;
        for (const testsupport::RecordedRequest &request : server.requests())
            count += request.path == path;
        return count;
    }
    // A quit ends the application's main queue for good, and the loads it cuts short never
    // report back: a test that quits runs `body` in a process of its own, so that the tests
    // after it find an application that runs and no load still counted as under way.
    template <typename Body>
    static void quitInAProcessOfItsOwn(Body body)
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                body();
                const bool failed = ::testing::Test::HasFailure();
                std::fflush(stdout);
                std::fflush(stderr);
                std::_Exit(failed ? 1 : 0);
            },
            testing::ExitedWithCode(0), "");
    }
    // Loads `address` into `into` (the fixture's view when none) and waits for the load
    // to end.
    bool loadAndWait(const QString &address, const CoverImageLoader::Options &options, platform::ImageView *into = nullptr)
    {
        bool ended = false;
        CoverImageLoader::load(into ? into : &view, address, options, [&ended](const QImage &, bool) { ended = true; });
        return testsupport::waitUntil([&] { return ended; }, 10000);
    }
};

// An image view framed at `size` points.
std::unique_ptr<platform::ImageView> viewOf(QSizeF size)
{
    auto view = std::make_unique<platform::ImageView>();
    view->setFrame(QRectF(QPointF(), size));
    return view;
}

TEST_F(CoverLoader, EachKeepingLooksUpAndKeepsWhereItSays)
{
    CoverImageLoader::Memory own(1024 * 1024);
    CoverImageLoader::Options ownMemory;
    ownMemory.memory = &own;
    struct Case {
        const char *name;
        CoverImageLoader::Options options;
        int downloadsForTwoLoads;
        bool inSharedCache;
        bool inOwnMemory;
    };
    const Case cases[] = {
        {"memory and folder", {}, 1, true, false},
        {"own memory", ownMemory, 1, false, true},
        {"nowhere", CoverImageLoader::Options::uncached(), 2, false, false},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/covers/" + QByteArray::number(++index) + ".png";
        const QString address = serve(path, Qt::red);
        ASSERT_TRUE(loadAndWait(address, c.options));
        EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::red));
        view.setImage(QImage());
        ASSERT_TRUE(loadAndWait(address, c.options));
        EXPECT_FALSE(view.image().isNull());
        EXPECT_EQ(requestsFor(path), c.downloadsForTwoLoads);
        EXPECT_EQ(QFileInfo::exists(CoverImageLoader::cacheFilePath(address)), c.inSharedCache);
        EXPECT_EQ(!CoverImageLoader::cachedImage(address).isNull(), c.inSharedCache);
        EXPECT_EQ(!own.find(address).isNull(), c.inOwnMemory);
    }
}

TEST_F(CoverLoader, TheLaterLoadWinsAndAnOvertakenPictureStillArrives)
{
    const QString slow = serve("/slow.png", Qt::red, 300);
    const QString fast = serve("/fast.png", Qt::blue);
    QStringList arrived;
    const QImage placeholder = coverLoaderPicture(Qt::gray);
    CoverImageLoader::Options options;
    options.placeholder = placeholder;
    options.cached = false;
    options.arrived = [&arrived](const QImage &image, const QByteArray &) { arrived << image.pixelColor(0, 0).name(); };
    CoverImageLoader::load(&view, slow, options);
    EXPECT_EQ(view.image(), placeholder);
    EXPECT_TRUE(CoverImageLoader::isLoading(&view));
    CoverImageLoader::load(&view, fast, options);
    ASSERT_TRUE(testsupport::waitUntil([&] { return arrived.size() == 2; }, 10000));
    EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_FALSE(CoverImageLoader::isLoading(&view));
    arrived.sort();
    EXPECT_EQ(arrived, (QStringList{QColor(Qt::blue).name(), QColor(Qt::red).name()})) << "both pictures arrive";
    CoverImageLoader::load(&view, slow, CoverImageLoader::Options::uncached());
    EXPECT_FALSE(CoverImageLoader::isLoading(&view)) << "a screen's own picture is not counted";
}

TEST_F(CoverLoader, ANullPlaceholderAndAFailureKeepWhatTheViewShows)
{
    server.route("GET", "/missing.png", testsupport::ScriptedResponse::raw("no such picture", 404));
    const QImage shown = coverLoaderPicture(Qt::green);
    view.setImage(shown);
    bool ok = true;
    bool ended = false;
    CoverImageLoader::load(&view, server.baseUrl().toString() + "/missing.png", CoverImageLoader::Options{},
                           [&](const QImage &, bool loaded) {
                               ok = loaded;
                               ended = true;
                           });
    EXPECT_EQ(view.image(), shown);
    ASSERT_TRUE(testsupport::waitUntil([&] { return ended; }, 10000));
    EXPECT_FALSE(ok);
    EXPECT_EQ(view.image(), shown);
}

// Thirty covers of 5500 x 5500 pixels, each under 100 KB as it comes, into thirty views
// of a list's cover size: each view holds a picture of its own size, so the process
// grows by a few megabytes, where thirty whole pictures would take 3.6 GB.
TEST_F(CoverLoader, ThirtyHugeCoversTakeOnlyThePixelsOfTheirViews)
{
    constexpr int kCovers = 30;
    const QByteArray &png = hugeCoverPng();
    ASSERT_LT(png.size(), 150 * 1024);
    QStringList addresses;
    for (int i = 0; i < kCovers; ++i)
        addresses << serveBytes("/huge/" + QByteArray::number(i) + ".png", png);
    std::vector<std::unique_ptr<platform::ImageView>> views;
    for (int i = 0; i < kCovers; ++i)
        views.push_back(viewOf(QSizeF(90, 120)));

    testsupport::MemoryGrowth memory;
    int arrived = 0;
    for (int i = 0; i < kCovers; ++i)
        CoverImageLoader::load(views[i].get(), addresses[i], coverLoaderPicture(Qt::gray),
                               [&arrived](const QImage &, bool ok) { arrived += ok; });
    // A slow machine decodes a cover in seconds; the views wait as long as it takes.
    const bool allArrived = testsupport::waitUntil(
        [&] {
            memory.sample();
            for (const auto &view : views) {
                if (CoverImageLoader::isLoading(view.get()))
                    return false;
            }
            return true;
        },
        180000);
    const double peakMb = memory.peakMb();
    ASSERT_TRUE(allArrived);
    EXPECT_EQ(arrived, kCovers);
    for (const auto &view : views) {
        // The view stretches its picture over 90 x 120 points: a square picture fills it
        // at 120 x 120 of the screen's pixels.
        const int side = view->pixelSize().height();
        EXPECT_EQ(view->image().size(), QSize(side, side));
        EXPECT_EQ(view->image().pixelColor(side / 2, side / 2), QColor(200, 100, 50));
    }
    // The sanitizers' allocators keep what was freed for a while: no measure there.
    if (!testsupport::underSanitizer()) {
        EXPECT_LT(peakMb, 80) << "the whole pictures would take " << kCovers * 121 << " MB";
        EXPECT_LT(memory.nowMb(), 80);
    }
}

// One address shown at two sizes: each view gets a picture of its own size, and memory
// answers at once only with a picture that covers the view asking.
TEST_F(CoverLoader, EachSizeOfAnAddressIsDecodedForItsViewAndHeldBesideTheOthers)
{
    const QString address = serve("/sizes.png", Qt::red, 0, QSize(400, 400));
    const auto small = viewOf(QSizeF(40, 40));
    const auto large = viewOf(QSizeF(200, 300));
    const auto again = viewOf(QSizeF(30, 40));
    const int ratio = int(small->devicePixelRatioF());

    ASSERT_TRUE(loadAndWait(address, {}, small.get()));
    EXPECT_EQ(small->image().size(), QSize(40, 40) * ratio);

    bool atOnce = false;
    CoverImageLoader::load(large.get(), address, CoverImageLoader::Options{}, [&](const QImage &, bool) { atOnce = true; });
    EXPECT_FALSE(atOnce) << "the small picture held does not cover the large view";
    EXPECT_TRUE(CoverImageLoader::isLoading(large.get()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !CoverImageLoader::isLoading(large.get()); }, 10000));
    // Filling 200 x 300 points takes a square of 300; never more than the picture's own 400.
    EXPECT_EQ(large->image().size(), (QSize(300, 300) * ratio).boundedTo(QSize(400, 400)));

    // The smallest picture held that covers the view answers, in the call.
    CoverImageLoader::load(again.get(), address, CoverImageLoader::Options{}, [&](const QImage &, bool) { atOnce = true; });
    EXPECT_TRUE(atOnce);
    EXPECT_EQ(again->image().size(), QSize(40, 40) * ratio);
    EXPECT_EQ(requestsFor("/sizes.png"), 1) << "the second size is decoded from the folder";
}

// A wide picture of 400 x 200 for square views of 80 points: fitted inside them it takes
// 80 x 40 of their pixels, covering them (or stretched over them, in its own proportions)
// 160 x 80. Memory answers a view only with a picture as large as its mode needs.
TEST_F(CoverLoader, EachContentModeGetsThePictureItNeedsAndMemoryAnswersOnlyWhatIsEnough)
{
    using Mode = platform::ImageView::ContentMode;
    const QString address = serve("/wide.png", Qt::red, 0, QSize(400, 200));
    const auto inMode = [](Mode mode) {
        auto view = viewOf(QSizeF(80, 80));
        view->setContentMode(mode);
        return view;
    };
    const auto fit = inMode(Mode::ScaleAspectFit);
    const auto fill = inMode(Mode::ScaleAspectFill);
    const auto stretch = inMode(Mode::ScaleToFill);
    const auto fitAgain = inMode(Mode::ScaleAspectFit);
    const int ratio = int(fit->devicePixelRatioF());

    ASSERT_TRUE(loadAndWait(address, {}, fit.get()));
    EXPECT_EQ(fit->image().size(), QSize(80, 40) * ratio);

    bool atOnce = false;
    CoverImageLoader::load(fill.get(), address, CoverImageLoader::Options{}, [&](const QImage &, bool) { atOnce = true; });
    EXPECT_FALSE(atOnce) << "the fitted picture is too small to cover the view";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !CoverImageLoader::isLoading(fill.get()); }, 10000));
    EXPECT_EQ(fill->image().size(), QSize(160, 80) * ratio);

    CoverImageLoader::load(stretch.get(), address, CoverImageLoader::Options{}, [&](const QImage &, bool) { atOnce = true; });
    EXPECT_TRUE(atOnce) << "the covering picture serves a stretching view";
    EXPECT_EQ(stretch->image().size(), QSize(160, 80) * ratio);
    atOnce = false;
    CoverImageLoader::load(fitAgain.get(), address, CoverImageLoader::Options{}, [&](const QImage &, bool) { atOnce = true; });
    EXPECT_TRUE(atOnce);
    EXPECT_EQ(fitAgain->image().size(), QSize(80, 40) * ratio) << "the smallest picture held that is enough";
    EXPECT_EQ(requestsFor("/wide.png"), 1);

    // A picture a screen keeps of its own is decoded the same way.
    const QString file = CoverImageLoader::cacheFilePath(address);
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(CoverImageLoader::fileImage(fit.get(), file).size(), QSize(80, 40) * ratio);
    EXPECT_EQ(CoverImageLoader::fileImage(fill.get(), file).size(), QSize(160, 80) * ratio);
    EXPECT_EQ(CoverImageLoader::fileImage(stretch.get(), file).size(), QSize(160, 80) * ratio);
}

// A cover stored on its side, 400 x 300, with the orientation that turns it a quarter to
// the right: upright it is 300 x 400, its stored top along its right edge, and it is
// decoded for the view as it stands, downloaded or from a screen's own file.
TEST_F(CoverLoader, ACoverItsOrientationTurnsIsShownUprightAndSizedUpright)
{
    QImage stored(400, 300, QImage::Format_RGB32);
    stored.fill(Qt::white);
    QPainter(&stored).fillRect(QRect(0, 0, 400, 60), Qt::red);
    const QString address = serveBytes("/turned.jpg",
                                       testsupport::withExifOrientation(testsupport::encodedPicture(stored, "JPEG", 95), 6));
    auto view = viewOf(QSizeF(60, 80));
    view->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    const int ratio = int(view->devicePixelRatioF());

    ASSERT_TRUE(loadAndWait(address, {}, view.get()));
    const QImage shown = view->image();
    ASSERT_EQ(shown.size(), QSize(60, 80) * ratio) << "filling the view upright";
    EXPECT_EQ(CoverImageLoader::sharedMemory().naturalSize(address), QSize(300, 400));
    const QColor right = shown.pixelColor(shown.width() - 2, shown.height() / 2);
    const QColor top = shown.pixelColor(shown.width() / 2, 1);
    EXPECT_TRUE(right.red() > 200 && right.green() < 60) << right.name().toStdString();
    EXPECT_TRUE(top.red() > 200 && top.green() > 200) << top.name().toStdString();

    const QImage own = CoverImageLoader::fileImage(view.get(), CoverImageLoader::cacheFilePath(address));
    EXPECT_EQ(own.size(), QSize(60, 80) * ratio);
}

// A list fills a cell before it lays it out: the picture is decoded for the size the
// cell has once laid out, and a view gone meanwhile is left alone while the picture
// still arrives.
TEST_F(CoverLoader, AViewLaidOutAfterItsLoadGetsItsSizeAndAViewGoneIsLeftAlone)
{
    const QString address = serve("/later.png", Qt::blue, 0, QSize(400, 400));
    const auto cell = std::make_unique<platform::ImageView>();
    CoverImageLoader::load(cell.get(), address, QImage());
    cell->setFrame(QRectF(0, 0, 50, 50));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !CoverImageLoader::isLoading(cell.get()); }, 10000));
    EXPECT_EQ(cell->image().size(), cell->pixelSize());

    auto gone = viewOf(QSizeF(60, 60));
    QImage came;
    QByteArray served;
    CoverImageLoader::Options options;
    options.cached = false;
    options.arrived = [&came, &served](const QImage &image, const QByteArray &bytes) {
        came = image;
        served = bytes;
    };
    bool done = false;
    const QSize large(400, 400);
    CoverImageLoader::load(gone.get(), serve("/gone.png", Qt::green, 0, large), options,
                           [&done](const QImage &, bool) { done = true; });
    gone.reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !came.isNull(); }, 10000));
    // The picture as decoded for the view, and the bytes as they were served.
    EXPECT_LT(came.width(), large.width());
    EXPECT_EQ(served, coverLoaderPng(Qt::green, large));
    EXPECT_TRUE(testsupport::waitUntil([] { return CoverImageLoader::loadsUnderWay() == 0; }, 10000));
    EXPECT_FALSE(done);
}

// A cover the loader cannot show as it was served (a header saying less than the picture
// it holds, a format decoded whole, a JPEG or a transfer cut short) fails: nothing is
// held in memory or kept in the folder, and the next load asks the server again.
TEST_F(CoverLoader, ACoverRefusedOrCutShortIsKeptNowhereAndAskedForAgain)
{
    const QByteArray png = coverLoaderPng(Qt::red, QSize(2000, 2000));
    const QByteArray jpeg = testsupport::encodedPicture(coverLoaderPicture(Qt::red, QSize(400, 400)), "JPEG");
    struct Case {
        const char *name;
        QByteArray bytes;
        qint64 cutAfter;
    };
    const Case cases[] = {
        {"an icon saying 1x1 over a large PNG", testsupport::icoAround(png, QSize(1, 1)), -1},
        {"a GIF", testsupport::flatGif(QSize(400, 400), QSize(400, 400)), -1},
        {"a BMP", testsupport::flatBmp(QSize(400, 400)), -1},
        {"a PBM", testsupport::flatPbm(QSize(400, 400)), -1},
        {"a JPEG whose file ends early", jpeg.left(jpeg.size() * 2 / 3), -1},
        {"a JPEG whose transfer ends early", jpeg, jpeg.size() * 2 / 3},
    };
    const auto frame = viewOf(QSizeF(90, 120));
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = "/refused/" + QByteArray::number(++index);
        testsupport::ScriptedResponse response = testsupport::ScriptedResponse::raw(c.bytes, 200, "image/jpeg");
        response.cutAfter = c.cutAfter;
        server.route("GET", path, response);
        const QString address = server.baseUrl().toString() + QString::fromLatin1(path);
        for (int load = 1; load <= 2; ++load) {
            bool ok = true;
            bool ended = false;
            CoverImageLoader::load(frame.get(), address, CoverImageLoader::Options{}, [&](const QImage &, bool loaded) {
                ok = loaded;
                ended = true;
            });
            ASSERT_TRUE(testsupport::waitUntil([&] { return ended; }, 20000));
            EXPECT_FALSE(ok);
            EXPECT_TRUE(frame->image().isNull());
            EXPECT_EQ(requestsFor(path), load);
        }
        EXPECT_TRUE(CoverImageLoader::sharedMemory().find(address).isNull());
        EXPECT_FALSE(QFileInfo::exists(CoverImageLoader::cacheFilePath(address)));
    }
}

// The application quits while covers are still being decoded: none decoded after that
// writes its file, and none is left half written in the folder.
TEST_F(CoverLoader, ACoverDecodedAfterTheQuitWritesNoFile)
{
    quitInAProcessOfItsOwn([this] {
        constexpr int kCovers = 12;
        const QByteArray &png = hugeCoverPng();
        std::vector<std::unique_ptr<platform::ImageView>> views;
        for (int i = 0; i < kCovers; ++i) {
            views.push_back(viewOf(QSizeF(90, 120)));
            CoverImageLoader::load(views.back().get(), serveBytes("/quit/" + QByteArray::number(i) + ".png", png), QImage());
        }
        // Every download has handed its bytes to a decode: a cover takes a good part of a
        // second to decode, so most are still queued or under way.
        ASSERT_TRUE(testsupport::waitUntil([] { return platform::ImageDownloader::shared().running() == 0; }, 20000));
        const QDir folder(platform::Sandbox::pictureCachePath());
        const auto files = [&folder] { return folder.entryList(QDir::Files | QDir::Hidden, QDir::Name); };
        platform::Dispatch::endMainQueue();
        ASSERT_LT(files().size(), kCovers) << "every cover was decoded before the quit";
        // A file being written as the quit began may still be finished after it.
        platform::Dispatch::waitForGlobalQueues();
        const QStringList written = files();
        EXPECT_LT(written.size(), kCovers);
        for (const QString &name : written)
            EXPECT_EQ(name.size(), 64) << "not a cover's whole file: " << name.toStdString();
    });
}

// A cover's file is fetched again when missing: the quit does not wait for a disk that
// stalls under it (the test's writer stands in for a sync that does not come back).
TEST_F(CoverLoader, ACoverBeingWrittenDoesNotHoldTheQuit)
{
    quitInAProcessOfItsOwn([this] {
        QSemaphore writing;
        QSemaphore disk;
        std::atomic<bool> synced{false};
        CoverImageLoader::setCacheFileWriterForTesting([&](const QString &, const QByteArray &) {
            writing.release();
            disk.tryAcquire(1, 60000);
            synced = true;
        });
        CoverImageLoader::load(&view, serve("/stalled.png", Qt::red), QImage());
        ASSERT_TRUE(testsupport::waitUntil([&writing] { return writing.tryAcquire(); }, 20000));
        platform::Dispatch::endMainQueue(std::chrono::minutes(5));
        EXPECT_FALSE(synced) << "the quit waited for the cover's file";
        disk.release();
        platform::Dispatch::waitForGlobalQueues();
        CoverImageLoader::setCacheFileWriterForTesting({});
    });
}

// A view that grows past what its picture was decoded for (a cell framed after it was
// filled, a banner laid out anew) gets the picture decoded again for its new size, from
// the cache folder and not the network; one that shrinks keeps what it has.
TEST_F(CoverLoader, AViewThatGrowsGetsItsPictureDecodedAgainForItsNewSize)
{
    const int ratio = int(view.devicePixelRatioF());
    const QSize natural(400, 400);
    const struct {
        const char *name;
        CoverImageLoader::Options options;
        int delayMs;
        bool growWhileOnItsWay;
        QSizeF grownTo;
        QSize shown; // in points
    } cases[] = {
        {"grown after it arrived", {}, 0, false, QSizeF(150, 150), QSize(150, 150)},
        {"grown while on its way", {}, 200, true, QSizeF(150, 150), QSize(150, 150)},
        {"grown past the picture's own size", {}, 0, false, QSizeF(500, 500), QSize(500, 500)},
        {"shrunk", {}, 0, false, QSizeF(20, 20), QSize(40, 40)},
        {"kept nowhere: not fetched again", CoverImageLoader::Options::uncached(), 0, false, QSizeF(150, 150), QSize(40, 40)},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CoverImageLoader::clearMemory();
        const QByteArray path = "/grow/" + QByteArray::number(++index) + ".png";
        const QString address = serve(path, Qt::red, c.delayMs, natural);
        const auto grown = viewOf(QSizeF(40, 40));
        bool done = false;
        CoverImageLoader::load(grown.get(), address, c.options, [&done](const QImage &, bool) { done = true; });
        if (c.growWhileOnItsWay)
            grown->setFrame(QRectF(QPointF(), c.grownTo));
        ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, 10000));
        if (!c.growWhileOnItsWay)
            grown->setFrame(QRectF(QPointF(), c.grownTo));
        ASSERT_TRUE(testsupport::waitUntil([] { return CoverImageLoader::loadsUnderWay() == 0; }, 10000));
        EXPECT_EQ(grown->image().size(), (c.shown * ratio).boundedTo(natural));
        EXPECT_EQ(requestsFor(path), 1);
    }
}

// The picture decoded again for a grown view never covers a picture a newer load asked
// for, and a view gone meanwhile is left alone.
TEST_F(CoverLoader, ANewerLoadOrAViewGoneOvertakesTheDecodeForTheGrownSize)
{
    const QString first = serve("/grown-first.png", Qt::red, 0, QSize(400, 400));
    const QString second = serve("/grown-second.png", Qt::blue, 0, QSize(8, 8));
    ASSERT_TRUE(loadAndWait(second, {}, viewOf(QSizeF(8, 8)).get()));
    view.setFrame(QRectF(0, 0, 40, 40));
    ASSERT_TRUE(loadAndWait(first, {}));

    // The grown view's decode is under way when the second picture, held, shows at once.
    view.setFrame(QRectF(0, 0, 200, 200));
    EXPECT_EQ(CoverImageLoader::loadsUnderWay(), 1);
    CoverImageLoader::load(&view, second, QImage());
    ASSERT_TRUE(testsupport::waitUntil([] { return CoverImageLoader::loadsUnderWay() == 0; }, 10000));
    EXPECT_EQ(view.image().pixelColor(0, 0), QColor(Qt::blue));

    auto gone = viewOf(QSizeF(40, 40));
    ASSERT_TRUE(loadAndWait(first, {}, gone.get()));
    gone->setFrame(QRectF(0, 0, 300, 300));
    gone.reset();
    EXPECT_TRUE(testsupport::waitUntil([] { return CoverImageLoader::loadsUnderWay() == 0; }, 10000));
}

} // namespace
