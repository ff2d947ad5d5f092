// A view of any thickness is drawn: rounding its frame to pixels gives it at least one
// device pixel, and a view inside its holder's bounds stays inside the pixels the holder
// was given, at one device pixel per point and at two.

#include "platform/View.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct HairlineCase {
    const char *name;
    QRectF holder; // in the root, which is 400 × 100 points
    QRectF line;   // in the holder
};

void PrintTo(const HairlineCase &c, std::ostream *os)
{
    *os << c.name;
}

// The device pixels of `image` drawn in the line's colour, not a faint blend of it.
int linePixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            count += qRed(p) > 192 && qGreen(p) < 64;
        }
    }
    return count;
}

class Hairlines : public ::testing::TestWithParam<std::tuple<HairlineCase, int>> {};

TEST_P(Hairlines, AreDrawnInsideTheirHolder)
{
    const auto &[c, ratio] = GetParam();
    const qreal hair = 1.0 / ratio;
    platform::View root(QRectF(0, 0, 400, 100));
    root.setBackgroundColor(Qt::white);
    auto *holder = new platform::View(c.holder, &root);
    holder->setBackgroundColor(Qt::white);
    QRectF frame = c.line;
    // The line's thickness is the hairline of the ratio: a negative size stands for it.
    if (frame.width() < 0)
        frame = QRectF(frame.x() < 0 ? c.holder.width() - hair : frame.x(), frame.y(), hair, frame.height());
    if (frame.height() < 0)
        frame = QRectF(frame.x(), frame.y() < 0 ? c.holder.height() - hair : frame.y(), frame.width(), hair);
    auto *line = new platform::View(frame, holder);
    line->setBackgroundColor(Qt::red);

    EXPECT_GE(line->width(), 1) << c.name;
    EXPECT_GE(line->height(), 1) << c.name;
    EXPECT_TRUE(holder->rect().contains(line->geometry()))
        << c.name << ": " << line->geometry().x() << "," << line->geometry().y() << " in " << holder->width() << "x"
        << holder->height();
    EXPECT_EQ(line->frame(), frame) << c.name;

    QImage image(root.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    root.render(&image);
    // The line draws at least one device pixel across all its length.
    const qreal length = qMax(frame.width(), frame.height());
    EXPECT_GE(linePixels(image), int(length * ratio) - 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    FramesAtHalfPointsAndFarEdges, Hairlines,
    ::testing::Combine(::testing::Values(
                           // A separator at the bottom of a 40-point row, from 20 points in.
                           HairlineCase{"AtTheBottomOfARow", QRectF(0, 10, 375, 40), QRectF(20, -1, 355, -1)},
                           // The same under a row that starts on a half point.
                           HairlineCase{"UnderARowOnAHalfPoint", QRectF(0, 10.5, 375, 40), QRectF(20, -1, 355, -1)},
                           HairlineCase{"AtTheTopOfARow", QRectF(0, 10.5, 375, 40), QRectF(0, 0, 375, -1)},
                           HairlineCase{"OnAHalfPoint", QRectF(0, 10, 375, 40), QRectF(0, 20.5, 375, -1)},
                           // Half a point thick whatever the ratio, as a list draws its separators.
                           HairlineCase{"HalfAPointThickAtTheBottomOfARow", QRectF(0, 10, 375, 40), QRectF(20, 39.5, 355, 0.5)},
                           // A divider at the right edge of the third of four buttons a row shares.
                           HairlineCase{"AtTheFarEdgeOfACellRoundedDown", QRectF(187.5, 0, 93.75, 40), QRectF(-1, 5, -1, 30)},
                           HairlineCase{"AtTheFarEdgeOfACellOnAFraction", QRectF(0.6, 0, 93.3, 40), QRectF(-1, 5, -1, 30)},
                           HairlineCase{"AtTheFarEdgeOfACellRoundedUp", QRectF(0.4, 0, 93.3, 40), QRectF(-1, 5, -1, 30)}),
                       ::testing::Values(1, 2)),
    [](const auto &testInfo) {
        return std::string(std::get<0>(testInfo.param).name) + "AtRatio" + std::to_string(std::get<1>(testInfo.param));
    });

TEST(PixelRect, RoundsEdgesAndKeepsAThinFrameOnThePixelUnderItsMiddle)
{
    const struct {
        QRectF frame;
        QRect pixels;
    } cases[] = {
        {QRectF(10, 10, 100, 40), QRect(10, 10, 100, 40)},
        {QRectF(10.4, 10.6, 20.2, 1), QRect(10, 11, 21, 1)},
        {QRectF(0, 39.5, 100, 0.5), QRect(0, 39, 100, 1)},
        {QRectF(0, 40, 100, 0.5), QRect(0, 40, 100, 1)},
        {QRectF(92.8, 0, 0.5, 30), QRect(93, 0, 1, 30)},
        {QRectF(5, 5, 0, 10), QRect(5, 5, 0, 10)}, // no thickness: nothing to draw
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::pixelRect(c.frame), c.pixels) << c.frame.x() << "," << c.frame.y();
}

TEST(PixelRect, AFrameOutsideItsHolderIsNotPulledIn)
{
    // A view placed past the holder's edge on purpose (a page waiting beside the shown one).
    EXPECT_EQ(platform::pixelRect(QRectF(93.3, 0, 93.3, 40), QSizeF(93.3, 40), QSize(93, 40)), QRect(93, 0, 94, 40));
}

} // namespace
