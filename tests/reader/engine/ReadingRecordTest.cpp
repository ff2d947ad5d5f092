// Reading positions: created at the first chapter, saved, kept per account, and merged
// with the positions the service reports.

#include "ReaderDataTestSupport.h"

#include "data/store/DBService.h"
#include "foundation/values/NSDateExtension.h"
#include "reader/engine/NovelViewViewModel.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/NovelViews.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"

using namespace readertest;

namespace {

// The service keeps the current record in memory between calls, so the order of calls in a test
// decides what is cached and what has reached the database.
ReadingRecordService &positions()
{
    return ReadingRecordService::sharedInstance();
}

// Two calls with one id give two separate Book objects, so a test that calls this twice also
// checks that the service finds a record by the book's id and not by the object.
Book onlineBook(qint64 id = kNovelId)
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = id;
    return Book::bookWithNovel(novel);
}

// The id is given as a positive number, but the book's records are stored under its negative: 7
// here is looked up below as bookId -7.
Book localBook(qint64 localId = 7)
{
    auto local = std::make_shared<LocalNovel>();
    local->novelId = localId;
    return Book::bookWithLocalNovel(local);
}

// Rows come in order of _id, which lets a test tell one account's record from another's by index.
// A failed query gives an empty list, so a caller that takes first() needs a row to be there.
QList<ReadingRecord> storedRecords(qint64 bookId)
{
    return DBService::sharedDefaultInstance()
        .exeQueryForObjList<ReadingRecord>("select * from ReadingRecord where bookId = ? order by _id", {bookId})
        .value_or(QList<ReadingRecord>());
}

NovelViews reported(qint64 chapterId, qint64 millis)
{
    NovelViews views;
    views.novelId = kNovelId;
    views.chapterId = chapterId;
    views.lastViewTime = QDateTime::fromMSecsSinceEpoch(millis);
    return views;
}

} // namespace

using ReadingRecordTest = ReaderDataFixture;

// The directory and the account both come before the first load, because the record takes its
// chapter and its account when it is created.
TEST_F(ReadingRecordTest, OpeningABookCreatesARecordAtItsFirstChapterForTheSignedInAccount)
{
    loadDirectory();
    signIn(7);
    const std::shared_ptr<ReadingRecord> record = positions().loadReadingRecord(onlineBook());
    // In a record articleId is the chapter and chapterId the volume, whereas NovelViews carries
    // the chapter in its chapterId.
    EXPECT_EQ(record->articleId, kChapter1);
    EXPECT_EQ(record->chapterId, kVolume1);
    EXPECT_EQ(record->pos, 0);
    EXPECT_EQ(record->accountId, 7);
    EXPECT_EQ(record->updateTime % 1000, 0);
    EXPECT_EQ(storedRecords(kNovelId).size(), 1);
    // Compares pointers: a second load must hand back the same object, not an equal copy.
    EXPECT_EQ(positions().loadReadingRecord(onlineBook()), record);
}

TEST_F(ReadingRecordTest, ARecordMadeBeforeTheDirectoryIsCompletedOnceEntriesAreStored)
{
    const std::shared_ptr<ReadingRecord> record = positions().loadReadingRecord(onlineBook());
    // Without a directory there is no first chapter to point at, and articleId 0 stands for that.
    // The next load of the same book fills it in.
    EXPECT_EQ(record->articleId, 0);
    EXPECT_EQ(record->accountId, 0);
    loadDirectory();
    EXPECT_EQ(positions().loadReadingRecord(onlineBook())->articleId, kChapter1);
}

TEST_F(ReadingRecordTest, SavedPositionsAreWrittenAndAVolumeOfZeroKeepsTheStoredOne)
{
    loadDirectory();
    const Book book = onlineBook();
    positions().savePos(120, kChapter3, kVolume2, book);
    // The arguments are position, chapter, volume and book. With volume 0 the record goes to
    // kChapter2 yet keeps kVolume2 from the call before; the volume is not looked up from the
    // chapter.
    positions().savePos(240, kChapter2, 0, book);
    const ReadingRecord stored = storedRecords(kNovelId).first();
    EXPECT_EQ(stored.articleId, kChapter2);
    EXPECT_EQ(stored.chapterId, kVolume2);
    EXPECT_EQ(stored.pos, 240);

    positions().saveLocalPos(99, localBook());
    EXPECT_EQ(storedRecords(-7).first().pos, 99);
}

TEST_F(ReadingRecordTest, SwitchingBooksWritesTheCachedRecordBeforeLoadingTheOther)
{
    loadDirectory();
    const Book a = onlineBook();
    const Book b = onlineBook(42);
    std::shared_ptr<ReadingRecord> recordA = positions().loadReadingRecord(a);
    recordA->pos = 77; // the page model moves the shared record in memory
    // Loading b takes a's place in memory, and that is what writes the 77. The 5 set here is
    // likewise only in memory until a is loaded again, so the check on book 42 has to come last.
    positions().loadReadingRecord(b)->pos = 5;
    EXPECT_EQ(storedRecords(kNovelId).first().pos, 77);
    EXPECT_EQ(positions().loadReadingRecord(a)->pos, 77);
    EXPECT_EQ(storedRecords(42).first().pos, 5);
}

TEST_F(ReadingRecordTest, ThePositionOfOneAccountNeverMovesAnothersAndALocalBookIsShared)
{
    loadDirectory();
    const Book book = onlineBook();
    positions().savePos(300, kChapter2, kVolume1, book); // signed out: account 0

    signIn(7);
    // The cached record belongs to nobody signed in; account 7 gets its own.
    const std::shared_ptr<ReadingRecord> mine = positions().loadReadingRecord(book);
    EXPECT_EQ(mine->accountId, 7);
    EXPECT_EQ(mine->articleId, kChapter1);
    // This save goes to account 7's record. The signed-out row was created first, so it is
    // stored[0] and must still hold kChapter2 at 300.
    positions().savePos(10, kChapter3, kVolume2, book);

    const QList<ReadingRecord> stored = storedRecords(kNovelId);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].accountId, 0);
    EXPECT_EQ(stored[0].articleId, kChapter2);
    EXPECT_EQ(stored[0].pos, 300);
    EXPECT_EQ(stored[1].pos, 10);

    AccountService::lostAccountSessions();
    ASSERT_FALSE(AccountService::currentAccount());
    // The record in memory is account 7's, so the service has to pass it over and find the row of
    // account 0 again.
    EXPECT_EQ(positions().loadReadingRecord(book)->pos, 300);

    // A local book's one record is found whoever is signed in.
    positions().saveLocalPos(55, localBook());
    signIn(8);
    positions().loadReadingRecord(book); // another book takes the local one's place in memory
    EXPECT_EQ(positions().loadReadingRecord(localBook())->pos, 55);
    EXPECT_EQ(storedRecords(-7).size(), 1);
}

TEST_F(ReadingRecordTest, AServerPositionMovesTheRecordOnlyWhenStrictlyNewer)
{
    signIn(7);
    const qint64 local = NSDateExtension::currMillis();
    ReadingRecord record;
    record.accountId = 7;
    record.bookId = kNovelId;
    record.chapterId = kVolume1;
    record.articleId = kChapter1;
    record.pos = 500;
    record.updateTime = local;
    ASSERT_TRUE(DBService::sharedDefaultInstance().create(record));

    struct Case {
        const char *name;
        qint64 chapterId;
        qint64 millis;
        qint64 articleId, pos, updateTime;
    } cases[] = {
        {"same time", kChapter2, local, kChapter1, 500, local},
        {"older", kChapter2, local - 10000, kChapter1, 500, local},
        {"newer, same chapter", kChapter1, local + 5000, kChapter1, 500, local + 5000},
        {"newer, other chapter", kChapter3, local + 10000, kChapter3, 0, local + 10000},
    };
    // The cases share one row that is not reset, so their order matters: the third moves
    // updateTime to local + 5000, and the fourth is newer than that too. A newer time for the same
    // chapter keeps pos 500, while another chapter starts at 0. The volume stays kVolume1 because
    // these reports name none.
    for (const Case &c : cases) {
        const NovelViews views = reported(c.chapterId, c.millis);
        ContentsService::sharedInstance().saveReadingRecord(&views);
        const ReadingRecord stored = storedRecords(kNovelId).first();
        EXPECT_EQ(stored.articleId, c.articleId) << c.name;
        EXPECT_EQ(stored.pos, c.pos) << c.name;
        EXPECT_EQ(stored.updateTime, c.updateTime) << c.name;
        EXPECT_EQ(stored.chapterId, kVolume1) << c.name;
    }
    ContentsService::sharedInstance().saveReadingRecord(nullptr);
    EXPECT_EQ(storedRecords(kNovelId).size(), 1);
}

TEST_F(ReadingRecordTest, AServerPositionWithoutALocalRecordCreatesOneForTheSignedInAccount)
{
    signIn(9);
    // The extra 500 ms show the cut to whole seconds: 1700000000500 is stored as 1700000000000.
    // With no earlier record to keep a volume from, chapterId stays 0.
    const NovelViews views = reported(kChapter3, 1700000000500LL);
    ContentsService::sharedInstance().saveReadingRecord(&views);
    const QList<ReadingRecord> stored = storedRecords(kNovelId);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].accountId, 9);
    EXPECT_EQ(stored[0].articleId, kChapter3);
    EXPECT_EQ(stored[0].chapterId, 0);
    EXPECT_EQ(stored[0].pos, 0);
    EXPECT_EQ(stored[0].updateTime, 1700000000000LL);

    // The reader then opens the book at that chapter.
    EXPECT_EQ(positions().loadReadingRecord(onlineBook())->articleId, kChapter3);
}

// The position as a view model: it shows the book's record and moves it, the volume
// staying where it was; it shares the record the reader saves into.
TEST_F(ReadingRecordTest, TheNovelViewViewModelShowsAndSavesTheSharedRecord)
{
    loadDirectory();
    const Book book = onlineBook();
    positions().savePos(120, kChapter3, kVolume2, book);
    NovelViewViewModel model(book);
    EXPECT_EQ(model.readingRecord(), positions().readingRecord());
    EXPECT_EQ(model.bookId().value(), kNovelId);
    EXPECT_EQ(model.articleId().value(), kChapter3);
    EXPECT_EQ(model.pos().value(), 120);

    QList<qint64> seen;
    const platform::reactive::Disposable watching = model.pos().signal().subscribe([&seen](qint64 pos) { seen << pos; });
    model.savePosition(40, kChapter2);
    // The 120 is there because subscribing delivers the current value at once; the 40 comes from
    // the save.
    EXPECT_EQ(seen, (QList<qint64>{120, 40}));
    EXPECT_EQ(model.articleId().value(), kChapter2);
    const ReadingRecord stored = storedRecords(kNovelId).first();
    EXPECT_EQ(stored.articleId, kChapter2);
    EXPECT_EQ(stored.pos, 40);
    EXPECT_EQ(stored.chapterId, kVolume2);

    // What the reader saves shows at once, with no reload.
    positions().savePos(7, kChapter1, 0, book);
    EXPECT_EQ(model.articleId().value(), kChapter1);
    EXPECT_EQ(model.pos().value(), 7);
    EXPECT_EQ(seen, (QList<qint64>{120, 40, 7}));
}

// Every change of the shared record reaches the model: saves by others, and the first
// chapter a record made before the directory was stored is pointed at.
TEST_F(ReadingRecordTest, TheNovelViewViewModelFollowsEveryChangeOfTheSharedRecord)
{
    const Book book = onlineBook();
    // The model is built before the directory is stored, so the later completion of the record has
    // to reach a model that already exists.
    NovelViewViewModel model(book);
    ASSERT_EQ(model.articleId().value(), 0) << "no directory stored yet";
    QList<qint64> articles;
    const platform::reactive::Disposable watching = model.articleId().signal().subscribe(
        [&articles](qint64 id) { articles << id; });

    // The reader opens the book once its directory is stored: the record is completed.
    loadDirectory();
    positions().loadReadingRecord(book);
    EXPECT_EQ(model.articleId().value(), kChapter1);

    // The reader's saves and another model's reach it too.
    positions().savePos(30, kChapter2, 0, book);
    EXPECT_EQ(model.articleId().value(), kChapter2);
    EXPECT_EQ(model.pos().value(), 30);
    NovelViewViewModel other(book);
    other.savePosition(55, kChapter3);
    EXPECT_EQ(model.articleId().value(), kChapter3);
    EXPECT_EQ(model.pos().value(), 55);
    // The leading 0 is the value at subscription. Each later chapter shows up once, so no change
    // is announced twice.
    EXPECT_EQ(articles, (QList<qint64>{0, kChapter1, kChapter2, kChapter3}));

    // Another book's record is not this model's.
    const Book local = localBook();
    // This save is for another book than the model's; a model that took its values from whatever
    // was saved last would now show 9.
    positions().saveLocalPos(9, local);
    EXPECT_EQ(model.pos().value(), 55);
    EXPECT_EQ(model.articleId().value(), kChapter3);
}
