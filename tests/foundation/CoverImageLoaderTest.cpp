#include "foundation/widgets/CoverImageLoader.h"

#include "platform/ImageView.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFileInfo>

namespace {

QImage coverLoaderPicture(const QColor &colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray coverLoaderPng(const QColor &colour)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    coverLoaderPicture(colour).save(&buffer, "PNG");
    return bytes;
}

struct CoverLoader : ::testing::Test {
    testsupport::TestHttpServer server;
    platform::ImageView view;

    void SetUp() override { CoverImageLoader::clearMemory(); }
    QString serve(const QByteArray &path, const QColor &colour, int delayMs = 0)
    {
        server.route("GET", path, testsupport::ScriptedResponse::raw(coverLoaderPng(colour), 200, "image/png").withDelay(delayMs));
        return server.baseUrl().toString() + QString::fromLatin1(path);
    }
    int requestsFor(const QByteArray &path) const
    {
        int count = 0;
        for (const testsupport::RecordedRequest &request : server.requests())
            count += request.path == path;
        return count;
    }
    // Loads `address` into the view and waits for the load to end.
    bool loadAndWait(const QString &address, const CoverImageLoader::Options &options)
    {
        bool ended = false;
        CoverImageLoader::load(&view, address, options, [&ended](const QImage &, bool) { ended = true; });
        return testsupport::waitUntil([&] { return ended; }, 10000);
    }
};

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
    options.arrived = [&arrived](const QImage &image) { arrived << image.pixelColor(0, 0).name(); };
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

} // namespace
