// The pager of a novel's phone comment screen: an animated page change is made once more
// without a slide on the next turn of the main loop, and two changes in a row end on the
// page of the later one.

#include "FixtureServer.h"
#include "FixtureSignIn.h"

#include "comments/model/NovelCmtViewModel.h"
#include "comments/screens/NovelCmtLongListViewController.h"
#include "comments/screens/NovelCmtPagerViewController.h"
#include "comments/screens/NovelCmtShortListViewController.h"
#include "platform/MainClock.h"
#include "platform/View.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using Direction = platform::PageViewController::NavigationDirection;

struct NovelCmtPager : ::testing::Test {
    NovelCmtPager()
    {
        fixture::useFixture(server);
        pager.reset(NovelCmtPagerViewController::instanceWithViewModel(model));
        pager->view()->setFrame(QRectF(0, 0, 320, 480));
    }

    fixture::FixtureServer server;
    platform::ManualClock clock;
    std::shared_ptr<NovelCmtViewModel> model = std::make_shared<NovelCmtViewModel>(1002, QStringLiteral("书"), 0);
    std::unique_ptr<NovelCmtPagerViewController> pager;
};

TEST_F(NovelCmtPager, AnAnimatedChangeIsAnsweredByTheSameChangeMadeAgainOnTheNextTurn)
{
    ASSERT_EQ(pager->shownType(), 0);
    NovelCmtLongListViewController *reviews = pager->novelCmtLongListViewController();
    NovelCmtShortListViewController *shortPage = pager->novelCmtShortListViewController();
    QStringList answers;
    pager->setViewControllers({reviews}, Direction::Forward, true,
                              [&](bool finished) { answers << QStringLiteral("slide %1").arg(finished); });
    EXPECT_TRUE(answers.isEmpty());
    // The slide still runs: a change made now ends it at once.
    pager->setViewControllers({shortPage}, Direction::Reverse, false,
                              [&](bool finished) { answers << QStringLiteral("direct %1").arg(finished); });
    EXPECT_EQ(answers.join(", "), QStringLiteral("direct 1")) << "the slide's end only queued its second change";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(answers.join(", "), QStringLiteral("direct 1, slide 1"));
    EXPECT_EQ(pager->shownType(), 0) << "the queued change does not bring back the page slid away from";

    // A slide left to end: the same page is set again on the next turn, fitted to the bounds.
    answers.clear();
    pager->setViewControllers({reviews}, Direction::Forward, true,
                              [&](bool finished) { answers << QStringLiteral("slide %1").arg(finished); });
    clock.advance(400ms);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(answers.join(", "), QStringLiteral("slide 1"));
    EXPECT_EQ(pager->shownType(), 1);
    EXPECT_EQ(reviews->view()->frame(), pager->view()->bounds());
}

TEST_F(NovelCmtPager, TwoTabsTakenInARowEndOnThePageOfTheLater)
{
    model->changeCmtType(1);
    clock.advance(100ms);
    model->changeCmtType(0); // before the slide to the reviews has ended
    clock.advance(400ms);
    QCoreApplication::sendPostedEvents();
    clock.advance(400ms);
    EXPECT_EQ(model->cmtType().value(), 0);
    EXPECT_EQ(pager->shownType(), 0);
    EXPECT_EQ(pager->viewControllers().value(0), pager->novelCmtShortListViewController());
}

} // namespace
