// The picture viewer as a reader uses it: a picture fitted and centred, zoomed within
// its limits about the pointer, scrolled once larger than the view, saved to the photo
// album with the alert that says how it went, and closed by a tap.

#include "reader/engine/pages/QKImageView.h"

#include "ScreenshotPath.h"
#include "TestSupport.h"

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/PhotoAlbum.h"
#include "platform/ScrollView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

QImage picture(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(70, 130, 180));
    QPainter painter(&image);
    painter.setBrush(QColor(250, 210, 60));
    painter.drawEllipse(QRectF(QPointF(), QSizeF(size)).adjusted(4, 4, -4, -4));
    return image;
}

platform::AlertView *lastAlert()
{
    const QList<platform::AlertView *> alerts = platform::AlertView::visibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

void closeAlerts()
{
    while (platform::AlertView *alert = lastAlert())
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex());
    QCoreApplication::processEvents();
}

void ctrlWheel(QWidget *target, QPointF at, int notches)
{
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

void expectNear(const QRectF &shown, const QRectF &expected)
{
    EXPECT_NEAR(shown.left(), expected.left(), 0.01) << "left";
    EXPECT_NEAR(shown.top(), expected.top(), 0.01) << "top";
    EXPECT_NEAR(shown.width(), expected.width(), 0.01) << "width";
    EXPECT_NEAR(shown.height(), expected.height(), 0.01) << "height";
}

} // namespace

TEST(QKImageView, APictureIsFittedCentredAndZoomedWithinItsLimits)
{
    QKImageView viewer(QRectF(0, 0, 320, 480), picture(QSize(100, 50)));
    viewer.show();
    EXPECT_FLOAT_EQ(viewer.zoomScale(), 3.2);
    expectNear(viewer.imageRect(), QRectF(0, 160, 320, 160));
    EXPECT_EQ(viewer.viewForZoomingInScrollView(), viewer.imageView());

    struct Case {
        qreal asked;
        qreal shown;
    };
    for (const Case c : {Case{0.05, 0.1}, Case{50, 20}, Case{1, 1}}) {
        viewer.setZoomScale(c.asked);
        EXPECT_FLOAT_EQ(viewer.zoomScale(), c.shown);
        EXPECT_NEAR(viewer.scrollView()->contentSize().width(), 100 * c.shown, 0.01);
    }
    // Smaller than the view: centred on both axes.
    expectNear(viewer.imageRect(), QRectF(110, 215, 100, 50));
    // A large picture fits the other way round.
    EXPECT_FLOAT_EQ(QKImageView::fitZoomScale(QSizeF(320, 480), QSizeF(1600, 1200)), 0.2f);
}

TEST(QKImageView, ZoomingKeepsThePointUnderThePointerAndALargePictureScrolls)
{
    QKImageView viewer(QRectF(0, 0, 320, 480), picture(QSize(100, 100)));
    viewer.show();
    // Ctrl with the wheel zooms in about the pointer: the picture's point there stays.
    const QPointF pointer(200, 250);
    const QPointF before = (pointer - viewer.imageRect().topLeft()) / viewer.zoomScale();
    ctrlWheel(viewer.scrollView(), pointer, 4);
    EXPECT_GT(viewer.zoomScale(), 3.2 * 2);
    const QPointF after = (pointer - viewer.imageRect().topLeft()) / viewer.zoomScale();
    EXPECT_NEAR(after.x(), before.x(), 0.5);
    EXPECT_NEAR(after.y(), before.y(), 0.5);

    // Now larger than the view it scrolls, within the picture.
    platform::ScrollView *scroll = viewer.scrollView();
    const QPointF offset = scroll->contentOffset();
    scroll->beginDragging();
    scroll->dragTo(offset + QPointF(40, 30));
    scroll->endDragging();
    testsupport::spinEventLoop(500); // the picture stays where it was dropped within this time
    EXPECT_EQ(scroll->contentOffset(), offset + QPointF(40, 30));
    EXPECT_LE(viewer.imageRect().left(), 0);
    EXPECT_GE(viewer.imageRect().right(), 320);

    // Back out: centred again.
    ctrlWheel(viewer.scrollView(), pointer, -12);
    EXPECT_LT(viewer.zoomScale(), 1);
    EXPECT_NEAR(viewer.imageRect().center().x(), 160, 0.5);
    EXPECT_NEAR(viewer.imageRect().center().y(), 240, 0.5);
}

TEST(QKImageView, TheSaveButtonSavesToTheAlbumAndSaysSo)
{
    // Alerts cover the key window.
    platform::Window window;
    window.resize(320, 480);
    window.makeKeyAndVisible();
    const QImage shown = picture(QSize(120, 90));
    auto *viewer = new QKImageView(QRectF(0, 0, 320, 480), shown);
    viewer->show();
    platform::Button *save = viewer->saveBtn();
    EXPECT_EQ(save->frame(), QRectF(124.5, 431, 71, 29));
    EXPECT_EQ(save->image().size(), QSize(71, 29));
    EXPECT_EQ(save->image(platform::Button::State::Highlighted), save->image());
    EXPECT_EQ(save->image(platform::Button::State::Selected), save->image());
    EXPECT_TRUE(viewer->grab().save(shotPath(QStringLiteral("page_picture_viewer.png"))));

    // The press itself saves.
    QDir(platform::PhotoAlbum::path()).removeRecursively();
    QTest::mousePress(save, Qt::LeftButton, {}, save->rect().center());
    ASSERT_TRUE(testsupport::waitUntil([] { return lastAlert() != nullptr; }));
    QTest::mouseRelease(save, Qt::LeftButton, {}, save->rect().center());
    EXPECT_EQ(lastAlert()->title(), QStringLiteral("提示"));
    EXPECT_EQ(lastAlert()->message(), QStringLiteral("已存入手机相册"));
    ASSERT_EQ(lastAlert()->numberOfButtons(), 1);
    EXPECT_EQ(lastAlert()->buttonTitleAtIndex(0), QStringLiteral("确定"));
    const QStringList saved = QDir(platform::PhotoAlbum::path()).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(QImage(QDir(platform::PhotoAlbum::path()).filePath(saved.first())).size(), shown.size());
    closeAlerts();

    // Saved again: a second file, not the first overwritten.
    viewer->saveImage();
    ASSERT_TRUE(testsupport::waitUntil([] { return lastAlert() != nullptr; }));
    EXPECT_EQ(QDir(platform::PhotoAlbum::path()).entryList(QDir::Files).size(), 2);
    closeAlerts();

    // An album that cannot be written to: the alert says the saving failed.
    QDir(platform::PhotoAlbum::path()).removeRecursively();
    QFile blocker(platform::PhotoAlbum::path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    viewer->saveImage();
    ASSERT_TRUE(testsupport::waitUntil([] { return lastAlert() != nullptr; }));
    EXPECT_EQ(lastAlert()->message(), QStringLiteral("保存失败"));
    closeAlerts();
    QFile::remove(platform::PhotoAlbum::path());

    // A tap on the picture closes the viewer.
    const QPointer<QKImageView> alive(viewer);
    QTest::mouseClick(viewer->scrollView(), Qt::LeftButton, {}, QPoint(160, 240));
    testsupport::waitUntil([&] { return alive.isNull(); }, 1000);
    EXPECT_TRUE(alive.isNull());
}
