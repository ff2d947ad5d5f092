// Parts of the shelf's screens on their own: the new-update rule of the grid, the grid
// cell's covers (a novel's kept cover file is named by the digest of its address, in its
// folder, and read from there; a local book always shows the default cover; a reused
// cell forgets its entry; download progress followed once a second), and the pocket strip (glyphs, the mark across list
// changes, taps, content width).

#include "BookShelf/BookShelfPocketTypeViewModel.h"
#include "BookShelf/BookcaseService.h"
#include "BookShelf/screens/BookShelfListViewController.h"
#include "BookShelf/screens/BookShelfPocketTagView.h"
#include "BookShelf/screens/BookViewCell.h"
#include "account/settings/SettingService.h"
#include "audio/AlbumRecords.h"
#include "foundation/values/Hairline.h"
#include "library/records/NovelCoverFile.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/Sandbox.h"
#include "platform/Screen.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "shell/LocaleService.h"

#include "TestPictures.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(ShelfGridRules, TheBadgeShowsWhenTheLastVisitIsNoLaterThanTheUpdate)
{
    const QDateTime update = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    const struct {
        QDateTime updated;
        QDateTime visited;
        bool badge;
    } cases[] = {
        {update, update, true},       {update, update.addSecs(-60), true}, {update, update.addSecs(1), false},
        {QDateTime(), update, false}, {update, QDateTime(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BookShelfListViewController::showsNewFlag(c.updated, c.visited), c.badge)
            << c.updated.toString(Qt::ISODate).toStdString() << " / " << c.visited.toString(Qt::ISODate).toStdString();
}

MyNovel onlineNovel(qint64 id, const QString &cover)
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = id;
    novel->novelName = QStringLiteral("书%1").arg(id);
    novel->novelCover = cover;
    return MyNovel::withNovel(novel);
}

// The kept cover is read back as it was kept.
bool isRed(const QImage &image)
{
    const QColor c = image.pixelColor(5, 5);
    return c.red() > 240 && c.green() < 16 && c.blue() < 16;
}

TEST(BookViewCell, ANovelsCoverIsKeptUnderTheDigestOfItsAddressAndReadFromThere)
{
    // An address whose last part climbs out of the folder names no file.
    const MyNovel entry = onlineNovel(77, QStringLiteral("http://127.0.0.1:9/covers/..%2F..%2Fevil.jpg"));
    const QString file = NovelCoverFile::path(*entry.novel);
    ASSERT_FALSE(file.isEmpty());
    const QString folder = QDir(platform::Sandbox::cachesPath()).filePath(QStringLiteral("NovelImageCache/77"));
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_FALSE(QFileInfo(file).fileName().contains(QStringLiteral("evil")));
    ASSERT_TRUE(NovelCoverFile::saveNovelCoverImage(*entry.novel, testsupport::flatPng(QSize(40, 60), Qt::red)));

    BookViewCell cell;
    cell.setFrame(QRectF(0, 0, 92, 151));
    cell.setToBookCell(entry, false, false);
    EXPECT_EQ(cell.bookTitleLabel()->text(), QStringLiteral("书77"));
    EXPECT_TRUE(isRed(cell.bookCoverImageView()->image()));

    // Reused for a local book: no mark of the last entry, the default cover, whatever the
    // book's cover address says.
    cell.setNewFlag(true);
    cell.prepareForReuse();
    EXPECT_FALSE(cell.myNovel().has_value());
    EXPECT_TRUE(cell.bookTitleLabel()->text().isEmpty());
    EXPECT_FALSE(cell.lastestTagView()->isVisibleTo(&cell));
    auto local = std::make_shared<LocalNovel>();
    local->novelId = 2;
    local->name = QStringLiteral("山居笔记.txt");
    local->cover = entry.novel->novelCover;
    cell.setToBookCell(MyNovel::withLocalNovel(local), false, false);
    EXPECT_TRUE(cell.localTagView()->isVisibleTo(&cell));
    EXPECT_FALSE(isRed(cell.bookCoverImageView()->image()));
}

// A novel whose cover is still on its way shows the default cover, never the cover the
// cell showed before, also when the cell is filled again without a reset.
TEST(BookViewCell, ANovelWhoseCoverIsOnItsWayShowsTheDefaultCover)
{
    const MyNovel kept = onlineNovel(91, QStringLiteral("http://127.0.0.1:9/covers/91.png"));
    ASSERT_TRUE(NovelCoverFile::saveNovelCoverImage(*kept.novel, testsupport::flatPng(QSize(40, 60), Qt::red)));
    BookViewCell cell;
    cell.setFrame(QRectF(0, 0, 92, 151));
    const QImage defaultCover = cell.bookCoverImageView()->image();
    ASSERT_FALSE(defaultCover.isNull());
    cell.setToBookCell(kept, false, false);
    ASSERT_TRUE(isRed(cell.bookCoverImageView()->image()));

    cell.setToBookCell(onlineNovel(92, QStringLiteral("http://127.0.0.1:9/covers/92.png")), false, false);
    EXPECT_FALSE(isRed(cell.bookCoverImageView()->image()));
    EXPECT_EQ(cell.bookCoverImageView()->image(), defaultCover);
}

TEST(BookViewCell, EditModeHidesTheBadgeAndSelectionOnlyWorksThere)
{
    BookViewCell cell;
    cell.setFrame(QRectF(0, 0, 92, 151));
    cell.setToBookCell(onlineNovel(5, QString()), false, false);
    cell.setBookSelected(true);
    EXPECT_FALSE(cell.selectedBook());
    cell.prepareForReuse();
    cell.setToBookCell(onlineNovel(5, QString()), true, false);
    cell.setNewFlag(true);
    EXPECT_FALSE(cell.lastestTagView()->isVisibleTo(&cell));
    EXPECT_TRUE(cell.grayView()->isVisibleTo(&cell));
    cell.setBookSelected(true);
    EXPECT_TRUE(cell.selectedBook());
}

// The queues as the cell reads them, changed by the test between ticks.
struct FakeQueues {
    BookViewCell::QueuedDownloads album;
    double novel = 1;
    int reads = 0;

    FakeQueues()
    {
        BookViewCell::setDownloadProgressSource({[this](qint64) {
                                                     ++reads;
                                                     return album;
                                                 },
                                                 [this](qint64) {
                                                     ++reads;
                                                     return album;
                                                 },
                                                 [this](qint64) {
                                                     ++reads;
                                                     return novel;
                                                 }});
    }
    ~FakeQueues() { BookViewCell::setDownloadProgressSource({}); }
};

MyNovel albumEntry(qint64 id)
{
    auto album = std::make_shared<Album>();
    album->albumId = id;
    album->name = QStringLiteral("雾港来信");
    return MyNovel::withAlbum(album);
}

TEST(BookViewCell, AnAlbumShowsItsCurrentFileAndQueuedCountUntilNothingIsLeft)
{
    using namespace std::chrono_literals;
    platform::ManualClock clock;
    FakeQueues queues;
    BookViewCell cell;
    cell.setFrame(QRectF(0, 0, 92, 151));

    // Not wanted (favourites, edit mode): nothing is read or shown.
    queues.album = {12, 0.375};
    cell.setToBookCell(albumEntry(5001), false, false);
    EXPECT_TRUE(cell.audioTagView()->isVisibleTo(&cell));
    EXPECT_FALSE(cell.downloadContainerView()->isVisibleTo(&cell));
    EXPECT_EQ(queues.reads, 0);

    cell.prepareForReuse();
    cell.setToBookCell(albumEntry(5001), false, true);
    EXPECT_TRUE(cell.downloadContainerView()->isVisibleTo(&cell));
    EXPECT_EQ(cell.downloadLabel()->text(), QStringLiteral("37.5% (12)"));
    EXPECT_DOUBLE_EQ(cell.downloadProgress(), 0.375);

    // Another album's file is in transfer: this one shows 0.0% and its own count.
    queues.album = {3, 0};
    clock.advance(1s);
    EXPECT_EQ(cell.downloadLabel()->text(), QStringLiteral("0.0% (3)"));

    // The last file done: the box goes within a second and the poll stops.
    queues.album = {0, 1};
    clock.advance(1s);
    EXPECT_FALSE(cell.downloadContainerView()->isVisibleTo(&cell));
    EXPECT_FALSE(cell.isFollowingDownload());
    const int reads = queues.reads;
    clock.advance(3s);
    EXPECT_EQ(queues.reads, reads);
}

TEST(BookViewCell, ANovelShowsItsFetchedShareAndAReusedCellForgetsThePoll)
{
    using namespace std::chrono_literals;
    platform::ManualClock clock;
    FakeQueues queues;
    BookViewCell cell;
    cell.setFrame(QRectF(0, 0, 92, 151));

    // No task, or everything fetched: no box and no poll.
    cell.setToBookCell(onlineNovel(5, QString()), false, true);
    EXPECT_FALSE(cell.downloadContainerView()->isVisibleTo(&cell));
    EXPECT_FALSE(cell.isFollowingDownload());

    cell.prepareForReuse();
    queues.novel = 0.25;
    cell.setToBookCell(onlineNovel(5, QString()), false, true);
    EXPECT_EQ(cell.downloadLabel()->text(), QStringLiteral("25.0%"));
    queues.novel = 0.5;
    clock.advance(1s);
    EXPECT_EQ(cell.downloadLabel()->text(), QStringLiteral("50.0%"));
    EXPECT_TRUE(cell.isFollowingDownload());

    cell.prepareForReuse();
    EXPECT_FALSE(cell.isFollowingDownload());
    EXPECT_FALSE(cell.downloadContainerView()->isVisibleTo(&cell));
    EXPECT_EQ(cell.downloadLabel()->text(), QStringLiteral("0.0%"));
    EXPECT_DOUBLE_EQ(cell.downloadProgress(), 0);
    const int reads = queues.reads;
    clock.advance(2s);
    EXPECT_EQ(queues.reads, reads);
}

Pocket pocket(qint64 id, qint64 typeId, const QString &name)
{
    Pocket p;
    p.pocketId = id;
    p.typeId = typeId;
    p.name = name;
    return p;
}

TEST(BookShelfPocketTagView, GlyphsMarkTheKindsOfPocket)
{
    const struct {
        Pocket pocket;
        int channel;
        char16_t glyph;
    } cases[] = {
        {pocket(0, 0, "全部"), 0, 0},
        {pocket(388, 3, "有声"), 0, u'\uE941'},
        {pocket(390, 1, "漫画"), 1, u'\uE95C'},
        {pocket(-1, 1, "小说"), 1, u'\uE957'},
        {pocket(-1, 0, "本地上传"), 0, u'\uE908'},
        {pocket(301, 2, "我的书架"), 0, 0},
    };
    for (const auto &c : cases) {
        const QString glyph = BookShelfPocketTagView::glyphFor(c.pocket, c.channel);
        EXPECT_EQ(glyph, c.glyph ? QString(QChar(c.glyph)) : QString()) << c.pocket.name.toStdString();
    }
}

// A pocket is named as the user named it: traditional Chinese converts the interface's
// own texts, not the names.
TEST(BookShelfPocketTagView, APocketsNameShowsAsStoredAlsoInTraditionalChinese)
{
    SettingService::sharedInstance().saveInteger(1, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    BookShelfPocketTagView strip(QRectF(0, 0, 375, 44));
    strip.setTagList({pocket(0, 0, "全部"), pocket(301, 2, QStringLiteral("书单"))});
    SettingService::sharedInstance().saveInteger(0, QStringLiteral("is.tc"));
    LocaleService::sharedInstance().reloadBundle();
    ASSERT_EQ(strip.tagButtons().size(), 2);
    EXPECT_EQ(strip.tagButtons().at(0)->name(), QStringLiteral("全部"));
    EXPECT_EQ(strip.tagButtons().at(1)->name(), QStringLiteral("书单"));
}

TEST(BookShelfPocketTagView, TheMarkStaysOnTheChosenPocketOrMovesToTheOneInItsPlace)
{
    auto model = std::make_shared<BookShelfPocketTypeViewModel>();
    QList<qint64> chosen;
    model->pocketTypeChangeSignal().subscribe([&](const std::shared_ptr<Pocket> &p) { chosen << p->pocketId; },
                                              [](const auto &) {}, [] {});
    BookShelfPocketTagView strip(QRectF(0, 0, 375, 44));
    strip.setShowBottomSplitLine(true);
    strip.bindViewModel(model);
    const QList<Pocket> three{pocket(0, 0, "全部"), pocket(301, 2, "甲"), pocket(302, 2, "乙")};
    strip.setTagList(three);
    ASSERT_EQ(strip.tagButtons().size(), 3);
    // The bottom line, a pixel high, one point above the bottom edge and as long as the
    // screen's longer side.
    ASSERT_NE(strip.splitLineView(), nullptr);
    testsupport::waitUntil([&] { return strip.splitLineView()->frame().height() > 0; });
    const QSizeF screen = platform::Screen::mainBounds().size();
    EXPECT_EQ(strip.splitLineView()->frame(), QRectF(0, 43, qMax(screen.width(), screen.height()), hairline()));
    EXPECT_TRUE(strip.tagButtons().at(0)->isSelected());
    EXPECT_TRUE(chosen.isEmpty()) << "全部 is what no choice means";

    strip.tagButtons().at(1)->sendTouchUpInside();
    EXPECT_EQ(chosen, QList<qint64>{301});
    strip.tagButtons().at(1)->sendTouchUpInside();
    EXPECT_EQ(chosen, QList<qint64>{301}) << "the marked tag sends nothing";

    // Still listed: the mark follows it to its new place.
    strip.setTagList({pocket(0, 0, "全部"), pocket(300, 2, "丙"), pocket(301, 2, "甲")});
    EXPECT_EQ(strip.selectIndex(), 2);
    EXPECT_TRUE(strip.tagButtons().at(2)->isSelected());
    // Gone: the pocket in its place is marked and chosen; past the end, the first.
    strip.setTagList({pocket(0, 0, "全部"), pocket(300, 2, "丙"), pocket(302, 2, "乙")});
    EXPECT_EQ(strip.selectPocketId(), 302);
    EXPECT_EQ(chosen.last(), 302);
    strip.setTagList({pocket(0, 0, "全部")});
    EXPECT_EQ(strip.selectIndex(), 0);
    EXPECT_EQ(chosen.last(), 0);

    // The tags run 16 apart from 16 in; the content ends 8 after the last.
    strip.setTagList(three + QList<Pocket>{pocket(303, 2, QStringLiteral("一个名字很长很长很长很长的分类"))});
    testsupport::waitUntil([&] {
        return strip.tagButtons().size() == 4 && strip.contentSize().width() == strip.tagButtons().last()->frame().right() + 8;
    });
    const QRectF first = strip.tagButtons().first()->frame();
    const QRectF last = strip.tagButtons().last()->frame();
    EXPECT_EQ(first.left(), 16);
    EXPECT_EQ(first.top(), 8);
    EXPECT_EQ(first.height(), 28);
    EXPECT_GT(last.right(), 375);
    EXPECT_EQ(strip.contentSize().width(), last.right() + 8);
    strip.setTagList({});
    EXPECT_TRUE(strip.tagButtons().isEmpty());
}

} // namespace
