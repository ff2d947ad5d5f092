// Every page's share button in the real window: a press draws the share panel over the
// page (a rounded card at the window's foot with one button per platform the panel
// shows, in the kit's order); a tap beside the card closes it; a platform that cannot be
// reached from here answers so, the panel closes and the page stays; an installed one
// shares. Each panel leaves a picture in build/screens/.

#include "../../audio/ScriptedAudioStream.h"
#include "AppWindowTestSupport.h"
#include "LogCapture.h"

#include "audio/AudioPlayerService.h"
#include "audio/screens/AudioPlayView.h"
#include "audio/screens/MediaDetailViewController.h"
#include "comics/detail/screens/ComicsDetailViewController.h"
#include "comics/menus/ComicReaderMenuViewController.h"
#include "comics/menus/ComicReaderTopActionMenuView.h"
#include "comics/reader/records/ComicsChaps.h"
#include "comics/reader/records/ComicsDetailModel.h"
#include "comics/reader/screens/reader/ComicFlowContentReaderViewController.h"
#include "comics/reader/screens/reader/ComicReaderLoadingViewController.h"
#include "comics/reader/screens/reader/ComicsReaderViewController.h"
#include "comics/reader/store/ComicsReaderStyleService.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "detail/tablet/NovelDetailViewController.h"
#include "platform/Button.h"
#include "platform/SharePanelView.h"
#include "platform/SocialShare.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace sharebuttonswindowtest {

// The fixture for these tests. Each test opens a page, waits for its data, presses the page's
// share button and hands the page to expectPanelOver as the expected presenter. The share kit is
// one shared object that outlives a single test's window, so an open panel or a registered sender
// stays in it until something takes it away.
struct ShareButtonsWindow : AppWindowTest {
    platform::Idiom idiom = platform::Idiom::Phone;

    void SetUp() override
    {
        // Set before launch, so a player built while the window starts already gets the scripted
        // stream.
        AudioPlayerService::setDefaultStreamFactory(ScriptedAudioStream::factory());
        launch(idiom);
    }
    void TearDown() override
    {
        // The panel is closed before the base fixture tears down, and explicitly, because a test
        // that stopped early can leave it open in the shared kit.
        platform::SocialShare::shared().closePanel();
        AppWindowTest::TearDown();
    }
    static platform::SocialShare &kit() { return platform::SocialShare::shared(); }
    // Null while no panel is open, which the tests use as the sign that it has closed. Ask again
    // after each close instead of keeping the pointer.
    static platform::SharePanelView *panel() { return kit().panelView(); }

    // The panel drawn over `page` once the share was asked for: the card standing on the
    // window's foot, each platform's button where a finger reaches it.
    void expectPanelOver(platform::ViewController *page, const QStringList &platforms)
    {
        // The ASSERTs in here end this helper and not the test that called it.
        ASSERT_TRUE(waitFor([] { return panel() && panel()->isVisible(); })) << "no share panel";
        ASSERT_TRUE(kit().lastPanel().has_value());
        EXPECT_EQ(kit().lastPanel()->presenter, page);
        // Two lists are compared. The kit's record holds the six platforms the page asked for,
        // while the panel's own list holds those it shows. With no sender registered, six asked
        // for become two shown, sina and facebook.
        EXPECT_EQ(kit().lastPanel()->platforms, (QStringList{"wxsession", "wxtimeline", "sina", "qq", "qzone", "facebook"}));
        EXPECT_EQ(panel()->platforms(), platforms);
        QWidget *window = delegate.window();
        // The panel fills the window and not just the card's area, so a tap beside the card still
        // lands on the panel.
        EXPECT_EQ(panel()->frame(), QRectF(QPointF(), QSizeF(window->size())));
        // The card's frame is clipped to the window first, so a card that reaches below the foot
        // still counts as standing on it. One that floats above it ends short of the window's
        // height and fails the next check.
        const QRectF card = panel()->card()->frame().intersected(QRectF(QPointF(), QSizeF(window->size())));
        EXPECT_EQ(card.bottom(), window->height()) << "standing on the window's foot";
        EXPECT_GE(card.left(), 0);
        EXPECT_LE(card.right(), window->width());
        EXPECT_GT(card.height(), 60);
        for (const QString &name : platforms) {
            platform::Button *button = panel()->buttonForPlatform(name);
            ASSERT_NE(button, nullptr) << qPrintable(name);
            EXPECT_TRUE(touchable(button)) << qPrintable(name);
            // The button's rectangle is taken in the card's coordinates and clipped to the card. A
            // button 60 high that hangs 10 below the edge would keep 50 and no longer equal its
            // own size.
            EXPECT_TRUE(QRectF(button->mapTo(panel()->card(), QPoint()), button->size())
                            .toRect()
                            .intersected(QRect(QPoint(), panel()->card()->size()))
                            .size()
                        == button->size())
                << qPrintable(name) << " lies inside the card";
        }
    }
    // The platforms the kit shows on this machine: those it can try without an
    // application of their own.
    static QStringList unreachableOnes() { return {"sina", "facebook"}; }
};

// Opens the panel twice on one page, first to dismiss it with a tap and then to choose a platform
// that cannot answer. The second round also shows that a dismissed panel can be opened again.
TEST_F(ShareButtonsWindow, ThePhoneDetailPagesShareButtonDrawsThePanelAndAPlatformOutOfReachClosesIt)
{
    AppService::toOpenNovelDetailWithNovelId(1002, 0, QString());
    auto *page = waitForTop<NovelDetailPhoneViewController>();
    ASSERT_NE(page, nullptr);
    // The page can be on top before its novel has arrived, and the shared text checked below has
    // to name that novel.
    ASSERT_TRUE(waitFor([&] { return page->novelDetailViewModel()->novel() != nullptr; }));
    step(300ms);

    tap(page->shareButton());
    expectPanelOver(page, unreachableOnes());
    EXPECT_EQ(panel()->buttonForPlatform(QStringLiteral("sina"))->title(), QStringLiteral("新浪微博"));
    EXPECT_TRUE(kit().lastPanel()->text.contains(QStringLiteral("/b/1002/")));
    shot(QStringLiteral("share_panel_novel_detail_phone.png"));

    // A tap beside the card closes the panel; the page stays.
    tap(QPointF(delegate.window()->width() / 2.0, 100));
    // Both signs are awaited, the view gone and the kit's record of the panel cleared.
    EXPECT_TRUE(waitFor([] { return !panel() && !kit().lastPanel().has_value(); }));
    EXPECT_EQ(nav()->topViewController(), page);

    // A platform that cannot be reached answers so; the panel closes and says nothing more.
    LogCapture log;
    tap(page->shareButton());
    ASSERT_TRUE(waitFor([] { return panel() && panel()->isVisible(); }));
    tap(panel()->buttonForPlatform(QStringLiteral("sina")));
    EXPECT_TRUE(waitFor([] { return !panel() && !kit().lastPanel().has_value(); }));
    // 5050 is what the kit logs for a platform out of reach, and 200 is what it logs for a
    // successful share, as the next test shows. The second check makes sure the failure was not
    // followed by a success.
    EXPECT_TRUE(LogCapture::text().contains(QStringLiteral("share to sina answered 5050")));
    EXPECT_FALSE(LogCapture::text().contains(QStringLiteral("answered 200")));
    EXPECT_EQ(nav()->topViewController(), page);
    shot(QStringLiteral("share_panel_closed_novel_detail_phone.png"));
}

// A platform whose application is there shows in its place, and a choice shares to it.
TEST_F(ShareButtonsWindow, AnInstalledPlatformShowsInItsPlaceAndSharesTheNovel)
{
    QList<platform::ShareData> sent;
    // With a sender registered the kit counts wxsession as reachable, so it joins the panel. The
    // lambda stands in for the platform's application and keeps the data it was given.
    kit().setPlatformSender(QStringLiteral("wxsession"),
                            [&sent](const platform::SocialShare::Panel &, const platform::ShareData &data,
                                    const std::function<void(const platform::ShareResponse &)> &done) {
                                sent << data;
                                // Answers at once with success, which the kit logs as 200.
                                done({platform::ShareResponse::kSuccess, {}});
                            });
    AppService::toOpenNovelDetailWithNovelId(1002, 0, QString());
    auto *page = waitForTop<NovelDetailPhoneViewController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->novelDetailViewModel()->novel() != nullptr; }));
    step(300ms);

    LogCapture log;
    tap(page->shareButton());
    // The new platform comes first and not last, because the panel keeps the order of the six
    // asked for.
    expectPanelOver(page, {"wxsession", "sina", "facebook"});
    shot(QStringLiteral("share_panel_with_wechat_phone.png"));
    tap(panel()->buttonForPlatform(QStringLiteral("wxsession")));
    EXPECT_TRUE(waitFor([] { return !panel(); }));
    // Exactly one share for one press. It is an ASSERT because the lines below read the first
    // entry.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().url.endsWith(QStringLiteral("/b/1002/")));
    EXPECT_FALSE(sent.first().title.isEmpty());
    EXPECT_TRUE(LogCapture::text().contains(QStringLiteral("share to wxsession answered 200")));
    // An empty function takes the sender out of the shared kit. The lambda refers to the local
    // list, and with it in place wxsession would also show in panels that are expected to hold
    // just sina and facebook.
    kit().setPlatformSender(QStringLiteral("wxsession"), {});
}

TEST_F(ShareButtonsWindow, TheComicPagesShareButtonDrawsThePanel)
{
    AppService::toOpenComicDetailWithComicId(501);
    auto *page = waitForTop<ComicsDetailViewController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->detailModel() != nullptr; }));
    step(300ms);
    tap(page->shareButton());
    expectPanelOver(page, unreachableOnes());
    shot(QStringLiteral("share_panel_comic_detail_phone.png"));
}

TEST_F(ShareButtonsWindow, TheComicReadersMenuShareButtonDrawsThePanel)
{
    // Stored before the reader opens, because the wait below accepts no pager but
    // ComicFlowContentReaderViewController.
    ComicsReaderStyleService::sharedInstance().saveReaderStyle(ComicsReaderStyleService::PagerFlipType, qint64(0));
    AppService::toReadComic(
        ComicsDetailModel::build(QVariantMap{{"comicId", 501}, {"comicName", QStringLiteral("星河列车")}}),
        ComicsChaps::build(QVariantMap{{"pathName", "c1"}, {"chapterTitle", QStringLiteral("第1话 上车")}, {"serialId", 1}}),
        nullptr);
    // Looks the reader up afresh at each call and gives null while another screen is on top, so
    // the wait can poll it from the start.
    const auto reader = [] { return qobject_cast<ComicsReaderViewController *>(nav()->topViewController()); };
    // The first pictures in: the page takes taps.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            // This wait moves the test's clock itself, 40ms a round, and has its own limit for the
            // pictures to load.
            clock.advance(40ms);
            if (!reader() || nav()->isTransitioning())
                return false;
            auto *flow = qobject_cast<ComicFlowContentReaderViewController *>(reader()->pagerVC());
            // Ready means the flow pager is in place, its loading screen is gone and it knows
            // which picture it is on.
            return flow && !flow->loading().isShown() && flow->indexPath().has_value();
        },
        60000));
    const QSizeF size = reader()->view()->bounds().size();
    // The middle of the page is what brings up the menu. The point is mapped to the window because
    // the tap is given in window coordinates.
    tap(reader()->view()->mapTo(delegate.window(), QPointF(size.width() / 2, size.height() / 2)));
    step(350ms);
    const auto menu = [&] { return qobject_cast<ComicReaderMenuViewController *>(reader()->menuVC()); };
    ASSERT_TRUE(waitFor([&] { return menu() != nullptr; }));
    step(400ms);
    tap(menu()->topActionMenuView()->shareBtn());
    // The presenter is the menu that holds the button, not the reader underneath it.
    expectPanelOver(menu(), unreachableOnes());
    shot(QStringLiteral("share_panel_comic_reader_phone.png"));
}

TEST_F(ShareButtonsWindow, TheAlbumPagesShareButtonDrawsThePanel)
{
    AppService::toOpenAlbumWithNovelId(0, 5001, QString());
    auto *page = waitForTop<MediaDetailViewController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->albumDetail().has_value(); }));
    step(300ms);
    tap(page->audioPlayView()->shareButton());
    // The button sits in the audio view, yet the presenter has to be the page around it.
    expectPanelOver(page, unreachableOnes());
    shot(QStringLiteral("share_panel_album_phone.png"));
}

struct TabletShareButtonsWindow : ShareButtonsWindow {
    // The constructor runs before SetUp, which passes the idiom to launch. Set any later, the
    // window would already have started as a phone.
    TabletShareButtonsWindow() { idiom = platform::Idiom::Tablet; }
};

TEST_F(TabletShareButtonsWindow, TheTabletDetailPagesShareDrawsThePanel)
{
    AppService::toOpenNovelDetailWithNovelId(1002, 0, QString());
    auto *page = waitForTop<NovelDetailViewController>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->detailLoaded(); }));
    step(300ms);
    // The tablet shares from the general right-hand button of its bar, so the title is checked
    // before the press.
    ASSERT_EQ(page->navRightBtn()->title(), QStringLiteral("分享"));
    tap(page->navRightBtn());
    expectPanelOver(page, unreachableOnes());
    shot(QStringLiteral("share_panel_novel_detail_tablet.png"));
    // The phone test chooses sina, so facebook is taken here and both platforms out of reach are
    // pressed once.
    tap(panel()->buttonForPlatform(QStringLiteral("facebook")));
    EXPECT_TRUE(waitFor([] { return !panel(); }));
    EXPECT_EQ(nav()->topViewController(), page);
}

} // namespace sharebuttonswindowtest
