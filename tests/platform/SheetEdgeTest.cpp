// A sheet reaches the window's edge: a view filling a holder whose frame lies on a
// fraction of a point (a sheet over the lower two thirds of the screen, a panel over its
// right third) draws its last row and column of pixels in its own colour, not blended
// with what lies under it, at one, two and three device pixels per point. Views side by
// side on fractions of a point (the reader's three tip zones) leave no light seam between
// them.

#include "platform/View.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct SheetCase {
    const char *name;
    QSizeF window;
    QRectF outer;  // in the window
    QRectF holder; // in the outer view; the list fills it
};

void PrintTo(const SheetCase &c, std::ostream *os)
{
    *os << c.name;
}

class SheetEdges : public ::testing::TestWithParam<std::tuple<SheetCase, int>> {};

TEST_P(SheetEdges, ReachTheWindowsEdge)
{
    const auto &[c, ratio] = GetParam();
    const QColor under(20, 20, 20);
    const QColor sheet(240, 240, 240);
    platform::View window(QRectF(QPointF(), c.window));
    window.setBackgroundColor(under);
    auto *outer = new platform::View(c.outer, &window);
    auto *holder = new platform::View(c.holder, outer);
    auto *list = new platform::View(holder->bounds(), holder);
    list->setBackgroundColor(sheet);

    QImage image((c.window * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    window.render(&image);
    // From the sheet's first pixel, wherever its near edges rounded to, to the window's
    // far edges, which the sheet reaches.
    const QPoint first = list->mapTo(&window, QPoint()) * ratio;
    int blended = 0;
    for (int x = first.x(); x < image.width(); ++x)
        blended += image.pixelColor(x, image.height() - 1) != sheet;
    for (int y = first.y(); y < image.height() - 1; ++y)
        blended += image.pixelColor(image.width() - 1, y) != sheet;
    EXPECT_EQ(blended, 0) << "pixels along the foot and the right edge not in the sheet's colour";
}

INSTANTIATE_TEST_SUITE_P(
    OnFractionsOfAPoint, SheetEdges,
    ::testing::Combine(
        ::testing::Values(
            // The phone's directory sheet: the lower two thirds of 667 points.
            SheetCase{"LowerTwoThirdsOfAPhone", {375, 667}, {0, 0, 375, 667}, {0, 667.0 / 3, 375, 667 - 667.0 / 3}},
            // A panel over the right third of a tablet.
            SheetCase{"RightThirdOfATablet", {1024, 768}, {0, 0, 1024, 768}, {1024 - 1024.0 / 3, 0, 1024.0 / 3, 768}},
            // The phone's sheet inside a holder that is itself on a fraction.
            SheetCase{"InsideAHolderOnAFraction",
                      {375, 667},
                      {0, 667.0 / 6, 375, 667 - 667.0 / 6},
                      {0, 667.0 / 6, 375, 667 - 667.0 / 3}}),
        ::testing::Values(1, 2, 3)),
    [](const ::testing::TestParamInfo<std::tuple<SheetCase, int>> &param) {
        return std::string(std::get<0>(param.param).name) + "At" + std::to_string(std::get<1>(param.param)) + "x";
    });

// Three zones across 320 points with 2-point gaps, each a third of what is left wide, and
// a band that starts where the middle zone ends: the middle zone, whose origin rounds
// down, fills its last column whole, so nothing of the paper under it shows between it and
// the band.
TEST(SeamlessNeighbours, ViewsMeetingOnAFractionOfAPointLeaveNoSeam)
{
    for (const int ratio : {1, 2, 3}) {
        const QColor paper(Qt::white);
        const QColor zone(40, 40, 40);
        platform::View window(QRectF(0, 0, 320, 100));
        window.setBackgroundColor(paper);
        const qreal w = (320 - 4) / 3.0;
        auto *middle = new platform::View(QRectF(w + 2, 0, w, 100), &window);
        middle->setBackgroundColor(zone);
        auto *band = new platform::View(QRectF(2 * w + 2, 0, 2, 100), &window);
        band->setBackgroundColor(zone);
        auto *right = new platform::View(QRectF(2 * w + 4, 0, w, 100), &window);
        right->setBackgroundColor(zone);

        QImage image(QSize(320, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(paper);
        window.render(&image);
        QList<int> seams;
        const int from = middle->mapTo(&window, QPoint()).x() * ratio;
        for (int x = from; x < image.width(); ++x)
            if (image.pixelColor(x, 50 * ratio) != zone)
                seams << x;
        EXPECT_TRUE(seams.isEmpty()) << "at " << ratio << "x, columns not in the zones' colour: "
                                     << QString::number(seams.value(0)).toStdString() << " and " << seams.size() - 1
                                     << " more";
    }
}

} // namespace
