// The cover crop screen: pictures turned upright over the eight stored orientations,
// the 368 x 460 output, and the upload against the fixture service.

#include "AuthorWindowSupport.h"

#include "account/screens/PickCropFlow.h"
#include "author/phone/EditCoverViewController.h"
#include "platform/ImageCropView.h"
#include "platform/Label.h"
#include "platform/Reachability.h"

#include <QBuffer>

namespace {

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
    QImage pixels;  // how a camera stores the upright picture A B / C D under that flag
};

struct CoverDelegate : EditCoverViewControllerDelegate {
    QStringList events;
    QImage image;
    QString url;
    void editCoverViewControllerDidUpload(EditCoverViewController *, const QImage &picture, const QString &address) override
    {
        events << QStringLiteral("upload");
        image = picture;
        url = address;
    }
    void editCoverViewControllerDidCancel(EditCoverViewController *) override { events << QStringLiteral("cancel"); }
};

} // namespace

TEST(EditCoverOrientation, EveryStoredOrientationStandsUpright)
{
    using T = QImageIOHandler;
    const QImage upright = grid(A, B, C, D);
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
        EXPECT_EQ(fixed.convertToFormat(QImage::Format_RGB32), upright) << row.name;
    }
}

TEST(EditCoverOrientation, QuarterTurnsSwapTheSidesAndNullStaysNull)
{
    const QImage portrait(3, 5, QImage::Format_RGB32);
    EXPECT_EQ(PickCropFlow::fixOrientation(portrait, QImageIOHandler::TransformationRotate90).size(), QSize(5, 3));
    EXPECT_EQ(PickCropFlow::fixOrientation(portrait, QImageIOHandler::TransformationRotate180).size(), QSize(3, 5));
    EXPECT_TRUE(PickCropFlow::fixOrientation(QImage(), QImageIOHandler::TransformationRotate90).isNull());
}

TEST(EditCoverResize, AnyCropIsDrawnToTheCoverSize)
{
    for (const QSize from : {QSize(40, 50), QSize(1000, 1250), QSize(900, 300), QSize(1, 1)}) {
        QImage picture(from, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        const QImage cover = PickCropFlow::resizeImage(picture, QSize(368, 460));
        EXPECT_EQ(cover.size(), QSize(368, 460)) << from.width() << "x" << from.height();
        EXPECT_EQ(cover.pixel(200, 200), QColor(Qt::blue).rgb());
    }
}

struct EditCoverWindowTest : AuthorWindowTest {
    CoverDelegate delegate;

    EditCoverViewController *show(const QImage &picture, QImageIOHandler::Transformations orientation, qint64 novelId)
    {
        auto *screen = new EditCoverViewController;
        screen->setImage(picture, orientation);
        screen->setDelegate(&delegate);
        screen->setAuthorNovelId(novelId);
        nav()->pushViewController(screen, false);
        return waitForTop<EditCoverViewController>();
    }
};

TEST_F(EditCoverWindowTest, APortraitPhotoIsFramedUprightAndUploadedAsTheNewNovelsCover)
{
    // Stored lying on its side, as a camera held upright stores it: 500 x 300 pixels
    // flagged to turn a quarter to the right.
    QImage stored(500, 300, QImage::Format_RGB32);
    stored.fill(QColor(30, 120, 200));
    EditCoverViewController *screen = show(stored, QImageIOHandler::TransformationRotate90, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->editorView()->image().size(), QSize(300, 500));
    EXPECT_DOUBLE_EQ(screen->editorView()->cropAspectRatio(), 0.8);
    EXPECT_EQ(screen->uploadLabel()->text(), QStringLiteral("上  传"));
    shot(QStringLiteral("author_edit_cover"));

    tap(screen->uploadLabel());
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.events.contains(QStringLiteral("upload")); }, 10000));
    EXPECT_EQ(delegate.image.size(), QSize(368, 460));
    EXPECT_TRUE(delegate.url.endsWith(QStringLiteral("/covers/upload1.png"))) << delegate.url.toStdString();

    const auto upload = server.service().lastCoverUpload();
    ASSERT_TRUE(upload.has_value());
    EXPECT_EQ(upload->pathNovelId, 0);
    EXPECT_EQ(upload->novelIdField, QStringLiteral("0"));
    EXPECT_EQ(upload->file.fileName, QStringLiteral("cover0.jpg"));
    EXPECT_EQ(upload->file.contentType, QByteArray("image/jpeg"));
    // The file is the delivered picture as a JPEG at quality 80, byte for byte.
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(delegate.image.save(&buffer, "JPG", 80));
    EXPECT_EQ(upload->file.data, expected);
    EXPECT_EQ(QImage::fromData(upload->file.data).size(), QSize(368, 460));
}

TEST_F(EditCoverWindowTest, AnExistingNovelsCoverGoesUnderItsIdAndCancelOnlyTellsTheDelegate)
{
    QImage picture(400, 500, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    EditCoverViewController *screen = show(picture, QImageIOHandler::TransformationNone, authortest::kApproved);
    ASSERT_NE(screen, nullptr);
    tap(screen->cancelLabel());
    EXPECT_EQ(delegate.events, QStringList{QStringLiteral("cancel")});
    EXPECT_EQ(top<EditCoverViewController>(), screen);

    tap(screen->uploadLabel());
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.events.contains(QStringLiteral("upload")); }, 10000));
    const auto upload = server.service().lastCoverUpload();
    ASSERT_TRUE(upload.has_value());
    EXPECT_EQ(upload->pathNovelId, authortest::kApproved);
    EXPECT_EQ(upload->novelIdField, QString::number(authortest::kApproved));
    EXPECT_EQ(upload->file.fileName, QStringLiteral("cover%1.jpg").arg(authortest::kApproved));
}

TEST_F(EditCoverWindowTest, WithoutANetworkTheUploadFailsWithATipAndTheScreenStaysForAnotherTry)
{
    QImage picture(400, 500, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    EditCoverViewController *screen = show(picture, QImageIOHandler::TransformationNone, 0);
    ASSERT_NE(screen, nullptr);
    const auto before = platform::Reachability::Status(platform::Reachability::shared().status());
    platform::Reachability::shared().setStatus(platform::Reachability::NotReachable);
    tap(screen->uploadLabel());
    const bool tipped = showsTip(screen, QStringLiteral("上传封面失败,请稍候再试"));
    platform::Reachability::shared().setStatus(before);
    EXPECT_TRUE(tipped);
    EXPECT_TRUE(delegate.events.isEmpty());
    EXPECT_FALSE(server.service().lastCoverUpload().has_value());

    // The crop is still there: a second tap uploads.
    tap(screen->uploadLabel());
    EXPECT_TRUE(testsupport::waitUntil([&] { return delegate.events.contains(QStringLiteral("upload")); }, 10000));
}
