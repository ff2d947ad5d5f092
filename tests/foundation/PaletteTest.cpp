// Greys and hairlines are made in one place each: the palette names the greys the screens
// repeat and makes any other by its level; Hairline.h gives one device pixel in points.

#include "SourceScan.h"

#include "foundation/values/Palette.h"

#include <gtest/gtest.h>

// A helper that turns one level into a grey, QColor(v, v, v) or QColor::fromRgbF(v, v, v)
// over a name rather than a number, belongs in the palette.
TEST(Palette, NoGreyIsMadeByLevelOutsideThePalette)
{
    static const QRegularExpression byLevel(
        QStringLiteral(R"(QColor(::fromRgbF)?\(\s*([A-Za-z_]\w*)\s*,\s*\2\s*,\s*\2\s*[,)])"));
    const QList<sourcescan::Asked> found = sourcescan::matches(byLevel);
    ASSERT_FALSE(found.isEmpty()) << "the palette's own grey is missing: " << qPrintable(sourcescan::checkoutDir());
    for (const sourcescan::Asked &one : found) {
        if (one.file != QStringLiteral("src/foundation/values/Palette.h"))
            ADD_FAILURE() << qPrintable(one.where()) << ": " << qPrintable(one.what);
    }
}

// The UI kit below the foundation draws its cells' separators itself; above it, a line
// one device pixel thick asks hairline().
TEST(Palette, NoHairlineIsComputedOutsideItsFunction)
{
    static const QRegularExpression computed(QStringLiteral(
        R"(1(\.0)?\s*/\s*(std::max<qreal>\(1,\s*|qMax<qreal>\(1,\s*)?(platform::)?(Screen|Device)::scale\(\))"));
    for (const sourcescan::Asked &one : sourcescan::matches(computed)) {
        if (!one.file.startsWith(QStringLiteral("src/platform/")))
            ADD_FAILURE() << qPrintable(one.where()) << ": " << qPrintable(one.what);
    }
}

// The level function gives what the names hold, so a call may use either.
TEST(Palette, TheLevelOfANamedGreyIsThatName)
{
    const std::pair<QColor, int> named[] = {
        {Palette::screenGrey, 240}, {Palette::textDark, 51},     {Palette::textGrey, 102},  {Palette::textLight, 153},
        {Palette::hairline, 224},   {Palette::popupCard, 38},    {Palette::popupHint, 220}, {Palette::tableSeparator, 225},
        {Palette::rowArrow, 180},   {Palette::accountHint, 150},
    };
    for (const auto &[colour, level] : named)
        EXPECT_EQ(Palette::grey(level), colour) << level;
}
