// How a view's layer reaches the screen: rounded clipping cuts its edge with anti-aliasing,
// also through a picture it draws and through the children it holds, and a child's shadow
// is a soft blur that follows the child's rounded corners.

#include "platform/View.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

using platform::View;

namespace {

constexpr QRgb paper = 0xffffffff;
constexpr QRgb ink = 0xff2050c0;

// Draws a picture over its whole bounds, as a picture view does.
class PictureView : public View {
public:
    using View::View;

protected:
    void drawContent(QPainter &painter) override { painter.fillRect(bounds(), QColor(ink)); }
};

enum class RoundContent { DrawnPicture, FillingChild, FillingChildOfChild };

struct RoundCase {
    const char *name;
    RoundContent content;
};

void PrintTo(const RoundCase &c, std::ostream *os)
{
    *os << c.name;
}

class RoundClip : public ::testing::TestWithParam<RoundCase> {};

// How far a pixel is from the paper towards the ink, 0 to 255, by its red channel.
int inkLevel(QRgb pixel)
{
    return (255 - qRed(pixel)) * 255 / (255 - qRed(ink));
}

TEST_P(RoundClip, CutsTheEdgeOfACircleWithAntiAliasing)
{
    View page(QRectF(0, 0, 60, 60));
    page.setBackgroundColor(QColor(paper));
    View *round = nullptr;
    switch (GetParam().content) {
    case RoundContent::DrawnPicture: round = new PictureView(QRectF(10, 10, 40, 40), &page); break;
    case RoundContent::FillingChild:
        round = new View(QRectF(10, 10, 40, 40), &page);
        (new View(QRectF(0, 0, 40, 40), round))->setBackgroundColor(QColor(ink));
        break;
    case RoundContent::FillingChildOfChild: {
        round = new View(QRectF(10, 10, 40, 40), &page);
        auto *holder = new View(QRectF(0, 0, 40, 40), round);
        (new View(QRectF(0, 0, 40, 40), holder))->setBackgroundColor(QColor(ink));
        break;
    }
    }
    round->layer()->setCornerRadius(20);
    round->layer()->setMasksToBounds(true);
    page.show();

    const QImage image = page.snapshot();
    EXPECT_EQ(inkLevel(image.pixel(30, 30)), 255) << "the middle is the picture's";
    EXPECT_EQ(inkLevel(image.pixel(11, 11)), 0) << "the corner is cut away";
    EXPECT_EQ(inkLevel(image.pixel(48, 48)), 0) << "the corner is cut away";
    EXPECT_EQ(inkLevel(image.pixel(5, 30)), 0) << "nothing outside the view";

    // Along the circle every pixel the edge passes through takes a share of each side.
    int between = 0;
    std::set<int> levels;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const int level = inkLevel(image.pixel(x, y));
            if (level > 12 && level < 243) {
                ++between;
                levels.insert(level / 16);
            }
        }
    }
    EXPECT_GE(between, 60) << "a circle 40 px across crosses well over 60 pixels";
    EXPECT_GE(levels.size(), 8u) << "the shares are graded, not a second hard colour";
}

INSTANTIATE_TEST_SUITE_P(Contents, RoundClip,
                         ::testing::Values(RoundCase{"a picture the view draws", RoundContent::DrawnPicture},
                                           RoundCase{"a child filling the view", RoundContent::FillingChild},
                                           RoundCase{"a child's child filling the view", RoundContent::FillingChildOfChild}),
                         [](const auto &param) { return std::to_string(param.index); });

TEST(RoundClip, AChildWhollyInsideKeepsNoMaskAndOneOnTheEdgeIsMaskedToItsWholePixels)
{
    View page(QRectF(0, 0, 60, 60));
    auto *round = new View(QRectF(10, 10, 40, 40), &page);
    round->layer()->setCornerRadius(10);
    round->layer()->setMasksToBounds(true);
    auto *inner = new View(QRectF(10, 10, 20, 20), round);
    auto *edge = new View(QRectF(0, 0, 40, 12), round);
    page.show();
    (void)page.snapshot();

    EXPECT_TRUE(inner->mask().isEmpty());
    EXPECT_FALSE(edge->mask().isEmpty());
    EXPECT_FALSE(edge->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(edge->mask().contains(QPoint(20, 0)));

    // Once the view stops clipping, its children are whole again.
    round->layer()->setMasksToBounds(false);
    (void)page.snapshot();
    EXPECT_TRUE(edge->mask().isEmpty());
}

// A card with a shadow on white paper, laid in a clear overlay as a popup is, or straight
// on the paper.
struct ShadowScene {
    enum Holder { ClearOverlay, Paper };
    explicit ShadowScene(qreal cornerRadius, Holder holder = ClearOverlay)
    {
        page.setBackgroundColor(QColor(paper));
        auto *overlay = holder == ClearOverlay ? new View(page.bounds(), &page) : &page;
        card = new View(QRectF(40, 40, 100, 60), overlay);
        card->setBackgroundColor(QColor(paper));
        card->layer()->setCornerRadius(cornerRadius);
        card->layer()->setShadowOffset(QPointF(5, 5));
        card->layer()->setShadowRadius(5);
        card->layer()->setShadowOpacity(0.5);
        card->layer()->setShadowPath(card->bounds());
        page.show();
        image = page.snapshot();
    }
    // How much of the paper a shadow darkens, 0 to 255.
    int darkness(int x, int y) const { return 255 - qRed(image.pixel(x, y)); }

    View page{QRectF(0, 0, 200, 160)};
    View *card = nullptr;
    QImage image;
};

TEST(ChildShadow, FadesOutwardsFromTheCardWithoutAHardBand)
{
    const ShadowScene scene(8);
    // The card's right edge is at 140; its shadow's shape reaches 5 pt further, then blurs.
    const int y = 75;
    int previous = 256;
    int darkest = 0;
    int flat = 0;
    for (int x = 140; x < 160; ++x) {
        const int d = scene.darkness(x, y);
        EXPECT_LE(d, previous) << "lighter outwards, at x " << x;
        if (d == previous && d > 8)
            ++flat;
        previous = d;
        darkest = qMax(darkest, d);
    }
    EXPECT_LE(darkest, 128) << "never darker than the shadow's opacity";
    EXPECT_GE(darkest, 60) << "the shadow shows next to the card";
    EXPECT_LE(flat, 1) << "no band of one flat shade";
    EXPECT_LE(scene.darkness(159, y), 2) << "gone a blur's width beyond its shape";
    EXPECT_GE(scene.darkness(146, y), 10) << "reaching beyond its shape";
    EXPECT_EQ(scene.darkness(100, 30), 0) << "nothing above the card: the offset points down";
}

TEST(ChildShadow, FollowsTheCardsRoundedCorners)
{
    const ShadowScene square(0);
    const ShadowScene rounded(12);
    // Near the corner of the shadow's shape (145, 105) the rounded card's is lighter; along
    // the sides far from the corners both are the same.
    EXPECT_LT(rounded.darkness(142, 102), square.darkness(142, 102) - 20);
    EXPECT_NEAR(rounded.darkness(143, 75), square.darkness(143, 75), 2);
    EXPECT_NEAR(rounded.darkness(90, 103), square.darkness(90, 103), 2);
}

TEST(ChildShadow, LiesOverItsParentsOwnBackground)
{
    const ShadowScene inOverlay(8);
    const ShadowScene onPaper(8, ShadowScene::Paper);
    for (const QPoint at : {QPoint(143, 75), QPoint(90, 103), QPoint(142, 102)})
        EXPECT_EQ(onPaper.darkness(at.x(), at.y()), inOverlay.darkness(at.x(), at.y())) << at.x() << "," << at.y();
    EXPECT_GT(onPaper.darkness(143, 75), 30);
}

} // namespace
