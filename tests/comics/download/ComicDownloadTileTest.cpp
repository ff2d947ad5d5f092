// The downloaded-chapter tile: plain, with a bar, or done by its fraction, following the
// queue's finished pictures of its own chapter only, and plain again on reuse.

#include "comics/download/ComicCategoryListViewController.h"
#include "comics/reader/records/ComicsChaps.h"
#include "download/ComicImageDownload.h"
#include "platform/Label.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(ComicDownloadTile, TheFractionChoosesPlainBarOrDone)
{
    // The bar shows strictly between 0 and 1. A fraction of 0.999 is not rounded up to done, and
    // anything from 1 upward, such as 1.5, counts as done.
    const struct {
        double fraction;
        bool bar;
        bool done;
    } cases[] = {{0, false, false}, {0.3, true, false}, {0.999, true, false}, {1, false, true}, {1.5, false, true}};
    for (const auto &c : cases) {
        ComicCategoryDownloadCollectionViewCell tile;
        tile.configCellData(QStringLiteral("第1话 上车"), c.fraction);
        EXPECT_EQ(tile.progressVisible(), c.bar) << c.fraction;
        EXPECT_EQ(tile.isDone(), c.done) << c.fraction;
        EXPECT_EQ(tile.titleLabel()->text(), QStringLiteral("第1话 上车")) << "the whole title";
        EXPECT_EQ(tile.titleLabel()->textColor(), c.done ? QColor(Qt::white) : QColor(102, 102, 102));
    }
    ComicCategoryDownloadCollectionViewCell tile;
    tile.configCellData(QStringLiteral("t"), 0.3);
    // Progress alone has to switch the look, without the tile being configured again, because that
    // is all a tile on screen gets when its last picture arrives.
    tile.setDownloadProgress(1.0);
    EXPECT_TRUE(tile.isDone()) << "the last picture finishes the chapter";
    EXPECT_FALSE(tile.progressVisible());
}

// A long title keeps the tile's one line at 13 points; the label ends it where it runs out.
TEST(ComicDownloadTile, ALongTitleStaysOneLineAtThirteenPoints)
{
    ComicCategoryDownloadCollectionViewCell tile;
    // Seventy points are too narrow for this title at 13 points, so shrinking the font or wrapping
    // the text would show in the checks below.
    tile.setFrame(QRectF(0, 0, 70, 40));
    const QString title = QStringLiteral("第128话 一个很长很长很长的章节名字");
    tile.configCellData(title, 0);
    EXPECT_EQ(tile.titleLabel()->text(), title);
    EXPECT_EQ(tile.titleLabel()->font().pixelSize(), 13);
    EXPECT_EQ(tile.titleLabel()->numberOfLines(), 1);
}

TEST(ComicDownloadTile, FollowsOnlyItsOwnChaptersFinishedPicturesUntilReused)
{
    ComicsChaps chapter;
    chapter.pathName = QStringLiteral("a1");
    chapter.chapterTitle = QStringLiteral("第一话");
    ComicCategoryDownloadCollectionViewCell tile;
    tile.configCellData(chapter.chapterTitle, 0.3);
    platform::reactive::Subject<QVariantMap> queue;
    tile.bindComicChaps(chapter, 88, queue.signal());

    const auto send = [&queue](qint64 comicId, const QString &pathName, int code, double percent) {
        queue.sendNext(
            {{QStringLiteral("comic"), ComicImageDownload(comicId, pathName, QStringLiteral("http://x/1.png")).json()},
             {QStringLiteral("code"), code},
             {QStringLiteral("chappercent"), percent}});
        // Runs the event loop after each message, so a tile that reacts through queued events has
        // done so before the check.
        QCoreApplication::processEvents();
    };
    send(88, QStringLiteral("a1"), 1, 0.6);
    EXPECT_DOUBLE_EQ(tile.progress(), 0.6);
    // Each of these three differs from the accepted message in one field only: the chapter, the
    // comic, then the code. Any one getting through would move the progress to 0.9.
    send(88, QStringLiteral("a2"), 1, 0.9);
    send(89, QStringLiteral("a1"), 1, 0.9);
    send(88, QStringLiteral("a1"), 0, 0.9);
    EXPECT_DOUBLE_EQ(tile.progress(), 0.6) << "other chapters, other comics and mere progress";

    tile.prepareForReuse();
    EXPECT_FALSE(tile.progressVisible());
    // This message would have matched before the reuse. The progress stays at 0.6 because reuse
    // hides the bar without resetting the value, so 0.8 here would mean the old binding is still
    // alive.
    send(88, QStringLiteral("a1"), 1, 0.8);
    EXPECT_DOUBLE_EQ(tile.progress(), 0.6) << "a reused tile no longer listens";
}
