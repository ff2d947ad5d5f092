// The icon font: every named glyph and every code the sources write draws from our own
// font file, a code the font lacks draws nothing, and the font registers once. Icon texts
// (a glyph, a blank and a glyph, digits) fit their measure and draw in buttons and labels.

#include "foundation/widgets/IcomoonIcon.h"

#include "platform/AttributedString.h"
#include "platform/Button.h"
#include "platform/Label.h"

#include "ScreenshotPath.h"
#include "SourceScan.h"

#include <QFontDatabase>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

struct Named {
    const char *name;
    char32_t code;
    std::function<IcomoonIcon(qreal)> make;
};

const QList<Named> &namedIcons()
{
    static const QList<Named> icons = {
        {"heart", 0xF004, IcomoonIcon::heartWithSize},
        {"thumbsUpO", 0xF087, IcomoonIcon::thumbsUpOWithSize},
        {"thumbsDownO", 0xF088, IcomoonIcon::thumbsDownOWithSize},
        {"thumbsUp", 0xF164, IcomoonIcon::thumbsUpWithSize},
        {"thumbsDown", 0xF165, IcomoonIcon::thumbsDownWithSize},
        {"database", 0xF1C0, IcomoonIcon::databaseWithSize},
        {"tag", 0xF02B, IcomoonIcon::tagWithSize},
        {"tags", 0xF02C, IcomoonIcon::tagsWithSize},
        {"star", 0xF005, IcomoonIcon::starWithSize},
        {"starO", 0xF006, IcomoonIcon::starOWithSize},
        {"pencilSquareO", 0xF044, IcomoonIcon::pencilSquareOWithSize},
        {"commentSquareO", 0xF075, IcomoonIcon::commentSquareOWithSize},
        {"comments", 0xF086, IcomoonIcon::commentsWithSize},
        {"commentsO", 0xE918, IcomoonIcon::commentsOWithSize},
        {"keyboardO", 0xE912, IcomoonIcon::keyboardOWithSize},
        {"thList", 0xF00B, IcomoonIcon::thListWithSize},
        {"fileTextO", 0xF0F6, IcomoonIcon::fileTextOWithSize},
        {"shareSquareO", 0xF045, IcomoonIcon::shareSquareOWithSize},
        {"play", 0xF04B, IcomoonIcon::playWithSize},
        {"pause", 0xF04C, IcomoonIcon::pauseWithSize},
        {"stepBackward", 0xF048, IcomoonIcon::stepBackwardWithSize},
        {"stepForward", 0xF051, IcomoonIcon::stepForwardWithSize},
        {"music", 0xF001, IcomoonIcon::musicWithSize},
    };
    return icons;
}

QString text(char32_t code)
{
    return QString::fromUcs4(&code, 1);
}

char32_t codeOf(const sourcescan::Asked &asked)
{
    return asked.what.mid(2).toUInt(nullptr, 16); // "U+E973"
}

// Every code the sources write, once each, in order.
QList<char32_t> sourceCodes()
{
    QList<char32_t> codes;
    for (const sourcescan::Asked &asked : sourcescan::iconFontCodes())
        codes.append(codeOf(asked));
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

// The share of pixels with any ink.
double ink(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 inked = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            inked += qAlpha(line[x]) > 0;
    }
    return argb.isNull() ? 0 : double(inked) / (argb.width() * argb.height());
}

// The sum of the image's alpha: how much ink it holds, whatever pixels the ink falls on.
qint64 inkAmount(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 amount = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            amount += qAlpha(line[x]);
    }
    return amount;
}

enum class Holder { Button, Label };

// `text` in the icon font at `size`, drawn by a button's title or a centred label in a
// box of `box` points, at `ratio` device pixels per point.
QImage drawnIn(Holder holder, const QString &text, qreal size, const QSizeF &box, qreal ratio)
{
    const QRectF frame(QPointF(), box);
    std::unique_ptr<platform::View> view;
    if (holder == Holder::Button) {
        auto button = std::make_unique<platform::Button>(frame);
        button->setTitleFont(IcomoonIcon::iconFontWithSize(size));
        button->setTitleColor(Qt::black);
        button->setTitle(text);
        view = std::move(button);
    } else {
        auto label = std::make_unique<platform::Label>(frame);
        label->setFont(IcomoonIcon::iconFontWithSize(size));
        label->setTextColor(Qt::black);
        label->setTextAlignment(Qt::AlignCenter);
        label->setText(text);
        view = std::move(label);
    }
    QImage image((box * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

const char *nameOf(Holder holder)
{
    return holder == Holder::Button ? "button" : "label";
}

} // namespace

// Where the screens set icon texts: the tablet action item's title button, the tablet
// comment row's reply glyph label and the tablet rankings menu's glyph label.
struct IconHolderCase {
    const char *name;
    Holder holder;
    qreal size;
    QSizeF box;
};

// Every glyph, alone and after a blank: the blank is narrow and draws nothing, so in each
// holder the text fits and shows the whole glyph, as the glyph alone would.
TEST(IconTexts, EveryGlyphWithAndWithoutABlankFitsAndDrawsInButtonsAndLabels)
{
    const IconHolderCase holders[] = {
        {"action item title", Holder::Button, 22, QSizeF(40, 30)},
        {"action item title as a label", Holder::Label, 22, QSizeF(40, 30)},
        {"reply glyph", Holder::Label, 13, QSizeF(22, 18)},
        {"reply glyph as a button", Holder::Button, 13, QSizeF(22, 18)},
        {"menu glyph", Holder::Label, 20, QSizeF(30, 24)},
    };
    QList<char32_t> codes = sourceCodes();
    for (const Named &icon : namedIcons())
        codes << icon.code;
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    ASSERT_GT(codes.size(), 50);
    for (const IconHolderCase &c : holders) {
        const QFont font = IcomoonIcon::iconFontWithSize(c.size);
        for (char32_t code : codes) {
            const QString alone = text(code);
            const QString withBlank = QStringLiteral(" ") + alone;
            SCOPED_TRACE(std::string(c.name) + ", U+" + QString::number(quint32(code), 16).toUpper().toStdString());
            const qreal measured = platform::TextMeasure::boundingSize(withBlank, font, 1e4).width();
            EXPECT_GT(measured, c.size);
            EXPECT_LE(measured, c.size * 1.5) << "the blank is narrow";
            EXPECT_LE(measured, c.box.width()) << "the text fits its holder";
            for (qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE("at " + std::to_string(int(ratio)) + "x");
                const qint64 glyph = inkAmount(drawnIn(c.holder, alone, c.size, c.box, ratio));
                const qint64 blankAndGlyph = inkAmount(drawnIn(c.holder, withBlank, c.size, c.box, ratio));
                const qint64 roomy = inkAmount(drawnIn(c.holder, alone, c.size, c.box * 3, ratio));
                // The thinnest glyph, a ring, covers about a tenth of its em square.
                EXPECT_GT(glyph, 255 * c.size * c.size / 20 * ratio * ratio);
                EXPECT_NEAR(double(glyph), double(roomy), roomy * 0.03) << "the holder cuts the glyph";
                EXPECT_NEAR(double(blankAndGlyph), double(glyph), glyph * 0.03);
            }
        }
    }
}

struct DigitsCase {
    const char *name;
    QString text;
};

// Counts set in the icon font: every digit draws a shape of its own and a number with a
// blank before it fits its measure, in buttons and labels.
TEST(IconTexts, DigitsAndNumbersDrawInButtonsAndLabels)
{
    constexpr qreal size = 22;
    const QFont font = IcomoonIcon::iconFontWithSize(size);
    QList<DigitsCase> cases;
    for (char digit = '0'; digit <= '9'; ++digit)
        cases.append({"digit", QString(QLatin1Char(digit))});
    cases.append({"number", QStringLiteral("1024")});
    cases.append({"blank and number", QStringLiteral(" 99")});
    cases.append({"glyph, blank and number", text(0xF004) + QStringLiteral(" 12")});
    for (Holder holder : {Holder::Button, Holder::Label}) {
        for (qreal ratio : {1.0, 2.0}) {
            QSet<QByteArray> seen;
            for (const DigitsCase &c : cases) {
                SCOPED_TRACE(std::string(c.name) + " \"" + c.text.toStdString() + "\" in a " + nameOf(holder) + " at "
                             + std::to_string(int(ratio)) + "x");
                const qreal measured = platform::TextMeasure::boundingSize(c.text, font, 1e4).width();
                EXPECT_GT(measured, 0);
                EXPECT_LT(measured, c.text.size() * size) << "digits are narrower than glyphs";
                const QImage image = drawnIn(holder, c.text, size, QSizeF(std::ceil(measured) + 4, 30), ratio);
                EXPECT_GT(inkAmount(image), 255 * 20 * ratio * ratio * c.text.trimmed().size());
                const QByteArray bits(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
                EXPECT_FALSE(seen.contains(bits)) << "looks like another text of the table";
                seen.insert(bits);
            }
        }
    }
}

// An icon text wider than its box is never cut into an ellipsis the icon font lacks,
// which would draw nothing: a button draws it whole and lets its edges cut it, a label
// ends it in an ellipsis it can draw.
TEST(IconTexts, ATextWiderThanItsBoxStillDrawsInButtonsAndLabels)
{
    const QStringList wideTexts = {QStringLiteral(" ") + text(0xF004), text(0xF004) + text(0xF005) + text(0xF164)};
    for (const QString &wide : wideTexts) {
        for (Holder holder : {Holder::Button, Holder::Label}) {
            for (qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE(std::string(nameOf(holder)) + " at " + std::to_string(int(ratio)) + "x, "
                             + std::to_string(wide.size()) + " characters");
                // At the least an ellipsis: ten pixels' worth of ink.
                EXPECT_GT(inkAmount(drawnIn(holder, wide, 22, QSizeF(18, 30), ratio)), 255 * 10 * ratio * ratio);
            }
        }
    }
}

TEST(IconFont, EveryNamedIconDrawsItsOwnGlyph)
{
    QSet<QByteArray> seen;
    for (const Named &icon : namedIcons()) {
        SCOPED_TRACE(icon.name);
        const IcomoonIcon made = icon.make(32);
        EXPECT_EQ(made.code(), text(icon.code));
        EXPECT_EQ(made.size(), 32);
        EXPECT_TRUE(made.hasGlyph());
        const QImage image = made.imageWithSize(QSizeF(40, 40));
        // A real shape covers a fair part of its box, and no two glyphs look alike (a
        // missing-glyph box would be the same for all).
        EXPECT_GT(ink(image), 0.08);
        const QByteArray bits(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        EXPECT_FALSE(seen.contains(bits));
        seen.insert(bits);
    }
}

TEST(IconFont, EveryCodeTheSourcesWriteHasAGlyphWithInk)
{
    const QList<sourcescan::Asked> asked = sourcescan::iconFontCodes();
    // The scan reads the checkout: finding next to nothing means it read the wrong place.
    ASSERT_GT(asked.size(), 50) << qPrintable(sourcescan::checkoutDir());
    for (const sourcescan::Asked &one : asked) {
        const IcomoonIcon icon = IcomoonIcon::iconWithName(text(codeOf(one)), 24);
        EXPECT_TRUE(icon.hasGlyph() && ink(icon.imageWithSize(QSizeF(30, 30))) > 0.03)
            << qPrintable(one.what) << ", asked for by " << qPrintable(one.where())
            << ", has no glyph with ink in resources/icomoon.ttf (tools/make_icon_font.py draws them)";
    }
}

TEST(IconFont, ACodeTheFontLacksDrawsNothing)
{
    for (char32_t code : {char32_t(0xE000), char32_t('A'), char32_t(0x4E2D)}) {
        const IcomoonIcon icon = IcomoonIcon::iconWithName(text(code), 24);
        EXPECT_FALSE(icon.hasGlyph());
        EXPECT_EQ(ink(icon.imageWithSize(QSizeF(30, 30))), 0);
    }
}

TEST(IconFont, RegistersOnceAndGivesTheFontAtEachSize)
{
    const QFont small = IcomoonIcon::iconFontWithSize(12);
    const QFont large = IcomoonIcon::iconFontWithSize(20);
    EXPECT_EQ(small.family(), QStringLiteral("icomoon"));
    EXPECT_EQ(small.pixelSize(), 12);
    EXPECT_EQ(large.pixelSize(), 20);
    EXPECT_EQ(QFontDatabase::families().count(QStringLiteral("icomoon")), 1);
    EXPECT_EQ(QFontInfo(large).family(), QStringLiteral("icomoon"));
}

TEST(IconFont, ColouredImagesHaveTheAskedSizeAndColour)
{
    const QImage heart = IcomoonIcon::imageSizeColorOfHeartFont(QSizeF(24, 20), Qt::red, 9);
    EXPECT_EQ(heart.deviceIndependentSize(), QSizeF(24, 20));
    EXPECT_GT(ink(heart), 0.02);
    const QImage argb = heart.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor c = QColor::fromRgba(argb.pixel(x, y));
            if (c.alpha() == 255) {
                EXPECT_EQ(c.rgb(), QColor(Qt::red).rgb());
            }
        }
    }
    // The glyph is centred: its ink lies around the image's middle.
    const QImage play =
        IcomoonIcon::imageSizeColorOfPlayFont(QSizeF(40, 40), Qt::blue, 20).convertToFormat(QImage::Format_ARGB32);
    EXPECT_GT(qAlpha(play.pixel(play.width() / 2, play.height() / 2)), 0);
    EXPECT_EQ(qAlpha(play.pixel(0, 0)), 0);
}

TEST(IconFont, ALabelInTheIconFontShowsTheGlyph)
{
    platform::Label label(QRectF(0, 0, 40, 40));
    label.setFont(IcomoonIcon::iconFontWithSize(30));
    label.setText(text(0xF005));
    EXPECT_GT(ink(label.snapshot()), 0.1);
    label.setText(text(0xE000));
    EXPECT_EQ(ink(label.snapshot()), 0);
}

TEST(Screenshots, IconFontSheet)
{
    const qreal cell = 56;
    QList<IcomoonIcon> all;
    for (const Named &icon : namedIcons())
        all << icon.make(36);
    for (char32_t code : sourceCodes())
        all << IcomoonIcon::iconWithName(text(code), 36);
    // The characters set beside the glyphs: the digits, and a number after a blank.
    for (char digit = '0'; digit <= '9'; ++digit)
        all << IcomoonIcon::iconWithName(QString(QLatin1Char(digit)), 36);
    all << IcomoonIcon::iconWithName(QStringLiteral(" 25"), 36);
    const int columns = 8;
    const int rows = int((all.size() + columns - 1) / columns);
    QImage sheet(int(cell * columns), int(cell * rows), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < all.size(); ++i) {
        IcomoonIcon icon = all.at(i);
        icon.setForegroundColor(QColor(60, 60, 60));
        icon.drawInRect(painter, QRectF((i % columns) * cell, (i / columns) * cell, cell, cell));
    }
    painter.end();
    ASSERT_TRUE(sheet.save(shotPath(QStringLiteral("icon_font.png"))));
}
