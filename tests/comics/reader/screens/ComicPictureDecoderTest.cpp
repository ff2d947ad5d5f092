// The comic page decoder: a page is decoded at the size it is shown, and a page whose
// declared area is beyond any screen is refused before any pixel of it is decoded; a page
// whose header says less than it holds, or in a format decoded whole, is refused and
// never kept.

#include "TestPictures.h"
#include "TestSupport.h"

#include "comics/reader/screens/reader/ComicPictureDecoder.h"

#include <gtest/gtest.h>

#include <optional>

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

} // namespace
