/*
 * Presents the share panel of the shared kit and checks which platforms it offers, what its
 * delegate hears in which order, and where its card is drawn. A platform counts as installed here
 * once a sender is set for it; choosing one hands the sender a callback, and the answer given
 * through that callback travels back to the delegate. The kit outlives each test, so panels have
 * to be closed and senders removed before the windows and delegates they were used with go away.
 */
#include "platform/SocialShare.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/SharePanelView.h"

#include "ScreenshotPath.h"

#include <gtest/gtest.h>

using platform::ShareResponse;
using platform::SocialShare;

namespace {

// The order matters: the lists of shown platforms are compared element by element and follow this
// one.
const QStringList kAll{"wxsession", "wxtimeline", "sina", "qq", "qzone", "facebook"};

// What the kit tells the screen that opened the panel, in order.
struct Heard : platform::SocialShareDelegate {
    // Calls are flattened into strings so that one comparison covers their order, their names and
    // their codes.
    QStringList events;
    void didCloseUIViewController(int screenType) override { events << QStringLiteral("close %1").arg(screenType); }
    void didFinishGetSocialDataInViewController(const QString &name, const ShareResponse &response) override
    {
        events << QStringLiteral("answer %1 %2").arg(name).arg(response.responseCode);
    }
    void didSelectSocialPlatform(const QString &name) override { events << QStringLiteral("select ") + name; }
    bool isDirectShareInIconActionSheet() override { return true; }
};

struct Sharing : ::testing::Test {
    platform::Window window;
    Heard heard;
    SocialShare &kit = SocialShare::shared();

    void SetUp() override
    {
        window.makeKeyAndVisible();
        // These four are left out of the panel until they have a sender. The names not listed,
        // sina and facebook, are offered even without one.
        kit.hideNotInstalledPlatforms({"qq", "qzone", "wxsession", "wxtimeline"});
    }
    void TearDown() override
    {
        // The panel goes first, while the window and the delegate it was presented with still
        // exist. The senders follow, because they would otherwise stay in the shared kit and count
        // as installed in the next test.
        kit.closePanel();
        for (const QString &name : kAll)
            kit.setPlatformSender(name, {});
    }
    void present() { kit.presentSnsIconSheetView(nullptr, {}, QStringLiteral("内容"), {}, kAll, &heard); }
};

} // namespace

TEST_F(Sharing, ThePanelLeavesOutThePlatformsNotInstalledAndKeepsTheKitsOrder)
{
    // With nothing installed, the four hideable names drop out of the six and leave sina and
    // facebook. Installing qzone alone puts it back between those two, at its place in kAll, and
    // not at the end.
    const struct {
        QStringList installed;
        QStringList shown;
    } cases[] = {
        {{}, {"sina", "facebook"}},
        {{"qzone"}, {"sina", "qzone", "facebook"}},
        {kAll, kAll},
    };
    for (const auto &c : cases) {
        // An empty body is enough: the panel asks whether a sender exists, and no platform is
        // chosen in this test.
        for (const QString &name : c.installed)
            kit.setPlatformSender(name, [](const SocialShare::Panel &, const platform::ShareData &,
                                           const std::function<void(const ShareResponse &)> &) {});
        present();
        ASSERT_NE(kit.panelView(), nullptr);
        EXPECT_TRUE(kit.panelView()->isVisible());
        EXPECT_EQ(kit.shownPlatforms(), c.shown) << qPrintable(c.installed.join(u','));
        EXPECT_EQ(kit.panelView()->platforms(), c.shown);
        for (const QString &name : c.shown)
            EXPECT_NE(kit.panelView()->buttonForPlatform(name), nullptr) << qPrintable(name);
        kit.closePanel();
        EXPECT_EQ(kit.panelView(), nullptr);
        // Uninstalls this case's platforms, so that the next case starts from none.
        for (const QString &name : c.installed)
            kit.setPlatformSender(name, {});
    }
}

TEST_F(Sharing, APlatformOutOfReachAnswersSoAndThePanelCloses)
{
    present();
    kit.choosePlatform(QStringLiteral("wxsession")); // not shown: nothing happens
    EXPECT_TRUE(heard.events.isEmpty());
    // No sender is set for sina, so the kit answers by itself. The delegate hears the choice, then
    // the answer, then the close, all before the touch call returns.
    kit.panelView()->buttonForPlatform(QStringLiteral("sina"))->sendTouchUpInside();
    EXPECT_EQ(heard.events, (QStringList{"select sina", "answer sina 5050", "close 2"}));
    EXPECT_FALSE(kit.lastPanel().has_value());
}

TEST_F(Sharing, AnAnswerThatComesAfterThePanelWasShownAgainLeavesTheNewOneOpen)
{
    // Holds the callback beyond the sender's return, which lets the test answer at a moment of its
    // choosing.
    std::function<void(const ShareResponse &)> later;
    kit.setPlatformSender(QStringLiteral("facebook"), [&later](const SocialShare::Panel &panel, const platform::ShareData &,
                                                               const std::function<void(const ShareResponse &)> &done) {
        EXPECT_EQ(panel.text, QStringLiteral("内容"));
        later = done;
    });
    present();
    kit.choosePlatform(QStringLiteral("facebook"));
    ASSERT_TRUE(later);
    // Presenting again while the first choice is unanswered makes the stored callback belong to a
    // panel that has been replaced.
    present();
    later({ShareResponse::kSuccess, {}});
    // The late success reaches the delegate neither as an answer nor as a close, so only the
    // choice is on the list.
    EXPECT_EQ(heard.events, (QStringList{"select facebook"}));
    EXPECT_TRUE(kit.lastPanel().has_value());
    ASSERT_NE(kit.panelView(), nullptr);
    EXPECT_TRUE(kit.panelView()->isVisible());
}

// The card stands on the window's foot, its upper corners round: no strip of the screen
// underneath shows below it.
TEST(SharePanel, ItsCardStandsOnTheWindowsFoot)
{
    // On the phone the card fills the window, 375 of 375 points. On the tablet it is 420 wide and
    // centred in 1024.
    const struct {
        platform::Idiom idiom;
        QSize window;
        int cardWidth;
    } cases[] = {{platform::Idiom::Phone, {375, 667}, 375}, {platform::Idiom::Tablet, {1024, 768}, 420}};
    SocialShare &kit = SocialShare::shared();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window.width());
        // The idiom has to be set before the window is made, since the window takes its size from
        // it; the assertion below confirms that.
        platform::Device::setIdiom(c.idiom);
        platform::Window window;
        window.makeKeyAndVisible();
        ASSERT_EQ(window.size(), c.window);
        Heard heard;
        kit.presentSnsIconSheetView(nullptr, {}, QStringLiteral("内容"), {}, kAll, &heard);
        ASSERT_NE(kit.panelView(), nullptr);
        platform::View *card = kit.panelView()->card();
        // Brings the card into window coordinates and cuts off whatever hangs outside. A QRect's
        // bottom() is its last row, so a card reaching the foot of a 667 high window gives 666.
        const QRect shown = QRect(card->mapTo(&window, QPoint()), card->size()).intersected(window.rect());
        EXPECT_EQ(shown.bottom(), c.window.height() - 1) << "down to the last row of pixels";
        EXPECT_EQ(shown.width(), c.cardWidth);
        EXPECT_NEAR(shown.center().x(), c.window.width() / 2, 1) << "centred";

        const QImage shot = window.grab().toImage();
        const QRgb paper = card->backgroundColor().color().rgb();
        // Looks at both ends and the middle of the last pixel row: a rounded lower corner would
        // show another colour at one of the ends.
        for (const int x : {shown.left(), shown.center().x(), shown.right()})
            EXPECT_EQ(shot.pixel(x, c.window.height() - 1), paper) << "square at the foot: " << x;
        EXPECT_NE(shot.pixel(shown.topLeft()), paper) << "round at the top";
        if (c.idiom == platform::Idiom::Phone) {
            EXPECT_TRUE(shot.save(shotPath(QStringLiteral("share_panel_at_the_foot_phone.png"))));
        }
        // Closed inside the loop because the window and the delegate are locals of this pass.
        kit.closePanel();
    }
    // The idiom outlasts the test, so the phone is put back for the tests that follow.
    platform::Device::setIdiom(platform::Idiom::Phone);
}
