// The cover crop's pictures: turned upright over the eight stored orientations, and drawn
// to the 368 x 460 output.

#include "account/screens/PickCropFlow.h"

#include <QImage>
#include <QImageIOHandler>

#include <gtest/gtest.h>

namespace {

// Tests the two picture steps of the cover crop as pure functions on small images made in memory.
// Four different colours mark the corners of a 2 x 2 picture, so each of the eight orientations
// stores a different grid and a wrong turn or mirror shows up. The resize test then looks at the
// output's size and at one pixel.
constexpr QRgb A = 0xffff0000, B = 0xff00ff00, C = 0xff0000ff, D = 0xffffff00;

QImage grid(QRgb topLeft, QRgb topRight, QRgb bottomLeft, QRgb bottomRight)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, topLeft);
    image.setPixel(1, 0, topRight);
    image.setPixel(0, 1, bottomLeft);
    image.setPixel(1, 1, bottomRight);
    return image;
}

struct Stored {
    const char *name;
    QImageIOHandler::Transformations orientation;
    QImage pixels; // how a camera stores the upright picture A B / C D under that flag
};

} // namespace

TEST(EditCoverOrientation, EveryStoredOrientationStandsUpright)
{
    using T = QImageIOHandler;
    const QImage upright = grid(A, B, C, D);
    // For "right", the stored rows B D / A C turned 90 degrees clockwise give A B / C D. In the
    // combined cases the mirror or flip comes first: "right mirrored" D B / C A becomes B D / A C,
    // then turns the same way.
    const QList<Stored> table = {
        {"up", T::TransformationNone, grid(A, B, C, D)},
        {"up mirrored", T::TransformationMirror, grid(B, A, D, C)},
        {"down", T::TransformationRotate180, grid(D, C, B, A)},
        {"down mirrored", T::TransformationFlip, grid(C, D, A, B)},
        {"left mirrored", T::TransformationFlipAndRotate90, grid(A, C, B, D)},
        {"right", T::TransformationRotate90, grid(B, D, A, C)},
        {"right mirrored", T::TransformationMirrorAndRotate90, grid(D, B, C, A)},
        {"left", T::TransformationRotate270, grid(C, A, D, B)},
    };
    for (const Stored &row : table) {
        const QImage fixed = PickCropFlow::fixOrientation(row.pixels, row.orientation);
        // Both sides are brought to one pixel format, so that only the colours decide.
        EXPECT_EQ(fixed.convertToFormat(QImage::Format_RGB32), upright) << row.name;
    }
}

TEST(EditCoverOrientation, QuarterTurnsSwapTheSidesAndNullStaysNull)
{
    // The pixels are never filled, as only the sizes are compared.
    const QImage portrait(3, 5, QImage::Format_RGB32);
    EXPECT_EQ(PickCropFlow::fixOrientation(portrait, QImageIOHandler::TransformationRotate90).size(), QSize(5, 3));
    EXPECT_EQ(PickCropFlow::fixOrientation(portrait, QImageIOHandler::TransformationRotate180).size(), QSize(3, 5));
    EXPECT_TRUE(PickCropFlow::fixOrientation(QImage(), QImageIOHandler::TransformationRotate90).isNull());
}

TEST(EditCoverResize, AnyCropIsDrawnToTheCoverSize)
{
    // The first two have the cover's 4:5 shape, the third is far wider, and the last must be
    // enlarged from a single pixel.
    for (const QSize from : {QSize(40, 50), QSize(1000, 1250), QSize(900, 300), QSize(1, 1)}) {
        QImage picture(from, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        const QImage cover = PickCropFlow::resizeImage(picture, QSize(368, 460));
        EXPECT_EQ(cover.size(), QSize(368, 460)) << from.width() << "x" << from.height();
        // A point well inside the cover, to show that the picture was drawn and not merely
        // allocated at that size.
        EXPECT_EQ(cover.pixel(200, 200), QColor(Qt::blue).rgb());
    }
}
