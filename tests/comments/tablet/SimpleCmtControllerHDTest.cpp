// The reader's tablet comment panel on its own: one panel of each kind at a time, the
// backdrop of a comment's panel closing both, and a short comment written from the panel
// standing first in its list.

#include "TabletCommentTestSupport.h"

#include "comments/model/NovelCommentViewModel.h"
#include "comments/tablet/SimpleCmtControllerHD.h"
#include "foundation/lists/QKTableView.h"
#include "platform/Button.h"
#include "platform/TextView.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

using namespace commenttest;
using namespace tablettest;

TEST(SimpleCmtControllerHD, OnePanelOfEachKindAndItsBackdropClosesTheCommentsToo)
{
    fixture::FixtureServer server;
    useFixture(server);
    Host host;
    // Held through a QPointer so the last check can see the panel's deletion as a null pointer
    // instead of reading freed memory.
    QPointer<SimpleCmtControllerHD> panel = host.layOver(SimpleCmtControllerHD::initWithNovelId(Board::kNovelId));
    NovelCommentViewModel *model = panel->novelCommentViewModel();
    // Both lists have to be in before the taps: section 0 holds the three sticky rows, section 1
    // is filled from the 20 normal comments, and a tap on a row not yet loaded opens nothing.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return model->shortNormalCmtList().size() == 20 && panel->tableView()->numberOfRowsInSection(0) == 3; }, 10000))
        << "the sticky comments stand first";
    EXPECT_EQ(panel->numberOfSectionsInTableView(panel->tableView()), 2);

    panel->didSelectRowAtIndexPath(panel->tableView(), {1, 0});
    ShortCommentDetailViewController *first = panel->shortCmtDetailVC();
    ASSERT_NE(first, nullptr);
    panel->didSelectRowAtIndexPath(panel->tableView(), {1, 1});
    EXPECT_EQ(panel->shortCmtDetailVC(), first) << "a second tap while one is open does nothing";
    // A row past the end of its list (a reload still on its way) opens nothing.
    panel->didSelectRowAtIndexPath(panel->tableView(), {0, 40});

    // The tap goes to the detail panel's backdrop, yet it is the comment panel's view that must
    // lose its parent at once.
    first->backdropBtn()->sendTouchUpInside();
    EXPECT_EQ(panel->view()->parentWidget(), nullptr);
    // A deferred deletion waits for the event loop, which this test does not re-enter here, so the
    // pending deletes are delivered by hand. Until then the panel is alive and its view can still
    // be asked for its parent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panel.isNull()) << "tag 2 closes the comment panel as well";
}

TEST(SimpleCmtControllerHD, AShortCommentWrittenHereStandsFirst)
{
    fixture::FixtureServer server;
    signIn(server);
    Host host;
    auto *panel = host.layOver(SimpleCmtControllerHD::initWithNovelId(Board::kNovelId));
    // Nothing in this test closes the panel, so the screen is made its owner and the two end
    // together.
    panel->setParent(&host.screen);
    NovelCommentViewModel *model = panel->novelCommentViewModel();
    ASSERT_TRUE(testsupport::waitUntil([&] { return model->shortNormalCmtList().size() == 20; }, 10000));
    panel->rightCommentBtn()->sendTouchUpInside();
    AddShortCommentViewController *form = panel->addShortCmtVC();
    ASSERT_NE(form, nullptr);
    // The form fades in; typing and confirming wait until it is fully opaque.
    ASSERT_TRUE(testsupport::waitUntil([&] { return form->view()->alpha() == 1; }));
    EXPECT_EQ(form->contentTextView()->placeholder(), QStringLiteral("请输入评论内容，不超过1000个中文字符"));
    form->contentTextView()->setText(QStringLiteral("第一次来"));
    form->sureBtn()->sendTouchUpInside();
    // The panel lets go of its form once the post is accepted, so a null form marks the moment
    // when the tip and the list can be checked.
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->addShortCmtVC() == nullptr; }, 10000));
    EXPECT_EQ(host.tip(), QStringLiteral("发表评论成功"));
    EXPECT_EQ(model->shortNormalCmtList().first().toMap().value(QStringLiteral("content")).toString(),
              QStringLiteral("第一次来"));
}

} // namespace
