// The rules of the tablet panels of one comment that need no service.

#include "TabletCommentTestSupport.h"

#include "comments/tablet/LongCommentDetailViewController.h"
#include "comments/tablet/ShortCommentDetailViewController.h"

namespace {

// Checks how a short comment's text is tidied and that panels without a comment id stay silent.
// Line breaks are taken out only where they lie wholly within the first four characters, and a
// text of just four characters is left whole: "好看\r\n" keeps its break although it lies inside
// that range. The second test shows the short panel applying this rule to its comment and the long
// panel not.
TEST(TabletCommentDetailPanels, AShortCommentLosesOnlyTheLineBreaksOfItsFirstFourCharacters)
{
    const struct {
        QString content;
        QString shown;
    } cases[] = {
        {QStringLiteral("\r\n\r\n好看极了"), QStringLiteral("好看极了")},
        {QStringLiteral("好\r\n看极了"), QStringLiteral("好看极了")},
        // A pair that begins at the fourth character reaches past the first four.
        {QStringLiteral("好看极\r\n了"), QStringLiteral("好看极\r\n了")},
        {QStringLiteral("好看\r\n"), QStringLiteral("好看\r\n")},
        {QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n\r\n")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShortCommentDetailViewController::withoutEarlyLineBreaks(c.content), c.shown) << c.content.toStdString();
}

// Neither map key is a comment id, so both panels have to show what they were given. The request
// count is read only after the event loop has run, as a request sent late would otherwise be
// missed.
TEST(TabletCommentDetailPanels, APanelOfACommentWithoutAnIdLoadsNothing)
{
    fixture::FixtureServer server;
    commenttest::useFixture(server);
    tablettest::Host host;
    const QVariantMap comment{{QStringLiteral("content"), QStringLiteral("\r\n没有编号")},
                              {QStringLiteral("displayName"), QStringLiteral("书友")}};
    auto *shortPanel = host.layOver(ShortCommentDetailViewController::instanceWithParam(comment));
    auto *longPanel = host.layOver(LongCommentDetailViewController::instanceWithParam(comment));
    shortPanel->setParent(&host.screen);
    longPanel->setParent(&host.screen);
    testsupport::spinEventLoop(300); // nothing is asked for within this time
    EXPECT_EQ(server.http().requestCount(), 0);
    EXPECT_EQ(shortPanel->commentDetail().content(), QStringLiteral("没有编号"));
    EXPECT_EQ(longPanel->commentDetail().content(), QStringLiteral("\r\n没有编号")) << "the review keeps its text";
}

} // namespace
