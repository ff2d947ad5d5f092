// Clearing a novel's reader data, finding a novel among the kept lists, and the rule
// that clears novel data at a session end.

#include "ReaderDataTestSupport.h"

#include "data/store/DBService.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Bookmark.h"
#include "reader/engine/data/Chapter.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelService.h"
#include "reader/engine/data/PrefetchImageService.h"
#include "reader/engine/data/ReadingRecord.h"

#include <QDir>
#include <QFile>

using namespace readertest;

namespace {

DBService &db()
{
    return DBService::sharedDefaultInstance();
}

// One row in each reader table for `bookId`, and a picture in its folder.
void storeBookData(qint64 bookId)
{
    Chapter volume;
    volume.bookId = bookId;
    // The volume is stored first because the entry takes its id, and the entry before the text,
    // which shares the entry's id. A failing ASSERT leaves just this helper, not the test that
    // called it.
    ASSERT_TRUE(db().create(volume, bookId < 0));
    Article entry;
    entry.bookId = bookId;
    entry.chapterId = volume._id;
    ASSERT_TRUE(db().create(entry, bookId < 0));
    ArticleContent text;
    text._id = entry._id;
    text.bookId = bookId;
    text.content = QString::fromUtf8("正文");
    ASSERT_TRUE(db().create(text));
    Bookmark mark;
    mark.bookId = bookId;
    ASSERT_TRUE(db().create(mark));
    ReadingRecord record;
    record.bookId = bookId;
    record.pos = 42;
    ASSERT_TRUE(db().create(record));
    // Opening a file doesn't create its folder, so the write depends on the folder being there
    // once buildNovelCacheDir has returned.
    QFile picture(PrefetchImageService::buildNovelCacheDir(bookId) + "/p.png");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("png");
}

qint64 rowsOf(const char *table, qint64 bookId)
{
    // The table name is put into the statement as text because SQL can't bind an identifier; the
    // book id is bound.
    return db().exeQueryForInt(QStringLiteral("select count(*) from %1 where bookId = ?").arg(table), {bookId});
}

bool hasReaderData(qint64 bookId)
{
    // False means that the three tables and the picture folder are all empty of this book; true
    // needs just one of them to hold something. Bookmarks and reading records are left out because
    // clearing keeps them.
    return rowsOf("Chapter", bookId) + rowsOf("Article", bookId) + rowsOf("ArticleContent", bookId) > 0
           || QDir(PrefetchImageService::sharedInstance().cacheRootDir()).exists(QString::number(bookId));
}

std::shared_ptr<Novel> novel(qint64 id, const QString &name = {})
{
    auto n = std::make_shared<Novel>();
    n->novelId = id;
    n->novelName = name;
    return n;
}

NovelService::NovelList listOf(QList<std::shared_ptr<Novel>> novels)
{
    // The callable holds its own copy of the list. One that returns an empty list counts as
    // installed, unlike the empty value passed in TearDown.
    return [novels] { return novels; };
}

// The lists are set through static calls and would outlast a test, so they are taken out again
// before the base fixture is torn down.
struct NovelDataClearingTest : ReaderDataFixture {
    void TearDown() override
    {
        NovelService::setShelfNovels({});
        NovelService::setDownloadedNovels({});
        NovelService::setHistoryNovels({});
        ReaderDataFixture::TearDown();
    }
};

} // namespace

TEST_F(NovelDataClearingTest, ClearingANovelDeletesItsChaptersTextsAndPicturesButKeepsItsBookmarksAndPosition)
{
    storeBookData(kNovelId);
    storeBookData(42);
    storeBookData(-kNovelId); // a local text book whose id has the same digits

    NovelService::clearCacheNovelDataByNovelId(kNovelId);

    EXPECT_FALSE(hasReaderData(kNovelId));
    EXPECT_EQ(rowsOf("ReadingRecord", kNovelId), 1);
    EXPECT_EQ(rowsOf("Bookmark", kNovelId), 1);
    EXPECT_TRUE(hasReaderData(42));
    // Counted table by table, since hasReaderData would be content with one survivor. A deletion
    // that ignored the sign of the id would show here.
    EXPECT_EQ(rowsOf("Article", -kNovelId), 1);
    EXPECT_EQ(rowsOf("ArticleContent", -kNovelId), 1);
}

TEST_F(NovelDataClearingTest, AClearedNovelIsFetchedAgainAndReopensAtItsStoredPosition)
{
    loadDirectory();
    ASSERT_TRUE(waitForTextNotice(kChapter2));
    Novel cleared;
    // Nothing but the id is filled in, so the clearing has to manage with that.
    cleared.novelId = kNovelId;
    NovelService::clearNovelData(cleared);
    EXPECT_EQ(ContentsService::sharedInstance().articleCountWithBook(kNovelId), 0);
    loadDirectory();
    // The directory has to be stored again in full, with its 4 entries; the 0 above shows that
    // they are not left over from the first load.
    EXPECT_EQ(ContentsService::sharedInstance().articleCountWithBook(kNovelId), 4);
}

TEST_F(NovelDataClearingTest, ANovelIsLookedUpOnTheShelfThenInTheDownloadsThenInTheHistory)
{
    EXPECT_FALSE(NovelService::loadNovel(1));
    // The same ids appear in several lists under different names, so the name tells which list
    // answered. Novel 2 is missing from the shelf and must come from the downloads although the
    // history has it too.
    NovelService::setShelfNovels(listOf({novel(1, "shelf")}));
    NovelService::setDownloadedNovels(listOf({novel(1, "downloads"), novel(2, "downloads")}));
    NovelService::setHistoryNovels(listOf({novel(1, "history"), novel(2, "history"), novel(kNovelId, "history")}));
    EXPECT_EQ(NovelService::loadNovel(1)->novelName, "shelf");
    EXPECT_EQ(NovelService::loadNovel(2)->novelName, "downloads");
    EXPECT_EQ(NovelService::loadNovel(kNovelId)->novelName, "history");
    EXPECT_FALSE(NovelService::loadNovel(3));
}

TEST_F(NovelDataClearingTest, SessionEndClearsOnlyShelfNovelsThatAreNeitherDownloadedNorInTheHistory)
{
    // The result is not used. The call makes sure that the shared instance exists before the
    // session is lost.
    NovelService::sharedInstance();
    const qint64 downloaded = 1, read = 2, neither = kNovelId, both = 4, offShelf = 5;
    for (qint64 id : {downloaded, read, neither, both, offShelf})
        storeBookData(id);
    // The novel to clear is on the shelf twice but must be reported once. Of the others, 1 is
    // downloaded, 2 is in the history, 4 is in both, and 5 has data but is not on the shelf.
    NovelService::setShelfNovels(listOf({novel(downloaded), novel(read), novel(neither), novel(both), novel(neither)}));
    NovelService::setDownloadedNovels(listOf({novel(downloaded), novel(both)}));
    NovelService::setHistoryNovels(listOf({novel(read), novel(both)}));
    EXPECT_EQ(NovelService::novelIdsToClearAtSessionLoss(), QList<qint64>{neither});

    signIn(7);
    AccountService::lostAccountSessions();

    EXPECT_FALSE(hasReaderData(neither));
    // The rule at the session's end keeps the reading position, just as clearing a single novel
    // does.
    EXPECT_EQ(rowsOf("ReadingRecord", neither), 1);
    for (qint64 id : {downloaded, read, both, offShelf})
        EXPECT_TRUE(hasReaderData(id)) << id;
}

TEST_F(NovelDataClearingTest, WhileAListIsNotInstalledTheSessionEndDeletesNothing)
{
    NovelService::sharedInstance();
    storeBookData(kNovelId);
    NovelService::setShelfNovels(listOf({novel(kNovelId)}));
    // An installed list with nothing in it, so the download list is the one that is missing.
    NovelService::setHistoryNovels(listOf({}));
    // No download list: the novel might be downloaded.
    EXPECT_TRUE(NovelService::novelIdsToClearAtSessionLoss().isEmpty());
    signIn(7);
    AccountService::lostAccountSessions();
    // The rule prefers keeping too much: as long as it can't tell whether a novel is downloaded,
    // the data stays, even for a shelf novel absent from the history.
    EXPECT_TRUE(hasReaderData(kNovelId));
}
