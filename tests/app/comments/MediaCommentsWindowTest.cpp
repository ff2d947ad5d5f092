// The comic and album comment pages in the real window against the fixture service: the
// album page → all comments → a comment → a reply to a reply's writer; the comic list
// opened through the hub → a comment → a reply; signed out, the comment bar opens the
// login page. Leaves PNGs of the list and detail pages (comic and album, phone and
// tablet) and of the open reply form.

#include "AppWindowTestSupport.h"
#include "FixtureComments.h"
#include "FixtureSignIn.h"

#include "ScreenshotPath.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/PhoneLoginViewController.h"
#include "audio/screens/MediaDetailViewController.h"
#include "comments/media/MediaCommentCells.h"
#include "comments/media/MediaShortCommentDetailPages.h"
#include "comments/media/MediaShortCommentInputForms.h"
#include "comments/media/MediaShortCommentListPages.h"
#include "comments/model/BookLibCommentDetail.h"
#include "comments/model/CommentDetailModels.h"
#include "comments/model/MediaCommentFormViewModels.h"
#include "comments/model/MediaCommentListViewModels.h"
#include "data/api/AccountApiManager.h"
#include "data/api/ApiResponse.h"
#include "detail/kit/MediaDetailCells.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ScreenHelpers.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/QKNavigationController.h"

#include <QImage>
#include <QLineEdit>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Walks the comment screens by real taps and judges them by widget state, by drawn pixels and by
// the requests the service saw. The helpers form a chain: one waits for a list with exact row
// counts, another scrolls to a row and taps it, a third waits for the detail page with an exact
// reply count, and the page then goes to the reply sender or the pixel check. The waiting helpers
// return null on failure, so tests assert the pointer before using it. The idiom is read once, at
// launch, so a tablet fixture has to set it earlier. The footer test at the end needs no window.
struct MediaCommentsWindow : AppWindowTest {
    platform::Idiom idiom = platform::Idiom::Phone;

    void SetUp() override { launch(idiom); }

    void shot(const QString &name) { EXPECT_TRUE(saveShot(shotPath(name))); }
    QString suffix() const { return idiom == platform::Idiom::Tablet ? QStringLiteral("tablet") : QStringLiteral("phone"); }

    void signIn() { fixture::signIn(server); }

    // The list page with its rows in (sticky, normal).
    template <class Page>
    Page *listWithRows(int sticky, int normal)
    {
        auto *list = waitForTop<Page>(100ms);
        if (!list)
            return nullptr;
        // Section 0 holds the sticky comments and section 1 the normal ones. Both counts must
        // match exactly, so a list with a row too many fails like an empty one, and a timeout
        // becomes null just as a missing page does.
        const bool filled = waitFor([&] {
            return list->tableView()->numberOfRowsInSection(0) == sticky
                   && list->tableView()->numberOfRowsInSection(1) == normal;
        });
        step(300ms);
        return filled ? list : nullptr;
    }
    // The detail page with `replies` replies shown.
    template <class Page>
    Page *detailWithReplies(int replies)
    {
        auto *page = waitForTop<Page>(100ms);
        if (!page)
            return nullptr;
        // Replies sit in section 1 of the collection view. The count is compared for equality, so
        // a caller expecting 20 also proves that no further page has come in yet.
        const bool filled = waitFor([&] { return page->collectionView()->numberOfItemsInSection(1) == replies; });
        step(300ms);
        return filled ? page : nullptr;
    }
    // Taps the list row, scrolled into view first.
    void tapRow(QKTableView *table, const platform::IndexPath &path)
    {
        // Brings the row to 40 below the table's top: a row at y 500 gives offset 460. A row at y
        // 25 would give -15, so the offset is held at 0.
        table->setContentOffset(QPointF(0, std::max<qreal>(table->rectForRowAtIndexPath(path).y() - 40, 0)));
        step(100ms);
        // The table hands out a cell only once the row is laid out, hence the wait. A failed
        // ASSERT here leaves this helper but not the calling test, which then notices at its own
        // check for the next page.
        ASSERT_TRUE(waitFor([&] { return table->cellForRowAtIndexPath(path) != nullptr; }));
        tap(table->cellForRowAtIndexPath(path));
        step(600ms);
    }
    // "回复" on the first reply stands level with the time, a short way before the time's
    // text, as the drawn row shows it: the mark's orange ends, then white, then the time's grey.
    template <class Page>
    void expectTheMarkBesideTheTime(Page *page)
    {
        // The cast gives null both when the cell is not laid out and when it is of another type,
        // so the one assertion below covers both.
        auto *reply = dynamic_cast<MediaCommentReplyCell *>(page->collectionView()->cellForItemAtIndexPath({1, 0}));
        ASSERT_NE(reply, nullptr);
        platform::Label *mark = reply->replayLabel();
        ASSERT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->text(), QStringLiteral("回复"));
        EXPECT_EQ(mark->frame().center().y(), reply->createTimeLabel()->frame().center().y());
        // The grabbed image is in device pixels while frames are in logical units. At a ratio of
        // 2, a frame top of 10 is image row 20, so frame values are multiplied by the scale and
        // the measured gap is divided by it again.
        const QImage drawn = reply->grab().toImage();
        const qreal scale = drawn.devicePixelRatio();
        // Orange by its channel distances: (255, 140, 0) passes, while white and neutral greys
        // fail because their green and blue are level with red.
        const auto warm = [](const QColor &c) { return c.red() > 180 && c.blue() < c.red() - 80 && c.green() < c.red() - 40; };
        // Grey means the channels lie within 25 of each other and the brightest is below 215.
        // (153, 153, 153) passes, white fails on brightness and orange on spread.
        const auto grey = [](const QColor &c) {
            const int high = std::max({c.red(), c.green(), c.blue()});
            const int low = std::min({c.red(), c.green(), c.blue()});
            return high < 215 && high - low < 25;
        };
        // Only the pixel rows the mark covers are scanned, so the reply's text above or below that
        // band cannot be taken for the mark or the time.
        const int top = int(mark->frame().top() * scale);
        const int bottom = int(mark->frame().bottom() * scale);
        // Stays -1 if no orange pixel is found, which the assertion after the loop turns into a
        // failure.
        int markRight = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (warm(drawn.pixelColor(x, y)))
                    markRight = std::max(markRight, x);
        ASSERT_GE(markRight, 0) << "the mark is drawn";
        // Starts one past the last column, so an unchanged value means no grey was found. The scan
        // begins right of the mark's last orange pixel, which keeps anything grey further left out
        // of the measurement.
        int timeLeft = drawn.width();
        for (int y = top; y < bottom; ++y)
            for (int x = markRight + 1; x < drawn.width(); ++x)
                if (grey(drawn.pixelColor(x, y)))
                    timeLeft = std::min(timeLeft, x);
        ASSERT_LT(timeLeft, drawn.width()) << "the time is drawn right of the mark";
        // With the mark ending at column 600, the time starting at 680 and a scale of 2, the gap
        // is 40 and lies inside the limits of 20 and 60.
        const qreal gap = (timeLeft - markRight) / scale;
        EXPECT_GT(gap, 20) << "clear of the time";
        EXPECT_LT(gap, 60) << "beside the time, not mid-row";
    }
    // Types into the open form and sends; waits until the form has gone.
    template <class Page>
    void sendReply(Page *page, const QString &text)
    {
        MediaShortCommentInputFormBase *form = page->mediaShortCommentInputFormVC();
        ASSERT_NE(form, nullptr);
        form->textField()->lineEdit()->setFocus();
        // insert() adds to what the field already holds, where setText() would replace it. A reply
        // to a writer needs this, because the form opens with the "@name: " prefix that must go
        // out with the text.
        form->textField()->lineEdit()->insert(text);
        step(100ms);
        tap(form->sendButton());
        // The page is asked whether it still has a form; the local pointer is not used after the
        // send, since the form may be gone by then.
        ASSERT_TRUE(waitFor([&] { return page->mediaShortCommentInputFormVC() == nullptr; }));
        step(1200ms);
    }
};

struct TabletMediaCommentsWindow : MediaCommentsWindow {
    void SetUp() override
    {
        // Must come before the base SetUp, which launches with this value; set afterwards, the
        // window would already have come up as a phone.
        idiom = platform::Idiom::Tablet;
        MediaCommentsWindow::SetUp();
    }
};

TEST_F(MediaCommentsWindow, AlbumPageToAllCommentsToACommentToAReply)
{
    signIn();
    AppService::toOpenAlbumWithNovelId(0, 5001, QString());
    step(600ms);
    auto *album = waitForTop<MediaDetailViewController>(100ms);
    ASSERT_NE(album, nullptr);
    // The search below walks the section and row counts, so the comments have to be in before it
    // starts.
    ASSERT_TRUE(waitFor([&] { return album->commentViewModel()->shortNormalCmtList().size() == 15; }));
    // The all-comments row of the comment section.
    MediaDetailCmtBottomTableViewCell *allComments = nullptr;
    QKTableView *table = album->tableView();
    // The row is found by its cell type, not by a fixed index. Cells exist only near the visible
    // area, so each row is scrolled to before it is asked for. Both loop conditions stop at the
    // first match, which leaves the table scrolled to that row and ready for the tap.
    for (int s = 0; s < table->numberOfSections() && !allComments; ++s) {
        for (int r = 0; r < table->numberOfRowsInSection(s) && !allComments; ++r) {
            table->setContentOffset(QPointF(0, std::max<qreal>(table->rectForRowAtIndexPath({s, r}).y() - 100, 0)));
            step(50ms);
            allComments = dynamic_cast<MediaDetailCmtBottomTableViewCell *>(table->cellForRowAtIndexPath({s, r}));
        }
    }
    ASSERT_NE(allComments, nullptr);
    step(200ms);
    tap(allComments->allButton());
    step(600ms);

    auto *list = listWithRows<MediaShortCommentListViewController>(2, 15);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cmtViewModel().get(), album->commentViewModel()) << "the list works on the album page's model";
    EXPECT_EQ(list->navTitleLabel()->text(), album->albumDetail()->name + QStringLiteral("的评论"));
    shot(QStringLiteral("media_comment_list_album_phone.png"));

    // The third normal comment has two replies.
    tapRow(list->tableView(), {1, 2});
    auto *page = detailWithReplies<MediaShortCommentDetailViewController>(2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->shortCmtDetail().commentId(), 9403);
    shot(QStringLiteral("media_comment_detail_album_phone.png"));

    // A tap on a reply opens the form addressed to its writer.
    auto *reply = dynamic_cast<MediaCommentReplyCell *>(page->collectionView()->cellForItemAtIndexPath({1, 0}));
    ASSERT_NE(reply, nullptr);
    // Copied before sending, because the replies reload afterwards and this cell may then show a
    // different one.
    const QString writer = reply->authorName();
    tap(reply);
    step(300ms);
    ASSERT_NE(page->mediaShortCommentInputFormVC(), nullptr);
    EXPECT_EQ(page->mediaShortCommentInputFormVC()->textField()->text(), QStringLiteral("@%1: ").arg(writer));
    shot(QStringLiteral("media_comment_reply_form_phone.png"));
    sendReply(page, QStringLiteral("说得对"));
    // The replies come again from the first page, the new one among them.
    ASSERT_TRUE(waitFor([&] { return page->cmtDetailViewModel()->replayList().size() == 3; }));
    // The newest reply comes first, and its content is the prefilled address followed by the typed
    // text.
    EXPECT_EQ(page->cmtDetailViewModel()->replayList().first().toMap().value("content"),
              QStringLiteral("@%1: 说得对").arg(writer));
    EXPECT_EQ(page->cmtInputFormViewModel()->cmtId(), 0) << "a sent reply clears its target";
}

TEST_F(MediaCommentsWindow, TheComicListThroughTheHubToACommentToAReplyAndANewComment)
{
    // Has to precede the taps on the bar: signed out, the bar opens the login page and there would
    // be no form to type into.
    signIn();
    ASSERT_TRUE(AppService::pushScreenNamed(HubScreenNames::comicCommentList, nullptr,
                                            {{"comicId", 501}, {"comicName", QStringLiteral("星海漂流记")}}));
    auto *list = listWithRows<ComicShortCommentListViewController>(2, 15);
    ASSERT_NE(list, nullptr);
    shot(QStringLiteral("media_comment_list_comic_phone.png"));

    // A new comment through the bar: it shows first after the list reloads.
    tap(list->addNewCmtLabel());
    step(300ms);
    ASSERT_NE(list->cmtInputFormViewController(), nullptr);
    MediaShortCommentInputFormBase *form = list->cmtInputFormViewController();
    tap(form->sendButton()); // empty: refused, the form stays
    step(300ms);
    // Comparing with the earlier pointer shows that the same form is still open, not merely that
    // some form is.
    EXPECT_EQ(list->cmtInputFormViewController(), form);
    form->textField()->lineEdit()->setFocus();
    form->textField()->lineEdit()->insert(QStringLiteral("第一次评论"));
    tap(form->sendButton());
    ASSERT_TRUE(waitFor([&] { return list->cmtInputFormViewController() == nullptr; }));
    // The 15 normal comments plus the new one. The form closing does not yet mean the list has
    // reloaded, so the rows are waited for separately.
    ASSERT_TRUE(waitFor([&] { return list->tableView()->numberOfRowsInSection(1) == 16; }));
    EXPECT_EQ(list->cmtViewModel()->shortNormalCmtList().first().toMap().value("content"), QStringLiteral("第一次评论"));
    step(1200ms);

    // Before the new comment went in at row 0, this one stood at row 2, where the tablet test taps
    // it; now it is one further down.
    tapRow(list->tableView(), {1, 3}); // 9303: two replies
    auto *page = detailWithReplies<ComicShortCommentDetailViewController>(2);
    ASSERT_NE(page, nullptr);
    shot(QStringLiteral("media_comment_detail_comic_phone.png"));
    expectTheMarkBesideTheTime(page);
    tap(page->postCmtLabel());
    step(300ms);
    sendReply(page, QStringLiteral("同感"));
    ASSERT_TRUE(waitFor([&] { return page->cmtDetailViewModel()->replayList().size() == 3; }));
    // Opened from the bar and not from a reply, the form has no address in it, so the content is
    // exactly the typed text.
    EXPECT_EQ(page->cmtDetailViewModel()->replayList().first().toMap().value("content"), QStringLiteral("同感"));
}

TEST_F(MediaCommentsWindow, RepliesPageOnOnlyWhileFewerShowThanTheCommentsReplyCount)
{
    // Both comments show 20 replies at first, and the pushed replyNum decides the rest: with 20,
    // nothing is left to fetch; with 45, 20 is fewer than 45 and page 1 is due.
    const struct {
        qint64 commentId;
        int replyNum;
        bool asksForPageOne;
    } cases[] = {{fixture::CommentBoard::kReviewWithReplies, 20, false}, {fixture::CommentBoard::kShortWithReplies, 45, true}};
    for (const auto &c : cases) {
        // Each case counts its own requests only.
        server.http().clearRequests();
        ASSERT_TRUE(AppService::pushScreenNamed(
            HubScreenNames::comicCommentDetail, nullptr,
            {{"comment", QVariantMap{{"commentId", c.commentId}, {"replyNum", c.replyNum}, {"content", "x"}}}}));
        auto *page = detailWithReplies<ComicShortCommentDetailViewController>(20);
        ASSERT_NE(page, nullptr) << c.commentId;
        platform::CollectionView *list = page->collectionView();
        // The end is reached three times and its offset is read afresh each time, as the list may
        // have grown. Page 1 must still be asked for just once.
        for (int i = 0; i < 3; ++i) {
            list->setContentOffset(QPointF(0, list->maximumContentOffset().y()));
            step(300ms);
        }
        const QString pageOne = QStringLiteral("/comiccmts/%1/replys").arg(c.commentId);
        const auto asked = [&] { return server.requestLines().filter(pageOne).filter(QStringLiteral("page=1")).size(); };
        // A request asked for is on its way; the service may see it a moment later.
        if (c.asksForPageOne)
            waitFor([&] { return asked() > 0; });
        EXPECT_EQ(asked(), c.asksForPageOne ? 1 : 0) << c.commentId;
        nav()->popViewController(false);
        step(300ms);
    }
}

TEST_F(MediaCommentsWindow, TheComicPagesOpenedInLandscapeOnAPhoneTurnToPortrait)
{
    const struct {
        QLatin1StringView screen;
        QVariantMap arguments;
    } cases[] = {
        {HubScreenNames::comicCommentList, {{"comicId", 501}, {"comicName", QStringLiteral("星海漂流记")}}},
        {HubScreenNames::comicCommentDetail, {{"comment", QVariantMap{{"commentId", 9303}, {"content", "x"}}}}},
    };
    for (const auto &c : cases) {
        // Set again for each case, since the previous page left the orientation at portrait. The
        // assertion that follows matters: without landscape as the start, the wait for portrait
        // would pass at once and prove nothing.
        UIDeviceOrientation::setLandscape(true);
        ASSERT_EQ(platform::Screen::statusBarOrientation(), platform::Screen::LandscapeLeft);
        ASSERT_TRUE(AppService::pushScreenNamed(c.screen, nullptr, c.arguments));
        EXPECT_TRUE(waitFor([&] { return platform::Screen::statusBarOrientation() == platform::Screen::Portrait; }))
            << c.screen.data();
        step(300ms);
    }
}

TEST_F(MediaCommentsWindow, SignedOutTheBarOpensTheLoginPage)
{
    ASSERT_TRUE(AppService::pushScreenNamed(HubScreenNames::comicCommentList, nullptr,
                                            {{"comicId", 501}, {"comicName", QStringLiteral("星海漂流记")}}));
    auto *list = listWithRows<ComicShortCommentListViewController>(2, 15);
    ASSERT_NE(list, nullptr);
    tap(list->addNewCmtLabel());
    step(600ms);
    EXPECT_EQ(list->cmtInputFormViewController(), nullptr);
    ASSERT_NE(waitForTop<PhoneLoginViewController>(100ms), nullptr);
    // Leaves the login page so that the list is on top again, and the same check can be made from
    // a comment's own page.
    nav()->popViewController(false);
    step(300ms);

    tapRow(list->tableView(), {0, 0});
    auto *page = waitForTop<ComicShortCommentDetailViewController>(100ms);
    ASSERT_NE(page, nullptr);
    tap(page->postCmtLabel());
    step(600ms);
    EXPECT_EQ(page->mediaShortCommentInputFormVC(), nullptr);
    EXPECT_NE(waitForTop<PhoneLoginViewController>(100ms), nullptr);
}

TEST_F(TabletMediaCommentsWindow, ListsAndCommentsOfAComicAndAnAlbumOnTheTablet)
{
    // No sign-in here: the test only reads, and lists and comments open without an account.
    ASSERT_TRUE(AppService::pushScreenNamed(HubScreenNames::comicCommentList, nullptr,
                                            {{"comicId", 501}, {"comicName", QStringLiteral("星海漂流记")}}));
    auto *comics = listWithRows<ComicShortCommentListViewController>(2, 15);
    ASSERT_NE(comics, nullptr);
    shot(QStringLiteral("media_comment_list_comic_tablet.png"));
    tapRow(comics->tableView(), {1, 2});
    auto *comicComment = detailWithReplies<ComicShortCommentDetailViewController>(2);
    ASSERT_NE(comicComment, nullptr);
    shot(QStringLiteral("media_comment_detail_comic_tablet.png"));
    expectTheMarkBesideTheTime(comicComment);

    ASSERT_TRUE(AppService::pushScreenNamed(HubScreenNames::albumCommentList, nullptr,
                                            {{"albumId", 5001}, {"novelName", QStringLiteral("夜航船")}}));
    auto *albums = listWithRows<MediaShortCommentListViewController>(2, 15);
    ASSERT_NE(albums, nullptr);
    shot(QStringLiteral("media_comment_list_album_tablet.png"));
    tapRow(albums->tableView(), {1, 1});
    auto *albumComment = detailWithReplies<MediaShortCommentDetailViewController>(1);
    ASSERT_NE(albumComment, nullptr);
    shot(QStringLiteral("media_comment_detail_album_tablet.png"));
    expectTheMarkBesideTheTime(albumComment);
}

// The boundary is 20, the size of a full first page in the paging test. 19 replies close the list
// with an end mark, while 20 give no text at all, which is nullopt and not an empty string, and
// the lowest footer.
TEST(MediaCommentDetailFooter, TipsAndHeightsByTheNumberOfReplies)
{
    EXPECT_EQ(MediaShortCommentDetailPage::footerTips(0), QStringLiteral("- 没人评论，好伤心 55555 -"));
    EXPECT_EQ(MediaShortCommentDetailPage::footerHeight(0), 132);
    EXPECT_EQ(MediaShortCommentDetailPage::footerTips(19), QStringLiteral("- END -"));
    EXPECT_EQ(MediaShortCommentDetailPage::footerHeight(19), 60);
    EXPECT_EQ(MediaShortCommentDetailPage::footerTips(20), std::nullopt);
    EXPECT_EQ(MediaShortCommentDetailPage::footerHeight(20), 30);
}

} // namespace
