// Pictures from outside: the downloader's limits on a server's answer (a declared body
// over the largest size, an undeclared one that grows past it, a server that trickles
// bytes for ever) and the refusal of a picture whose declared area is beyond any screen.

#include "TestHttpServer.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include "platform/ImageDownloader.h"
#include "platform/PictureDecoding.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <optional>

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

} // namespace
