// The service's web page on the tablet, in the real window with the application's own
// openers: each bridge message that names a comment or detail screen opens it on the
// page's stack (the phone forms serve both devices). Leaves PNGs of the comment list,
// a comment with its replies and the detail page as the tablet shows them.

#include "AppWindowTestSupport.h"

#include "ScreenShape.h"
#include "ScreenshotPath.h"

#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/NovelCmtViewModel.h"
#include "comments/screens/CmtDetailViewController.h"
#include "comments/screens/NovelCmtViewController.h"
#include "detail/kit/DetailLook.h"
#include "detail/phone/NovelDetailActionCollectionViewCell.h"
#include "detail/phone/NovelDetailActionTableViewCell.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "shell/HubScreenNames.h"
#include "shell/web/CommonWebViewViewController.h"
#include "shell/web/JsBridge.h"
#include "shell/web/WebPageCore.h"
#include "shell/web/WebScreens.h"

#include <QJsonDocument>

using namespace std::chrono_literals;

namespace tabletwebbridgetest {

// The action row's buttons share the screen's shorter side, at fractions of a point on a
// tablet; each divider but the last one's is still shown there.
void expectEveryActionDivider(NovelDetailPhoneViewController *page)
{
    platform::CollectionView *strip = page->novelDetailActionTableViewCell()->actionCollectionView();
    const QList<platform::CollectionViewCell *> cells = strip->visibleCells();
    // All five buttons have to be among the visible cells. A strip that scrolled would leave some
    // out, and their dividers would go unchecked.
    ASSERT_EQ(cells.size(), 5);
    for (platform::CollectionViewCell *cell : cells) {
        auto *button = qobject_cast<NovelDetailActionCollectionViewCell *>(cell);
        ASSERT_NE(button, nullptr);
        // The score button stands last in the row and has no neighbour to be divided from, so
        // nothing is expected of its line.
        if (button->actionType() == NovelDetailAction::Score)
            continue;
        EXPECT_FALSE(button->splitLineView()->isHidden()) << button->actionType();
        // Widget sizes are whole numbers, so a line thinner than a point could end up with a width
        // of 0 and vanish without being hidden.
        EXPECT_GE(button->splitLineView()->geometry().width(), 1) << button->actionType();
        // Drawn: its grey stands in the button's last pixel column.
        const QImage drawn = strip->grab().toImage();
        // The edge may fall between two pixels. With a shorter side of 768 shared by five, the
        // first button ends at 153.6, which rounds to 154, so its last column is 153.
        const int column = qRound(cell->frame().right()) - 1;
        const int middle = qRound(cell->frame().center().y());
        EXPECT_EQ(QColor(drawn.pixel(column, middle)), DetailLook::lineColor()) << button->actionType();
    }
}

constexpr qint64 kNovel = 1002;
// The title the service's page sends with the novel's id: the novel's own.
const char *const kNovelName = "青石巷的猫";

// The launch happens in SetUp with the tablet idiom, so every test of this fixture finds the
// window and its navigation stack ready.
struct TabletWebBridge : AppWindowTest {
    void SetUp() override { launch(platform::Idiom::Tablet); }

    // Opens the web page by its screen name, as the application does, and returns it once it is on
    // top. The result can be null, so the caller has to check it. A function that returns a value
    // cannot use the ASSERT macros, hence the EXPECT followed by a return.
    CommonWebViewViewController *openPage()
    {
        const QString address = server.baseUrl().toString() + QStringLiteral("/h5/ios/news.html");
        platform::ViewController *page = AppService::screenNamed(HubScreenNames::webPage, {{QStringLiteral("url"), address}});
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        nav()->pushViewController(page, false);
        return waitForTop<CommonWebViewViewController>();
    }
};

// Which screen a message opens and what it is about; a picture is taken once the screen
// shows what it loads.
struct Row {
    const char *handler;
    QVariantMap data;
    std::function<bool(platform::ViewController *)> opened;
    const char *shotName; // nullptr: no picture
    // Needed in the rows that name a picture and called for those alone. Calling an empty
    // std::function throws, so a new row with a picture has to bring this condition too.
    std::function<bool(platform::ViewController *)> filled = nullptr;
};

TEST_F(TabletWebBridge, EachCommentAndDetailMessageOpensItsScreenOnThePagesStack)
{
    // Returns a condition for one kind of comment, 0 for the short ones and 1 for the long ones.
    // The kind is captured by value because it is used long after this call has returned. The
    // title also has to carry the name sent with the message.
    const auto comments = [](qint64 type) {
        return [type](platform::ViewController *screen) {
            auto *list = qobject_cast<NovelCmtViewController *>(screen);
            return list && list->novelCmtViewModel()->novelId() == kNovel
                   && list->novelCmtViewModel()->cmtType().value() == type
                   && list->navTitleLabel()->text() == QStringLiteral("%1的评论").arg(QString::fromUtf8(kNovelName));
        };
    };
    const auto detail = [](qint64 cmtId, qint64 type) {
        return [cmtId, type](platform::ViewController *screen) {
            auto *one = qobject_cast<CmtDetailViewController *>(screen);
            return one && one->cmtViewModel()->novelId() == kNovel && one->cmtViewModel()->cmtType() == type
                   && one->cmtViewModel()->cmtId() == cmtId;
        };
    };
    const auto novel = [](qint64 novelId) {
        return [novelId](platform::ViewController *screen) {
            auto *page = qobject_cast<NovelDetailPhoneViewController *>(screen);
            return page && page->novelDetailViewModel()->novelId() == novelId;
        };
    };
    // Casts without a check for null, as do the two conditions below. They may run only after the
    // row's own condition has confirmed the type of the screen.
    const auto commentsIn = [](platform::ViewController *screen) {
        const NovelCmtViewModel *list = qobject_cast<NovelCmtViewController *>(screen)->novelCmtViewModel();
        return !list->shortCmtList().isEmpty() && !list->isLoadingShortCmt() && !list->isLoadingStickCmt();
    };
    const auto repliesIn = [](platform::ViewController *screen) {
        const CmtDetailViewModel *one = qobject_cast<CmtDetailViewController *>(screen)->cmtViewModel();
        return !one->cmtDict().isEmpty() && !one->replyList().isEmpty() && !one->isLoadingAll() && !one->isLoadingReply();
    };
    const auto sectionsIn = [](platform::ViewController *screen) {
        const NovelDetailViewModel *model = qobject_cast<NovelDetailPhoneViewController *>(screen)->novelDetailViewModel();
        return model->novel() && !model->authorNovels().isEmpty() && !model->mayLikeNovels().isEmpty();
    };
    // Showing and creating a long comment both lead to the list of kind 1. "showBookDetail"
    // carries its id inside an address, "nid=1001", while "showBookDetail2" names it directly. The
    // two use different novels, so a page left over from one row would not satisfy the other.
    const Row rows[] = {
        {"showSimpleCmt", {{"bookId", kNovel}, {"bookTitle", kNovelName}}, comments(0), "tablet_web_short_comments.png", commentsIn},
        {"showLongCmt", {{"bookId", kNovel}, {"bookTitle", kNovelName}}, comments(1), nullptr},
        {"createLongCmt", {{"bookId", kNovel}, {"bookTitle", kNovelName}}, comments(1), nullptr},
        {"showSimpleCmtDetail", {{"bookId", kNovel}, {"cmtId", 9001}}, detail(9001, 0), "tablet_web_comment_detail.png", repliesIn},
        {"showLongCmtDetail", {{"bookId", kNovel}, {"cmtId", 9201}}, detail(9201, 1), nullptr},
        {"showBookDetail", {{"bookUrl", "novel/detail.html?nid=1001"}}, novel(1001), "tablet_web_novel_detail.png", sectionsIn},
        {"showBookDetail2", {{"novelId", kNovel}}, novel(kNovel), nullptr},
    };
    // One web page serves all the rows. Each row starts with it on top and has to leave it there.
    CommonWebViewViewController *page = openPage();
    ASSERT_NE(page, nullptr);
    for (const Row &row : rows) {
        // Names the message and its data in any failure below, as the loop's line numbers alone
        // would not tell the rows apart.
        SCOPED_TRACE(::testing::Message() << row.handler << " " << QJsonDocument::fromVariant(row.data).toJson().constData());
        ASSERT_TRUE(page->core()->bridge().dispatch(QString::fromLatin1(row.handler), row.data));
        platform::ViewController *shown = nullptr;
        // The new screen has to be on top and its transition finished. Popping in the middle of a
        // transition would disturb the stack for the next row.
        ASSERT_TRUE(waitFor([&] {
            shown = nav()->topViewController();
            return shown != page && !nav()->isTransitioning();
        }));
        EXPECT_TRUE(row.opened(shown)) << shown->metaObject()->className();
        EXPECT_EQ(shown->navigationController(), page->navigationController());
        // The condition is asked again because the EXPECT above does not stop the test. With the
        // wrong screen, the casts for the picture would read through null.
        if (row.shotName && row.opened(shown)) {
            // The data being there is not enough for the picture, as covers and portraits may
            // still be loading. Their count has to reach 0 as well.
            EXPECT_TRUE(waitFor([&] { return row.filled(shown) && screenshape::loadingPictures(delegate.window()) == 0; }));
            step(500ms);
            EXPECT_TRUE(saveShot(shotPath(QString::fromLatin1(row.shotName))));
        }
        // The dividers are checked in the row that takes a picture, because there the page's
        // content has been waited for.
        if (auto *novelPage = qobject_cast<NovelDetailPhoneViewController *>(shown); novelPage && row.shotName)
            expectEveryActionDivider(novelPage);
        nav()->popViewController(false);
        // The same page object has to be back on top, since the next message is dispatched through
        // its bridge.
        ASSERT_EQ(waitForTop<CommonWebViewViewController>(), page);
    }
}

} // namespace tabletwebbridgetest
