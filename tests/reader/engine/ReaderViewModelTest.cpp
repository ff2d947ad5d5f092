// The reader view model: what opening a book starts, the menu flags, the turn report,
// bookmarks, leaving with and without the add-to-shelf prompt, the pocket a novel is
// added to, auto reading and the page source that follows the page-turn type.

#include "ReaderDataTestSupport.h"
#include "RecordingReaderShelf.h"

#include "platform/MainClock.h"
#include "platform/Sandbox.h"
#include "reader/engine/AutoFlipEngine.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/Bookmark.h"
#include "reader/engine/data/LocalNovel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/pages/FlowContentProvider.h"
#include "reader/engine/pages/LocalContentProvider.h"
#include "reader/engine/pages/OnlineContentProvider.h"

#include <QFile>

using namespace readertest;

namespace readerviewmodeltest {

// Uses the same novel id as textPage, so that reported pages belong to this book.
Book onlineBook()
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = kNovelId;
    novel->novelName = QStringLiteral("春夏");
    return Book::bookWithNovel(novel);
}

// Puts a real UTF-8 file with a chapter heading and one line of text on disk, because a local book
// is opened by path. Opening for writing truncates, so repeated calls leave the same content.
Book localBook()
{
    const QString path = platform::Sandbox::documentsPath() + QStringLiteral("/秋.txt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("第一章\n秋天的风。\n").toUtf8());
    auto novel = std::make_shared<LocalNovel>();
    novel->novelId = 3;
    novel->name = QStringLiteral("秋.txt");
    novel->path = path;
    return Book::bookWithLocalNovel(novel);
}

// Builds a page as the screen would report it. The range starts at location and its length is
// counted in UTF-16 units of the text, while the length argument is the total that a bookmark's
// percentage is worked out against.
SinglePagerVieModel textPage(const QString &text, quint64 location, quint64 length, qint64 articleId = kChapter2)
{
    SinglePagerVieModel page;
    page.novelId = kNovelId;
    page.articleId = articleId;
    page.content = platform::AttributedString(text);
    page.range = {location, quint64(text.size())};
    page.length = length;
    page.contentType = SinglePagerVieModel::TextPage;
    return page;
}

// The model is given a plain pointer to the shelf. As a fixture member the shelf outlives the
// models, which are locals of the test bodies.
class ReaderViewModelTest : public ReaderDataFixture {
protected:
    RecordingReaderShelf shelf;

    // Replaces only the shelf. The other dependencies stay at their defaults, so models opened
    // here share the settings and the auto flip engine with one another, and state can carry over
    // from one model to the next.
    std::unique_ptr<ReaderViewModel> open(const Book &book)
    {
        ReaderViewModel::Dependencies deps = ReaderViewModel::defaultDependencies();
        deps.shelf = &shelf;
        return std::make_unique<ReaderViewModel>(book, deps);
    }

    // The subscription holds a reference to the counter, so dispose of it before the counter goes
    // out of scope if the signal can still fire.
    template <class T>
    static platform::reactive::Disposable count(const platform::reactive::Signal<T> &signal, int &counter)
    {
        return signal.subscribe([&counter](const T &) { ++counter; });
    }
};

TEST_F(ReaderViewModelTest, AnOnlineBookGoesToTheHistoryALocalOneNever)
{
    const std::unique_ptr<ReaderViewModel> online = open(onlineBook());
    EXPECT_EQ(shelf.history, QList<qint64>{kNovelId});
    EXPECT_FALSE(online->isLocalNovel());
    EXPECT_NE(dynamic_cast<OnlineContentProvider *>(&online->provider()), nullptr);
    // Compares addresses, because the model and its page model must work on one and the same
    // provider.
    EXPECT_EQ(&online->contentViewModel().contentProvider(), &online->provider());

    // Clearing the entry left by the online book lets the check below see the local opening alone.
    shelf.history.clear();
    const std::unique_ptr<ReaderViewModel> local = open(localBook());
    EXPECT_TRUE(shelf.history.isEmpty());
    EXPECT_TRUE(local->isLocalNovel());
    EXPECT_NE(dynamic_cast<LocalContentProvider *>(&local->provider()), nullptr);
    // A local book counts as being on the shelf without having been put there, which fits the
    // absence of a prompt when leaving it.
    EXPECT_TRUE(local->isNovelInShelf());
}

TEST_F(ReaderViewModelTest, MenusFollowAutoReadingAndStartingAutoReadingClosesTheCommonMenu)
{
    const std::unique_ptr<ReaderViewModel> model = open(onlineBook());
    int commonMenuValues = 0;
    const auto watching = count(model->showCommonMenu().signal(), commonMenuValues);
    // Subscribing delivers the current value at once, so the count is 1 before any menu has been
    // touched.
    EXPECT_EQ(commonMenuValues, 1);
    model->showMenu();
    EXPECT_TRUE(model->isShowCommonMenu());
    model->startAutoFlip();
    EXPECT_TRUE(model->isAutoFlipMode());
    EXPECT_FALSE(model->isShowCommonMenu());
    EXPECT_TRUE(model->autoFlipEngine().isWorking());
    // The same call opens a different menu while auto reading is on.
    model->showMenu();
    EXPECT_TRUE(model->isShowAutoFlipMenu());
    EXPECT_FALSE(model->isShowCommonMenu());
    model->exitAutoFlip();
    EXPECT_FALSE(model->isShowAutoFlipMenu());
    EXPECT_FALSE(model->autoFlipEngine().isWorking());
    // Every setter notifies, an unchanged value too.
    const int before = commonMenuValues;
    model->closeCommonMenu();
    model->closeCommonMenu();
    EXPECT_EQ(commonMenuValues, before + 2);
    watching.dispose();
}

TEST_F(ReaderViewModelTest, AutoReadingTicksTurnPagesAndANewReaderStopsTheEngine)
{
    // The clock is set up before the model starts auto reading, so that time moves only by the
    // advances below.
    platform::ManualClock clock;
    std::unique_ptr<ReaderViewModel> model = open(onlineBook());
    int turns = 0;
    const auto watching = count(model->pagingNextSignal(), turns);
    model->startAutoFlip();
    const double interval = model->autoPagingIntervalInSeconds().value();
    // The extra 10 ms carries the clock just past the first tick. One plain interval then reaches
    // the second tick with the same margin and stays well short of a third.
    clock.advance(std::chrono::milliseconds(qint64(interval * 1000) + 10));
    EXPECT_EQ(turns, 1);
    clock.advance(std::chrono::milliseconds(qint64(interval * 1000)));
    EXPECT_EQ(turns, 2);
    watching.dispose();
    // Destroying the model leaves the shared engine running. It is opening the next reader that
    // stops it, so a new book does not start out turning its own pages.
    model.reset();
    EXPECT_TRUE(AutoFlipEngine::sharedInstance().isWorking());
    const std::unique_ptr<ReaderViewModel> next = open(onlineBook());
    EXPECT_FALSE(AutoFlipEngine::sharedInstance().isWorking());
}

TEST_F(ReaderViewModelTest, TurnRequestsAndTheReportReachTheModeAndThePosition)
{
    loadDirectory();
    const std::unique_ptr<ReaderViewModel> model = open(onlineBook());
    int next = 0, prev = 0, reloads = 0;
    const auto a = count(model->pagingNextSignal(), next);
    const auto b = count(model->pagingPrevSignal(), prev);
    const auto c = count(model->reloadSignal(), reloads);
    // One forward and two backward requests give different counts, so crossed signals would be
    // noticed.
    model->readNextPager();
    model->readPrevetPager();
    model->readPrevetPager();
    // A reload asked of the page model has to come out of the reader model's own signal.
    model->contentViewModel().reloadContent();
    EXPECT_EQ(next, 1);
    EXPECT_EQ(prev, 2);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(model->reloadSignal().name(), QStringLiteral("UIManager reloadSignal"));
    EXPECT_EQ(model->pagingNextSignal().name(), QStringLiteral("UIManager pagingNextSignal"));

    EXPECT_EQ(model->currentSinglePagerVieModel(), nullptr);
    const SinglePagerVieModel page = textPage(QStringLiteral("他们在路口相遇。"), 12, 200);
    // Reporting a finished turn sets the current page and also moves the reading record to the
    // page's article and start position.
    model->readerPagerAnimationCommplate(&page);
    ASSERT_NE(model->currentSinglePagerVieModel(), nullptr);
    EXPECT_EQ(model->currentSinglePagerVieModel()->range.location, 12u);
    EXPECT_EQ(model->contentViewModel().readingRecord()->articleId, kChapter2);
    EXPECT_EQ(model->contentViewModel().readingRecord()->pos, 12);
    // A null report clears the current page but keeps the reading record, so the position of 12 is
    // not lost.
    model->readerPagerAnimationCommplate(nullptr);
    EXPECT_EQ(model->currentSinglePagerVieModel(), nullptr);
    EXPECT_EQ(model->contentViewModel().readingRecord()->pos, 12);
    for (const auto &d : {a, b, c})
        d.dispose();
}

TEST_F(ReaderViewModelTest, BookmarksStoreThePageOnScreen)
{
    // The pages made by textPage carry no volume, so the volume expected in the bookmarks has to
    // come from the directory loaded here.
    loadDirectory();
    const Book book = onlineBook();
    const std::unique_ptr<ReaderViewModel> model = open(book);
    EXPECT_EQ(model->savePageAsBookmark(), ReaderViewModel::NoPage);

    // A page is on screen and its article is known, but a loading page has no chapter text worth
    // marking and is refused.
    SinglePagerVieModel loading = textPage(QStringLiteral("正在读取"), 0, 0);
    loading.contentType = SinglePagerVieModel::LoadingPage;
    model->readerPagerAnimationCommplate(&loading);
    EXPECT_EQ(model->savePageAsBookmark(), ReaderViewModel::NotStored);

    // A proper text page is refused as well when its article is not in the directory.
    const SinglePagerVieModel gone = textPage(QStringLiteral("无处可寻"), 0, 10, 7000000099LL);
    model->readerPagerAnimationCommplate(&gone);
    EXPECT_EQ(model->savePageAsBookmark(), ReaderViewModel::NotStored);

    // Thirty characters followed by five more, so a summary cut at 30 loses exactly the tail.
    const QString longText = QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十多出来的字");
    struct Case {
        QString text;
        quint64 location;
        quint64 length;
        QString summary;
        float percent;
    };
    // Position 50 of 200 gives 25 percent. A total length of 0 has to give 0 percent instead of a
    // division by zero.
    const QList<Case> cases{
        {QStringLiteral("短短一行"), 50, 200, QStringLiteral("短短一行"), 25.0f},
        {longText, 20, 0, longText.left(30), 0.0f},
    };
    for (const Case &c : cases) {
        const SinglePagerVieModel page = textPage(c.text, c.location, c.length);
        model->readerPagerAnimationCommplate(&page);
        EXPECT_EQ(model->savePageAsBookmark(), ReaderViewModel::Stored);
    }
    const QList<Bookmark> marks = ContentsService::sharedInstance().bookmarksWithBook(book);
    // The size also shows that the refused attempts above left no bookmark behind.
    ASSERT_EQ(marks.size(), cases.size());
    for (const Case &c : cases) {
        // Looks marks up by summary, which differs between the cases, so the order in which the
        // service returns them does not matter.
        const auto found = std::find_if(marks.begin(), marks.end(), [&](const Bookmark &m) { return m.summary == c.summary; });
        ASSERT_NE(found, marks.end()) << c.summary.toStdString();
        EXPECT_EQ(found->bookId, kNovelId);
        EXPECT_EQ(found->chapterId, kVolume1);
        EXPECT_EQ(found->articleId, kChapter2);
        EXPECT_EQ(found->pos, qint64(c.location));
        EXPECT_FLOAT_EQ(found->percent, c.percent);
        EXPECT_GT(found->createTime, 0);
    }
}

TEST_F(ReaderViewModelTest, LeavingOffersTheShelfOnlyForAnOnlineNovelNotOnIt)
{
    struct Case {
        bool local;
        bool onShelf;
        bool check;
        bool prompt;
    };
    // The prompt needs all three conditions: an online book, not on the shelf, and a caller that
    // asks for the check. The first row meets them, and each of the others breaks exactly one.
    const QList<Case> cases{
        {false, false, true, true},
        {false, true, true, false},
        {false, false, false, false},
        {true, false, true, false},
    };
    for (const Case &c : cases) {
        shelf.onShelf = c.onShelf ? QSet<qint64>{kNovelId} : QSet<qint64>{};
        const std::unique_ptr<ReaderViewModel> model = open(c.local ? localBook() : onlineBook());
        int exits = 0, prompts = 0;
        const auto a = count(model->exitVCSignal(), exits);
        const auto b = count(model->addPocketTipsSignal(), prompts);
        // Opens the menu first, so that the prompt has something to close.
        model->showMenu();
        model->exitReaderViewControllerAndCheckedPocket(c.check);
        // Prompt and exit exclude each other: while the question is being put, no exit is sent.
        EXPECT_EQ(exits, c.prompt ? 0 : 1);
        EXPECT_EQ(prompts, c.prompt ? 1 : 0);
        EXPECT_EQ(model->isShowAddPocketTips(), c.prompt);
        if (c.prompt) {
            EXPECT_FALSE(model->isShowCommonMenu());
        }
        a.dispose();
        b.dispose();
    }
}

TEST_F(ReaderViewModelTest, TheNovelGoesToTheFirstPocketWithRoomAndThePocketsAreReloaded)
{
    struct Case {
        QList<ReaderShelf::PocketSize> pockets;
        QByteArray path;
    };
    // A count of 60 is already full, so 601 is passed over and 602 with 12 is taken, although 603
    // holds fewer. When all pockets are full, or there are none, the request goes to pocket -1.
    const QList<Case> cases{
        {{{601, 60}, {602, 12}, {603, 5}}, "/pockets/602/novels"},
        {{{601, 60}, {602, 61}}, "/pockets/-1/novels"},
        {{}, "/pockets/-1/novels"},
    };
    const QVariantList pocketList{QVariantMap{{"pocketId", 602}, {"name", QStringLiteral("我的书架")}}};
    route("GET", "/user/Pockets", ScriptedResponse::envelope(200, pocketList));
    for (const Case &c : cases) {
        route("POST", c.path, ScriptedResponse::envelope(201, QVariantMap()));
        shelf.pockets = c.pockets;
        // Lists recorded in an earlier case would satisfy the second wait below at once.
        shelf.storedPockets.clear();
        const std::unique_ptr<ReaderViewModel> model = open(onlineBook());
        QList<QVariantMap> answers;
        const auto watching = model->addToPocketSignal().subscribe([&](const QVariantMap &m) { answers << m; });
        // Drops whatever opening the book has sent, so that the request count covers the addition
        // alone.
        server.clearRequests();
        model->addToPocket();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !answers.isEmpty(); }, 10000)) << c.path.constData();
        // The answer carries the model's own code, 1 for success, and not the 201 of the service.
        EXPECT_EQ(answers.first().value("code").toInt(), 1);
        ASSERT_EQ(requestsTo(c.path).size(), 1);
        EXPECT_TRUE(requestsTo(c.path).first().body.contains("5000000001"));
        // The reloaded pocket list is waited for separately, since it need not have arrived
        // together with the answer.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !shelf.storedPockets.isEmpty(); }, 10000));
        EXPECT_EQ(shelf.storedPockets.first(), pocketList);
        watching.dispose();
    }
}

TEST_F(ReaderViewModelTest, ARefusedAdditionSendsTheServicesMessage)
{
    route("POST", "/pockets/-1/novels", ScriptedResponse::envelope(400, QVariant(), 0, QStringLiteral("书架已满"), 400));
    const std::unique_ptr<ReaderViewModel> model = open(onlineBook());
    QList<QVariantMap> answers;
    const auto watching = model->addToPocketSignal().subscribe([&](const QVariantMap &m) { answers << m; });
    model->addToPocket();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers.isEmpty(); }, 10000));
    // A refusal becomes code -1, whatever code the service gave, while its message is passed on
    // unchanged for display.
    EXPECT_EQ(answers.first().value("code").toInt(), -1);
    EXPECT_EQ(answers.first().value("msg").toString(), QStringLiteral("书架已满"));
    // The pockets are stored again only after a successful addition.
    EXPECT_TRUE(shelf.storedPockets.isEmpty());
    watching.dispose();
}

TEST_F(ReaderViewModelTest, OnlyTheWholeChapterTypeChangesThePageSource)
{
    Configurationer &settings = Configurationer::sharedInstance();
    // The settings are shared, so the type is fixed before opening and put back at the end to keep
    // it from leaking into later tests.
    settings.setPagerFlipType(ReaderViewModel::PageCurl);
    const std::unique_ptr<ReaderViewModel> model = open(onlineBook());
    EXPECT_EQ(model->pagerFlipType().value(), ReaderViewModel::PageCurl);
    int reloads = 0;
    const auto watching = count(model->reloadSignal(), reloads);
    // A weak pointer does not keep the provider alive, so it can show both that the provider stays
    // the same and, later, that it has been released.
    const std::weak_ptr<ContentProvider> source = model->contentViewModel().sharedContentProvider();
    for (qint64 type :
         {ReaderViewModel::LeftRight, ReaderViewModel::Scroll, ReaderViewModel::NoAnimation, ReaderViewModel::BookCurl}) {
        settings.setPagerFlipType(type);
        EXPECT_EQ(model->pagerFlipType().value(), type);
        EXPECT_EQ(model->contentViewModel().sharedContentProvider(), source.lock());
    }
    // Switching to whole chapters replaces the provider before the setter returns. The old one
    // expires only if neither the model nor its page model still holds it.
    settings.setPagerFlipType(ReaderViewModel::WholeChapter);
    EXPECT_NE(dynamic_cast<FlowContentProvider *>(&model->provider()), nullptr);
    EXPECT_TRUE(source.expired());
    EXPECT_EQ(&model->contentViewModel().contentProvider(), &model->provider());
    // The new page model's reloads still reach the mode.
    reloads = 0;
    model->contentViewModel().reloadContent();
    EXPECT_EQ(reloads, 1);
    // Leaving the whole chapter type brings back an online provider, so the change works in both
    // directions.
    settings.setPagerFlipType(ReaderViewModel::LeftRight);
    EXPECT_NE(dynamic_cast<OnlineContentProvider *>(&model->provider()), nullptr);
    watching.dispose();
    settings.setPagerFlipType(ReaderViewModel::PageCurl);
}

} // namespace readerviewmodeltest
