// Pictures from outside: the downloader's limits on a server's answer (a declared body
// over the largest size, an undeclared one that grows past it, a server that trickles
// bytes for ever, a body cut short of its length), the refusal of a picture whose
// declared area is beyond any screen, and what the decoder makes of hostile pictures:
// headers that lie about the picture they hold, formats decoded whole, a JPEG cut short.

#include "HeldDecodeBudget.h"
#include "ProcessMemory.h"
#include "TestHttpServer.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include "platform/ImageDownloader.h"
#include "platform/PictureDecoding.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

using namespace testsupport;
using platform::ImageDownloader;

namespace {

struct Download {
    QByteArray data;
    QString error;
};

std::optional<Download> download(const QUrl &url, int waitMs = 10000)
{
    std::optional<Download> result;
    ImageDownloader::shared().download(url, false, [&result](const QByteArray &data, const QString &error) {
        result = Download{data, error};
    });
    waitUntil([&] { return result.has_value(); }, waitMs);
    return result;
}

// `body` as chunks of `size` bytes, with no length stated ahead.
ScriptedResponse chunked(const QByteArray &body, qsizetype size, int everyMs)
{
    QByteArray encoded;
    for (qsizetype at = 0; at < body.size(); at += size) {
        const QByteArray piece = body.mid(at, size);
        encoded += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    encoded += "0\r\n\r\n";
    ScriptedResponse r = ScriptedResponse::raw(encoded, 200, "image/png");
    r.withHeader("Transfer-Encoding", "chunked");
    r.chunkBytes = int(size);
    r.chunkDelayMs = everyMs;
    return r;
}

struct PictureDownloads : ::testing::Test {
    TestHttpServer server;
    void SetUp() override
    {
        ImageDownloader::shared().setMaximumBodySize(64 * 1024);
        ImageDownloader::shared().setDeadlineMs(60000);
    }
    QUrl at(const char *path) const { return server.baseUrl().resolved(QUrl(QString::fromLatin1(path))); }
};

TEST_F(PictureDownloads, APictureWithinTheLimitsArrivesWhole)
{
    const QByteArray png = jpegDeclaring(QSize(64, 64));
    server.respond("GET", "/small.png", ScriptedResponse::raw(png, 200, "image/png"));
    server.respond("GET", "/chunked.png", chunked(png, 16, 5));
    for (const char *path : {"/small.png", "/chunked.png"}) {
        const auto got = download(at(path));
        ASSERT_TRUE(got) << path;
        EXPECT_TRUE(got->error.isEmpty()) << path << ": " << got->error.toStdString();
        EXPECT_EQ(got->data, png) << path;
    }
}

// A download counts as running from the ask until its completion has run, whether it
// ends in a picture or in a refusal.
TEST_F(PictureDownloads, ADownloadRunsFromTheAskUntilItsCompletionHasRun)
{
    server.respond("GET", "/small.png", ScriptedResponse::raw(jpegDeclaring(QSize(8, 8)), 200, "image/png"));
    for (const QUrl &url : {at("/small.png"), QUrl(QStringLiteral("file:///etc/hostname"))}) {
        const int before = ImageDownloader::shared().running();
        std::optional<int> runningInCompletion;
        ImageDownloader::shared().download(url, false, [&](const QByteArray &, const QString &) {
            runningInCompletion = ImageDownloader::shared().running();
        });
        EXPECT_EQ(ImageDownloader::shared().running(), before + 1) << url.toString().toStdString();
        ASSERT_TRUE(waitUntil([&] { return runningInCompletion.has_value(); })) << url.toString().toStdString();
        EXPECT_EQ(*runningInCompletion, before + 1) << "still counted while its completion runs";
        EXPECT_EQ(ImageDownloader::shared().running(), before);
    }
}

TEST_F(PictureDownloads, ADeclaredBodyOverTheLimitFailsBeforeItIsRead)
{
    // The head promises a gigabyte, then a byte now and then: only the head can end it.
    server.respond("GET", "/huge.png", ScriptedResponse::dripping(20, qint64(1) << 30));
    QElapsedTimer took;
    took.start();
    const auto got = download(at("/huge.png"));
    ASSERT_TRUE(got) << "still reading after " << took.elapsed() << " ms";
    EXPECT_TRUE(got->data.isEmpty());
    EXPECT_TRUE(got->error.contains(QLatin1String("larger"))) << got->error.toStdString();
}

TEST_F(PictureDownloads, AnUndeclaredBodyIsCutOffOnceItPassesTheLimit)
{
    server.respond("GET", "/endless.png", chunked(QByteArray(16 * 1024 * 1024, 'x'), 16 * 1024, 2));
    const auto got = download(at("/endless.png"));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->data.isEmpty());
    EXPECT_TRUE(got->error.contains(QLatin1String("larger"))) << got->error.toStdString();
}

TEST_F(PictureDownloads, AServerThatTricklesBytesMeetsTheDeadline)
{
    // Every byte starts the stall timeout again; only the deadline ends this one.
    ImageDownloader::shared().setDeadlineMs(300);
    server.respond("GET", "/slow.png", ScriptedResponse::dripping(20, 4096));
    const auto got = download(at("/slow.png"));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->data.isEmpty());
    EXPECT_TRUE(got->error.contains(QLatin1String("too long"))) << got->error.toStdString();
}

// The head promises the whole picture; the connection closes half-way through it.
TEST_F(PictureDownloads, ABodyCutShortOfItsLengthFails)
{
    const QByteArray png = flatPng(QSize(300, 300), Qt::red);
    ScriptedResponse cut = ScriptedResponse::raw(png, 200, "image/png");
    cut.cutAfter = png.size() / 2;
    server.respond("GET", "/cut.png", cut);
    const auto got = download(at("/cut.png"));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->data.isEmpty());
    EXPECT_FALSE(got->error.isEmpty());
}

// What each hostile picture comes back as, decoded for a list's cover (120 x 120 pixels)
// as the covers are (only the formats decoded scaled), for a view in any format, or whole;
// and what decoding it took at the peak. A lying header is refused, or its picture comes
// back no larger than asked; a format decoded whole never starts for a cover, and a
// picture decoded whole (a progressive JPEG, an interlaced PNG, any format for a view)
// only when it is within the budget of such decodes, counted at what its decoder holds
// (a JPEG's coefficients, by its sampling): a large progressive picture within it comes
// back reduced, one in several scans (a baseline frame too) is counted as one decoded whole.
// A picture its orientation turns is sized for the view upright.
TEST(PictureDecoding, HostilePicturesComeBackNoLargerThanAskedOrAreRefused)
{
    using platform::PictureDecoding::Formats;
    constexpr QSize kHuge(5500, 5500);
    // A progressive JPEG in the usual sampling holds three bytes of coefficients a pixel:
    // 147 MB for this one, beyond the budget.
    constexpr QSize kBeyondBudget(7000, 7000);
    constexpr QSize kCover(120, 120);
    constexpr QSize kPage(750, 1334);   // a phone's page in pixels
    constexpr QSize kPhoto(2000, 1500); // three megapixels
    static const QByteArray hugePng = flatPng(kHuge);
    QImage small(400, 400, QImage::Format_RGB32);
    small.fill(Qt::blue);
    const QByteArray jpeg = encodedPicture(small, "JPEG");
    QImage photo(kPhoto, QImage::Format_RGB32);
    photo.fill(QColor(40, 160, 90));
    QImage lying(400, 300, QImage::Format_RGB32); // stored on its side
    lying.fill(Qt::darkRed);
    struct Case {
        const char *name;
        QByteArray bytes;
        QSize pixels;
        Formats formats;
        QSize comesBack; // invalid: refused
        double peakMbAtMost;
    };
    const Case cases[] = {
        {"a PNG decoded scaled", hugePng, kCover, Formats::Served, kCover, 30},
        {"an icon saying 1x1 over a huge PNG, for a cover", icoAround(hugePng, {1, 1}), kCover, Formats::Served, {}, 30},
        {"an icon saying 1x1 over a huge PNG, whole", icoAround(hugePng, {1, 1}), {}, Formats::Any, {}, 200},
        {"a GIF screen of 1x1 over a huge frame, whole", flatGif({1, 1}, kHuge), {}, Formats::Any, {1, 1}, 30},
        {"a huge GIF, for a cover", flatGif(kHuge, kHuge), kCover, Formats::Served, {}, 30},
        {"a huge PBM, for a cover", flatPbm(kHuge), kCover, Formats::Served, {}, 30},
        {"a huge BMP, for a cover", flatBmp(kHuge), kCover, Formats::Served, {}, 30},
        {"a top-down BMP, for a cover", flatBmp(kHuge, true), kCover, Formats::Served, {}, 30},
        {"a top-down BMP, for a view in any format", flatBmp(kHuge, true), kCover, Formats::Any, {}, 30},
        {"a smaller top-down BMP, for a view in any format", flatBmp(kPhoto, true), kCover, Formats::Any, {160, 120}, 60},
        {"a top-down BMP past the bound, whole", flatBmp({8000, 7000}, true), {}, Formats::Any, {}, 30},
        {"a JPEG cut short, for a cover", jpeg.left(jpeg.size() / 2), kCover, Formats::Served, {}, 30},
        {"a JPEG cut short, whole", jpeg.left(jpeg.size() / 2), {}, Formats::Any, {}, 30},
        {"a whole JPEG with bytes after its end", jpeg + QByteArray(64, '\0'), {}, Formats::Any, {400, 400}, 30},
        {"a huge progressive JPEG, for a cover", jpegDeclaring(kBeyondBudget, true), kCover, Formats::Served, {}, 30},
        {"a huge progressive JPEG, for a view in any format", jpegDeclaring(kBeyondBudget, true), kCover, Formats::Any, {}, 30},
        {"a 13.5-MP progressive illustration, for a page", jpegDeclaring({4500, 3000}, true), kPage, Formats::Any, {2001, 1334}, 80},
        {"a 1080 x 15000 progressive strip, for a page as wide",
         jpegDeclaring({1080, 15000}, true),
         {750, 10416},
         Formats::Served,
         {750, 10416},
         120},
        {"a 16-MP progressive photo, for a cover", jpegDeclaring({4920, 3264}, true), kCover, Formats::Served, {180, 120}, 70},
        {"a huge baseline JPEG in three scans, for a cover",
         flatBaselineJpeg(kBeyondBudget, 3, true),
         kCover,
         Formats::Served,
         {},
         30},
        {"a baseline photo in three scans, for a cover", flatBaselineJpeg(kPhoto, 3, true), kCover, Formats::Served, {160, 120}, 60},
        {"a huge baseline JPEG in one scan, for a cover",
         flatBaselineJpeg(kBeyondBudget, 3),
         kCover,
         Formats::Served,
         {120, 120},
         30},
        {"a huge progressive JPEG, whole", jpegDeclaring(kHuge, true), {}, Formats::Any, kHuge, 400},
        {"a progressive photo, for a cover", progressiveJpeg(photo), kCover, Formats::Served, {160, 120}, 60},
        {"a huge interlaced PNG, for a cover", interlacedPng(kHuge), kCover, Formats::Served, {}, 30},
        {"an interlaced photo, for a cover", interlacedPng(kPhoto), kCover, Formats::Served, {160, 120}, 60},
        {"a JPEG its orientation turns, for a cover",
         withExifOrientation(encodedPicture(lying, "JPEG"), 6),
         kCover,
         Formats::Served,
         {120, 160},
         30},
        {"a JPEG its orientation turns, whole",
         withExifOrientation(encodedPicture(lying, "JPEG"), 6),
         {},
         Formats::Any,
         {300, 400},
         30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        returnFreedMemory();
        MemoryGrowth memory;
        QSize natural;
        const QImage image = platform::PictureDecoding::fromData(c.bytes, c.pixels, Qt::KeepAspectRatioByExpanding, &natural,
                                                                 c.formats);
        const double peakMb = memory.peakMb();
        std::printf("%-52s -> %4d x %-4d  peak %6.1f MB\n", c.name, image.width(), image.height(), peakMb);
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.comesBack);
        EXPECT_EQ(natural.isValid(), !image.isNull()) << "a refused picture states no size of its own";
        if (!testsupport::underSanitizer()) {
            EXPECT_LT(peakMb, c.peakMbAtMost);
        }
    }
}

TEST(PictureDecoding, AJpegIsCutShortWhenNoEndFollowsItsScan)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QByteArray jpeg = encodedPicture(picture, "JPEG");
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(scan, 0);
    struct Case {
        const char *name;
        QByteArray bytes;
        bool cut;
    };
    const Case cases[] = {
        {"whole", jpeg, false},
        {"padded after its end", jpeg + QByteArray(16, '\xFF'), false},
        {"without its end marker", jpeg.chopped(2), true},
        {"cut inside its scan", jpeg.left(scan + 40), true},
        {"cut inside its header", jpeg.left(scan - 10), true},
        {"a PNG", flatPng(QSize(4, 4)), false},
        {"nothing", QByteArray(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::PictureDecoding::isCutShortJpeg(c.bytes), c.cut) << c.name;
}

TEST(PictureDecoding, APictureDeclaringAnAreaBeyondAnyScreenIsRefusedFromItsHeader)
{
    struct Case {
        QSize declared;
        bool decoded;
    };
    const Case cases[] = {
        {{64, 48}, true},
        {{750, 1200}, true},
        {{7072, 7072}, false}, // just over 50 megapixels
        {{60000, 900}, false}, // a strip as long as a chapter of strips
    };
    const QString path = sandboxRoot() + QStringLiteral("/picture.jpg");
    for (const Case &c : cases) {
        const QByteArray jpeg = jpegDeclaring(c.declared);
        ASSERT_TRUE(writeFile(path, jpeg));
        const QImage fromData = platform::PictureDecoding::fromData(jpeg);
        const QImage fromFile = platform::PictureDecoding::fromFile(path);
        EXPECT_EQ(!fromData.isNull(), c.decoded) << c.declared.width() << "x" << c.declared.height();
        EXPECT_EQ(!fromFile.isNull(), c.decoded) << c.declared.width() << "x" << c.declared.height();
        if (c.decoded) {
            EXPECT_EQ(fromData.size(), c.declared);
        }
        // A reader asked for a small copy would still walk every declared pixel.
        QBuffer buffer;
        buffer.setData(jpeg);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer);
        reader.setScaledSize(QSize(75, 75));
        EXPECT_EQ(platform::PictureDecoding::acceptable(reader), c.decoded);
    }
    EXPECT_TRUE(platform::PictureDecoding::fromData("not a picture").isNull());
}

// What a picture decoded whole is counted to hold, from its header: nothing for one the
// reader scales as it streams; a JPEG's coefficients by its sampling (two bytes a sample,
// so three bytes a pixel at the usual 4:2:0 and six for three full components) with what
// the decoder puts out, whether its components come in one scan or in scans of their own.
TEST(PictureDecoding, APictureDecodedWholeIsCountedAtWhatItsDecoderHolds)
{
    using platform::PictureDecoding::kWholeDecodeBudget;
    constexpr QSize kCover(120, 120);
    struct Case {
        const char *name;
        QByteArray bytes;
        qint64 atLeast;
        qint64 atMost;
    };
    const Case cases[] = {
        {"a baseline JPEG in one scan", flatBaselineJpeg({7000, 7000}), 0, 0},
        {"a PNG", flatPng({2000, 1500}), 0, 0},
        {"a baseline JPEG in three scans", flatBaselineJpeg({7000, 7000}, 3, true), 294'000'000, 300'000'000},
        {"a grey baseline JPEG in one scan of one component", flatBaselineJpeg({7000, 7000}, 1, true), 0, 0},
        {"a 16-MP progressive photo", jpegDeclaring({4920, 3264}, true), 48'200'000, 51'000'000},
        {"an interlaced PNG", interlacedPng({2000, 1500}), 12'000'000, 12'100'000},
    };
    for (const Case &c : cases) {
        QBuffer buffer;
        buffer.setData(c.bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer);
        const qint64 cost = platform::PictureDecoding::wholeDecodeCost(reader, kCover);
        EXPECT_GE(cost, c.atLeast) << c.name;
        EXPECT_LE(cost, c.atMost) << c.name;
    }
    EXPECT_GT(294'000'000, kWholeDecodeBudget) << "the picture in three scans is beyond the budget";
}

// A decode on the main thread does not wait while the budget is taken by decodes
// elsewhere (here a holder that lets it go after a second): it is refused as busy, to be
// tried again; a worker waits for its part; once the budget is free the main thread
// decodes too.
TEST(PictureDecoding, TheMainThreadNeverWaitsForTheBudget)
{
    using platform::PictureDecoding::Refusal;
    constexpr QSize kCover(120, 120);
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(40, 160, 90));
    const QByteArray progressive = progressiveJpeg(photo);
    testsupport::HeldDecodeBudget budget;
    QImage onWorker;
    std::thread worker([&] { onWorker = platform::PictureDecoding::fromData(progressive, kCover); });

    Refusal why = Refusal::None;
    const QImage onMain = platform::PictureDecoding::fromData(progressive, kCover, Qt::KeepAspectRatioByExpanding, nullptr,
                                                              platform::PictureDecoding::Formats::Served, &why);
    EXPECT_TRUE(onMain.isNull()) << "the main thread waited for the budget";
    EXPECT_EQ(why, Refusal::Busy);
    EXPECT_FALSE(platform::PictureDecoding::fromData(flatPng({400, 300}), kCover).isNull())
        << "a picture decoded as it streams takes no part of the budget";
    budget.release();
    worker.join();
    EXPECT_EQ(onWorker.size(), QSize(160, 120)) << "a worker waits for its part";
    EXPECT_EQ(platform::PictureDecoding::fromData(progressive, kCover, Qt::KeepAspectRatioByExpanding, nullptr,
                                                  platform::PictureDecoding::Formats::Served, &why)
                  .size(),
              QSize(160, 120));
    EXPECT_EQ(why, Refusal::None);
}

} // namespace
