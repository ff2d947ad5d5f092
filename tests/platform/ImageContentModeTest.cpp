// Where an image view puts its picture, by content mode: stretched over the bounds, fitted
// inside them or covering them with the aspect kept and centred, at pixel ratios 1 and 2,
// and a covering picture cut at the bounds, rounded corners included. A stretched picture
// covers every pixel its view is given, also where the frame ends between pixels.
//
// The picture is a gradient whose red channel is its x and whose green channel is its y,
// so every drawn pixel tells which point of the picture landed there.

#include "platform/ImageView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using platform::ImageView;
using Mode = platform::ImageView::ContentMode;

namespace {

const QColor kPage(0, 0, 255);
constexpr QPointF kViewAt(10, 10);

QImage gradientPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / (size.width() - 1), y * 255 / (size.height() - 1), 0));
    }
    return image;
}

// The page (kPage) with the view at kViewAt, rendered at `ratio` device pixels a point.
QImage renderPage(ImageView *view, qreal ratio)
{
    platform::View page(QRectF(0, 0, 120, 120));
    page.setBackgroundColor(kPage);
    view->setParent(&page);
    view->show();
    QImage image((QSizeF(page.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    page.render(&image);
    view->setParent(nullptr);
    return image;
}

// Where the picture is drawn in the view's points.
QRectF expectedTarget(Mode mode, QSizeF picture, QSizeF view)
{
    if (mode == Mode::ScaleToFill)
        return QRectF(QPointF(), view);
    const QSizeF shown = picture.scaled(view,
                                        mode == Mode::ScaleAspectFit ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    return QRectF(QPointF((view.width() - shown.width()) / 2, (view.height() - shown.height()) / 2), shown);
}

struct ModeCase {
    const char *name;
    Mode mode;
};
struct ShapeCase {
    const char *name;
    QSize size;
};

void PrintTo(const ModeCase &c, std::ostream *os)
{
    *os << c.name;
}
void PrintTo(const ShapeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ContentModes : public ::testing::TestWithParam<std::tuple<ModeCase, ShapeCase, ShapeCase, int>> {};

TEST_P(ContentModes, PutEveryPointOfThePictureWhereTheModeSays)
{
    const auto &[mode, picture, viewShape, ratio] = GetParam();
    const QImage image = gradientPicture(picture.size);
    auto *view = new ImageView;
    view->setContentMode(mode.mode);
    view->setImage(image);
    const QSizeF viewSize(viewShape.size);
    view->setFrame(QRectF(kViewAt, viewSize));
    const QImage drawn = renderPage(view, ratio);
    delete view;

    const QRectF target = expectedTarget(mode.mode, QSizeF(picture.size), viewSize).translated(kViewAt);
    const QRectF viewBox(kViewAt, viewSize);
    const qreal pixel = 1.0 / ratio;
    int wrong = 0;
    int checked = 0;
    for (int py = 0; py < drawn.height(); ++py) {
        for (int px = 0; px < drawn.width(); ++px) {
            const QPointF at((px + 0.5) / ratio, (py + 0.5) / ratio);
            // Edges land on whole device pixels and blend there: a pixel's width of slack.
            const QRectF inner = target.intersected(viewBox).adjusted(pixel, pixel, -pixel, -pixel);
            const QRectF outer = target.intersected(viewBox).adjusted(-pixel, -pixel, pixel, pixel);
            const QColor colour = drawn.pixelColor(px, py);
            if (inner.contains(at)) {
                const qreal u = (at.x() - target.left()) / target.width();
                const qreal v = (at.y() - target.top()) / target.height();
                const bool right = std::abs(colour.red() - u * 255) <= 12 && std::abs(colour.green() - v * 255) <= 12
                                   && colour.blue() == 0;
                wrong += !right;
                ++checked;
                if (!right && wrong < 4)
                    ADD_FAILURE() << "at (" << at.x() << ", " << at.y() << ") the picture's (" << u << ", " << v
                                  << ") should show, but " << colour.name().toStdString() << " does";
            } else if (!outer.contains(at)) {
                const bool page = colour == kPage;
                wrong += !page;
                ++checked;
                if (!page && wrong < 4)
                    ADD_FAILURE() << "at (" << at.x() << ", " << at.y() << ") the page should show, but "
                                  << colour.name().toStdString() << " does";
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels";
}

INSTANTIATE_TEST_SUITE_P(
    PicturesOfEachShapeInViewsOfEachShape, ContentModes,
    ::testing::Combine(::testing::Values(ModeCase{"ScaleToFill", Mode::ScaleToFill},
                                         ModeCase{"AspectFit", Mode::ScaleAspectFit},
                                         ModeCase{"AspectFill", Mode::ScaleAspectFill}),
                       ::testing::Values(ShapeCase{"Portrait", QSize(60, 90)}, ShapeCase{"Landscape", QSize(90, 60)},
                                         ShapeCase{"Square", QSize(64, 64)}),
                       ::testing::Values(ShapeCase{"Square", QSize(40, 40)}, ShapeCase{"Wide", QSize(90, 40)},
                                         ShapeCase{"Tall", QSize(40, 90)}),
                       ::testing::Values(1, 2)),
    [](const auto &testInfo) {
        return std::string(std::get<0>(testInfo.param).name) + "Of" + std::get<1>(testInfo.param).name + "PictureIn"
               + std::get<2>(testInfo.param).name + "ViewAtRatio" + std::to_string(std::get<3>(testInfo.param));
    });

// A covering picture in a view with rounded, clipping corners: the corners show the page,
// with the picture's middle unchanged.
class RoundedAspectFill : public ::testing::TestWithParam<int> {};

TEST_P(RoundedAspectFill, IsCutAtTheRoundedCorners)
{
    const int ratio = GetParam();
    auto *view = new ImageView;
    view->setContentMode(Mode::ScaleAspectFill);
    view->setImage(gradientPicture(QSize(60, 90)));
    view->setFrame(QRectF(kViewAt, QSizeF(90, 40)));
    view->layer()->setCornerRadius(12);
    view->layer()->setMasksToBounds(true);
    const QImage drawn = renderPage(view, ratio);
    delete view;

    const auto at = [&](qreal x, qreal y) { return drawn.pixelColor(int(x * ratio), int(y * ratio)); };
    for (const QPointF corner : {QPointF(10.5, 10.5), QPointF(99.5, 10.5), QPointF(10.5, 49.5), QPointF(99.5, 49.5)})
        EXPECT_EQ(at(corner.x(), corner.y()), kPage) << "corner " << corner.x() << ", " << corner.y();
    // The picture is 90 x 135 points over the view's 90 x 40, its middle third shown.
    const QColor middle = at(55, 30);
    EXPECT_NEAR(middle.red(), 127, 8);
    EXPECT_NEAR(middle.green(), 127, 8);
    const QColor nearTop = at(55, 10.5);
    EXPECT_NEAR(nearTop.green(), (47.5 + 0.5) / 135 * 255, 10) << "the top is cut, not squeezed in";
    EXPECT_EQ(at(55, 9.5), kPage);
    EXPECT_EQ(at(55, 50.5), kPage);
    EXPECT_EQ(at(9.5, 30), kPage);
    EXPECT_EQ(at(100.5, 30), kPage);
}

// A frame seldom ends on a whole pixel; the view is given the pixels its edges round to,
// and a stretched picture covers all of them, with no seam of the page along the far edges.
TEST(ScaleToFill, CoversEveryPixelOfAFrameEndingBetweenPixels)
{
    QImage red(QSize(20, 20), QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const int ratio : {1, 2}) {
        for (const QSizeF size : {QSizeF(40.6, 30.3), QSizeF(40.4, 30.7), QSizeF(40, 30)}) {
            SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height() << " at ratio " << ratio);
            auto *view = new ImageView;
            view->setImage(red);
            view->setFrame(QRectF(kViewAt, size));
            const QImage drawn = renderPage(view, ratio);
            const QRect given(view->geometry().topLeft() * ratio, view->geometry().size() * ratio);
            delete view;
            int wrong = 0;
            for (int py = given.top() - 1; py <= given.bottom() + 1; ++py) {
                for (int px = given.left() - 1; px <= given.right() + 1; ++px)
                    wrong += drawn.pixelColor(px, py) != (given.contains(px, py) ? QColor(Qt::red) : kPage);
            }
            EXPECT_EQ(wrong, 0) << "pixels of the view's " << given.width() << " x " << given.height();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AtEachPixelRatio, RoundedAspectFill, ::testing::Values(1, 2),
                         [](const auto &testInfo) { return "AtRatio" + std::to_string(testInfo.param); });

} // namespace
