// The book page model against a scripted content service: what the reader shows before
// and after the directory arrives, when it asks for a newer directory, which notices
// rebuild the page, where the reading position goes after each turn, and the message
// pages of a refused chapter text and of a position whose chapter is gone.

#include "ReaderDataTestSupport.h"
#include "RecordingReaderShelf.h"

#include "data/store/DBService.h"
#include "platform/Dispatch.h"
#include "platform/Sandbox.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "reader/engine/pages/LocalContentProvider.h"
#include "reader/engine/pages/OnlineContentProvider.h"

#include <QFile>

using namespace readertest;

namespace contentviewmodeltest {

// The tests open a ContentViewModel on a book, feed it answers from the scripted service or
// notices posted by hand, and check the pages it builds. open() picks the provider by the kind of
// book and counts the model's reload signals. Directories and chapter texts arrive asynchronously,
// so a test waits for a notice or a model state before it checks what follows. A built page is a
// snapshot: after a change the test asks for the page again. Routes, positions and sign-in have to
// be set before the step that reads them.
const QSizeF kPage(300, 420);

// Without an argument the novel has a null update time. Tests about refreshing a stored directory
// pass a time, which is compared with the shelf's view time.
Book onlineBook(const QDateTime &lastUpdate = {})
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = kNovelId;
    novel->novelName = QStringLiteral("春夏");
    novel->lastUpdateTime = lastUpdate;
    return Book::bookWithNovel(novel);
}

QString pageText(const SinglePagerVieModel &page)
{
    return page.content.string();
}

class ContentViewModelTest : public ReaderDataFixture {
protected:
    // Models opened in a test report to this one recorder, so its lists add up over the models of
    // that test.
    RecordingReaderShelf shelf;
    // Not reset by open(). A test that needs an exact count sets it to 0 at the point from which
    // reloads matter.
    int reloads = 0;
    // Holds the subscription to the model opened last, so the counter follows one model at a time.
    platform::reactive::Disposable reloadCount;

    std::unique_ptr<ContentViewModel> open(const Book &book)
    {
        // A test may open several models in turn. The earlier subscription ends here, before the
        // new model exists, so nothing the old one signals is added to the new one's count.
        reloadCount.dispose();
        std::shared_ptr<ContentProvider> source;
        if (book.isLocal())
            source = std::make_shared<LocalContentProvider>(book);
        else
            source = std::make_shared<OnlineContentProvider>(book);
        // The provider is built from the same book as the model, so both work on the same id: the
        // novel's for an online book, the negated one for a local book.
        auto model = std::make_unique<ContentViewModel>(book, source, Configurationer::sharedInstance(), shelf);
        reloadCount = model->reloadSignal().subscribe([this](const ContentViewModel::Reload &) { ++reloads; });
        return model;
    }
    void TearDown() override
    {
        // The subscription's lambda writes to a member of this fixture, so it is ended before the
        // base fixture takes its services down.
        reloadCount.dispose();
        ReaderDataFixture::TearDown();
    }

    // Rebuilds until the page at the position is text (the texts arrive by notice).
    bool waitForTextPage(ContentViewModel &model)
    {
        // Each poll builds the page anew, as the reader does after a reload, so polling also makes
        // the model ask for a text it lacks. Loading and message pages have another content type
        // and keep the wait going.
        return testsupport::waitUntil(
            [&] { return model.currentPageViewModelForSize(kPage)->contentType == SinglePagerVieModel::TextPage; }, 10000);
    }
};

TEST_F(ContentViewModelTest, FirstOpeningShowsTheDirectoryLoadingThenTheFirstChapter)
{
    const std::unique_ptr<ContentViewModel> model = open(onlineBook());
    // No directory is stored yet, so the model has only a message to show. This is checked before
    // any event loop runs, while the answer cannot have been handled.
    EXPECT_EQ(model->contentType(), ContentViewModel::kMessageOnly);
    EXPECT_EQ(model->msg(), QStringLiteral("加载目录..."));
    const std::unique_ptr<SinglePagerVieModel> first = model->currentPageViewModelForSize(kPage);
    EXPECT_TRUE(pageText(*first).startsWith(QStringLiteral("加载目录...")));
    // The message fills a single page, so its share runs from the start to the end of the content.
    EXPECT_EQ(first->percent, QStringLiteral("0%-100%"));
    EXPECT_EQ(first->novelId, kNovelId);

    // kText says only that a directory is there to read from. The chapter's text is a separate
    // fetch, hence the second wait below before the page's text is checked.
    ASSERT_TRUE(testsupport::waitUntil([&] { return model->contentType() == ContentViewModel::kText; }, 10000));
    EXPECT_TRUE(model->isLoadDir());
    ASSERT_TRUE(waitForTextPage(*model));
    const std::unique_ptr<SinglePagerVieModel> page = model->currentPageViewModelForSize(kPage);
    EXPECT_EQ(page->articleId, kChapter1);
    EXPECT_TRUE(pageText(*page).startsWith(QStringLiteral("第一章 开端\n")));
    EXPECT_EQ(model->layoutSize(), kPage);
}

TEST_F(ContentViewModelTest, AnEmptyOrFailedDirectoryLeavesAMessagePage)
{
    struct Case {
        ScriptedResponse answer;
        QString message;
    };
    // An answer that succeeds but lists no volumes gets the model's own wording, while a refused
    // one shows the message the service sent with it.
    const QList<Case> cases{
        {ScriptedResponse::envelope(200, QVariantMap{{"novelId", kNovelId}, {"volumeList", QVariantList{}}}),
         QStringLiteral("新书还没有可供阅读内容")},
        {ScriptedResponse::envelope(500, QVariant(), 0, QStringLiteral("目录维护中"), 500), QStringLiteral("目录维护中")},
    };
    for (const Case &c : cases) {
        route("GET", "/novels/5000000001/dirs", c.answer);
        // The notice list grows over the cases. The count is taken before open(), because opening
        // starts the fetch, and one notice more means this case's answer has been handled.
        const int before = int(directoryNotices.size());
        const std::unique_ptr<ContentViewModel> model = open(onlineBook());
        ASSERT_TRUE(testsupport::waitUntil([&] { return directoryNotices.size() > before; }, 10000));
        EXPECT_EQ(model->contentType(), ContentViewModel::kMessageOnly);
        EXPECT_EQ(model->msg(), c.message);
        EXPECT_TRUE(pageText(*model->currentPageViewModelForSize(kPage)).startsWith(c.message));
    }
    // A failure notice without a message of its own.
    const std::unique_ptr<ContentViewModel> model = open(onlineBook());
    // The notice has code -1 and no "msg", so the model falls back to its own text. The check
    // follows without an event loop in between: it relies on the post reaching the model before
    // post() returns.
    platform::NotificationCenter::defaultCenter().post(ContentsService::kFetchBookChaptersNotification, nullptr,
                                                       {{"bookid", kNovelId}, {"code", -1}});
    EXPECT_EQ(model->msg(), QStringLiteral("读取目录出错"));
}

TEST_F(ContentViewModelTest, AFailedDirectoryKeepsAStoredOneInUse)
{
    loadDirectory();
    // Routed after the directory above was stored, so the rows come from the good answer and only
    // the next fetch is refused.
    route("GET", "/novels/5000000001/dirs", ScriptedResponse::envelope(500, QVariant(), 0, QStringLiteral("忙"), 500));
    const std::unique_ptr<ContentViewModel> model = open(onlineBook(QDateTime::currentDateTimeUtc()));
    // The novel changed now and was last viewed a day ago, so checkNewUpdate() finds the stored
    // directory out of date and fetches.
    shelf.viewTime = QDateTime::currentDateTimeUtc().addDays(-1);
    const int before = int(directoryNotices.size());
    model->checkNewUpdate();
    ASSERT_TRUE(testsupport::waitUntil([&] { return directoryNotices.size() > before; }, 10000));
    // The failure was announced, yet the model stays on text: a refused refresh replaces the page
    // with a message only when there is no stored directory to read from.
    EXPECT_EQ(model->contentType(), ContentViewModel::kText);
    EXPECT_TRUE(model->isLoadDir());
}

TEST_F(ContentViewModelTest, AStoredDirectoryIsFetchedAgainWhenTheNovelChangedSinceTheLastView)
{
    loadDirectory();
    const QDateTime update = QDateTime::fromString(QStringLiteral("2026-12-10T12:00:00Z"), Qt::ISODate);
    struct Case {
        std::optional<QDateTime> lastView;
        bool fetched;
    };
    // The limit is inclusive. With an update at 12:00:00, a last view at 11:00:00 or at 12:00:00
    // fetches and one at 12:00:01 does not. A book without a view time is not fetched either.
    const QList<Case> cases{
        {update.addSecs(-3600), true},
        {update, true},
        {update.addSecs(1), false},
        {std::nullopt, false},
    };
    for (const Case &c : cases) {
        // Set before open(), since the model compares the times while it is being opened and no
        // case calls checkNewUpdate() itself.
        shelf.viewTime = c.lastView;
        const int before = int(directoryNotices.size());
        const std::unique_ptr<ContentViewModel> model = open(onlineBook(update));
        // Holds for the fetched cases too: the stored directory is used at once while the newer
        // one is on its way.
        EXPECT_EQ(model->contentType(), ContentViewModel::kText);
        EXPECT_EQ(model->msg(), QStringLiteral("加载正文..."));
        if (c.fetched) {
            EXPECT_TRUE(testsupport::waitUntil([&] { return directoryNotices.size() > before; }, 10000));
            EXPECT_TRUE(model->isLoadDir());
        } else {
            // Background work is let finish first, so that whatever it posts to the main thread is
            // delivered during the spin that follows. The other order could miss a late notice.
            platform::Dispatch::waitForGlobalQueues();
            testsupport::spinEventLoop(200); // no directory notice follows within this time
            EXPECT_EQ(directoryNotices.size(), before);
        }
    }
}

TEST_F(ContentViewModelTest, OnlyTheTextOfTheChapterAtThePositionRebuildsThePage)
{
    loadDirectory();
    const std::unique_ptr<ContentViewModel> model = open(onlineBook());
    // Puts the position in chapter 2, the chapter whose text notice has to count.
    model->pageToPos(0, kChapter2);
    const auto post = [](qint64 bookId, qint64 articleId) {
        platform::NotificationCenter::defaultCenter().post(
            ContentsService::kFetchArticleContentsNotification, nullptr,
            {{"bookid", bookId}, {"artid", articleId}, {"chapterid", kVolume1}, {"code", 1}});
    };
    // Opening and turning may have signalled reloads of their own. From here on only the posted
    // notices are counted.
    reloads = 0;
    post(kNovelId, kChapter3);
    // The right chapter under another book's id: both ids have to match before the page is
    // rebuilt.
    post(kNovelId + 1, kChapter2);
    EXPECT_EQ(reloads, 0);
    post(kNovelId, kChapter2);
    EXPECT_EQ(reloads, 1);
}

TEST_F(ContentViewModelTest, TurnsReportEachChapterOnceWhileSignedIn)
{
    loadDirectory();
    signIn(42);
    const std::unique_ptr<ContentViewModel> model = open(onlineBook());
    model->pageToPos(0, kChapter1);
    model->pageToPos(120, kChapter1);
    model->pageToPos(240, kChapter1);
    model->pageToPos(0, kChapter2);
    model->pageToPos(0, kChapter1);
    // A chapter is reported when it differs from the one reported last, not once per session. The
    // turns go through chapters 1, 1, 1, 2, 1, which gives the reports 1, 2, 1.
    const QList<QPair<qint64, qint64>> sent{{kNovelId, kChapter1}, {kNovelId, kChapter2}, {kNovelId, kChapter1}};
    EXPECT_EQ(shelf.sentBack, sent);
    // The shelf's position, unlike the report, is saved on each of the five turns.
    EXPECT_EQ(shelf.savedViews.size(), 5);
    EXPECT_EQ(model->sendBackArticleId(), kChapter1);
    // A page without a chapter (a message page) moves nothing.
    model->pageToPos(0, 0);
    EXPECT_EQ(shelf.savedViews.size(), 5);
    // The record service is closed before the row is read through the content service, so the
    // check is on what was stored and not on what the model holds in memory.
    ReadingRecordService::sharedInstance().close();
    const std::optional<ReadingRecord> stored = ContentsService::sharedInstance().readingRecordWithBookId(kNovelId);
    ASSERT_TRUE(stored);
    // The ignored message page also had offset 0, so it is the chapter id that shows the stored
    // record to be that of the last real turn.
    EXPECT_EQ(stored->articleId, kChapter1);
    EXPECT_EQ(stored->pos, 0);
}

TEST_F(ContentViewModelTest, SignedOutTurnsAreKeptInTheReadersRecordALocalBooksAlsoOnTheShelf)
{
    loadDirectory();
    {
        // This model ends with the block, before anyone signs in, so its turn is made wholly
        // signed out.
        const std::unique_ptr<ContentViewModel> model = open(onlineBook());
        model->pageToPos(300, kChapter2);
        EXPECT_TRUE(shelf.savedViews.isEmpty());
        EXPECT_TRUE(shelf.sentBack.isEmpty());
        EXPECT_EQ(model->readingRecord()->pos, 300);
        EXPECT_EQ(model->readingRecord()->articleId, kChapter2);
    }
    signIn(42);
    const QString path = platform::Sandbox::documentsPath() + QStringLiteral("/春.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("第一章\n春天来了。\n").toUtf8());
    file.close();
    auto localNovel = std::make_shared<LocalNovel>();
    localNovel->novelId = 7;
    localNovel->name = QStringLiteral("春.txt");
    localNovel->path = path;
    const Book book = Book::bookWithLocalNovel(localNovel);
    const std::unique_ptr<ContentViewModel> model = open(book);
    // A local book has no chapter ids, so 0 is a real position here, while the same id moves
    // nothing in an online book.
    model->pageToPos(5, 0);
    // Signed in, a local book's turn writes the shelf's position too; the service hears
    // nothing of it.
    EXPECT_EQ(shelf.savedViews, (QList<QPair<qint64, qint64>>{{-7, 0}}));
    EXPECT_TRUE(shelf.sentBack.isEmpty());
    // A local book goes by its negated id, 7 becoming -7, which keeps its record apart from that
    // of an online book with id 7.
    EXPECT_EQ(model->readingRecord()->bookId, -7);
    EXPECT_EQ(model->readingRecord()->pos, 5);
}

TEST_F(ContentViewModelTest, ALocalBookShowsItsTextOnceDecodedOrSaysItsFileIsMissing)
{
    auto missing = std::make_shared<LocalNovel>();
    missing->novelId = 8;
    missing->path = platform::Sandbox::documentsPath() + QStringLiteral("/gone.txt");
    const std::unique_ptr<ContentViewModel> gone = open(Book::bookWithLocalNovel(missing));
    // The missing file is noticed while the book is opened, so the message is there without any
    // wait.
    EXPECT_EQ(gone->contentType(), ContentViewModel::kMessageOnly);
    EXPECT_TRUE(pageText(*gone->currentPageViewModelForSize(kPage)).startsWith(QStringLiteral("本地文件不存在")));

    const QString path = platform::Sandbox::documentsPath() + QStringLiteral("/夏.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("第一章\n夏天的雨。\n").toUtf8());
    file.close();
    auto present = std::make_shared<LocalNovel>();
    present->novelId = 9;
    present->path = path;
    // Reset before open(), because decoding may finish at any time after it and its reload has to
    // be counted.
    reloads = 0;
    const std::unique_ptr<ContentViewModel> model = open(Book::bookWithLocalNovel(present));
    // Text is announced as soon as the file is found, before it is decoded. A page built at this
    // moment may still be a loading one.
    EXPECT_EQ(model->contentType(), ContentViewModel::kText);
    // The decoded text arrives later and asks for a rebuild by itself.
    ASSERT_TRUE(testsupport::waitUntil([&] { return reloads > 0; }));
    ASSERT_TRUE(waitForTextPage(*model));
    EXPECT_TRUE(pageText(*model->currentPageViewModelForSize(kPage)).contains(QStringLiteral("夏天的雨")));
}

TEST_F(ContentViewModelTest, ARefusedChapterTextShowsItsMessageAndIsFetchedAgainOnRetry)
{
    // Routed before the directory is loaded, because storing a directory also sets off fetches of
    // its first chapters' texts.
    route("GET", "/Chaps/7000000001", ScriptedResponse::envelope(500, QVariant(), 0, QStringLiteral("正文暂不可用"), 500));
    loadDirectory();
    const std::unique_ptr<ContentViewModel> model = open(onlineBook());
    // Loading the directory may already have asked for this chapter, so later requests are
    // compared with this count and not with zero.
    const int asked = int(requestsTo("/Chaps/7000000001").size());
    std::unique_ptr<SinglePagerVieModel> page = model->currentPageViewModelForSize(kPage);
    EXPECT_TRUE(page->isLoading);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !model->articleFailure(kChapter1).isNull(); }, 10000));
    // The page above was built while loading and does not change. A new one has to be built to
    // pick up the failure.
    page = model->currentPageViewModelForSize(kPage);
    EXPECT_FALSE(page->isLoading);
    EXPECT_TRUE(page->canRetry);
    EXPECT_EQ(page->articleId, kChapter1);
    EXPECT_TRUE(pageText(*page).startsWith(QStringLiteral("正文暂不可用")));
    // Failing again does not make the page ask again by itself.
    platform::Dispatch::waitForGlobalQueues();
    testsupport::spinEventLoop(300); // what the failure sets off is sent within this time
    // Taken once the requests set off by the failure have gone out. A page that fetched again
    // after each failure would push the count past this during the next spin.
    const int afterFailure = int(requestsTo("/Chaps/7000000001").size());
    EXPECT_GT(afterFailure, asked);
    testsupport::spinEventLoop(300); // no further request follows within this time
    EXPECT_EQ(int(requestsTo("/Chaps/7000000001").size()), afterFailure);

    // The good answer is routed before the retry, which sends its request straight away.
    route("GET", "/Chaps/7000000001",
          ScriptedResponse::envelope(200, chapterTextData(kChapter1, kVolume1, QStringLiteral("春天终于来了。"))));
    model->retryArticle(kChapter1);
    // The retry forgets the failure at once, not when the answer comes. Otherwise the page built
    // next would show the old message instead of loading.
    EXPECT_TRUE(model->articleFailure(kChapter1).isNull());
    page = model->currentPageViewModelForSize(kPage);
    EXPECT_TRUE(page->isLoading);
    ASSERT_TRUE(waitForTextPage(*model));
    EXPECT_TRUE(pageText(*model->currentPageViewModelForSize(kPage)).contains(QStringLiteral("春天终于来了")));
}

// A refreshed directory that no longer lists a volume keeps its chapters, so a position
// in one of them still opens there.
TEST_F(ContentViewModelTest, APositionInAChapterARefreshNoLongerListsOpensThere)
{
    loadDirectory();
    const Book book = onlineBook();
    // Saved while the second volume is still listed. The model opened further down finds this
    // position as its starting point.
    ReadingRecordService::sharedInstance().savePos(2, kChapter3, kVolume2, book);
    QVariantMap shorter = directoryData();
    // Keeps only the first volume, so chapter 3 is missing from the second answer.
    shorter.insert("volumeList", QVariantList{shorter.value("volumeList").toList().first()});
    route("GET", "/novels/5000000001/dirs", ScriptedResponse::envelope(200, shorter));
    loadDirectory();

    const std::unique_ptr<ContentViewModel> model = open(book);
    EXPECT_EQ(model->contentType(), ContentViewModel::kText);
    ASSERT_TRUE(waitForTextPage(*model));
    const std::unique_ptr<SinglePagerVieModel> page = model->currentPageViewModelForSize(kPage);
    EXPECT_EQ(page->articleId, kChapter3);
    // The saved offset 2 lies on the page, so the page starts at or before it. The exact start
    // depends on the layout.
    EXPECT_LE(page->range.location, 2u);
    EXPECT_TRUE(pageText(*page).contains(QStringLiteral("远行的日子")));
    EXPECT_EQ(model->readingRecord()->articleId, kChapter3);
}

TEST_F(ContentViewModelTest, APositionInAChapterTheDirectoryNoLongerListsAsksForItThenOpensTheFirstChapter)
{
    loadDirectory();
    const Book book = onlineBook();
    constexpr qint64 kGone = 7000000099LL;
    // The id is in no volume of the scripted directory, so no stored row can match the position.
    ReadingRecordService::sharedInstance().savePos(40, kGone, 0, book);
    const std::unique_ptr<ContentViewModel> model = open(book);
    EXPECT_EQ(model->contentType(), ContentViewModel::kText);
    server.clearRequests();
    // Counted before the page is built, because building it is what asks for the directory again.
    const int before = int(directoryNotices.size());
    const std::unique_ptr<SinglePagerVieModel> waiting = model->currentPageViewModelForSize(kPage);
    // The page waits for a directory and not for a chapter text, so it shows the directory message
    // without being marked as loading.
    EXPECT_FALSE(waiting->isLoading);
    EXPECT_TRUE(pageText(*waiting).startsWith(QStringLiteral("加载目录...")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return directoryNotices.size() > before; }, 10000));
    EXPECT_TRUE(requestsTo("/Chaps/7000000099").isEmpty());
    ASSERT_TRUE(waitForTextPage(*model));
    const std::unique_ptr<SinglePagerVieModel> page = model->currentPageViewModelForSize(kPage);
    EXPECT_EQ(page->articleId, kChapter1);
    // The saved offset 40 belonged to the chapter that is gone, so it is dropped and chapter 1
    // opens at its start.
    EXPECT_EQ(page->range.location, 0u);
}

} // namespace contentviewmodeltest
