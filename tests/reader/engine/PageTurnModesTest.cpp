// The page-turn contract in the page curl and left-right modes, driven as the reader
// screen drives them, against the fixture service: the page at the reading position,
// turns that save the new position, the tips at the book's ends (and the end of auto
// reading), swipes let go half-way, the loading poll, the shared decorator of the
// left-right mode, and a chapter text that failed with its retry. Pictures are taken
// mid-turn.

#include "PageTurnModesFixture.h"

using namespace std::chrono_literals;
using readertest::RecordingReaderShelf;

namespace pageturnmodestest {

using PageTurnModes = readertest::PageTurnModesFixture;
using readertest::kAlley;
using readertest::kHarbour;

// The hand-moved clock drives the turn. 200 ms stops it part way for the progress checks and the
// picture, and 600 ms more carries it to rest. The test then turns back to show that the first
// page returns.
TEST_F(PageTurnModes, TheCurlOpensAtThePositionAndATurnSavesTheNextPage)
{
    const Book book = bookOf(kHarbour, QStringLiteral("星海拾光录"));
    store(book, {101, 102, 103});
    open(book);
    PageCurlViewController *mode = show<PageCurlViewController>();
    ASSERT_EQ(mode->shownPages().size(), 1);
    EXPECT_EQ(shownPage(*mode).articleId, 101);
    // The text area is the reader's 375 × 667 less 20 across and 52 down, so the page is laid out
    // for 355 × 615.
    EXPECT_EQ(shownPage(*mode).layoutSize, QSizeF(375 - 20, 667 - 52));
    ASSERT_NE(reader->currentSinglePagerVieModel(), nullptr);
    EXPECT_EQ(reader->currentSinglePagerVieModel()->articleId, 101);
    // The poll runs as long as the mode is on screen, even when the page shown already has its
    // text.
    EXPECT_TRUE(mode->isPolling());

    reader->readNextPager();
    EXPECT_TRUE(mode->pageIsAnimating());
    clock.advance(200ms);
    // The wide bounds only ask that the turn is under way at 200 ms. They leave room for the
    // easing and the length of the turn to change a little.
    EXPECT_GT(mode->turnProgress(), 0.1);
    EXPECT_LT(mode->turnProgress(), 0.9);
    EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("reader_page_curl_mid_turn.png"))));
    // A second request while the page curls is dropped, not queued.
    reader->readNextPager();
    // With the 200 ms already spent, 800 ms have passed since the request, which is past the end
    // of the turn. The later turns in these curl tests spend the same 800 ms in one step.
    clock.advance(600ms);
    EXPECT_FALSE(mode->pageIsAnimating());
    const SinglePagerVieModel &now = shownPage(*mode);
    // The reader's current page and the saved record must both agree with the page on show, in
    // chapter and in text position. If they differed, reopening the book would land somewhere
    // else.
    EXPECT_EQ(reader->currentSinglePagerVieModel()->articleId, now.articleId);
    EXPECT_EQ(reader->contentViewModel().readingRecord()->articleId, now.articleId);
    EXPECT_EQ(reader->contentViewModel().readingRecord()->pos, qint64(now.range.location));
    // One page on from the first page of chapter 101.
    std::unique_ptr<SinglePagerVieModel> first = reader->contentViewModel().preventPageViewModelOf(now);
    // The page before the shown one has to be the very start of chapter 101. Had the second
    // request been queued, two turns would have run, and either the chapter or the location here
    // would differ.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->articleId, 101);
    EXPECT_EQ(first->range.location, 0u);
    EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("reader_page_curl.png"))));

    reader->readPrevetPager();
    clock.advance(800ms);
    EXPECT_EQ(shownPage(*mode).articleId, 101);
    EXPECT_EQ(shownPage(*mode).range.location, 0u);
}

TEST_F(PageTurnModes, TheBooksEndsShowTipsAndEndAutoReading)
{
    const Book book = bookOf(kAlley, QStringLiteral("青石巷的猫"));
    store(book, {201, 202});
    open(book);
    PageCurlViewController *mode = show<PageCurlViewController>();
    ASSERT_EQ(shownPage(*mode).articleId, 201);
    // Going back from the first page answers with a tip alone. No turn may start, because there is
    // no page to bring in.
    reader->readPrevetPager();
    EXPECT_EQ(tip(mode->view()), QStringLiteral("前面没有了"));
    EXPECT_FALSE(mode->pageIsAnimating());

    // To the book's last page.
    for (int turn = 0; turn < 20 && tip(mode->view()) != QStringLiteral("后面没有了"); ++turn) {
        UIViewHudTips::hud_hide(mode->view());
        reader->readNextPager();
        clock.advance(800ms);
    }
    // The tip must have come up on the last chapter, not at a gap between 201 and 202. The
    // position kept on the next line is the reference for the final check.
    ASSERT_EQ(shownPage(*mode).articleId, 202);
    const qint64 lastPosition = reader->contentViewModel().readingRecord()->pos;
    UIViewHudTips::hud_hide(mode->view());

    reader->startAutoFlip();
    ASSERT_TRUE(AutoFlipEngine::sharedInstance().isWorking());
    // The interval is in seconds and the clock takes milliseconds, so an interval of 5 would
    // advance 5050. The extra 50 puts the clock just past the moment the automatic turn is due.
    clock.advance(std::chrono::milliseconds(qint64(reader->autoPagingIntervalInSeconds().value() * 1000) + 50));
    // An automatic turn past the end has its own tip and switches auto reading off, both in the
    // reader and in the shared engine. A turn asked for by hand shows the ordinary tip again, as
    // the next request proves.
    EXPECT_EQ(tip(mode->view()), QStringLiteral("后面没有内容了，退出自动阅读"));
    EXPECT_FALSE(reader->isAutoFlipMode());
    EXPECT_FALSE(AutoFlipEngine::sharedInstance().isWorking());
    UIViewHudTips::hud_hide(mode->view());
    reader->readNextPager();
    EXPECT_EQ(tip(mode->view()), QStringLiteral("后面没有了"));
    // None of the requests past the end may move the saved position.
    EXPECT_EQ(reader->contentViewModel().readingRecord()->pos, lastPosition);
}

TEST_F(PageTurnModes, ASwipeLetGoHalfWayReportsNothingAndAFullOneTurns)
{
    const Book book = bookOf(kHarbour, QStringLiteral("星海拾光录"));
    store(book, {101, 102, 103});
    open(book);
    PageCurlViewController *mode = show<PageCurlViewController>();
    // Kept as a copy, since the page on show changes during the second swipe and the old one is
    // still needed for comparison.
    const SinglePagerVieModel before = shownPage(*mode);
    // The finger moves 80 points to the left, well under half of the 375 point width. The page
    // must fall back, and the saved position stay as it was.
    drag({340, 400}, {260, 400});
    clock.advance(600ms);
    EXPECT_FALSE(mode->pageIsAnimating());
    EXPECT_EQ(shownPage(*mode).range, before.range);
    EXPECT_EQ(shownPage(*mode).articleId, before.articleId);
    EXPECT_EQ(reader->contentViewModel().readingRecord()->pos, qint64(before.range.location));

    // This swipe covers 320 of the 375 points, so it completes the turn.
    drag({360, 400}, {40, 400});
    clock.advance(600ms);
    EXPECT_FALSE(mode->pageIsAnimating());
    // Range and chapter are compared together because neither is enough alone. The first pages of
    // two chapters can cover the same range, and two pages of one chapter share the chapter id.
    EXPECT_FALSE(shownPage(*mode).range == before.range && shownPage(*mode).articleId == before.articleId);
    EXPECT_EQ(reader->contentViewModel().readingRecord()->articleId, shownPage(*mode).articleId);
}

// The text is written straight into the store while the request for it still hangs. Only the poll
// can then turn the loading page into a text page.
TEST_F(PageTurnModes, ALoadingPageBecomesTextWithinHalfASecondOfItsTextBeingStored)
{
    const Book book = bookOf(kHarbour, QStringLiteral("星海拾光录"));
    store(book, {101});
    // The text of chapter 103 is on its way for as long as the test runs.
    for (const char *path : {"/Chaps/103", "/chaps/103"})
        server.http().route("GET", path, testsupport::ScriptedResponse::dripping(1000));
    // Saved before the book is opened, because the mode takes its first page from the reading
    // position. Chapter 103 is not among the stored ones, so that page has to be a loading page.
    ReadingRecordService::sharedInstance().savePos(0, 103, 0, book);
    open(book);
    PageCurlViewController *mode = show<PageCurlViewController>();
    ASSERT_TRUE(shownPage(*mode).isLoading);
    EXPECT_EQ(shownPage(*mode).articleId, 103);

    ArticleContent text;
    text._id = 103;
    text.bookId = kHarbour;
    text.chapterId = 11;
    text.content = QStringLiteral("　　午夜时分，小船悄悄离开了码头。\n");
    text.buy = 1;
    ASSERT_TRUE(DBService::sharedDefaultInstance().create(text));
    // The clock has not moved since the mode appeared, so one full interval brings exactly the
    // first check of the poll.
    clock.advance(PageTurnMode::kLoadingPollInterval);
    EXPECT_FALSE(shownPage(*mode).isLoading);
    EXPECT_TRUE(shownPage(*mode).content.string().contains(QStringLiteral("小船")));

    // Leaving stops the poll; coming back rebuilds from the reading position.
    mode->beginAppearanceTransition(false, false);
    mode->endAppearanceTransition();
    EXPECT_FALSE(mode->isPolling());
    mode->beginAppearanceTransition(true, false);
    mode->endAppearanceTransition();
    EXPECT_TRUE(mode->isPolling());
    EXPECT_EQ(shownPage(*mode).articleId, 103);
}

TEST_F(PageTurnModes, WithoutALayoutHeightPagesAreSizedFromTheScreen)
{
    const Book book = bookOf(kHarbour, QStringLiteral("星海拾光录"));
    store(book, {101});
    open(book);
    // Set after the book is opened and before the mode is shown, since the page is sized when the
    // mode builds it. A height of 0 makes the given width of 375 count for nothing as well.
    reader->setLayoutSize(QSizeF(375, 0));
    PageCurlViewController *mode = show<PageCurlViewController>();
    const QSizeF screen = platform::Device::screenSize();
    // The same 20 and 52 are taken off as with a known size. A screen of 400 × 800 would give a
    // page of 380 × 748.
    EXPECT_EQ(shownPage(*mode).layoutSize, QSizeF(screen.width() - 20, screen.height() - 52));
}

TEST_F(PageTurnModes, LeftRightSlidesUnderAStillDecoratorThatShowsTheNewPageOnceItRests)
{
    const Book book = bookOf(kHarbour, QStringLiteral("星海拾光录"));
    store(book, {101, 102, 103});
    open(book);
    LeftRightPagerViewController *mode = show<LeftRightPagerViewController>();
    PagerDecoratorPagerViewController *decorator = mode->pagerDecoratorPagerViewController();
    ASSERT_NE(decorator, nullptr);
    const SinglePagerViewController *first = mode->shownPages().first();
    // The page leaves out its own title and bar, because the shared decorator draws them for it.
    // Showing both would double them, and the page's own would slide along with it.
    EXPECT_TRUE(first->hideDecorator());
    EXPECT_EQ(decorator->titleLabel()->text(), first->singlePagerVieModel().title);
    EXPECT_EQ(decorator->percentLabel()->text(), first->singlePagerVieModel().percent);
    const QString firstTitle = decorator->titleLabel()->text();

    // Forward until the chapter changes, so the title must change with it.
    qint64 chapter = first->singlePagerVieModel().articleId;
    // One turn per pass until the first page of chapter 102 comes to rest, with 10 turns as the
    // limit. If chapter 101 had three pages, the third pass would end the loop.
    for (int turn = 0; turn < 10 && chapter == 101; ++turn) {
        reader->readNextPager();
        clock.advance(100ms);
        EXPECT_TRUE(mode->pageIsAnimating());
        reader->readNextPager(); // ignored while the page slides
        if (turn == 0) {
            EXPECT_EQ(decorator->titleLabel()->text(), firstTitle);
            EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("reader_left_right_mid_slide.png"))));
        }
        // Together with the 100 ms above, half a second has gone by since the request, enough for
        // the slide to finish.
        clock.advance(400ms);
        EXPECT_FALSE(mode->pageIsAnimating());
        chapter = shownPage(*mode).articleId;
    }
    ASSERT_EQ(chapter, 102);
    EXPECT_EQ(decorator->titleLabel()->text(), shownPage(*mode).title);
    EXPECT_NE(decorator->titleLabel()->text(), firstTitle);
    EXPECT_EQ(reader->contentViewModel().readingRecord()->articleId, 102);
    EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("reader_left_right.png"))));

    // A swipe let go half-way slides back and reports nothing.
    const TextRange resting = shownPage(*mode).range;
    // Only 50 points, against 290 for the swipe below that does turn the page.
    drag({300, 400}, {250, 400});
    clock.advance(500ms);
    EXPECT_FALSE(mode->pageIsAnimating());
    EXPECT_EQ(shownPage(*mode).range, resting);
    EXPECT_EQ(reader->contentViewModel().readingRecord()->articleId, 102);
    // Dragging to the right goes back one page. The loop stopped on the first page of chapter 102,
    // so one page back is already in 101 and the title must change again.
    drag({40, 400}, {330, 400});
    clock.advance(500ms);
    EXPECT_EQ(shownPage(*mode).articleId, 101);
    EXPECT_EQ(decorator->titleLabel()->text(), shownPage(*mode).title);
}

TEST_F(PageTurnModes, AThemeChangeRepaintsTheLeftRightBackgroundAtOnce)
{
    const Book book = bookOf(kHarbour, QStringLiteral("星海拾光录"));
    store(book, {101});
    open(book);
    LeftRightPagerViewController *mode = show<LeftRightPagerViewController>();
    const ReaderColor dusk(9, QStringLiteral("FF2B2B33"), QStringLiteral("FFBFBFC8"));
    Configurationer::sharedInstance().setReaderColor(dusk);
    // Checked before the clock is advanced, so the new colour has to be on the view by the time
    // the setter returns.
    EXPECT_EQ(mode->view()->backgroundColor().color(), dusk.backgroundColor());
    // The decorator's bars follow with the rebuild the theme change brings.
    clock.advance(0ms);
    EXPECT_EQ(mode->pagerDecoratorPagerViewController()->bottomContainerView()->backgroundColor().color(),
              dusk.backgroundColor());
}

TEST_F(PageTurnModes, TheDecoratorsClockAndBatteryFollowEveryTwoSecondsAndANullPageChangesNothing)
{
    PagerDecoratorPagerViewController *decorator = PagerDecoratorPagerViewController::instance();
    // The decorator is the window's root here, with no mode around it. Showing the window makes it
    // appear, which fills the time and starts its timer.
    platform::setRootViewController(&window, decorator);
    window.show();
    clock.advance(0ms);
    EXPECT_FALSE(decorator->timeLabel()->text().isEmpty());
    SinglePagerVieModel page;
    page.title = QStringLiteral("第一章 港口的灯[星海拾光录]");
    page.percent = QStringLiteral("0.00 % - 40.00 %");
    decorator->fillContent(&page);
    // A null page must leave the labels as the previous call set them. A mode can therefore pass
    // on whatever it has, even nothing.
    decorator->fillContent(nullptr);
    EXPECT_EQ(decorator->titleLabel()->text(), page.title);
    EXPECT_EQ(decorator->percentLabel()->text(), page.percent);
    platform::Battery::setLevelForTesting(0.25);
    // The battery view reads the level when the timer fires, so the new level shows after one
    // interval.
    clock.advance(PagerDecoratorPagerViewController::kClockInterval);
    EXPECT_DOUBLE_EQ(decorator->battery()->level(), 0.25);
    EXPECT_TRUE(decorator->hasTimer());
    decorator->beginAppearanceTransition(false, false);
    decorator->endAppearanceTransition();
    // The timer must end with the disappearance, or a decorator no longer on show would go on
    // updating.
    EXPECT_FALSE(decorator->hasTimer());
}

TEST_F(PageTurnModes, AChapterTextThatFailsShowsItsMessageAndARetryThatFetchesItAgain)
{
    const Book book = bookOf(kAlley, QStringLiteral("青石巷的猫"));
    const auto refuse = testsupport::ScriptedResponse::envelope(500, QVariant(), 0, QStringLiteral("章节暂时无法读取"), 500);
    for (const char *path : {"/Chaps/202", "/chaps/202"})
        server.http().route("GET", path, refuse);
    // Only chapter 201 is stored, so the text of 202 has to come from the service, which refuses
    // it.
    store(book, {201});
    ReadingRecordService::sharedInstance().savePos(0, 202, 0, book);
    open(book);
    PageCurlViewController *mode = show<PageCurlViewController>();
    // The service answers in real time while the reader's timers follow the test clock. Each look
    // therefore advances the clock by nothing, which lets work already due run without moving any
    // timer on.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            clock.advance(0ms);
            return shownPage(*mode).canRetry;
        },
        10000));
    SinglePagerViewController *page = mode->shownPages().first();
    EXPECT_TRUE(page->singlePagerVieModel().content.string().startsWith(QStringLiteral("章节暂时无法读取")));
    ASSERT_NE(page->retryButton(), nullptr);
    EXPECT_TRUE(page->retryButton()->isVisible());
    EXPECT_EQ(page->retryButton()->currentTitle(), SinglePagerViewController::kRetryTitle);
    EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("reader_chapter_failed.png"))));

    // The answer is replaced before the button is pressed, or the retry would be refused again.
    for (const char *path : {"/Chaps/202", "/chaps/202"})
        server.http().route("GET", path,
                            testsupport::ScriptedResponse::envelope(
                                200, QVariantMap{{"novelId", kAlley},
                                                 {"chapId", 202},
                                                 {"volumeId", 21},
                                                 {"sno", 2},
                                                 {"expand", QVariantMap{{"content", QStringLiteral("巷口的猫回来了。")}}}}));
    // The mouse events go to the window, so the middle of the button is translated into window
    // coordinates first.
    const QPoint centre = page->retryButton()->mapTo(&window, page->retryButton()->rect().center());
    mouse(QEvent::MouseButtonPress, centre, Qt::LeftButton);
    // The last argument is the set of buttons still held, which is empty once the left one is
    // released.
    mouse(QEvent::MouseButtonRelease, centre, Qt::NoButton);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            clock.advance(0ms);
            return shownPage(*mode).contentType == SinglePagerVieModel::TextPage;
        },
        10000));
    EXPECT_EQ(shownPage(*mode).articleId, 202);
    EXPECT_FALSE(shownPage(*mode).canRetry);
}

} // namespace pageturnmodestest
