// Reading in the real window against the fixture service: "点击阅读" on a novel's
// detail page opens the reader through the hub; taps in the turn zones turn 50 pages in
// each page-turn mode (chosen as the reader menu chooses it), one test per mode so that
// they run side by side; a larger and a smaller
// font keep the page that holds the reading position; leaving and reading again opens at
// the same position. On the tablet every mode shows a spread or a page of the same
// book. Leaves a PNG of each mode on each form.

#include "ReaderWindowSupport.h"

#include "ScreenshotPath.h"

#include "account/settings/SettingService.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/phone/NovelInfoTableViewCell.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "reader/engine/ContentViewModel.h"
#include "reader/engine/ReaderViewController.h"
#include "reader/engine/ReaderViewModel.h"
#include "reader/engine/data/Novel.h"
#include "reader/engine/data/ReadingRecord.h"
#include "reader/engine/modes/BookCurlViewController.h"
#include "reader/engine/modes/DoubleColumnViewController.h"
#include "reader/engine/modes/PageTurnMode.h"
#include "reader/engine/modes/TwoColumnPagerViewController.h"
#include "reader/engine/pages/SinglePagerViewController.h"
#include "reader/menus/ReaderMenuViewController.h"
#include "shell/AppService.h"
#include "shell/QKNavigationController.h"

#include <QFontMetricsF>
#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace readerwindowtest {

using readerwindow::kMist;

struct Position {
    qint64 articleId = 0;
    qint64 pos = 0;
    bool operator==(const Position &) const = default;
    // Reading order.
    bool operator<(const Position &other) const
    {
        return articleId != other.articleId ? articleId < other.articleId : pos < other.pos;
    }
};

struct ReaderWindow : ReaderWindowBase {
    platform::Idiom idiom = platform::Idiom::Phone;

    void SetUp() override { launch(idiom); }

    Position position() const
    {
        const auto &record = model().contentViewModel().readingRecord();
        return {record->articleId, record->pos};
    }
    // The page now shown holds the position.
    bool shows(const Position &at) const
    {
        for (SinglePagerViewController *page : mode().shownPages()) {
            const SinglePagerVieModel &shown = page->singlePagerVieModel();
            if (shown.articleId == at.articleId && qint64(shown.range.location) <= at.pos && at.pos < qint64(shown.range.end()))
                return true;
        }
        return false;
    }

    QPointF nextZone() const
    {
        const QSizeF size = reader()->view()->bounds().size();
        return reader()->view()->mapTo(delegate.window(), QPointF(size.width() * 0.9, size.height() * 0.5));
    }
    QPointF previousZone() const
    {
        const QSizeF size = reader()->view()->bounds().size();
        return reader()->view()->mapTo(delegate.window(), QPointF(size.width() * 0.1, size.height() * 0.5));
    }

    // What the reader menu's page-turn choice does.
    void chooseMode(qint64 type)
    {
        model().changePagerFlipType(type);
        step(100ms);
        ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    }
    // Taps `turns` times in a turn zone; every tap moves the reading position on (back).
    void turnPages(int turns, bool forward)
    {
        for (int turn = 0; turn < turns; ++turn) {
            const Position before = position();
            tap(forward ? nextZone() : previousZone());
            step(700ms);
            // What a turn queued for once it rests.
            step(20ms);
            const Position after = position();
            ASSERT_TRUE(forward ? before < after : after < before)
                << "turn " << turn << " at " << before.articleId << ":" << before.pos;
        }
    }
    void shoot(const QString &name)
    {
        step(300ms);
        EXPECT_TRUE(saveShot(shotPath(name)));
    }
};

// Opens novel kMist's detail page and reads from it.
NovelDetailPhoneViewController *readFromTheDetailPage(ReaderWindow &test)
{
    AppService::toOpenNovelDetailWithNovelId(kMist, 0, QString());
    NovelDetailPhoneViewController *detail = nullptr;
    const bool opened = test.waitFor([&] {
        detail = qobject_cast<NovelDetailPhoneViewController *>(test.top());
        return detail && detail->novelDetailViewModel()->novel() && !AppService::rootController()->isTransitioning();
    });
    if (!opened)
        return nullptr;
    test.step(300ms);
    test.tap(test.centreOf(detail->novelInfoTableViewCell()->mainReadButton()));
    if (!test.waitFor([&] { return test.readerShowsText(); }))
        return nullptr;
    return detail;
}

struct ModeCase {
    qint64 type;
    const char *shot;
};

// Names the case in test lists.
void PrintTo(const ModeCase &mode, std::ostream *out)
{
    *out << mode.shot;
}

struct ReaderWindowModes : ReaderWindow, ::testing::WithParamInterface<ModeCase> {};

// Fifty turns: forty on, then ten back.
TEST_P(ReaderWindowModes, FiftyTurnsFromTheDetailPage)
{
    ASSERT_NE(readFromTheDetailPage(*this), nullptr);
    EXPECT_EQ(position(), (Position{501, 0}));
    EXPECT_EQ(reader()->book().novelId, kMist);
    chooseMode(GetParam().type);
    turnPages(40, true);
    turnPages(10, false);
    shoot(QString::fromLatin1(GetParam().shot));
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ReaderWindowModes,
                         ::testing::Values(ModeCase{ReaderViewModel::PageCurl, "reader_window_page_curl_phone.png"},
                                           ModeCase{ReaderViewModel::LeftRight, "reader_window_left_right_phone.png"},
                                           ModeCase{ReaderViewModel::Scroll, "reader_window_scroll_phone.png"},
                                           ModeCase{ReaderViewModel::NoAnimation, "reader_window_no_animation_phone.png"},
                                           ModeCase{ReaderViewModel::BookCurl, "reader_window_book_curl_phone.png"},
                                           ModeCase{ReaderViewModel::WholeChapter, "reader_window_whole_chapter_phone.png"}),
                         [](const ::testing::TestParamInfo<ModeCase> &mode) { return std::to_string(mode.param.type); });

// The phone's two-page curl: a right page shows no battery or clock, and its progress
// stands whole across the bottom of the page.
TEST_F(ReaderWindow, TheTwoPageCurlsRightPageShowsItsWholeProgress)
{
    ASSERT_NE(readFromTheDetailPage(*this), nullptr);
    chooseMode(ReaderViewModel::BookCurl);
    turnPages(3, true);
    SinglePagerViewController *right = nullptr;
    for (SinglePagerViewController *page : mode().shownPages())
        if (page->singlePagerVieModel().layoutType == SinglePagerVieModel::RightPage)
            right = page;
    ASSERT_NE(right, nullptr);
    ASSERT_FALSE(BookCurlViewController::isBlankPage(right->singlePagerVieModel()));
    platform::Label *percent = right->percentLabel();
    ASSERT_TRUE(percent->isVisible());
    EXPECT_FALSE(right->timeLabel()->isVisible());
    EXPECT_EQ(percent->frame(), right->bottomContainerView()->bounds());
    const QString text = percent->text();
    ASSERT_TRUE(text.contains(QStringLiteral(" - "))) << qPrintable(text);
    EXPECT_LE(QFontMetricsF(percent->font()).horizontalAdvance(text), percent->width()) << qPrintable(text);
    shoot(QStringLiteral("reader_window_book_curl_right_page_phone.png"));
}

TEST_F(ReaderWindow, AFontChangeAndAReopeningKeepThePosition)
{
    NovelDetailPhoneViewController *detail = readFromTheDetailPage(*this);
    ASSERT_NE(detail, nullptr);
    chooseMode(ReaderViewModel::PageCurl);
    turnPages(12, true);

    // A larger font, then the size it was: each time the page holding the position shows.
    const Position reading = position();
    model().changeFontSize(2);
    step(300ms);
    EXPECT_TRUE(shows(reading));
    shoot(QStringLiteral("reader_window_larger_font_phone.png"));
    model().changeFontSize(-2);
    step(300ms);
    EXPECT_TRUE(shows(reading));

    // Leave as the menu's return does, and read again from the detail page.
    const Position left = position();
    model().exitReaderViewControllerAndCheckedPocket(false);
    ASSERT_TRUE(waitFor([&] { return top() == detail && !AppService::rootController()->isTransitioning(); }));
    tap(centreOf(detail->novelInfoTableViewCell()->mainReadButton()));
    ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    EXPECT_TRUE(shows(left));
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), 3) << "root, detail page, one reader";

    // Opening the book again from the reader itself replaces the reader.
    const QPointer<ReaderViewController> first(reader());
    AppService::toReadNovel(detail->novelDetailViewModel()->novel(), first);
    ASSERT_TRUE(waitFor([&] { return reader() && reader() != first.data() && readerShowsText(); }));
    int readers = 0;
    for (platform::ViewController *screen : AppService::rootController()->viewControllers())
        readers += qobject_cast<ReaderViewController *>(screen) != nullptr;
    EXPECT_EQ(readers, 1);
    EXPECT_EQ(AppService::rootController()->viewControllers().size(), 3);
}

// The service's configuration may switch pictures off ("show.in.pager.images" 0): the
// illustrated chapter then reads as its words, and no picture tag shows as text.
TEST_F(ReaderWindow, WithPicturesOffAnIllustratedChapterShowsNoPictureTag)
{
    const QVariantMap off{{QStringLiteral("version"), QStringLiteral("default")},
                          {QStringLiteral("TicketVisible"), 1},
                          {QStringLiteral("ShowInPagerImages"), 0},
                          {QStringLiteral("AutoLogin"), 0}};
    server.http().route(
        "GET", "/ioscfg",
        testsupport::ScriptedResponse::envelope(200, QVariantMap{{QStringLiteral("CacheSetting"), QVariantMap()},
                                                                 {QStringLiteral("VerSetting"), QVariantList{off}}}));
    // The configuration the application asks for once it is active.
    step(AppService::kConfigDelay);
    ASSERT_TRUE(
        waitFor([] { return SettingService::sharedInstance().integerForKey(QStringLiteral("show.in.pager.images")) == 0; }));
    auto novel = std::make_shared<Novel>();
    novel->novelId = 1001;
    novel->novelName = QStringLiteral("星海拾光录");
    AppService::toReadNovel(novel, nullptr);
    ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    // On from the first chapter to the illustrated second.
    for (int turn = 0; turn < 4 && shownPage().articleId != 102; ++turn) {
        tap(nextZone());
        step(700ms);
        ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    }
    ASSERT_EQ(shownPage().articleId, 102);
    const QString text = shownPage().content.string();
    EXPECT_TRUE(text.contains(QStringLiteral("林汐在一只木箱底下摸到一卷地图")));
    EXPECT_TRUE(text.contains(QStringLiteral("地图的一角写着一行小字")));
    EXPECT_FALSE(text.contains(QStringLiteral("[img"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("[/img]"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QChar(platform::attachmentCharacter)));
    shoot(QStringLiteral("reader_window_pictures_off_phone.png"));
}

// Two fingers open the menu even in a turn zone, and turn no page; so does a right click.
TEST_F(ReaderWindow, TwoFingersOrARightClickOpenTheMenuAnywhereAndCloseItFromTheMiddle)
{
    ASSERT_NE(readFromTheDetailPage(*this), nullptr);
    chooseMode(ReaderViewModel::PageCurl);
    turnPages(2, true);
    const Position reading = position();
    const auto menu = [&] { return qobject_cast<ReaderMenuViewController *>(reader()->menuVC()); };
    const auto middle = [&] { return centreOf(menu()->centerView()); };

    twoFingerTap(nextZone());
    ASSERT_TRUE(waitFor([&] { return model().isShowCommonMenu() && menu(); }));
    step(700ms);
    EXPECT_EQ(position(), reading) << "no page turned under the fingers";
    shoot(QStringLiteral("reader_window_two_finger_menu_phone.png"));
    twoFingerTap(middle());
    ASSERT_TRUE(waitFor([&] { return !model().isShowCommonMenu() && !reader()->menuVC(); }));

    rightClick(previousZone());
    ASSERT_TRUE(waitFor([&] { return model().isShowCommonMenu() && menu(); }));
    step(700ms);
    EXPECT_EQ(position(), reading);
    rightClick(middle());
    ASSERT_TRUE(waitFor([&] { return !model().isShowCommonMenu() && !reader()->menuVC(); }));

    // Fingers that move are no tap; one finger still turns pages.
    turnPages(1, true);
}

struct TabletReaderWindow : ReaderWindow {
    TabletReaderWindow() { idiom = platform::Idiom::Tablet; }
};

TEST_F(TabletReaderWindow, EveryModeOnTheTabletInLandscape)
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = kMist;
    novel->novelName = QStringLiteral("雾都侦探事务所");
    AppService::toReadNovel(novel, nullptr);
    ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    EXPECT_EQ(reader()->pagerVC()->metaObject()->className(), QByteArray("BookCurlViewController"))
        << "the page curl's type shows two pages in landscape";
    const struct {
        qint64 type;
        int turns;
        const char *shot;
    } modes[] = {
        {ReaderViewModel::PageCurl, 3, "reader_window_two_page_curl_tablet.png"},
        {ReaderViewModel::LeftRight, 3, "reader_window_left_right_tablet.png"},
        {ReaderViewModel::Scroll, 3, "reader_window_scroll_tablet.png"},
        {ReaderViewModel::NoAnimation, 3, "reader_window_no_animation_tablet.png"},
        // A whole chapter is one page.
        {ReaderViewModel::WholeChapter, 1, "reader_window_whole_chapter_tablet.png"},
    };
    for (const auto &m : modes) {
        chooseMode(m.type);
        turnPages(m.turns, true);
        shoot(QString::fromLatin1(m.shot));
    }
    // The menu layer over the page.
    tap(reader()->view()->mapTo(delegate.window(), reader()->view()->rect().center()));
    EXPECT_TRUE(model().isShowCommonMenu());
    shoot(QStringLiteral("reader_window_menu_layer_tablet.png"));
}

// The two-column mode in the reader's page layer: two pages side by side, each with its
// decorator; swipes slide spread by spread and the left page is the position; the tap
// zones turn nothing.
TEST_F(TabletReaderWindow, TheTwoColumnModeSlidesSpreadBySpread)
{
    auto novel = std::make_shared<Novel>();
    novel->novelId = kMist;
    novel->novelName = QStringLiteral("雾都侦探事务所");
    AppService::toReadNovel(novel, nullptr);
    ASSERT_TRUE(waitFor([&] { return readerShowsText(); }));
    reader()->buildPagerLayer(DoubleColumnViewController::instanceWithViewModel(reader()->readerViewModel()));
    const auto columns = [&] { return qobject_cast<DoubleColumnViewController *>(reader()->pagerVC()); };
    const auto spread = [&] { return columns() ? columns()->shownSpread() : nullptr; };
    ASSERT_TRUE(waitFor([&] {
        return readerShowsText() && spread() && spread()->leftPage() && spread()->rightPage()
               && !spread()->rightPage()->singlePagerVieModel().isLoading;
    }));
    const QSizeF size = reader()->view()->bounds().size();
    EXPECT_EQ(spread()->leftPage()->view()->width(), qRound(size.width() / 2));
    EXPECT_TRUE(spread()->rightPage()->titleLabel()->isVisible());
    const Position first = position();
    EXPECT_EQ(first.articleId, spread()->leftPage()->singlePagerVieModel().articleId);
    const SinglePagerVieModel shownRight = spread()->rightPage()->singlePagerVieModel();
    shoot(QStringLiteral("reader_window_two_column_tablet.png"));

    // A tap in a turn zone turns nothing in this mode.
    tap(nextZone());
    step(700ms);
    EXPECT_EQ(position(), first);

    const auto swipeOn = [&](bool forward) {
        const QPointF right = reader()->view()->mapTo(delegate.window(), QPointF(size.width() * 0.85, size.height() / 2));
        const QPointF left = reader()->view()->mapTo(delegate.window(), QPointF(size.width() * 0.15, size.height() / 2));
        swipe(forward ? right : left, forward ? left : right);
        step(700ms);
        ASSERT_TRUE(waitFor([&] { return !columns()->pageIsAnimating() && readerShowsText(); }));
    };
    swipeOn(true);
    // The next spread starts with the page after the right one.
    const SinglePagerVieModel &left = spread()->leftPage()->singlePagerVieModel();
    if (left.articleId == shownRight.articleId)
        EXPECT_EQ(left.range.location, shownRight.range.end());
    else
        EXPECT_EQ(left.range.location, 0u);
    EXPECT_TRUE(first < position());
    EXPECT_EQ(position(), (Position{left.articleId, qint64(left.range.location)}));
    swipeOn(false);
    EXPECT_EQ(position(), first);
}

} // namespace readerwindowtest
