/*
 * Exercises the value helpers behind the screens: colour texts, device facts, view frames and
 * borders, image fitting and compression, keyword highlighting and text measuring. Pure functions
 * are mostly run over tables of inputs with expected results, while view and layer helpers act on
 * a live object whose state is read back afterwards. The tests share no state, so they can run in
 * any order. Steps inside one test can depend on each other, as in the border checks, where each
 * call starts from the layer the previous one left.
 */
#include "foundation/values/NSStringZRMatchAttributedString.h"
#include "foundation/values/UIColorExtension.h"
#include "foundation/values/UIDeviceExtension.h"
#include "foundation/values/UIImageExtension.h"
#include "foundation/values/UIViewExtension.h"

#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Sandbox.h"
#include "platform/View.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The eight digits are read as alpha, red, green, blue. The text becomes one number, so a short
// text fills the low digits and leaves alpha at 0: "1234" gives 0x00001234, which is red 0, green
// 0x12, blue 0x34.
TEST(HexColour, ReadsTextsAlphaFirstSoSixDigitsAreTransparent)
{
    const struct {
        const char *text;
        QRgb expected;
    } rows[] = {
        {"#FF0000FF", 0xFF0000FF},  // opaque blue
        {"FF999999", 0xFF999999},   // opaque grey without "#"
        {"#999999", 0x00999999},    // six digits: alpha 0, transparent
        {"##80FF0000", 0x80FF0000}, // every leading "#" skipped
        {"0x7f00ff00", 0x7F00FF00}, // scanner prefix and lower case
        {"", 0x00000000},           // nothing: transparent black
        {"#", 0x00000000},
        {"zz", 0x00000000},
        {" #FF0000FF", 0x00000000},  // only "#" is skipped
        {"FF00FF00xyz", 0xFF00FF00}, // stops at the first non-digit
        {"1234", 0x00001234},        // other lengths keep their value
        {"FFFFFFFFFF", 0xFFFFFFFF},  // too many digits saturate
    };
    for (const auto &row : rows) {
        const QColor c = UIColorExtension::colorWithHexString(QString::fromLatin1(row.text));
        // QColor::rgba() keeps the alpha byte, whereas rgb() would report every colour as opaque
        // and hide the transparent rows. The streamed text names the failing row.
        EXPECT_EQ(c.rgba(), row.expected) << row.text;
    }
}

TEST(HexColour, WritesEightUpperCaseDigitsThatReadBack)
{
    EXPECT_EQ(UIColorExtension::hexString(QColor(255, 0, 0)), QStringLiteral("FFFF0000"));
    // QColor takes red, green, blue, alpha, but the text puts alpha first: 120 is 78 in
    // hexadecimal, then 18, 52 and 86 are 12, 34 and 56.
    EXPECT_EQ(UIColorExtension::hexStringFromUIColor(QColor(18, 52, 86, 120)), QStringLiteral("78123456"));
    // The three values cover alpha 0, a partial alpha and full alpha. Each goes number to colour
    // to text and back, so a swapped channel in any one step shows up.
    for (QRgb value : {0x00000000u, 0x80ABCDEFu, 0xFF010203u}) {
        const QString text = UIColorExtension::hexString(UIColorExtension::hex(value));
        EXPECT_EQ(UIColorExtension::colorWithHexString(text).rgba(), value) << qPrintable(text);
    }
    const QColor random = UIColorExtension::randomColorInAlpha(0.25);
    // Alpha is stored as an integer, so 0.25 need not come back exactly; in eight bits the nearest
    // step is 64/255, about 0.251. The other channels are random and are not checked.
    EXPECT_NEAR(random.alphaF(), 0.25, 0.01);
    EXPECT_EQ(UIColorExtension::randomColor().alpha(), 255);
}

TEST(DeviceFacts, ModelNamesSystemTextAndScreenClass)
{
    EXPECT_EQ(UIDeviceExtension::machineType(QStringLiteral("iPhone7,2")), QStringLiteral("iPhone 6"));
    EXPECT_EQ(UIDeviceExtension::machineType(QStringLiteral("AppleTV3,2")), QStringLiteral("Apple TV 3G"));
    // An identifier that is not in the model table comes back unchanged, so a caller gets some
    // text even for an unknown device.
    EXPECT_EQ(UIDeviceExtension::machineType(QStringLiteral("Gadget9,9")), QStringLiteral("Gadget9,9"));
    EXPECT_FALSE(UIDeviceExtension::platform().isEmpty());

    // The text keeps only the part before the first dot, so "8.4" and "9.3.1" lose their minor
    // numbers. A null version leaves the bare prefix.
    EXPECT_EQ(UIDeviceExtension::ostype(QStringLiteral("8.4")), QStringLiteral("ios8"));
    EXPECT_EQ(UIDeviceExtension::ostype(QStringLiteral("9.3.1")), QStringLiteral("ios9"));
    EXPECT_EQ(UIDeviceExtension::ostype(QString()), QStringLiteral("ios"));

    const struct {
        // Heights must match a known screen exactly: 736.2 and 479.8 are close to listed ones but
        // fall to 1, the same answer as 1024.
        double height;
        int model;
    } rows[] = {{736, 5}, {1024, 1}, {736.2, 1}, {667, 4}, {568, 3}, {480, 2}, {479.8, 1}};
    for (const auto &row : rows)
        EXPECT_EQ(UIDeviceExtension::iPhoneModel(row.height), row.model) << row.height;
    EXPECT_TRUE(UIDeviceZRSystemVersion::isEqualAndGreaterVersion8());
}

TEST(ViewHelpers, FrameSettersChangeOneComponent)
{
    using namespace UIViewExtension;
    const struct {
        std::function<void(platform::View *)> change;
        QRectF expected;
    } rows[] = {
        {[](platform::View *v) { setX(v, 1.5); }, QRectF(1.5, 20, 30, 40)},
        {[](platform::View *v) { setY(v, 7); }, QRectF(10, 7, 30, 40)},
        {[](platform::View *v) { setWidth(v, 100); }, QRectF(10, 20, 100, 40)},
        {[](platform::View *v) { setHeight(v, 0.5); }, QRectF(10, 20, 30, 0.5)},
        {[](platform::View *v) { setSize(v, QSizeF(5, 6)); }, QRectF(10, 20, 5, 6)},
    };
    for (const auto &row : rows) {
        // Each row gets a fresh view, so one setter's change cannot leak into the next expectation
        // and the three untouched components are checked against the starting frame.
        platform::View view(QRectF(10, 20, 30, 40));
        row.change(&view);
        EXPECT_EQ(view.frame(), row.expected);
        EXPECT_EQ(x(&view), row.expected.x());
        EXPECT_EQ(size(&view), row.expected.size());
    }
}

TEST(ViewHelpers, BordersAndCornerClipping)
{
    // Clipping follows the radius: a positive radius turns masksToBounds on and 0 turns it off
    // again. Ending at 0 also means the later check after configureBorder proves that call
    // switches clipping on itself.
    platform::View view(QRectF(0, 0, 50, 50));
    UIViewInspectable::setCornerRadius(&view, 6);
    EXPECT_TRUE(view.layer()->masksToBounds());
    UIViewInspectable::setCornerRadius(&view, 0);
    EXPECT_FALSE(view.layer()->masksToBounds());

    // With no arguments the border gets the defaults: radius 4, width 1 and a light grey.
    UIViewZRBorder::configureBorder(&view);
    EXPECT_EQ(UIViewInspectable::getCornerRadius(&view), 4);
    EXPECT_EQ(UIViewInspectable::getBorderWidth(&view), 1);
    EXPECT_EQ(UIViewInspectable::getBorderUIColor(&view), QColor(235, 235, 235));
    EXPECT_TRUE(view.layer()->masksToBounds());

    // Radius 9 and width 3 differ from the defaults on purpose: the colour-only call that follows
    // must bring back 4 and 1 rather than keep what was set here.
    UIViewZRBorder::configureBorderWithcornerRadius(&view, 9, Qt::red, 3);
    EXPECT_EQ(view.layer()->borderWidth(), 3);
    EXPECT_EQ(CALayerExtension::borderUIColor(view.layer()), QColor(Qt::red));
    UIViewZRBorder::configureBorderWithColor(&view, Qt::blue);
    EXPECT_EQ(view.layer()->cornerRadius(), 4);
    EXPECT_EQ(view.layer()->borderWidth(), 1);

    view.setBackgroundColor(QColor(Qt::green));
    const QImage shot = UIViewSnapshot::snapshot(&view);
    EXPECT_EQ(shot.size(), QSize(50, 50));
    // The centre pixel lies well away from the one-wide border and the rounded corners, so it
    // shows the background alone.
    EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(Qt::green));
}

TEST(ImageHelpers, AspectFitSizes)
{
    // The fit uses the smaller of the two width and height ratios. For 200 x 100 in 400 x 400
    // these are 2 and 4, so the image grows by 2 to 400 x 200: small images are enlarged, not left
    // as they are.
    const struct {
        QSizeF image, box, fit;
    } rows[] = {
        {{200, 100}, {100, 100}, {100, 50}},
        {{200, 100}, {400, 400}, {400, 200}},
        {{100, 200}, {100, 100}, {50, 100}},
        {{100, 100}, {300, 150}, {150, 150}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(UIImageZRUtil::sizeThatFits(row.image, row.box), row.fit);

    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::red);
    platform::ImageView view(image);
    // The frame is set after the image, and the content size must follow the frame: 200 x 100
    // pixels in a 100 x 100 box are shown at 100 x 50.
    view.setFrame(QRectF(0, 0, 100, 100));
    EXPECT_EQ(UIImageViewZRUtil::contentSize(&view), QSizeF(100, 50));
}

TEST(ImageHelpers, JpegCompressionKeepsSizeAndScaleAndWritesToCaches)
{
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 200));
    // QImage::size() counts pixels whatever the ratio, so size and ratio need separate checks.
    // JPEG data does not carry Qt's device pixel ratio, so it has to be set again on the decoded
    // image.
    image.setDevicePixelRatio(2);
    const QImage again = UIImageZRCompressToJPG::imageForCompressJPG(image);
    EXPECT_EQ(again.size(), image.size());
    EXPECT_EQ(again.devicePixelRatio(), 2);

    const QString path = UIImageZRCompressToJPG::pathForCompressJPG(image);
    const QFileInfo info(path);
    // absolutePath() is the directory without the file name, so equality means the file sits
    // directly in the caches directory and not in a subdirectory.
    EXPECT_EQ(info.absolutePath(), QFileInfo(platform::Sandbox::cachesPath()).absoluteFilePath());
    EXPECT_TRUE(info.fileName().contains(QRegularExpression(QStringLiteral("^[0-9a-f]{32}\\.png$")))) << qPrintable(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(3).startsWith("\xFF\xD8\xFF")); // JPEG, whatever the name says
}

TEST(KeywordHighlight, ColoursEveryMatchIgnoringCase)
{
    using NSStringZRMatchAttributedString::keywordRanges;
    // A range is a start and a length, counted in QString's UTF-16 units. In "轻小说 小说" the keyword
    // starts at 1 and, after the space at 3, again at 4. The "abab" row shows that touching
    // matches stay two ranges.
    const struct {
        QString text, keyword;
        QList<QPair<int, int>> ranges;
    } rows[] = {
        {"xAbyab", "ab", {{1, 2}, {4, 2}}},        {"ab", "ab", {{0, 2}}},
        {"abab", "AB", {{0, 2}, {2, 2}}},          {"no match", "zz", {}},
        {"轻小说 小说", "小说", {{1, 2}, {4, 2}}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(keywordRanges(row.text, row.keyword), row.ranges) << qPrintable(row.text);

    // An empty text or an empty keyword gives no attributed string at all, so callers must test
    // the result before using it.
    EXPECT_FALSE(NSStringZRMatchAttributedString::buildAttributedStringWithKeyword("text", ""));
    EXPECT_FALSE(NSStringZRMatchAttributedString::buildAttributedStringWithKeyword("", "k"));
    const auto built = NSStringZRMatchAttributedString::buildAttributedStringWithKeyword("xAbyab", "ab");
    ASSERT_TRUE(built);
    // The matches cover positions 1 to 2 and 4 to 5. Positions 0 and 3 lie outside them and carry
    // the plain grey, so the highlight must stop at the end of each match.
    EXPECT_EQ(built->attributesAt(0).foregroundColor, QColor(85, 85, 85));
    EXPECT_EQ(built->attributesAt(1).foregroundColor, QColor(255, 195, 60));
    EXPECT_EQ(built->attributesAt(3).foregroundColor, QColor(85, 85, 85));
    EXPECT_EQ(built->attributesAt(5).foregroundColor, QColor(255, 195, 60));
}

TEST(TextHeights, GrowWithTextAndSpacing)
{
    using namespace NSStringZRMatchAttributedString;
    const QFont font = platform::Font::systemFont(15);
    // Empty text measures nothing, not one blank line, but the content variant still adds its
    // extra height: 0 + 12.
    EXPECT_EQ(intrinsicStringSizeWithStateInfo(QString(), font, 200), QSizeF(0, 0));
    EXPECT_EQ(intrinsicContentSizeWithStateInfo(QString(), font, 12, 200), QSizeF(0, 12));

    const QSizeF one = intrinsicStringSizeWithStateInfo(QStringLiteral("一行"), font, 200);
    const QString longText = QString(QStringLiteral("很长的评论文字")).repeated(10);
    const QSizeF many = intrinsicStringSizeWithStateInfo(longText, font, 200);
    EXPECT_GT(one.height(), 10);
    EXPECT_LE(many.width(), 200);
    // Seventy characters must wrap at a width of 200. The bounds are relative to one measured line
    // because exact heights depend on the font installed.
    EXPECT_GT(many.height(), 3 * one.height());
    EXPECT_DOUBLE_EQ(intrinsicContentSizeWithStateInfo(longText, font, 7, 200).height(), many.height() + 7);

    const QSizeF spaced = intrinsAttributedStringSizeWithStateInfo(longText, font, 200, 5);
    // The line count is derived from the unspaced height. Spacing goes between lines only, so six
    // lines with a spacing of 5 would add 25, not 30.
    const int lines = qRound(many.height() / one.height());
    EXPECT_NEAR(spaced.height(), many.height() + 5 * (lines - 1), 0.5);

    platform::TextAttributes attributes;
    attributes.font = font;
    // Measuring through an attributed string must agree with the plain-text measurement, or the
    // same text would get two different heights.
    EXPECT_DOUBLE_EQ(
        NSAttributedStringExtension::heightUsedDrawingWithWidth(platform::AttributedString(longText, attributes), 200),
        many.height());
}
