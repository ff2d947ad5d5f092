// The cover crop screen in the application against the fixture service: a photo framed
// upright, the 368 x 460 upload under a new or an existing novel, and a failed upload.

#include "AuthorPagesWindowSupport.h"

#include "author/phone/EditCoverViewController.h"
#include "platform/ImageCropView.h"
#include "platform/Label.h"
#include "platform/Reachability.h"

#include <QBuffer>

namespace authoreditcover {

using authortest::kApproved;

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

struct EditCoverWindowTest : AuthorPagesWindowTest {
    CoverDelegate coverDelegate;

    EditCoverViewController *show(const QImage &picture, QImageIOHandler::Transformations orientation, qint64 novelId)
    {
        auto *screen = new EditCoverViewController;
        screen->setImage(picture, orientation);
        screen->setDelegate(&coverDelegate);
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
    shot(QStringLiteral("author_edit_cover.png"));

    tap(screen->uploadLabel());
    ASSERT_TRUE(waitFor([&] { return coverDelegate.events.contains(QStringLiteral("upload")); }));
    EXPECT_EQ(coverDelegate.image.size(), QSize(368, 460));
    EXPECT_TRUE(coverDelegate.url.endsWith(QStringLiteral("/covers/upload1.png"))) << coverDelegate.url.toStdString();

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
    ASSERT_TRUE(coverDelegate.image.save(&buffer, "JPG", 80));
    EXPECT_EQ(upload->file.data, expected);
    EXPECT_EQ(QImage::fromData(upload->file.data).size(), QSize(368, 460));
}

TEST_F(EditCoverWindowTest, AnExistingNovelsCoverGoesUnderItsIdAndCancelOnlyTellsTheDelegate)
{
    QImage picture(400, 500, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    EditCoverViewController *screen = show(picture, QImageIOHandler::TransformationNone, kApproved);
    ASSERT_NE(screen, nullptr);
    tap(screen->cancelLabel());
    EXPECT_EQ(coverDelegate.events, QStringList{QStringLiteral("cancel")});
    EXPECT_EQ(top<EditCoverViewController>(), screen);

    tap(screen->uploadLabel());
    ASSERT_TRUE(waitFor([&] { return coverDelegate.events.contains(QStringLiteral("upload")); }));
    const auto upload = server.service().lastCoverUpload();
    ASSERT_TRUE(upload.has_value());
    EXPECT_EQ(upload->pathNovelId, kApproved);
    EXPECT_EQ(upload->novelIdField, QString::number(kApproved));
    EXPECT_EQ(upload->file.fileName, QStringLiteral("cover%1.jpg").arg(kApproved));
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
    EXPECT_TRUE(coverDelegate.events.isEmpty());
    EXPECT_FALSE(server.service().lastCoverUpload().has_value());

    // The crop is still there: a second tap uploads.
    tap(screen->uploadLabel());
    EXPECT_TRUE(waitFor([&] { return coverDelegate.events.contains(QStringLiteral("upload")); }));
}

} // namespace authoreditcover
