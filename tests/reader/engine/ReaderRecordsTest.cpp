// The reader's records: the two book factories and the rows as the database keeps them.

#include "data/store/DBService.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/ArticleContent.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

// The sign keeps the two kinds of book apart: local novel 7 gets _id -7, while an online novel 7
// would get 7. `novelId` stays positive in both.
TEST(ReaderRecordsTest, ALocalBookIsKeyedByTheNegativeOfItsLocalId)
{
    auto local = std::make_shared<LocalNovel>();
    local->novelId = 7;
    local->name = QString::fromUtf8("三体.txt");
    local->path = "/docs/三体.txt";
    local->bytes = 2048;
    local->size = "2 K";
    const Book book = Book::bookWithLocalNovel(local);
    EXPECT_EQ(book._id, -7);
    EXPECT_EQ(book.novelId, 7);
    EXPECT_EQ(book.local, 1);
    EXPECT_EQ(book.novelName, QString::fromUtf8("三体.txt"));
    EXPECT_EQ(book.path, local->path);
    EXPECT_EQ(book.bytes, 2048);
    // Compares the shared pointers, so the book must hold the same LocalNovel object, not a copy
    // of it.
    EXPECT_EQ(book.localNovel, local);
    EXPECT_FALSE(book.novel);
}

TEST(ReaderRecordsTest, AnOnlineBookCopiesTheNovelsFacts)
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = 5000000001LL;
    novel->novelName = QString::fromUtf8("春之卷");
    novel->authorId = 3;
    novel->tags = {"a", "b"};
    novel->allowDown = true;
    novel->autoOrder = true;
    const Book book = Book::bookWithNovel(novel);
    EXPECT_EQ(book._id, 5000000001LL);
    EXPECT_EQ(book.novelId, 5000000001LL);
    EXPECT_EQ(book.local, 0);
    EXPECT_EQ(book.authorId, 3);
    EXPECT_EQ(book.tags, novel->tags);
    EXPECT_TRUE(book.allowDown);
    EXPECT_EQ(book.novel, novel);
    // A null novel is allowed and gives a book with _id 0.
    EXPECT_EQ(Book::bookWithNovel(nullptr)._id, 0);
}

TEST(ReaderRecordsTest, RowsKeepSixtyFourBitIdsAndReadBackWithoutMemoryOnlyState)
{
    DBService &db = DBService::sharedDefaultInstance();
    ArticleContent text;
    text._id = 7000000001LL;
    text.bookId = 5000000001LL;
    text.chapterId = 6000000001LL;
    // Starts with ideographic spaces and ends with a line break, so any trimming on the way to the
    // database or back would show.
    text.content = QString::fromUtf8("　　正文\n");
    // Set to true, the opposite of what is expected back, to prove that the flag is not stored.
    text.isConverting = true;
    ASSERT_TRUE(db.create(text));
    const std::optional<ArticleContent> back = db.getObject<ArticleContent>(7000000001LL);
    // Stops the test on a missing row, since the lines below dereference the optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bookId, 5000000001LL);
    EXPECT_EQ(back->chapterId, 6000000001LL);
    EXPECT_EQ(back->content, text.content);
    EXPECT_FALSE(back->isConverting);

    Article local;
    // The negative key of a local book, as bookWithLocalNovel() makes it.
    local.bookId = -7;
    // The new id is written back into `local`, which is why it can be checked without reading the
    // row.
    ASSERT_TRUE(db.createWithNegativeId(local));
    EXPECT_LT(local._id, 0);
}
