// The menus' models: the progress board's places and commits (online chapters, local
// positions, a local book that cannot be decoded), the top bar's comment count road,
// and the add-to-pocket answer that is refused inside its envelope.

#include "RecordingReaderShelf.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "data/api/ApiContext.h"
#include "data/store/DBService.h"
#include "data/store/KeyValueService.h"
#include "data/store/ObjectDiskCache.h"
#include "data/store/QKCache.h"
#include "foundation/widgets/MenuSlider.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Reachability.h"
#include "platform/Sandbox.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Article.h"
#include "reader/engine/data/Book.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/data/ReadingRecordService.h"
#include "reader/menus/PercentMenuView.h"
#include "reader/menus/PercentMenuViewModel.h"
#include "reader/menus/TopActionMenuViewModel.h"
#include "shell/AppService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace readermenusmodeltest {

using testsupport::ScriptedResponse;
using testsupport::waitUntil;

// The default book of these tests, and the one that the comment count's paths and keys are built
// from.
constexpr qint64 kBook = 880001;
// The volume that both the stored chapters and the saved records name, so a record always points
// into the chapters' own volume.
constexpr qint64 kVolume = 990001;

Book onlineBook(qint64 id = kBook)
{
    // The local flag is left alone, which makes this an online book whose place is a chapter. A
    // test that must not share chapters or records with another passes its own id.
    Book book;
    book._id = id;
    book.novelId = id;
    book.novelName = QStringLiteral("测试之书");
    return book;
}

// `count` chapters "第N章" of one volume, ids kBook*10 + N.
QList<Article> storeChapters(qint64 count, qint64 bookId = kBook)
{
    QList<Article> made;
    for (qint64 n = 1; n <= count; ++n) {
        Article article;
        // Book 880001 gets chapters 8800011, 8800012 and so on. Neighbouring book ids stay apart
        // up to ten chapters; an eleventh would take the id of the next book's first.
        article._id = bookId * 10 + n;
        article.bookId = bookId;
        article.chapterId = kVolume;
        article.csno = 1;
        article.sno = float(n);
        article.title = QStringLiteral("第%1章").arg(n);
        // An ASSERT would not compile here, since it needs a function returning void; a failed
        // store is reported and the loop goes on.
        EXPECT_TRUE(DBService::sharedDefaultInstance().create(article));
        made << article;
    }
    return made;
}

// Stores the reader's place through the service. It has to run before the model is built, because
// the model takes its starting chapter from the stored record.
void readAt(const Book &book, qint64 articleId, qint64 pos = 0)
{
    ReadingRecordService::sharedInstance().savePos(pos, articleId, kVolume, book);
}

// Counts how often a model asks the reader to lay out again, which is how the tests see a commit.
// The callback holds this object's address, so it must stay where it was built, and be declared
// after the model to go before it.
struct Reloads {
    // Declared ahead of the subscription so that it is initialised before the callback is
    // registered.
    int count = 0;
    platform::reactive::Disposable subscription;
    explicit Reloads(PercentMenuViewModel &model)
        : subscription(model.reloadSignal().subscribe([this](const PercentMenuViewModel::Reload &) { ++count; }))
    {
    }
    // Ends the callback before the counter it writes to is gone.
    ~Reloads() { subscription.dispose(); }
};

// On opening, the percent is (index + 1) / count: the second of four chapters gives 2 / 4, or
// 50.00%. A record naming an unknown chapter falls back to index 0 with an empty title, so four
// chapters give 25.00%. A book without chapters gives 0 and not a division by zero.
TEST(PercentMenuViewModel, TitleAndPercentOfTheChapterBeingRead)
{
    const struct {
        qint64 chapters;
        qint64 readingIndex; // -1: a chapter that is not stored
        QString title;
        double percent;
    } cases[] = {
        {4, 1, QStringLiteral("50.00%  第2章"), 0.5},
        {3, 0, QStringLiteral("33.33%  第1章"), 1.0 / 3},
        {3, 1, QStringLiteral("66.67%  第2章"), 2.0 / 3},
        {4, -1, QStringLiteral("25.00%  "), 0.25},
        {0, -1, QStringLiteral("0.00%  "), 0},
    };
    qint64 id = kBook;
    for (const auto &c : cases) {
        // A new id for each case keeps the chapters of one row from being counted in the next.
        const Book book = onlineBook(++id);
        const QList<Article> chapters = storeChapters(c.chapters, id);
        // 12345 is not an id storeChapters can make from these books, so the record points at a
        // chapter that is not there.
        readAt(book, c.readingIndex >= 0 ? chapters[c.readingIndex]._id : 12345);
        PercentMenuViewModel model(book);
        EXPECT_EQ(model.title().value(), c.title) << c.chapters << " " << c.readingIndex;
        EXPECT_DOUBLE_EQ(model.percent().value(), c.percent);
        // The -1 of the table becomes 0, the index the model falls back to.
        EXPECT_EQ(model.currentIndex(), qMax<qint64>(0, c.readingIndex));
        // The slider stays usable in every row, even for the online book without chapters; only
        // local books turn it off below.
        EXPECT_TRUE(model.isSliderEnabled());
    }
}

TEST(PercentMenuViewModel, SliderMovesChooseAChapterAndOnlyTheReleaseStoresIt)
{
    const Book book = onlineBook();
    const QList<Article> chapters = storeChapters(4);
    // Position 700 is there to be lost: the 0 read at the end then proves that the commit wrote a
    // new position.
    readAt(book, chapters[1]._id, 700);
    PercentMenuViewModel model(book);
    Reloads reloads(model);

    // The slider's value picks the chapter at value * count, rounded down: 0.1 * 4 = 0.4 is index
    // 0. The percent then snaps to that chapter's 25%, not to the 10% asked for.
    model.readPercent(0.1);
    EXPECT_EQ(model.currentIndex(), 0);
    EXPECT_EQ(model.title().value(), QStringLiteral("25.00%  第1章"));
    EXPECT_DOUBLE_EQ(model.percent().value(), 0.25);
    model.readPercent(0.2);
    // 1.0 * 4 = 4 is one past the last index, so the move is ignored and the earlier choice
    // stands.
    model.readPercent(1.0);
    EXPECT_EQ(model.currentIndex(), 0) << "the same chapter, and the right end, change nothing";
    // 0.75 * 4 = 3 is the last chapter, and moving there still sends no reload.
    model.readPercent(0.75);
    EXPECT_EQ(model.currentIndex(), 3);
    EXPECT_EQ(reloads.count, 0);
    EXPECT_EQ(model.readingRecord()->articleId, chapters[1]._id) << "nothing stored while moving";

    // This is the commit that a release of the slider leads to: it stores the chosen chapter, then
    // sends a single reload.
    model.reLayout();
    EXPECT_EQ(reloads.count, 1);
    // Read through the service again, so the check is on what was stored and not on what the model
    // holds.
    const std::shared_ptr<ReadingRecord> record = ReadingRecordService::sharedInstance().loadReadingRecord(book);
    EXPECT_EQ(record->articleId, chapters[3]._id);
    EXPECT_EQ(record->chapterId, kVolume);
    EXPECT_EQ(record->pos, 0) << "the start of the chosen chapter";
}

TEST(PercentMenuViewModel, ChapterButtonsStepAndCommitAtOnceButNotPastTheEnds)
{
    const Book book = onlineBook();
    const QList<Article> chapters = storeChapters(4);
    // Starting on the first chapter puts the lower end within one step.
    readAt(book, chapters[0]._id, 300);
    PercentMenuViewModel model(book);
    Reloads reloads(model);

    model.readPreventArticle();
    EXPECT_EQ(reloads.count, 0) << "before the first chapter";
    // Unlike a slider move, a button step stores the chapter and sends the reload by itself, with
    // no reLayout after it.
    model.readNextArticle();
    // After a button step the percent is index / count, so index 1 of 4 reads 25.00% and index 3
    // reads 75.00%. Opening on the same chapter, or sliding to it, counts the chapter itself and
    // reads one step higher.
    EXPECT_EQ(model.title().value(), QStringLiteral("25.00%  第2章"));
    EXPECT_EQ(reloads.count, 1);
    EXPECT_EQ(ReadingRecordService::sharedInstance().loadReadingRecord(book)->articleId, chapters[1]._id);
    EXPECT_EQ(ReadingRecordService::sharedInstance().loadReadingRecord(book)->pos, 0);
    model.readNextArticle();
    model.readNextArticle();
    EXPECT_EQ(model.title().value(), QStringLiteral("75.00%  第4章"));
    // Already at index 3, so nothing is stored and the count stays at the three steps made before.
    model.readNextArticle();
    EXPECT_EQ(reloads.count, 3) << "after the last chapter";
    model.readPreventArticle();
    EXPECT_EQ(model.title().value(), QStringLiteral("50.00%  第3章"));
    EXPECT_EQ(reloads.count, 4);
}

// A book whose place is a character position and whose title is its own name, as it has no stored
// chapters. The ids are fixed and only the path differs, so a test that checks the place saves one
// first.
Book localBook(const QString &path)
{
    Book book;
    book._id = -7;
    book.novelId = 7;
    book.local = 1;
    book.novelName = QStringLiteral("本地书");
    book.path = path;
    return book;
}

TEST(PercentMenuViewModel, ALocalBookMovesByCharacterPosition)
{
    const QString path = QDir(platform::Sandbox::documentsPath()).filePath(QStringLiteral("local.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The heading line is 7 characters with its line break, and 19993 more make 20000. In UTF-8
    // the file has nearly three times as many bytes, so a length taken in bytes would fail the
    // check below.
    file.write(QString(QStringLiteral("第一章 开始\n") + QString(19993, QChar(0x6587))).toUtf8());
    file.close();
    const Book book = localBook(path);
    ReadingRecordService::sharedInstance().loadReadingRecord(book);
    // 5000 of 20000 characters gives the 25.00% in the title.
    ReadingRecordService::sharedInstance().saveLocalPos(5000, book);

    PercentMenuViewModel model(book);
    Reloads reloads(model);
    EXPECT_EQ(model.localbookLen(), 20000u);
    EXPECT_EQ(model.title().value(), QStringLiteral("25.00%  本地书"));
    EXPECT_FALSE(model.areChapterButtonsEnabled());
    EXPECT_TRUE(model.isSliderEnabled());
    // The chapter step is refused by the model too, not just by a disabled button on the board.
    model.readNextArticle();
    EXPECT_EQ(reloads.count, 0);

    model.readPercent(0.5);
    EXPECT_EQ(model.title().value(), QStringLiteral("50.00%  本地书"));
    // 0.5 * 20000 = 10000; until reLayout runs, only the model knows this position.
    EXPECT_EQ(model.pos(), 10000);
    model.reLayout();
    EXPECT_EQ(reloads.count, 1);
    const std::shared_ptr<ReadingRecord> record = ReadingRecordService::sharedInstance().loadReadingRecord(book);
    EXPECT_EQ(record->pos, 10000);
    // The record of a local book names no chapter: its position alone says where the reader is.
    EXPECT_EQ(record->articleId, 0);
}

TEST(PercentMenuViewModel, ALocalBookThatCannotBeDecodedCannotMoveNorStorePositionZero)
{
    const QString bad = QDir(platform::Sandbox::documentsPath()).filePath(QStringLiteral("picture.txt"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray noise;
    // 7919 is odd, so the remainders run through all the values 0 to 31. The file holds control
    // bytes only, the same ones on each run, and is no text in the encodings the reader tries.
    for (int i = 0; i < 4096; ++i)
        noise.append(char((i * 7919) % 32));
    file.write(noise);
    file.close();
    // Two ways to end up without text, a file that is noise and a file that does not exist, must
    // behave alike.
    for (const QString &path : {bad, QDir(platform::Sandbox::documentsPath()).filePath(QStringLiteral("gone.txt"))}) {
        const Book book = localBook(path);
        ReadingRecordService::sharedInstance().loadReadingRecord(book);
        // With a length of 0, any percent works out as position 0. A stored 4321 shows whether
        // such a zero was written over the reader's place.
        ReadingRecordService::sharedInstance().saveLocalPos(4321, book);
        PercentMenuViewModel model(book);
        Reloads reloads(model);
        EXPECT_EQ(model.localbookLen(), 0u) << path.toStdString();
        EXPECT_EQ(model.title().value(), QStringLiteral("0.00%  本地书"));
        EXPECT_FALSE(model.isSliderEnabled());
        // Both steps of a slider drag are made by hand, since the model has to refuse them even
        // though the slider is disabled.
        model.readPercent(0.5);
        model.reLayout();
        EXPECT_EQ(reloads.count, 0);
        EXPECT_EQ(ReadingRecordService::sharedInstance().loadReadingRecord(book)->pos, 4321) << "the place is kept";
    }
}

// ---- the board: a click on the slider's thumb ----

void sendMouse(QWidget *target, QEvent::Type type, QPointF at)
{
    // Qt reports the buttons still held after the event, so a release of the only button carries
    // none.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    // The event is delivered before this returns, so a caller can check the result on its next
    // line.
    QApplication::sendEvent(target, &event);
}

// Reading the second of four chapters, or a quarter into a local book: a click on the
// thumb, at its centre or a few points beside it, stores the place the reader had; a drag
// from the thumb stores where it ends.
TEST(PercentMenuView, AClickOnTheThumbKeepsThePlaceAndADragFromItMovesIt)
{
    // An id of its own keeps these four chapters out of the counts of the other tests.
    const Book online = onlineBook(kBook + 40);
    const QList<Article> chapters = storeChapters(4, online._id);
    readAt(online, chapters[1]._id, 0);

    const QString path = QDir(platform::Sandbox::documentsPath()).filePath(QStringLiteral("thumb.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString(QStringLiteral("第一章 开始\n") + QString(19993, QChar(0x6587))).toUtf8());
    file.close();
    const Book local = localBook(path);
    ReadingRecordService::sharedInstance().loadReadingRecord(local);
    ReadingRecordService::sharedInstance().saveLocalPos(5000, local);

    // Returns a copy of the record, so a later commit cannot change a value that was already read.
    const auto stored = [](const Book &book) { return *ReadingRecordService::sharedInstance().loadReadingRecord(book); };
    for (const Book &book : {online, local}) {
        // The press lands on the centre or slightly to its right. If the slider jumped to the
        // pressed point, the local book's position would move with the offset.
        for (const qreal beside : {0.0, 1.0, 3.0}) {
            // Each round builds a new model from the stored record, so a place that crept a little
            // in one round would show in the next.
            auto model = std::make_shared<PercentMenuViewModel>(book);
            Reloads reloads(*model);
            PercentMenuView board(QRectF(0, 0, 375, PercentMenuView::kHeight), model);
            MenuSlider *slider = board.slider();
            // The point is worked out from the slider's present value, so it follows the thumb to
            // 0.5 for the online book and 0.25 for the local one.
            const QPointF at = slider->thumbCentreFor(slider->value()) + QPointF(beside, 0);
            sendMouse(slider, QEvent::MouseButtonPress, at);
            sendMouse(slider, QEvent::MouseButtonRelease, at);
            // A click without movement still goes the whole way through the commit; it is the
            // place it stores that must be unchanged.
            EXPECT_EQ(reloads.count, 1) << "the release commits";
            const ReadingRecord record = stored(book);
            if (book.local) {
                EXPECT_EQ(record.pos, 5000) << beside;
                EXPECT_EQ(board.tipsLabel()->text(), QStringLiteral("25.00%  本地书"));
            } else {
                EXPECT_EQ(record.articleId, chapters[1]._id) << beside;
                EXPECT_EQ(record.pos, 0);
                EXPECT_EQ(board.tipsLabel()->text(), QStringLiteral("50.00%  第2章"));
            }
        }
    }

    // A drag from a point of the thumb moves it by as much as the finger moved.
    for (const Book &book : {online, local}) {
        // The clicks above left both places as they were, so the drags start from 0.5 and 0.25.
        auto model = std::make_shared<PercentMenuViewModel>(book);
        PercentMenuView board(QRectF(0, 0, 375, PercentMenuView::kHeight), model);
        MenuSlider *slider = board.slider();
        const double from = slider->value();
        const QPointF grip = slider->thumbCentreFor(from) + QPointF(3, 0);
        // The distance between the thumb's centres at the two values is added to the grip, so the
        // 3 points beside the centre cancel out and the value grows by 0.3.
        const QPointF to = grip + (slider->thumbCentreFor(from + 0.3) - slider->thumbCentreFor(from));
        sendMouse(slider, QEvent::MouseButtonPress, grip);
        // A stop halfway makes the drag arrive in two moves, which must add up to the same place
        // as one.
        sendMouse(slider, QEvent::MouseMove, (grip + to) / 2);
        sendMouse(slider, QEvent::MouseMove, to);
        sendMouse(slider, QEvent::MouseButtonRelease, to);
        const ReadingRecord record = stored(book);
        if (book.local) {
            // 5000 + 6000 = 11000 characters, with a tolerance of 2 because the value passes
            // through widget coordinates.
            EXPECT_NEAR(double(record.pos), 5000 + 0.3 * 20000, 2);
        } else {
            // 0.5 + 0.3 = 0.8, and 0.8 * 4 = 3.2 falls in index 3.
            EXPECT_EQ(record.articleId, chapters[3]._id) << "0.8 of four chapters";
        }
    }
}

// The buttons stop taking taps but keep full opacity and white titles, so their state has to be
// read from the interaction flag and not from their look.
TEST(PercentMenuView, ALocalBooksChapterButtonsAreDisabledNotDimmed)
{
    const QString path = QDir(platform::Sandbox::documentsPath()).filePath(QStringLiteral("buttons.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A short text that decodes is enough, since it is the book being local that turns the buttons
    // off.
    file.write(QStringLiteral("第一章 开始\n正文").toUtf8());
    file.close();
    const Book local = localBook(path);
    ReadingRecordService::sharedInstance().loadReadingRecord(local);
    auto model = std::make_shared<PercentMenuViewModel>(local);
    Reloads reloads(*model);
    PercentMenuView board(QRectF(0, 0, 375, PercentMenuView::kHeight), model);
    for (platform::Button *button : {board.prevBtn(), board.nextBtn()}) {
        EXPECT_FALSE(button->isUserInteractionEnabled());
        EXPECT_DOUBLE_EQ(button->alpha(), 1.0);
        EXPECT_EQ(button->titleColor(), QColor(Qt::white));
    }
}

// ---- the top bar's comment count ----

struct CommentCount : ::testing::Test {
    // Each test gets its own server, so its routes and recorded requests start empty.
    testsupport::TestHttpServer server;
    const QByteArray path = "/novels/" + QByteArray::number(kBook) + "/Cmts";

    // A model asks for its count as soon as it is built, so the address and the network state must
    // be in place before a test creates one. The state is given both to the platform and to the
    // application service.
    void SetUp() override
    {
        ApiContext::sharedInstance().setOnlineApiBaseUrl(server.baseUrl().toString());
        platform::Reachability::shared().setStatus(platform::Reachability::ViaWiFi);
        AppService::sharedInstance().reachabilityChanged(platform::Reachability::ViaWiFi);
    }
    // Only HEAD requests are counted, as that is how the count is asked for; other traffic does
    // not disturb the check.
    int heads() const
    {
        int n = 0;
        for (const testsupport::RecordedRequest &request : server.requests())
            n += request.method == "HEAD";
        return n;
    }
    // An invalid value means that nothing was stored, which the tests keep apart from a stored 0.
    static QVariant stored()
    {
        return KeyValueService::sharedInstance().getNumberById(TopActionMenuViewModel::countKey(kBook),
                                                               TopActionMenuViewModel::kCountTable);
    }
};

TEST_F(CommentCount, TheStoredCountShowsAtOnceAndTheServiceIsAskedOncePerForeground)
{
    // The stored 7 and the served 12345 differ, so each check shows which source the model took
    // its value from.
    KeyValueService::sharedInstance().putNumber(7, TopActionMenuViewModel::countKey(kBook),
                                                TopActionMenuViewModel::kCountTable);
    server.route("HEAD", path, ScriptedResponse::raw({}, 200).withHeader("X-Total-Count", "12345"));
    {
        TopActionMenuViewModel model(onlineBook());
        // Read before the event loop has run, so this can only be the stored value.
        EXPECT_EQ(model.commentCount().value(), 7);
        ASSERT_TRUE(waitUntil([&] { return model.commentCount().value() == 12345; }, 10000));
    }
    EXPECT_EQ(stored().toLongLong(), 12345);
    // The first model is gone by now, so this one can have 12345 only from the store.
    TopActionMenuViewModel again(onlineBook());
    EXPECT_EQ(again.commentCount().value(), 12345);
    testsupport::spinEventLoop(100); // nothing is asked for within this time
    EXPECT_EQ(heads(), 1) << "the foreground cache says the service was asked";

    // Back from the background: asked again.
    QKCache::foregroundCache().removeAllObjects();
    // The new count is smaller than the stored one: the service's answer replaces the old value
    // and is not merged with it.
    server.route("HEAD", path, ScriptedResponse::raw({}, 200).withHeader("X-Total-Count", "12"));
    TopActionMenuViewModel later(onlineBook());
    // An emptied foreground cache does not touch the stored count, which is shown until the new
    // answer comes.
    EXPECT_EQ(later.commentCount().value(), 12345);
    ASSERT_TRUE(waitUntil([&] { return later.commentCount().value() == 12; }, 10000));
}

TEST_F(CommentCount, AnswersWithoutACountChangeNothingAndLocalBooksAskNothing)
{
    const struct {
        ScriptedResponse answer;
        const char *what;
    } cases[] = {
        {ScriptedResponse::raw({}, 200), "no header"},
        {ScriptedResponse::raw({}, 500).withHeader("X-Total-Count", "99"), "a failure"},
    };
    for (const auto &c : cases) {
        // A mark in this cache would keep the model from asking, and the wait for a request would
        // then time out.
        QKCache::foregroundCache().removeAllObjects();
        // Requests of the previous case would otherwise satisfy the wait at once.
        server.clearRequests();
        server.route("HEAD", path, c.answer);
        TopActionMenuViewModel model(onlineBook());
        ASSERT_TRUE(server.waitForRequests(1)) << c.what;
        testsupport::spinEventLoop(200); // the answer lands and changes nothing within this time
        EXPECT_EQ(model.commentCount().value(), 0) << c.what;
        EXPECT_FALSE(stored().isValid()) << c.what;
        // An answer without a usable count leaves no mark, so the next model is free to ask again.
        EXPECT_FALSE(QKCache::foregroundCache().hasObjectForKey(TopActionMenuViewModel::countKey(kBook))) << c.what;
    }
    server.route("HEAD", path, ScriptedResponse::raw({}, 200).withHeader("X-Total-Count", "abc"));
    QKCache::foregroundCache().removeAllObjects();
    {
        TopActionMenuViewModel model(onlineBook());
        // The model's count is 0 before and after this answer, so the stored value turning valid
        // is the only sign that it arrived.
        ASSERT_TRUE(waitUntil([&] { return stored().isValid(); }, 10000));
        EXPECT_EQ(stored().toLongLong(), 0) << "a header that is no number reads 0";
    }

    // The requests of the online models must be gone before the zero below means anything.
    server.clearRequests();
    Book local = localBook(QStringLiteral("/nowhere.txt"));
    TopActionMenuViewModel model(local);
    EXPECT_TRUE(model.isLocalNovel());
    testsupport::spinEventLoop(200); // nothing is sent within this time
    EXPECT_EQ(server.requestCount(), 0);
}

// ---- adding to a pocket ----

TEST_F(CommentCount, AnAddRefusedInsideItsEnvelopeIsAFailure)
{
    // The dependencies hold a bare pointer to the shelf, so it is declared before the reader and
    // outlives it.
    readertest::RecordingReaderShelf shelf;
    // The routes below answer for pocket 302 alone, so both adds have to choose that one of the
    // three.
    shelf.pockets = {{301, 60}, {302, 12}, {303, 3}};
    // Only the shelf is replaced; the reader keeps its usual parts and reaches the test server
    // through them.
    ReaderViewModel::Dependencies deps = ReaderViewModel::defaultDependencies();
    deps.shelf = &shelf;
    auto reader = std::make_shared<ReaderViewModel>(onlineBook(), deps);
    QList<QVariantMap> answers;
    const platform::reactive::Disposable subscription = reader->addToPocketSignal().subscribe(
        [&answers](const QVariantMap &answer) { answers << answer; });

    // The refusal travels in the envelope's own fields. The reader has to look there, and pass the
    // message on with code -1.
    server.route("POST", "/pockets/302/novels", ScriptedResponse::envelope(500, {}, 501, QStringLiteral("书架已满"), 200));
    reader->addToPocket();
    ASSERT_TRUE(waitUntil([&] { return !answers.isEmpty(); }, 10000));
    EXPECT_EQ(answers.last().value(QStringLiteral("code")).toInt(), -1);
    EXPECT_EQ(answers.last().value(QStringLiteral("msg")).toString(), QStringLiteral("书架已满"));

    // Routing the same path again replaces the refusal, so the second add succeeds.
    server.route("POST", "/pockets/302/novels", ScriptedResponse::envelope(200, QVariantMap{}));
    // This route must exist before the add, because a success makes the reader fetch the pockets
    // at once.
    server.route("GET", "/user/Pockets", ScriptedResponse::envelope(200, QVariantList{}));
    reader->addToPocket();
    // Two adds give two answers in the list: the success is told once and the refusal is not
    // repeated.
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }, 10000));
    EXPECT_EQ(answers.last().value(QStringLiteral("code")).toInt(), 1);
    ASSERT_TRUE(waitUntil([&] { return !shelf.storedPockets.isEmpty(); }, 10000)) << "the pockets are loaded again";
    subscription.dispose();
}

} // namespace readermenusmodeltest
