// The reader screen over the fixture service: the tap zones (and left-hand mode), the
// mode each page-turn type and form gets, the brightness it dims the window to, Page Up
// and Page Down as the volume keys, the menu layer; and the modes that hold their pages
// themselves (no animation, continuous scroll) and the two-page curl, each at the
// book's ends, where a tip shows and auto reading ends as in the curl modes.

#include "LogCapture.h"
#include "PageTurnModesFixture.h"

#include "account/settings/SettingService.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/TipsView.h"
#include "reader/engine/modes/BookCurlViewController.h"
#include "reader/engine/modes/FlowViewController.h"
#include "reader/engine/modes/InfinitePagerViewController.h"
#include "reader/engine/modes/NoAnimatorPagerViewController.h"
#include "reader/engine/modes/TwoColumnPagerViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace readerscreentest {

using readertest::kAlley;
using Zone = ReaderViewController::TapZone;

// Novel 1005 has two long chapters, 501 and 502: many pages on every form.
constexpr qint64 kMist = 1005;

class ReaderScreen : public readertest::PageTurnModesFixture {
protected:
    ReaderViewController *screen = nullptr;

    void TearDown() override
    {
        PageTurnModesFixture::TearDown();
        platform::Device::setIdiom(platform::Idiom::Phone);
    }

    // The reader of `book` in the window, with page-turn type `type`.
    ReaderViewController *openScreen(const Book &book, qint64 type, QSize size = QSize(375, 667))
    {
        Configurationer::sharedInstance().changePagerFlipTypt(type);
        ReaderViewController *old = screen;
        if (old)
            leave();
        // The key window, which the dimming overlay goes over.
        window.setFixedSize(size);
        window.makeKeyAndVisible();
        screen = ReaderViewController::instanceWithBook(book);
        platform::setRootViewController(&window, screen);
        delete old;
        clock.advance(0ms);
        return screen;
    }
    // The screen goes off screen, as when another is pushed over it.
    void leave()
    {
        screen->beginAppearanceTransition(false, false);
        screen->endAppearanceTransition();
    }
    ReaderViewModel &model() const { return *screen->readerViewModel(); }
    PageTurnMode &mode() const { return *dynamic_cast<PageTurnMode *>(screen->pagerVC()); }
    const ReadingRecord &position() const { return *model().contentViewModel().readingRecord(); }

    void tap(QPointF at)
    {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
        clock.advance(600ms);
    }
    // At the book's last page: a tick of auto reading shows its tip and ends it; a tap
    // forward after that shows the plain tip and keeps the position.
    void expectAutoReadingEndsWithItsTip(QWidget *host)
    {
        const ReadingRecord last = position();
        UIViewHudTips::hud_hide(host);
        model().startAutoFlip();
        ASSERT_TRUE(AutoFlipEngine::sharedInstance().isWorking());
        clock.advance(std::chrono::milliseconds(qint64(model().autoPagingIntervalInSeconds().value() * 1000) + 50));
        EXPECT_EQ(tip(host), PageTurnMode::kNoMoreAfterAutoReadingTips);
        EXPECT_FALSE(model().isAutoFlipMode());
        EXPECT_FALSE(AutoFlipEngine::sharedInstance().isWorking());
        UIViewHudTips::hud_hide(host);
        model().readNextPager();
        EXPECT_EQ(tip(host), PageTurnMode::kNoMoreAfterTips);
        EXPECT_EQ(position().articleId, last.articleId);
        EXPECT_EQ(position().pos, last.pos);
    }
    void key(int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        clock.advance(600ms);
    }
};

TEST(ReaderTapZones, ThreeBandsOfThreeZones)
{
    const QSizeF screen(320, 480);
    const struct {
        QPointF at;
        Zone zone;
    } cases[] = {
        {{300, 100}, Zone::Next}, {{200, 100}, Zone::Previous}, {{160, 240}, Zone::Menu},
        {{200, 400}, Zone::Next}, {{100, 400}, Zone::Previous}, {{100, 240}, Zone::Previous},
        {{220, 240}, Zone::Next}, {{213, 100}, Zone::Previous}, {{107, 400}, Zone::Next},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReaderViewController::tapZoneAt(c.at, screen), c.zone) << c.at.x() << "," << c.at.y();
}

TEST_F(ReaderScreen, TapsTurnPagesOpenTheMenuAndLeftHandModeSwapsOnlyTheTurns)
{
    const Book book = bookOf(kMist, QStringLiteral("雾都侦探事务所"));
    store(book, {501, 502});
    openScreen(book, ReaderViewModel::NoAnimation, QSize(320, 480));
    ASSERT_EQ(position().articleId, 501);
    EXPECT_EQ(position().pos, 0);
    EXPECT_TRUE(screen->isStatusBarHidden());

    tap({300, 100});
    const qint64 second = position().pos;
    EXPECT_GT(second, 0) << "forward";
    tap({200, 400});
    EXPECT_GT(position().pos, second);
    tap({100, 400});
    EXPECT_EQ(position().pos, second) << "back";

    tap({160, 240});
    EXPECT_TRUE(model().isShowCommonMenu());
    EXPECT_FALSE(screen->menuContainerView()->isHidden());
    ASSERT_NE(screen->menuVC(), nullptr);
    EXPECT_FALSE(screen->isStatusBarHidden());
    // The stand-in menu closes on a tap.
    tap({160, 240});
    EXPECT_FALSE(model().isShowCommonMenu());
    EXPECT_TRUE(screen->menuContainerView()->isHidden());
    EXPECT_EQ(screen->menuVC(), nullptr);
    EXPECT_TRUE(screen->isStatusBarHidden());

    ReaderStyleService::sharedInstance().saveReaderStyle(ReaderStyleService::LeftHandMode, qint64(1));
    tap({300, 100});
    EXPECT_EQ(position().pos, 0) << "the forward zone turns back";
    tap({200, 100});
    EXPECT_EQ(position().pos, second) << "the back zone turns forward";
    tap({160, 240});
    EXPECT_TRUE(model().isShowCommonMenu()) << "the menu zone stays";
}

TEST_F(ReaderScreen, EachTypeAndFormGetsItsMode)
{
    const Book book = bookOf(kMist, QStringLiteral("雾都侦探事务所"));
    store(book, {501, 502});
    const auto shown = [this] { return QByteArray(screen->pagerVC()->metaObject()->className()); };
    openScreen(book, ReaderViewModel::PageCurl);
    const struct {
        qint64 type;
        const char *mode;
    } phone[] = {{0, "PageCurlViewController"},      {1, "LeftRightPagerViewController"},
                 {2, "InfinitePagerViewController"}, {3, "NoAnimatorPagerViewController"},
                 {4, "BookCurlViewController"},      {5, "FlowViewController"},
                 {0, "PageCurlViewController"}};
    for (const auto &c : phone) {
        model().changePagerFlipType(c.type);
        clock.advance(0ms);
        EXPECT_EQ(shown(), QByteArray(c.mode)) << c.type;
        EXPECT_EQ(screen->pagerVC()->parentViewController(), screen);
        // The new mode's page comes from the page model of its type (type 5: whole chapters).
        ASSERT_FALSE(mode().shownPages().isEmpty());
        const auto expected = model().contentViewModel().currentPageViewModelForSize(mode().pageTextSize());
        EXPECT_EQ(mode().shownPages().first()->singlePagerVieModel().range, expected->range) << c.type;
    }
    // Any type not known is the page curl.
    Configurationer::sharedInstance().setPagerFlipType(9);
    clock.advance(0ms);
    EXPECT_EQ(shown(), QByteArray("PageCurlViewController"));

    // Type 0 on a tablet: the two-page curl in landscape, the page curl in portrait; a
    // rotation rebuilds the mode at the same position.
    platform::Device::setIdiom(platform::Idiom::Tablet);
    openScreen(book, ReaderViewModel::PageCurl, QSize(1024, 768));
    EXPECT_EQ(shown(), QByteArray("BookCurlViewController"));
    EXPECT_TRUE(screen->interfaceOrientation() == platform::Screen::LandscapeLeft
                || screen->interfaceOrientation() == platform::Screen::LandscapeRight);
    window.setFixedSize(768, 1024);
    clock.advance(0ms);
    EXPECT_EQ(shown(), QByteArray("PageCurlViewController"));
    EXPECT_EQ(model().layoutSize().value(), QSizeF(768, 1024));
    EXPECT_EQ(position().articleId, 501);
    model().changePagerFlipType(ReaderViewModel::BookCurl);
    clock.advance(0ms);
    EXPECT_EQ(shown(), QByteArray("BookCurlViewController")) << "type 4 in portrait too";
}

TEST_F(ReaderScreen, AppearingDimsToTheStoredBrightnessAndMendsAValueOutOfRange)
{
    const Book book = bookOf(kAlley, QStringLiteral("青石巷的猫"));
    ReaderStyleService &styles = ReaderStyleService::sharedInstance();
    const struct {
        QString stored; // null: nothing stored
        float kept;
    } day[] = {{QStringLiteral("0"), 0.95f}, {QStringLiteral("1.5"), 0.95f}, {QString(), 0.95f}, {QStringLiteral("1"), 1.0f}};
    for (const auto &c : day) {
        const QString key = ReaderStyleService::readStyleKey(ReaderStyleService::DayBrightness);
        if (c.stored.isNull())
            SettingService::sharedInstance().removeSettingForKey(key);
        else
            SettingService::sharedInstance().saveValue(c.stored, key);
        openScreen(book, ReaderViewModel::NoAnimation);
        clock.advance(3s);
        EXPECT_FLOAT_EQ(styles.floatForReaderStyle(ReaderStyleService::DayBrightness), c.kept) << c.stored.toStdString();
        ASSERT_NE(AppService::sharedInstance().grayView(), nullptr);
        EXPECT_NEAR(AppService::sharedInstance().grayView()->backgroundColor().color().alphaF(), (1 - c.kept) * 0.8, 0.01);
    }

    // Night mode without a stored value: 0 is stored, and the overlay is as dark as it gets.
    Configurationer::sharedInstance().changeNightMode(1);
    openScreen(book, ReaderViewModel::NoAnimation);
    clock.advance(3s);
    EXPECT_FLOAT_EQ(styles.floatForReaderStyle(ReaderStyleService::NightBrightness), 0);
    EXPECT_NEAR(AppService::sharedInstance().grayView()->backgroundColor().color().alphaF(), 0.8, 0.01);

    // Leaving fades the overlay out.
    leave();
    clock.advance(3s);
    EXPECT_NEAR(AppService::sharedInstance().grayView()->backgroundColor().color().alphaF(), 0, 0.01);
}

TEST_F(ReaderScreen, PageUpAndPageDownTurnWhilePagingByVolumeKeysIsOn)
{
    const Book book = bookOf(kMist, QStringLiteral("雾都侦探事务所"));
    store(book, {501, 502});
    Configurationer::sharedInstance().changePageByVolumeKeyMode(0);
    openScreen(book, ReaderViewModel::NoAnimation);
    EXPECT_FALSE(screen->hasVolumeButtonHandler());
    key(Qt::Key_PageDown);
    EXPECT_EQ(position().pos, 0);

    Configurationer::sharedInstance().changePageByVolumeKeyMode(1);
    EXPECT_TRUE(screen->hasVolumeButtonHandler()) << "at once";
    key(Qt::Key_PageDown);
    key(Qt::Key_PageDown);
    const qint64 third = position().pos;
    EXPECT_GT(third, 0);
    key(Qt::Key_PageUp);
    EXPECT_GT(position().pos, 0);
    EXPECT_LT(position().pos, third);
    // Left-hand mode leaves the keys as they are.
    ReaderStyleService::sharedInstance().saveReaderStyle(ReaderStyleService::LeftHandMode, qint64(1));
    key(Qt::Key_PageDown);
    EXPECT_EQ(position().pos, third);

    Configurationer::sharedInstance().changePageByVolumeKeyMode(0);
    EXPECT_FALSE(screen->hasVolumeButtonHandler());
    key(Qt::Key_PageDown);
    EXPECT_EQ(position().pos, third);
}

TEST_F(ReaderScreen, NoAnimationShowsTheNextPageAtOnceAndEndsAutoReadingWithTheTip)
{
    const Book book = bookOf(kAlley, QStringLiteral("青石巷的猫"));
    store(book, {201, 202});
    openScreen(book, ReaderViewModel::NoAnimation);
    auto *noAnimation = qobject_cast<NoAnimatorPagerViewController *>(screen->pagerVC());
    ASSERT_NE(noAnimation, nullptr);
    ASSERT_EQ(noAnimation->shownPages().size(), 1);
    EXPECT_EQ(noAnimation->currentPageViewModel()->layoutSize, QSizeF(375 - 20, 667 - 52));

    // Forward to the book's last page, with no time passing: no transition.
    while (model().contentViewModel().nextPageViewModelOf(*noAnimation->currentPageViewModel()))
        model().readNextPager();
    EXPECT_EQ(position().articleId, 202) << "saved at once";
    EXPECT_EQ(noAnimation->shownPages().first()->singlePagerVieModel().articleId, 202);

    expectAutoReadingEndsWithItsTip(noAnimation->view());
    EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("reader_no_animation_end.png"))));
}

TEST_F(ReaderScreen, TheScrollStripKeepsFewPagesFollowsTheLowestAndEndsAutoReadingWithTheTip)
{
    const Book book = bookOf(kMist, QStringLiteral("雾都侦探事务所"));
    store(book, {501, 502});
    openScreen(book, ReaderViewModel::Scroll);
    auto *strip = qobject_cast<InfinitePagerViewController *>(screen->pagerVC());
    ASSERT_NE(strip, nullptr);
    // The first page: nothing above it, the next page below.
    ASSERT_EQ(strip->pageVCList().size(), 2);
    EXPECT_EQ(strip->pageScrollView()->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(strip->pageVCList().first()->singlePagerVieModel().layoutSize, QSizeF(375 - 20, 667 - 37 - 22));

    QList<qint64> reached{position().pos};
    for (int turn = 0; turn < 12; ++turn) {
        model().readNextPager(), clock.advance(400ms);
        reached << position().pos;
    }
    // A turn back scrolls one page up, however many pages are put in above meanwhile.
    model().readPrevetPager(), clock.advance(400ms);
    EXPECT_EQ(position().pos, reached.at(reached.size() - 2));
    model().readNextPager(), clock.advance(400ms);
    ASSERT_EQ(position().pos, reached.last());
    const qreal height = strip->pageScrollView()->frame().height();
    ASSERT_EQ(strip->shownPages().size(), 1);
    const qsizetype index = strip->pageVCList().indexOf(strip->shownPages().first());
    EXPECT_EQ(index, 1) << "one page stays above the first visible one";
    EXPECT_LE(strip->pageVCList().size() - index - 1, 3);
    EXPECT_DOUBLE_EQ(strip->pageScrollView()->contentOffset().y(), index * height) << "the view did not jump";
    const SinglePagerVieModel &lowest = strip->shownPages().last()->singlePagerVieModel();
    EXPECT_EQ(position().pos, qint64(lowest.range.location));
    EXPECT_EQ(strip->footer()->percentLabel()->text(), lowest.percent);

    // A drag half a page up shows two pages; the footer follows the lower one.
    platform::ScrollView *scroll = strip->pageScrollView();
    scroll->beginDragging();
    scroll->dragTo(scroll->contentOffset() + QPointF(0, height / 2));
    scroll->endDragging();
    clock.advance(600ms);
    ASSERT_EQ(strip->shownPages().size(), 2);
    EXPECT_EQ(position().pos, qint64(strip->shownPages().last()->singlePagerVieModel().range.location));
    // A tap forward scrolls to the top of the page after the lowest visible one.
    const qint64 lowestArticle = strip->shownPages().last()->singlePagerVieModel().articleId;
    const quint64 lowestEnd = strip->shownPages().last()->singlePagerVieModel().range.end();
    model().readNextPager();
    clock.advance(400ms);
    ASSERT_EQ(strip->shownPages().size(), 1);
    if (position().articleId == lowestArticle) {
        EXPECT_EQ(quint64(position().pos), lowestEnd);
    }

    // Back to the start: scrolling up stops at the first page's top, with the tip.
    for (int turn = 0; turn < 16; ++turn)
        model().readPrevetPager(), clock.advance(400ms);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(position().pos, 0);
    EXPECT_EQ(tip(strip->view()), PageTurnMode::kNoMoreBeforeTips);
    EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("reader_scroll_phone.png"))));

    // At the book's end auto reading ends with its tip.
    const Book alley = bookOf(kAlley, QStringLiteral("青石巷的猫"));
    store(alley, {201, 202});
    openScreen(alley, ReaderViewModel::Scroll);
    strip = qobject_cast<InfinitePagerViewController *>(screen->pagerVC());
    for (int turn = 0; turn < 4; ++turn)
        model().readNextPager(), clock.advance(400ms);
    ASSERT_EQ(position().articleId, 202);
    expectAutoReadingEndsWithItsTip(strip->view());
}

TEST_F(ReaderScreen, TheWholeChapterScrollsLineByLineThenOpensTheNextChapterAndComesBackToItsLine)
{
    const Book book = bookOf(kMist, QStringLiteral("雾都侦探事务所"));
    store(book, {501, 502});
    openScreen(book, ReaderViewModel::WholeChapter);
    auto *flow = qobject_cast<FlowViewController *>(screen->pagerVC());
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(flow->shownPages().size(), 1);
    const SinglePagerVieModel &chapter = flow->shownPages().first()->singlePagerVieModel();
    EXPECT_EQ(chapter.articleId, 501);
    EXPECT_EQ(chapter.contentType, SinglePagerVieModel::TextPage);
    EXPECT_EQ(chapter.range.length, chapter.length) << "the page holds the whole chapter";
    platform::ScrollView *scroll = flow->pageScrollView();
    ASSERT_GT(scroll->contentSize().height(), 3 * scroll->frame().height()) << "a long chapter";

    // Each turn starts at the line the last screen ended before: no line is skipped.
    quint64 shownEnd = flow->visiblePage().range.end();
    int turns = 0;
    while (position().articleId == 501 && turns < 100) {
        model().readNextPager();
        clock.advance(600ms);
        ++turns;
        if (position().articleId != 501)
            break;
        const SinglePagerVieModel shown = flow->visiblePage();
        EXPECT_LE(shown.range.location, shownEnd) << "turn " << turns;
        EXPECT_GT(shown.range.end(), shownEnd) << "turn " << turns;
        EXPECT_EQ(quint64(position().pos), shown.range.location);
        EXPECT_EQ(flow->footer()->percentLabel()->text(), shown.percent);
        shownEnd = shown.range.end();
    }
    ASSERT_EQ(position().articleId, 502) << "the chapter's end opens the next chapter";
    EXPECT_EQ(position().pos, 0);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("reader_whole_chapter_phone.png"))));

    // Back from the chapter's top: the previous chapter at its end.
    model().readPrevetPager();
    clock.advance(600ms);
    EXPECT_EQ(position().articleId, 501);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y(), scroll->contentSize().height() - scroll->frame().height());

    // A few screens up, then the reader opens again on the same line.
    model().readPrevetPager();
    clock.advance(600ms);
    model().readPrevetPager();
    clock.advance(600ms);
    const ReadingRecord reading = position();
    ASSERT_GT(reading.pos, 0);
    openScreen(book, ReaderViewModel::WholeChapter);
    flow = qobject_cast<FlowViewController *>(screen->pagerVC());
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(position().articleId, reading.articleId);
    EXPECT_EQ(position().pos, reading.pos);
    EXPECT_EQ(flow->visiblePage().range.location, quint64(reading.pos));

    // At the book's end auto reading ends with its tip.
    const Book alley = bookOf(kAlley, QStringLiteral("青石巷的猫"));
    store(alley, {201, 202});
    openScreen(alley, ReaderViewModel::WholeChapter);
    flow = qobject_cast<FlowViewController *>(screen->pagerVC());
    for (int turn = 0; turn < 30
                       && !(position().articleId == 202 && flow->pageScrollView()->contentOffset().y() > 0
                            && flow->visiblePage().range.end() == flow->visiblePage().length);
         ++turn)
        model().readNextPager(), clock.advance(600ms);
    ASSERT_EQ(position().articleId, 202);
    expectAutoReadingEndsWithItsTip(flow->view());
}

TEST_F(ReaderScreen, TheTwoPageCurlShowsBlankPagesAtTheEndsAndTurningBackReachesTheFirstPage)
{
    const Book book = bookOf(kAlley, QStringLiteral("青石巷的猫"));
    store(book, {201, 202});
    // The reading position on the book's last page: that page on the left, a blank one
    // on the right.
    open(book);
    std::unique_ptr<SinglePagerVieModel> first = reader->contentViewModel().currentPageViewModelForSize(QSizeF(300, 500));
    std::unique_ptr<SinglePagerVieModel> last = reader->contentViewModel().nextPageViewModelOf(*first);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(reader->contentViewModel().nextPageViewModelOf(*last), nullptr) << "two pages in all";
    reader->readerPagerAnimationCommplate(last.get());
    reader.reset();

    platform::Device::setIdiom(platform::Idiom::Tablet);
    LogCapture log;
    openScreen(book, ReaderViewModel::PageCurl, QSize(1024, 768));
    auto *curl = qobject_cast<BookCurlViewController *>(screen->pagerVC());
    ASSERT_NE(curl, nullptr);
    EXPECT_TRUE(LogCapture::text().contains(QStringLiteral("set init vc finish")));
    TwoColumnPagerViewController *spread = curl->shownSpread();
    ASSERT_NE(spread, nullptr);
    EXPECT_EQ(spread->leftPageVM()->articleId, 202);
    EXPECT_EQ(spread->leftPageVM()->layoutType, SinglePagerVieModel::LeftPage);
    EXPECT_EQ(spread->leftPageVM()->novelName, QStringLiteral("青石巷的猫"));
    EXPECT_TRUE(BookCurlViewController::isBlankPage(*spread->rightPageVM()));
    EXPECT_EQ(spread->leftPageVM()->layoutSize, QSizeF((1024 - 40) * 0.5, 768 - 52));
    model().readNextPager();
    EXPECT_EQ(tip(curl->view()), PageTurnMode::kNoMoreAfterTips);

    // Back: the first page falls on the right, with a blank page on its left.
    model().readPrevetPager();
    clock.advance(200ms);
    EXPECT_GT(curl->turnProgress(), 0);
    EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("reader_book_curl_mid_turn_tablet.png"))));
    clock.advance(600ms);
    spread = curl->shownSpread();
    EXPECT_TRUE(BookCurlViewController::isBlankPage(*spread->leftPageVM()));
    EXPECT_EQ(spread->rightPageVM()->articleId, 201);
    EXPECT_EQ(spread->rightPageVM()->layoutType, SinglePagerVieModel::RightPage);
    EXPECT_EQ(position().articleId, 201) << "the blank page is never the reading position";
    UIViewHudTips::hud_hide(curl->view());
    model().readPrevetPager();
    EXPECT_EQ(tip(curl->view()), PageTurnMode::kNoMoreBeforeTips);
    EXPECT_FALSE(curl->pageIsAnimating());

    // Forward again: the spread after the first page, saved by its left page.
    clock.advance(2s);
    model().readNextPager();
    clock.advance(800ms);
    EXPECT_EQ(curl->shownSpread()->leftPageVM()->articleId, 202);
    EXPECT_EQ(position().articleId, 202);
    expectAutoReadingEndsWithItsTip(curl->view());
}

// Mid-turn the curl shows the spread coming in as it will lie: right of the curling
// leaf its right page with the title over it and the progress under it.
TEST_F(ReaderScreen, TheTwoPageCurlUncoversTheNextRightPageWithItsTitleAndProgress)
{
    const Book book = bookOf(kMist, QStringLiteral("雾都侦探事务所"));
    store(book, {501, 502});
    platform::Device::setIdiom(platform::Idiom::Tablet);
    openScreen(book, ReaderViewModel::PageCurl, QSize(1024, 768));
    auto *curl = qobject_cast<BookCurlViewController *>(screen->pagerVC());
    ASSERT_NE(curl, nullptr);
    // The opening rests first.
    clock.advance(600ms);
    model().readNextPager();
    ASSERT_TRUE(curl->pageIsAnimating());
    for (int frame = 0; frame < 40 && curl->turnProgress() < 0.85; ++frame)
        clock.advance(16ms);
    ASSERT_GT(curl->turnProgress(), 0.85);
    const QImage midTurn = window.grab().toImage();
    EXPECT_TRUE(midTurn.save(shotPath(QStringLiteral("reader_book_curl_forward_mid_turn_tablet.png"))));
    clock.advance(800ms);
    ASSERT_FALSE(curl->pageIsAnimating());
    const QImage resting = window.grab().toImage();
    SinglePagerViewController *right = curl->shownSpread()->rightPage();
    ASSERT_NE(right, nullptr);
    ASSERT_FALSE(right->titleLabel()->text().isEmpty());
    ASSERT_FALSE(right->percentLabel()->text().isEmpty());
    for (platform::Label *label : {right->titleLabel(), right->percentLabel()}) {
        // Both are right-aligned: where their text lies, clear of the curl's shadow.
        QRect place(label->mapTo(&window, QPoint()), label->size());
        place.setLeft(place.right() - qCeil(QFontMetricsF(label->font()).horizontalAdvance(label->text())) - 2);
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(midTurn.copy(place), resting.copy(place));
        const QImage shown = resting.copy(place);
        bool ink = false;
        for (int y = 0; y < shown.height() && !ink; ++y)
            for (int x = 0; x < shown.width() && !ink; ++x)
                ink = shown.pixel(x, y) != shown.pixel(0, 0);
        EXPECT_TRUE(ink) << "the label shows nothing";
    }
}

TEST(ReaderTips, ThreeZonesWithTheirPicturesAndATapAnywhere)
{
    platform::Window window;
    window.setFixedSize(320, 480);
    auto *tips = new TipsView(QRectF(0, 0, 320, 480));
    window.setRootWidget(tips);
    window.show();
    const qreal w = (320 - 4) / 3.0;
    const qreal h = (480 - 4) / 3.0;
    EXPECT_EQ(tips->leftView()->frame(), QRectF(0, 0, w, 480));
    EXPECT_EQ(tips->centerView()->frame(), QRectF(w + 2, h + 2, w, h));
    EXPECT_EQ(tips->rightView()->frame(), QRectF(2 * w + 4, 0, w, 480));
    EXPECT_FALSE(tips->prevImage()->image().isNull());
    EXPECT_FALSE(tips->menueImage()->image().isNull());
    // Each picture has its place, a quarter of the column's width and half its height in
    // the columns, and is fitted into it with its proportions kept: the square arrows draw
    // no higher than the place is wide.
    EXPECT_EQ(tips->prevImage()->frame(), QRectF(w * 3 / 8, 120, w / 4, 240));
    EXPECT_EQ(tips->nextImage()->frame(), QRectF(w * 3 / 8, 120, w / 4, 240));
    EXPECT_EQ(tips->menueImage()->frame(), QRectF(w / 8, h / 8, 3 * w / 4, 3 * h / 4));
    const QImage prevDrawn = tips->prevImage()->snapshot();
    int top = prevDrawn.height();
    int bottom = -1;
    for (int y = 0; y < prevDrawn.height(); ++y) {
        for (int x = 0; x < prevDrawn.width(); ++x) {
            if (qAlpha(prevDrawn.pixel(x, y)) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, top) << "the arrow is drawn";
    EXPECT_LE(bottom - top + 1, std::ceil(w / 4) + 1);
    EXPECT_GE(top, 120 - std::ceil(w / 8) - 1) << "centred in its place";
    EXPECT_TRUE(window.grab().save(shotPath(QStringLiteral("reader_tips_overlay.png"))));

    int taps = 0;
    tips->tapView();
    tips->setWhenTap([&taps] { ++taps; });
    const QPoint at = tips->rightView()->mapTo(&window, QPoint(10, 10));
    QWidget *target = window.childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, at));
    EXPECT_EQ(taps, 1);
}

} // namespace readerscreentest
