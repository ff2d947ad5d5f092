// How the flow layout places the items of its lines: a full line spread over the width
// with equal gaps, its first and last items at the section's insets; a full line of one
// item centred; the section's last line, while one more item like its last would fit,
// standing from the left with the gap of the spread lines above, so its items keep to
// their columns (the minimum spacing when there is no such line, or that gap would not fit).

#include "platform/CollectionView.h"
#include "platform/CollectionViewLayout.h"

#include <gtest/gtest.h>

#include <vector>

using platform::IndexPath;

namespace {

struct FlowCase {
    const char *name;
    qreal width;
    platform::EdgeInsets inset;
    std::vector<QSizeF> items;
    // The expected left edge of each item and the top of each.
    std::vector<qreal> lefts;
    std::vector<qreal> tops;
    qreal interitem = 10;
    qreal line = 10;
};

void PrintTo(const FlowCase &c, std::ostream *os)
{
    *os << c.name;
}

struct SizedItems : platform::CollectionViewDataSource, platform::CollectionViewDelegateFlowLayout {
    std::vector<QSizeF> sizes;
    int numberOfItemsInSection(platform::CollectionView *, int) override { return int(sizes.size()); }
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const IndexPath &path) override
    {
        return view->dequeueReusableCell(QStringLiteral("item"), path);
    }
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *, const IndexPath &path) override
    {
        return sizes[size_t(path.item())];
    }
};

class FlowLines : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowLines, PlaceTheirItemsAsThePlatformDoes)
{
    const FlowCase &c = GetParam();
    SizedItems items;
    items.sizes = c.items;
    auto layout = std::make_unique<platform::CollectionViewFlowLayout>();
    layout->setSectionInset(c.inset);
    layout->setMinimumInteritemSpacing(c.interitem);
    layout->setMinimumLineSpacing(c.line);
    platform::CollectionView view(QRectF(0, 0, c.width, 2000), std::move(layout));
    view.registerClass<platform::CollectionViewCell>(QStringLiteral("item"));
    view.setDataSource(&items);
    view.setDelegate(&items);
    view.reloadData();
    ASSERT_EQ(c.lefts.size(), c.items.size());
    for (size_t i = 0; i < c.items.size(); ++i) {
        const auto attributes = view.collectionViewLayout()->layoutAttributesForItemAtIndexPath({0, int(i)});
        ASSERT_TRUE(attributes) << "item " << i;
        EXPECT_NEAR(attributes->frame.left(), c.lefts[i], 1e-9) << "item " << i;
        EXPECT_NEAR(attributes->frame.top(), c.tops[i], 1e-9) << "item " << i;
        EXPECT_EQ(attributes->frame.size(), c.items[i]) << "item " << i;
    }
}

const QSizeF kTile(90, 90);
const QSizeF kWide(200, 40);

INSTANTIATE_TEST_SUITE_P(
    Lines, FlowLines,
    ::testing::Values(
        // 310 points between the insets hold three tiles of 90 with 10 between (290): the
        // 20 to spare widen the two gaps to 20, the third tile ending at 320 - 5.
        FlowCase{"FullLinesSpreadAndTheShortLastKeepsTheirColumns",
                 320,
                 {5, 5, 10, 5},
                 {kTile, kTile, kTile, kTile, kTile, kTile, kTile, kTile},
                 {5, 115, 225, 5, 115, 225, 5, 115},
                 {5, 5, 5, 105, 105, 105, 205, 205}},
        FlowCase{"ALastLineWithNoRoomForAnotherIsFull",
                 320,
                 {5, 5, 10, 5},
                 {kTile, kTile, kTile, kTile, kTile, kTile},
                 {5, 115, 225, 5, 115, 225},
                 {5, 5, 5, 105, 105, 105}},
        FlowCase{"ALoneItemOnTheLastLineStaysAtTheLeft",
                 320,
                 {5, 5, 10, 5},
                 {kTile, kTile, kTile, kTile},
                 {5, 115, 225, 5},
                 {5, 5, 5, 105}},
        // The composer's grid on a 375-point screen: tiles of (375 - 40) / 3 with insets of 5.
        FlowCase{"TheComposersGridOnAPhone",
                 375,
                 {5, 5, 10, 5},
                 {QSizeF(335.0 / 3, 335.0 / 3), QSizeF(335.0 / 3, 335.0 / 3), QSizeF(335.0 / 3, 335.0 / 3)},
                 {5, 5 + 335.0 / 3 + 15, 5 + 2 * (335.0 / 3 + 15)},
                 {5, 5, 5}},
        FlowCase{"TheComposersGridOnAWidePhone",
                 414,
                 {5, 5, 10, 5},
                 {QSizeF(374.0 / 3, 374.0 / 3), QSizeF(374.0 / 3, 374.0 / 3), QSizeF(374.0 / 3, 374.0 / 3)},
                 {5, 5 + 374.0 / 3 + 15, 5 + 2 * (374.0 / 3 + 15)},
                 {5, 5, 5}},
        // With 30 between them only two tiles fit the 300 points; the one gap of a full
        // line grows to 120, the lone tile of the last keeps to the left; lines 5 apart.
        FlowCase{"AWideMinimumSpacingHoldsFewerItems",
                 320,
                 {0, 10, 0, 10},
                 {kTile, kTile, kTile, kTile, kTile},
                 {10, 220, 10, 220, 10},
                 {0, 0, 95, 95, 190},
                 30,
                 5},
        // No spacing: a line that fills its width exactly keeps its items edge to edge.
        FlowCase{"NoSpacingPutsItemsEdgeToEdge",
                 300,
                 {},
                 {QSizeF(100, 100), QSizeF(100, 100), QSizeF(100, 100), QSizeF(100, 100)},
                 {0, 100, 200, 0},
                 {0, 0, 0, 100},
                 0,
                 0},
        // A full line spreads between insets of its own, 20 at the left and none at the
        // right; the last line's first item stands at the left inset.
        FlowCase{"UnevenInsetsBoundTheSpreadLine",
                 320,
                 {8, 20, 0, 0},
                 {kTile, kTile, kTile, kTile, kTile},
                 {20, 125, 230, 20, 125},
                 {8, 8, 8, 108, 108}},
        // Each line holds one item: each is centred between the insets, the last included.
        FlowCase{
            "LinesOfOneItemAreCentred", 320, {0, 10, 0, 30}, {kWide, kWide, kWide}, {10 + 40, 10 + 40, 10 + 40}, {0, 50, 100}},
        // Items of their own widths: the first line [100, 150] of 300 spreads its one gap to
        // 50; the last [120, 60] leaves room for another 60 and takes the gap of 50.
        FlowCase{"ItemsOfTheirOwnWidths",
                 320,
                 {0, 10, 0, 10},
                 {QSizeF(100, 30), QSizeF(150, 50), QSizeF(120, 30), QSizeF(60, 30)},
                 {10, 160, 10, 180},
                 {0, 0, 60, 60}},
        // The tablet's category grid: five tiles of 180 in 984 points spread 21 apart; the
        // second line's three tiles stand under the first three.
        FlowCase{"TheShortSecondLineOfATabletGridKeepsTheColumns",
                 1024,
                 {10, 20, 10, 20},
                 {QSizeF(180, 60), QSizeF(180, 60), QSizeF(180, 60), QSizeF(180, 60), QSizeF(180, 60), QSizeF(180, 60),
                  QSizeF(180, 60), QSizeF(180, 60)},
                 {20, 221, 422, 623, 824, 20, 221, 422},
                 {10, 10, 10, 10, 10, 80, 80, 80}},
        // A spread gap of 100 over [100, 100]; the last line [100, 20, 20] would run past the
        // right inset with it, so it keeps the minimum spacing.
        FlowCase{"ALastLineTheSpreadGapWouldOverrunKeepsTheMinimum",
                 300,
                 {},
                 {QSizeF(100, 30), QSizeF(100, 30), QSizeF(100, 30), QSizeF(20, 30), QSizeF(20, 30)},
                 {0, 200, 0, 110, 140},
                 {0, 0, 40, 40, 40}},
        // Six buttons of (376 - 50) / 6 with 10 between fill 376 points only within a
        // rounding error of their sum: they still stand on one line.
        FlowCase{"FractionalWidthsThatFillTheLineStayOnIt",
                 376,
                 {},
                 std::vector<QSizeF>(6, QSizeF(326.0 / 6, 65)),
                 {0, 326.0 / 6 + 10, 2 * (326.0 / 6 + 10), 3 * (326.0 / 6 + 10), 4 * (326.0 / 6 + 10), 5 * (326.0 / 6 + 10)},
                 {0, 0, 0, 0, 0, 0}},
        // Without a spread line above (one short line only), the minimum spacing holds.
        FlowCase{"AShortOnlyLinePacksAtTheMinimum", 320, {}, {kTile, kTile}, {0, 100}, {0, 0}},
        // An item wider than the space between the insets starts at the left inset.
        FlowCase{
            "AnItemTooWideStartsAtTheLeftInset", 320, {0, 10, 0, 10}, {QSizeF(330, 30), QSizeF(330, 30)}, {10, 10}, {0, 40}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
