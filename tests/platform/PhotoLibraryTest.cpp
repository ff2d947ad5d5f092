// The photo library as the picker shows it: the folder's pictures as a grid of square
// thumbnails, newest first, under a bar with "取消"; one tap on a thumbnail picks it, the
// file read off the main thread. Thumbnails and picks are decoded as pictures from
// outside are: a lying or huge picture takes no more than its bound, and a pick refused
// says so.

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/ImagePickerController.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"

#include "HudTexts.h"
#include "ProcessMemory.h"
#include "ScreenshotPath.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

using platform::Idiom;
using platform::ImagePickerController;

namespace {

struct Heard : platform::ImagePickerControllerDelegate {
    std::optional<platform::PickedMedia> picked;
    int cancelled = 0;
    void imagePickerControllerDidFinishPicking(ImagePickerController *, const platform::PickedMedia &media) override
    {
        picked = media;
    }
    void imagePickerControllerDidCancel(ImagePickerController *) override { ++cancelled; }
};

// A folder of pictures, each in a colour of its own and written at a moment of its own.
struct Library {
    QTemporaryDir folder;

    QString add(const QString &name, const QColor &colour, int minutesAgo, QSize size = QSize(60, 40))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path));
        touch(path, minutesAgo);
        return path;
    }
    QString addBytes(const QString &name, const QByteArray &bytes, int minutesAgo)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        touch(path, minutesAgo);
        return path;
    }
    static void touch(const QString &path, int minutesAgo)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime));
    }
};

struct Shown {
    explicit Shown(Idiom idiom, const QString &folder) : idiomSet(idiom)
    {
        ImagePickerController::setLibraryFolder(folder);
        picker->setDelegate(&heard);
        platform::setRootViewController(&window, picker);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~Shown()
    {
        ImagePickerController::setLibraryFolder(QString());
        platform::Device::setIdiom(Idiom::Phone);
    }
    QRectF onWindow(QWidget *widget) const { return QRectF(widget->mapTo(&window, QPoint()), QSizeF(widget->size())); }
    QWidget *tile(int index) const
    {
        return picker->collectionView()->cellForItemAtIndexPath(platform::IndexPath(0, index));
    }
    void tapWindow(QPointF at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at.toPoint()); }
    void tapTile(int index) { tapWindow(onWindow(tile(index)).center()); }
    bool thumbnailsIn(const QStringList &paths) const
    {
        return testsupport::waitUntil([&] {
            for (const QString &path : paths) {
                if (picker->thumbnailForPath(path).isNull())
                    return false;
            }
            return true;
        });
    }
    bool tipGone()
    {
        return testsupport::waitUntil([&] {
            clock.advance(std::chrono::milliseconds(100));
            return platform::ProgressHUD::allHUDsForView(picker->view()).isEmpty();
        });
    }
    // Whether the tip over the library says the pick was refused, waiting for it.
    bool showsRefusal()
    {
        return testsupport::waitUntil(
            [&] {
                clock.advance(std::chrono::milliseconds(20));
                return testsupport::hudTexts(picker->view()).contains(ImagePickerController::refusedTip());
            },
            30000);
    }

    struct IdiomSet {
        explicit IdiomSet(Idiom idiom) { platform::Device::setIdiom(idiom); }
    } idiomSet;
    platform::ManualClock clock;
    Heard heard;
    platform::Window window;
    ImagePickerController *picker = new ImagePickerController;
};

TEST(PhotoLibrary, ShowsThePicturesNewestFirstAsAGridOfThumbnailsUnderABarWithCancel)
{
    Library library;
    const QString oldest = library.add(QStringLiteral("a.png"), Qt::red, 30);
    const QString newest = library.add(QStringLiteral("b.jpg"), Qt::blue, 1);
    const QString middle = library.add(QStringLiteral("c.PNG"), Qt::green, 10);
    library.addBytes(QStringLiteral("notes.txt"), "no picture", 0);

    Shown f(Idiom::Phone, library.folder.path());
    EXPECT_EQ(f.picker->view()->findChild<QFileDialog *>(), nullptr) << "no desktop dialog";
    EXPECT_EQ(f.picker->picturePaths(), (QStringList{newest, middle, oldest})) << "only pictures, the newest first";
    EXPECT_EQ(f.picker->navigationBar()->title(), QStringLiteral("照片"));
    EXPECT_EQ(f.picker->cancelButton()->title(), QStringLiteral("取消"));
    const QRectF bar = f.onWindow(f.picker->navigationBar());
    EXPECT_EQ(bar, QRectF(0, 0, 375, 64)) << "under the status bar";
    const QRectF cancel = f.onWindow(f.picker->cancelButton());
    EXPECT_TRUE(bar.contains(cancel));
    EXPECT_GT(cancel.left(), 375 / 2) << "at the bar's right end";

    ASSERT_TRUE(f.thumbnailsIn(f.picker->picturePaths()));
    const QImage shot = f.window.grab().toImage();
    const QColor colours[] = {Qt::blue, Qt::green, Qt::red};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(f.tile(i), nullptr);
        const QRectF tile = f.onWindow(f.tile(i));
        EXPECT_NEAR(tile.width(), tile.height(), 1) << "square";
        EXPECT_GE(tile.top(), bar.bottom());
        // A wide picture covers its square tile, cut at the sides.
        for (const QPointF at : {tile.center(), tile.topLeft() + QPointF(2, 2), tile.bottomRight() - QPointF(2, 2)}) {
            const QColor seen = shot.pixelColor(at.toPoint());
            EXPECT_LE(qAbs(seen.red() - colours[i].red()) + qAbs(seen.green() - colours[i].green())
                          + qAbs(seen.blue() - colours[i].blue()),
                      6)
                << at.x() << "," << at.y() << " " << seen.name().toStdString() << " (a JPEG's colour is near)";
        }
    }
    EXPECT_TRUE(f.window.grab().save(shotPath(QStringLiteral("photo_library_phone.png"))));
}

TEST(PhotoLibrary, TheTilesFillTheWidthInRowsOfAtLeastFour)
{
    Library library;
    for (int i = 0; i < 12; ++i)
        library.add(QStringLiteral("p%1.png").arg(i), QColor::fromHsv(i * 30, 200, 220), i);
    const struct {
        Idiom idiom;
        qreal width;
        int columns;
    } cases[] = {{Idiom::Phone, 375, 4}, {Idiom::Tablet, 1024, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        Shown f(c.idiom, library.folder.path());
        ASSERT_EQ(f.window.width(), c.width);
        const QRectF first = f.onWindow(f.tile(0));
        const QRectF lastInRow = f.onWindow(f.tile(c.columns - 1));
        const QRectF nextRow = f.onWindow(f.tile(c.columns));
        EXPECT_EQ(first.left(), 0);
        EXPECT_EQ(lastInRow.top(), first.top()) << "one row";
        EXPECT_NEAR(lastInRow.right(), c.width, 1) << "the row reaches the right edge";
        EXPECT_EQ(nextRow.left(), 0) << "the next picture starts the next row";
        EXPECT_NEAR(nextRow.top() - first.bottom(), 2, 1) << "a thin gap between rows";
        if (c.idiom == Idiom::Tablet) {
            // The picture is taken once every tile shows its thumbnail, not its grey ground.
            ASSERT_TRUE(f.thumbnailsIn(f.picker->picturePaths()));
            const QImage shot = f.window.grab().toImage();
            for (int i = 0; i < 12; ++i) {
                SCOPED_TRACE(i);
                ASSERT_NE(f.tile(i), nullptr);
                EXPECT_EQ(shot.pixelColor(f.onWindow(f.tile(i)).center().toPoint()).rgb(),
                          QColor::fromHsv(i * 30, 200, 220).rgb());
            }
            EXPECT_TRUE(shot.save(shotPath(QStringLiteral("photo_library_tablet.png"))));
        }
    }
}

TEST(PhotoLibrary, AThumbnailIsDecodedAtItsTilesSize)
{
    Library library;
    const QString large = library.add(QStringLiteral("large.png"), Qt::darkCyan, 0, QSize(2400, 1600));
    Shown f(Idiom::Phone, library.folder.path());
    ASSERT_TRUE(f.thumbnailsIn({large}));
    const QImage thumbnail = f.picker->thumbnailForPath(large);
    const QSize tilePixels = (f.tile(0)->size() * f.window.devicePixelRatioF());
    EXPECT_LE(thumbnail.height(), tilePixels.height() + 1) << "covering the tile, never the picture's own size";
    EXPECT_GE(thumbnail.height(), tilePixels.height() - 1);
    EXPECT_EQ(thumbnail.width(), thumbnail.height() * 3 / 2) << "its proportions kept";
}

TEST(PhotoLibrary, OneTapPicksAndCancelCancels)
{
    Library library;
    const QString second = library.add(QStringLiteral("second.png"), Qt::yellow, 20, QSize(8, 4));
    const QString broken = library.addBytes(QStringLiteral("broken.png"), "not a picture", 5);
    library.add(QStringLiteral("first.png"), Qt::magenta, 1);
    Shown f(Idiom::Phone, library.folder.path());
    ASSERT_EQ(f.picker->picturePaths().value(1), broken);

    f.tapTile(1);
    EXPECT_TRUE(f.showsRefusal()) << "a file that is no picture says so";
    EXPECT_FALSE(f.heard.picked) << "and picks nothing";
    // The tip takes the taps while it shows.
    EXPECT_TRUE(f.tipGone());
    f.tapTile(2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return f.heard.picked.has_value(); }));
    EXPECT_EQ(f.heard.picked->path, second);
    EXPECT_EQ(f.heard.picked->originalImage.size(), QSize(8, 4)) << "the picture itself, not its thumbnail";
    EXPECT_EQ(f.heard.cancelled, 0);

    f.tapWindow(f.onWindow(f.picker->cancelButton()).center());
    EXPECT_EQ(f.heard.cancelled, 1);
}

// A folder of large and lying pictures: a BMP and a GIF of 5500 x 5500 (decoded whole by
// any reader), an interlaced PNG of as many pixels and a progressive JPEG of 7000 x 7000
// (decoded whole in a format otherwise scaled: beyond the budget of such decodes) and an
// icon whose directory says 1 x 1 over a PNG of
// 5500 x 5500. Their thumbnails take what thumbnails of the pixels of their tiles take,
// each keeping its grey tile; a pick of the icon is refused once decoded and says so.
TEST(PhotoLibrary, LargeOrLyingPicturesGetNoThumbnailAndAPickRefusedSaysSo)
{
    constexpr QSize kHuge(5500, 5500);
    Library library;
    const QString photo = library.add(QStringLiteral("photo.jpg"), Qt::darkGreen, 30, QSize(300, 200));
    const QStringList hostile = {
        library.addBytes(QStringLiteral("huge.bmp"), testsupport::flatBmp(kHuge, true), 1),
        library.addBytes(QStringLiteral("huge.gif"), testsupport::flatGif(kHuge, kHuge), 2),
        library.addBytes(QStringLiteral("progressive.jpg"), testsupport::jpegDeclaring({7000, 7000}, true), 3),
        library.addBytes(QStringLiteral("interlaced.png"), testsupport::interlacedPng(kHuge), 4),
        library.addBytes(QStringLiteral("icon.png"), testsupport::icoAround(testsupport::flatPng(kHuge), {1, 1}), 5),
    };

    testsupport::returnFreedMemory();
    testsupport::MemoryGrowth memory;
    Shown f(Idiom::Phone, library.folder.path());
    ASSERT_TRUE(f.thumbnailsIn({photo}));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            memory.sample();
            for (const QString &path : hostile) {
                if (!f.picker->thumbnailDecided(path))
                    return false;
            }
            return true;
        },
        30000));
    const double peakMb = memory.peakMb();
    std::printf("thumbnails of five large or lying pictures: peak %.1f MB\n", peakMb);
    for (const QString &path : hostile)
        EXPECT_TRUE(f.picker->thumbnailForPath(path).isNull()) << path.toStdString();
    if (!testsupport::underSanitizer()) {
        EXPECT_LT(peakMb, 60) << "each decoded whole would take 121 MB or more";
    }

    ASSERT_EQ(f.picker->picturePaths().value(4), hostile.last());
    f.tapTile(4);
    ASSERT_TRUE(f.showsRefusal());
    EXPECT_FALSE(f.heard.picked) << "the icon holds a picture larger than its directory says";
    f.clock.advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(f.window.grab().save(shotPath(QStringLiteral("photo_library_refused.png"))));
}

// A camera's photo of 48 megapixels (8000 x 6000) is picked decoded within the bound of a
// picked picture, its aspect kept: what an avatar or a cover is cropped from, not the
// 192 MB of its every pixel (some 50 MB, rather than the 125 MB of a decode at the
// bound scaled again).
TEST(PhotoLibrary, AFortyEightMegapixelPhotoIsPickedDecodedWithinTheBound)
{
    Library library;
    const QString photo = library.addBytes(QStringLiteral("camera.jpg"), testsupport::flatBaselineJpeg({8000, 6000}), 1);
    Shown f(Idiom::Phone, library.folder.path());
    ASSERT_EQ(f.picker->picturePaths().value(0), photo);
    testsupport::returnFreedMemory();
    testsupport::MemoryGrowth memory;
    f.tapTile(0);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            memory.sample();
            return f.heard.picked.has_value();
        },
        20000));
    const double peakMb = memory.peakMb();
    std::printf("a 48-MP photo picked: peak %.1f MB\n", peakMb);
    EXPECT_EQ(f.heard.picked->originalImage.size(), QSize(4000, 3000)) << "halved by the decoder";
    if (!testsupport::underSanitizer()) {
        EXPECT_LT(peakMb, 90);
    }
    EXPECT_EQ(ImagePickerController::kPickedSide, 4096);
}

} // namespace
