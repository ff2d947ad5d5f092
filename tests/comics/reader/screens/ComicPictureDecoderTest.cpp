// The comic page decoder: a page is decoded at the size it is shown, and a page whose
// declared area is beyond any screen is refused before any pixel of it is decoded; a page
// whose header says less than it holds, or in a format decoded whole, is refused and
// never kept. A page its orientation turns is fitted as it stands upright. The page on
// screen is decoded before the neighbours asked for earlier, also when it was one of them.

#include "TestPictures.h"
#include "TestSupport.h"

#include "comics/reader/screens/reader/ComicPictureDecoder.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace {

TEST(ComicPictureDecoder, FitsAPageToItsPlaceAndRefusesOneBeyondAnyScreen)
{
    struct Case {
        QSize page;
        QSize fitted; // empty: refused
    };
    const Case cases[] = {
        {{750, 1200}, {375, 600}},
        {{200, 300}, {200, 300}}, // never scaled up
        {{7072, 7072}, {}},       // just over 50 megapixels
        {{60000, 900}, {}},
    };
    const QString path = testsupport::sandboxRoot() + QStringLiteral("/page.jpg");
    for (const Case &c : cases) {
        ASSERT_TRUE(testsupport::writeFile(path, testsupport::jpegDeclaring(c.page)));
        const QImage image = ComicPictureDecoder::decode(path, QSize(375, 667));
        EXPECT_EQ(image.isNull(), c.fitted.isEmpty()) << c.page.width() << "x" << c.page.height();
        if (!c.fitted.isEmpty()) {
            EXPECT_EQ(image.size(), c.fitted) << c.page.width() << "x" << c.page.height();
        }
    }
}

// A page stored on its side (or upside down) with the orientation that stands it upright,
// for a place of 600 x 800: upright it fills the place, as an upright page of its size does.
TEST(ComicPictureDecoder, APageItsOrientationTurnsIsFittedUpright)
{
    struct Case {
        QSize stored;
        int orientation; // EXIF: 1 as stored, 3 a half turn, 6 and 8 a quarter right and left
    };
    const Case cases[] = {{{1200, 1600}, 1}, {{1200, 1600}, 3}, {{1600, 1200}, 6}, {{1600, 1200}, 8}};
    const QString path = testsupport::sandboxRoot() + QStringLiteral("/turned.jpg");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orientation);
        // Stored with its first rows red: upright they are the page's top, its right
        // edge, its foot or its left edge.
        QImage stored(c.stored, QImage::Format_RGB32);
        stored.fill(Qt::white);
        QPainter(&stored).fillRect(QRect(0, 0, c.stored.width(), c.stored.height() / 4), Qt::red);
        ASSERT_TRUE(testsupport::writeFile(
            path, testsupport::withExifOrientation(testsupport::encodedPicture(stored, "JPEG", 95), c.orientation)));
        const QImage page = ComicPictureDecoder::decode(path, QSize(600, 800));
        EXPECT_EQ(page.size(), QSize(600, 800));
        const QPoint red = c.orientation == 1   ? QPoint(300, 20)
                           : c.orientation == 3 ? QPoint(300, 780)
                           : c.orientation == 6 ? QPoint(580, 400)
                                                : QPoint(20, 400);
        EXPECT_GT(page.pixelColor(red).red(), 200);
        EXPECT_LT(page.pixelColor(red).green(), 60) << "red at " << red.x() << "," << red.y();
        EXPECT_GT(page.pixelColor(300, 400).green(), 200) << "white in the middle";
    }
}

TEST(ComicPictureDecoder, APageThatLiesOrIsDecodedWholeIsRefusedAndNotKept)
{
    const QByteArray png = testsupport::flatPng(QSize(3000, 3000));
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"an icon saying 1x1 over a large PNG", testsupport::icoAround(png, QSize(1, 1))},
        {"a GIF", testsupport::flatGif(QSize(3000, 3000), QSize(3000, 3000))},
        {"a top-down BMP", testsupport::flatBmp(QSize(3000, 3000), true)},
        {"a progressive JPEG past the budget of pictures decoded whole", testsupport::jpegDeclaring(QSize(7000, 7000), true)},
        {"an interlaced PNG past the budget of pictures decoded whole", testsupport::interlacedPng(QSize(5500, 5500))},
    };
    ComicPictureDecoder decoder;
    const QSize place(375, 667);
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = testsupport::sandboxRoot() + QStringLiteral("/page%1").arg(++index);
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        std::optional<QImage> answered;
        decoder.request(path, place, ComicPictureDecoder::Priority::Visible, nullptr,
                        [&answered](const QImage &image) { answered = image; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return answered.has_value(); }, 30000));
        EXPECT_TRUE(answered->isNull()) << answered->width() << "x" << answered->height();
        EXPECT_TRUE(decoder.cached(path, place).isNull());
    }
}

TEST(ComicPictureDecoder, ThePageOnScreenGoesBeforeTheNeighboursAskedForEarlierAlsoWhenItWasOne)
{
    ComicPictureDecoder decoder(96ll * 1024 * 1024, 1);
    const QString root = testsupport::sandboxRoot();
    const QSize place(375, 667);
    // Every picture is encoded before the worker starts: while it reads, it holds the
    // lock of Qt's image formats that encoding takes too.
    const QByteArray page = testsupport::flatPng(QSize(60, 90));
    const QStringList neighbours{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (const QString &name : neighbours)
        ASSERT_TRUE(testsupport::writeFile(root + QLatin1Char('/') + name + QStringLiteral(".png"), page));
    QStringList answered;
    const auto note = [&answered](const QString &name) { return [&answered, name](const QImage &) { answered << name; }; };
    // The one worker is held on a page still arriving: a pipe nobody writes to yet.
    const QString held = root + QStringLiteral("/held.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(held).constData(), 0600), 0);
    decoder.request(held, place, ComicPictureDecoder::Priority::Neighbour, nullptr, note(QStringLiteral("held")));
    for (const QString &name : neighbours)
        decoder.request(root + QLatin1Char('/') + name + QStringLiteral(".png"), place,
                        ComicPictureDecoder::Priority::Neighbour, nullptr, note(name));
    // A scroll brings the last neighbour asked for under the finger.
    decoder.request(root + QStringLiteral("/c.png"), place, ComicPictureDecoder::Priority::Visible, nullptr,
                    note(QStringLiteral("c on screen")));
    {
        QFile pipe(held);
        ASSERT_TRUE(pipe.open(QIODevice::WriteOnly));
        pipe.write(page);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered.size() == 5; }, 30000)) << answered.join(u',').toStdString();
    EXPECT_EQ(answered.join(u',').toStdString(), "held,c,c on screen,a,b");
}

} // namespace
