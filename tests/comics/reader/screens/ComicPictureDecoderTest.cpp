// The comic page decoder: a page is decoded at the size it is shown, and a page whose
// declared area is beyond any screen is refused before any pixel of it is decoded.

#include "TestPictures.h"
#include "TestSupport.h"

#include "comics/reader/screens/reader/ComicPictureDecoder.h"

#include <gtest/gtest.h>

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

} // namespace
