// The reader with the real shelf behind it, against the fixture service: a shelf novel
// opens where the service says it was last read, goes to the reading history, leaves
// without the add-to-shelf prompt, and reports each chapter read once; a local text book
// opened by the same user writes no shelf position and reports nothing.

#include "ShelfTestSupport.h"
#include "TestHttpServer.h"

#include "BookShelf/BookShelfListViewModel.h"
#include "BookShelf/BookShelfReaderShelf.h"
#include "BookShelf/BookcaseService.h"
#include "BookShelf/HistoryService.h"
#include "platform/NotificationCenter.h"
#include "platform/Sandbox.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ContentsService.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/pages/SinglePagerVieModel.h"

#include <QFile>

using namespace shelftest;

namespace readeronshelftest {

const QSizeF kPage(355, 615);

int reportsOf(fixture::FixtureServer &server, qint64 novelId)
{
    int count = 0;
    for (const testsupport::RecordedRequest &request : server.http().requests())
        if (request.method == "PUT"
            && request.decodedPath().compare(QStringLiteral("/user/NovelViews/%1").arg(novelId), Qt::CaseInsensitive) == 0)
            ++count;
    return count;
}

std::unique_ptr<SinglePagerVieModel> textPageOf(ReaderViewModel &reader)
{
    std::unique_ptr<SinglePagerVieModel> page;
    testsupport::waitUntil(
        [&] {
            page = reader.contentViewModel().currentPageViewModelForSize(kPage);
            return page->contentType == SinglePagerVieModel::TextPage;
        },
        15000);
    return page;
}

TEST(ReaderOnTheShelf, AShelfNovelOpensAtTheServicesPositionAndReportsEachChapterOnce)
{
    fixture::FixtureServer server;
    signIn(server);
    BookShelfReaderShelf::install();
    BookcaseService &shelf = BookcaseService::sharedInstance();
    shelf.loadPocket(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shelf.getNovel(1001) != nullptr; }, 10000));
    BookShelfListViewModel positions(BookShelfListViewModel::Favourites, nullptr);
    positions.loadNovelViews();
    ASSERT_TRUE(testsupport::waitUntil([&] { return shelf.getNovelViews(1001) != nullptr; }, 10000));
    ASSERT_EQ(shelf.getNovelViews(1001)->chapterId, 102);

    const Book book = Book::bookWithNovel(shelf.getNovel(1001));
    ReaderViewModel reader(book);
    ASSERT_TRUE(testsupport::waitUntil([] { return HistoryService::sharedInstance().getNovel(1001) != nullptr; }, 10000));
    EXPECT_TRUE(reader.isNovelInShelf());
    int exits = 0;
    const auto leaving = reader.exitVCSignal().subscribe([&exits](const ReaderViewModel::Empty &) { ++exits; });
    reader.exitReaderViewControllerAndCheckedPocket(true);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(reader.isShowAddPocketTips());
    leaving.dispose();

    // The service's position: chapter 102, from its start.
    std::unique_ptr<SinglePagerVieModel> page = textPageOf(reader);
    ASSERT_EQ(page->contentType, SinglePagerVieModel::TextPage);
    EXPECT_EQ(page->articleId, 102);
    const int before = reportsOf(server, 1001);

    reader.readerPagerAnimationCommplate(page.get());
    ASSERT_TRUE(testsupport::waitUntil([&] { return reportsOf(server, 1001) == before + 1; }, 10000));
    // Every later page of the same chapter is kept on the shelf but not reported again.
    for (std::unique_ptr<SinglePagerVieModel> next = reader.contentViewModel().nextPageViewModelOf(*page);
         next && next->articleId == 102; next = reader.contentViewModel().nextPageViewModelOf(*page)) {
        page = std::move(next);
        reader.readerPagerAnimationCommplate(page.get());
    }
    std::unique_ptr<SinglePagerVieModel> nextChapter = reader.contentViewModel().nextPageViewModelOf(*page);
    ASSERT_NE(nextChapter, nullptr);
    ASSERT_EQ(nextChapter->articleId, 103);
    reader.readerPagerAnimationCommplate(nextChapter.get());
    ASSERT_TRUE(testsupport::waitUntil([&] { return reportsOf(server, 1001) == before + 2; }, 10000));
    testsupport::spinEventLoop(200); // no further report follows within this time
    EXPECT_EQ(reportsOf(server, 1001), before + 2);
    ASSERT_TRUE(shelf.getNovelViews(1001));
    EXPECT_EQ(shelf.getNovelViews(1001)->chapterId, 103);
    EXPECT_EQ(reader.contentViewModel().readingRecord()->articleId, 103);
}

TEST(ReaderOnTheShelf, ALocalBookKeepsItsPositionOnTheShelfButNotOnTheService)
{
    fixture::FixtureServer server;
    signIn(server);
    BookShelfReaderShelf::install();
    const QString path = platform::Sandbox::documentsPath() + QStringLiteral("/旧信.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("第一章 信\n抽屉里有一封没有寄出的信。\n").toUtf8());
    file.close();
    auto local = std::make_shared<LocalNovel>();
    local->novelId = 4;
    local->name = QStringLiteral("旧信.txt");
    local->path = path;
    const Book book = Book::bookWithLocalNovel(local);

    ReaderViewModel reader(book);
    EXPECT_FALSE(HistoryService::sharedInstance().getNovel(-4));
    std::unique_ptr<SinglePagerVieModel> page = textPageOf(reader);
    ASSERT_EQ(page->contentType, SinglePagerVieModel::TextPage);
    server.http().clearRequests();
    reader.readerPagerAnimationCommplate(page.get());
    testsupport::spinEventLoop(300); // nothing is reported within this time
    EXPECT_EQ(reportsOf(server, -4), 0);
    EXPECT_EQ(reportsOf(server, 4), 0);
    // The shelf keeps the position under the book's own (negative) id; the service hears nothing.
    EXPECT_TRUE(BookcaseService::sharedInstance().getNovelViews(-4));
    EXPECT_FALSE(BookcaseService::sharedInstance().getNovelViews(4));
    EXPECT_EQ(reader.contentViewModel().readingRecord()->bookId, -4);
}

} // namespace readeronshelftest
