// A novel's comments on the phone, in the real window against the fixture service: the
// detail page's "all comments" opens the comment screen; its tabs carry their totals and
// follow a swipe; the short comments page on as they scroll; a comment opens on its own
// page, where a reply with an emoticon is written and appears; a review is written from
// the review tab and liked; signed out, the comment bar opens the login page. Leaves PNGs
// of both tabs, the empty state, a short comment's and a review's page and the forms.

#include "AppWindowTestSupport.h"

#include "../../BookShelf/ShelfTestSupport.h"
#include "FixtureComments.h"
#include "ScreenshotPath.h"
#include "TestHttpServer.h"

#include "account/settings/SettingService.h"
#include "comments/model/CmtDetailViewModel.h"
#include "comments/model/LongCmtFormViewModel.h"
#include "comments/model/NovelCmtViewModel.h"
#include "comments/model/ShortCmtFormViewModel.h"
#include "comments/phone/CmtDetailLongContentCollectionViewCell.h"
#include "comments/phone/CmtDetailReplyCollectionViewCell.h"
#include "comments/phone/CommentAuthorViews.h"
#include "comments/phone/CommentBottomBar.h"
#include "comments/phone/CommentEmptyStateView.h"
#include "comments/phone/CommentTextView.h"
#include "comments/phone/EmoticonPicker.h"
#include "comments/phone/NovelLongCmtFormViewController.h"
#include "comments/phone/NovelShortCmtFormViewController.h"
#include "comments/screens/CmtDetailViewController.h"
#include "comments/screens/NovelCmtLongListCollectionViewCell.h"
#include "comments/screens/NovelCmtLongListViewController.h"
#include "comments/screens/NovelCmtPagerViewController.h"
#include "comments/screens/NovelCmtShortListViewController.h"
#include "comments/screens/NovelCmtViewController.h"
#include "detail/kit/MediaDetailCells.h"
#include "detail/kit/NovelDetailSimpleCmtTableViewCell.h"
#include "detail/phone/NovelDetailPhoneViewController.h"
#include "detail/phone/NovelDetailViewModel.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/ScreenHelpers.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/AppService.h"
#include "shell/HubScreenNames.h"
#include "shell/LocaleService.h"
#include "shell/QKNavigationController.h"
#include "shell/web/WebScreens.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

using namespace std::chrono_literals;

namespace {

// The tests rely on its numbers: 30 short comments, 8 reviews and 3 sticky comments. Novel 1003
// serves where a list should be empty or scripted.
constexpr qint64 kNovel = 1002; // the fixture's novel with comments, reviews and replies

// The fixture for the comment tests. Its helpers open a comment screen, by way of the detail page
// or directly by name, and return it, or null when it did not come. Helpers that return a pointer
// cannot use ASSERT, so they record the failure with EXPECT and leave it to the test to stop on
// null. The tests then compare three things that change at different moments: the view model's
// lists, the views on screen and the requests the server received.
struct CommentsWindow : AppWindowTest {
    platform::ViewController *top() const { return AppService::rootController()->topViewController(); }
    // Null while a screen of another class is on top, so it can be polled as the condition of a
    // wait.
    template <class Page>
    Page *topAs() const
    {
        return qobject_cast<Page *>(top());
    }
    // Searches the requests the server has recorded, not just the latest. A check that something
    // was not sent therefore holds only if nothing earlier in the test sent the same.
    bool requested(const QByteArray &method, const QByteArray &path)
    {
        for (const auto &request : server.http().requests())
            if (request.method == method && request.path == path)
                return true;
        return false;
    }
    // Hides the base fixture's shot for these tests. The extra 400ms let running animations move
    // on before the picture is taken.
    void shot(const char *name)
    {
        step(400ms);
        EXPECT_TRUE(saveShot(shotPath(QString::fromLatin1(name))));
    }

    // The detail page of the novel, then its "all comments".
    NovelCmtViewController *openCommentsFromDetail(qint64 novelId)
    {
        AppService::pushScreenNamed(HubScreenNames::novelDetail, nullptr, {{QStringLiteral("novelId"), novelId}});
        NovelDetailPhoneViewController *page = nullptr;
        // The page is assigned inside the condition, so after a timeout it is still null and the
        // next line leaves.
        EXPECT_TRUE(waitFor([&] { return (page = topAs<NovelDetailPhoneViewController>()) != nullptr; }));
        if (!page)
            return nullptr;
        EXPECT_TRUE(waitFor([&] { return page->novelDetailViewModel()->shortCmtCount() > 0; }));
        step(300ms);
        QKTableView *table = page->mainTableView();
        MediaDetailCmtBottomTableViewCell *all = nullptr;
        // Looks for the "all comments" row among the visible cells and moves the table 200 further
        // down each round it is not there. The step stops at the end of the table: from 1100 with
        // a maximum of 1250 it goes to 1250 and stays. The reload in each round picks up rows
        // whose data has come in meanwhile.
        EXPECT_TRUE(waitFor([&] {
            table->reloadData();
            for (platform::TableViewCell *cell : table->visibleCells())
                if (auto *bottom = dynamic_cast<MediaDetailCmtBottomTableViewCell *>(cell))
                    all = bottom;
            if (!all)
                table->setContentOffset(
                    QPointF(0, std::min(table->contentOffset().y() + 200, table->maximumContentOffset().y())));
            return all != nullptr;
        }));
        if (!all)
            return nullptr;
        // The row in the middle of the page, clear of the bars.
        if (const std::optional<platform::IndexPath> at = table->indexPathForCell(all)) {
            // Puts the top of the row at half the table's height. A row at 1500 in a table 600
            // high gives an offset of 1200, and a row at 200 gives -100, which the clamp turns
            // into 0.
            const qreal y = table->rectForRowAtIndexPath(*at).y() - table->frame().height() / 2;
            table->setContentOffset(QPointF(0, std::clamp<qreal>(y, 0, table->maximumContentOffset().y())));
        }
        step(300ms);
        // Rows are reused as the table moves: the row is looked up again where it now is.
        all = nullptr;
        for (platform::TableViewCell *cell : table->visibleCells())
            if (auto *bottom = dynamic_cast<MediaDetailCmtBottomTableViewCell *>(cell))
                all = bottom;
        EXPECT_NE(all, nullptr);
        if (!all)
            return nullptr;
        // The tap goes to the button's place in the window, which is why the row had to be moved
        // clear of the bars and looked up again first.
        tap(centreOf(all->allButton()));
        NovelCmtViewController *screen = nullptr;
        EXPECT_TRUE(waitFor([&] { return (screen = topAs<NovelCmtViewController>()) != nullptr; }));
        step(500ms);
        return screen;
    }

    // Opens the screen without the detail page. Type 0 starts on the short comments and type 1 on
    // the reviews. The name is always 书, whatever the novel, so the tests know the title to
    // expect.
    NovelCmtViewController *openCommentsByName(qint64 novelId, qint64 type)
    {
        AppService::pushScreenNamed(HubScreenNames::novelComments, nullptr,
                                    {{QStringLiteral("novelId"), novelId},
                                     {QStringLiteral("name"), QStringLiteral("书")},
                                     {QStringLiteral("cmtType"), type}});
        NovelCmtViewController *screen = nullptr;
        EXPECT_TRUE(waitFor([&] { return (screen = topAs<NovelCmtViewController>()) != nullptr; }));
        step(500ms);
        return screen;
    }

    // The novel's comments opened by name on the short tab, once its first pages are in.
    NovelCmtViewController *openShortTab()
    {
        NovelCmtViewController *screen = openCommentsByName(kNovel, 0);
        // A lower bound and not an exact count, because further pages may already have arrived by
        // the time the list is looked at.
        if (!screen || !waitFor([&] { return screen->novelCmtViewModel()->shortCmtList().size() >= 12; }))
            return nullptr;
        return screen;
    }
    // A finger across the pages from right to left: on to the reviews.
    void swipeToReviews(NovelCmtViewController *screen)
    {
        // The geometry is given in the parent's coordinates, while mapTo wants a point in the
        // view's own. Taking the top left corner off the centre converts it: an area at (0, 100)
        // of 320 by 400 has its centre at (160, 300), which becomes (160, 200).
        const QRectF area = screen->containerView()->geometry();
        const QPointF middle = screen->containerView()->mapTo(delegate.window(),
                                                              area.center().toPoint() - area.topLeft().toPoint());
        // 260 points to the left at one height, so the drag has no vertical part that the list
        // inside could take for scrolling.
        swipe(middle + QPointF(120, 0), middle - QPointF(140, 0));
    }

    static QStringList tabTitles(NovelCmtViewController *screen)
    {
        QStringList titles;
        for (platform::Button *button : screen->topMenuView()->buttons())
            titles << button->title();
        return titles;
    }
    // The pager's current page as the given class. It is null when the other tab is showing, and
    // also when the pager has no page yet, since value(0) on an empty list gives a null pointer.
    template <class Page>
    static Page *shownPage(NovelCmtViewController *screen)
    {
        return qobject_cast<Page *>(screen->libVC()->viewControllers().value(0));
    }
};

// One long walk through the short comments: the tab and its paging, a sticky comment's page, then
// a comment with many replies, where the form is opened from a reply, from the bar and from the
// reply again before anything is sent.
TEST_F(CommentsWindow, FromTheDetailPageToAReplyWithAnEmoticon)
{
    // Signed in first, since without an account the comment bar leads to the login page and not to
    // the form.
    shelftest::signIn(server);
    NovelCmtViewController *screen = openCommentsFromDetail(kNovel);
    ASSERT_NE(screen, nullptr);
    NovelCmtViewModel *model = screen->novelCmtViewModel();
    ASSERT_TRUE(waitFor([&] {
        // The list may still be growing, but the sticky comments and both totals have to be exact,
        // because the tab titles are made from the totals.
        return model->shortCmtList().size() >= 12 && model->recommandCmtList().size() == 3
               && model->longCmtCount().value() == 8 && model->shortCmtCount().value() == 30;
    }));
    step(300ms);
    // The tabs show the totals the server reports and not the rows loaded so far: 30 here, though
    // 12 rows were enough to get past the wait.
    EXPECT_EQ(tabTitles(screen), (QStringList{QStringLiteral("简评30条"), QStringLiteral("书评8条")}));
    auto *shortPage = shownPage<NovelCmtShortListViewController>(screen);
    ASSERT_NE(shortPage, nullptr);
    EXPECT_TRUE(shortPage->emptyStateView()->isHidden());
    shot("comments_phone_short_tab.png");

    // Scrolling on brings the further pages until one comes back empty.
    QKTableView *table = shortPage->cmtTableView();
    // The end of the table moves down with each page that is added, so the offset is set to the
    // current end again in each round. Thirty rows alone do not finish the wait; the model must
    // also have learned that nothing follows them.
    ASSERT_TRUE(waitFor([&] {
        table->setContentOffset(QPointF(0, table->maximumContentOffset().y()));
        return model->shortCmtList().size() == 30 && model->isLoadAllShortCmt();
    }));
    // Section 1 holds the short comments, and section 0 the sticky ones above them.
    EXPECT_EQ(table->numberOfRowsInSection(1), 30);
    // Back to the top, because the sticky row is fetched as a cell next and has to be on screen
    // for that.
    table->setContentOffset(QPointF(0, 0));
    step(300ms);

    // A sticky comment opens on its own page as a short comment.
    auto *sticky = dynamic_cast<NovelDetailSimpleCmtTableViewCell *>(table->cellForRowAtIndexPath(platform::IndexPath{0, 0}));
    ASSERT_NE(sticky, nullptr);
    tap(centreOf(sticky));
    CmtDetailViewController *page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = topAs<CmtDetailViewController>()) != nullptr; }));
    EXPECT_FALSE(page->cmtViewModel()->isReview());
    EXPECT_EQ(page->cmtViewModel()->cmtId(), sticky->commentId());
    // The comment and its novel fill two separate fields of the model, and both are awaited before
    // the title is checked.
    ASSERT_TRUE(
        waitFor([&] { return !page->cmtViewModel()->cmtDict().isEmpty() && !page->cmtViewModel()->novelDict().isEmpty(); }));
    step(300ms);
    EXPECT_TRUE(page->topTitleLabel()->text().endsWith(QStringLiteral("书评")));
    shot("comments_phone_comment_page_short.png");
    tap(centreOf(page->navLeftBtn()));
    // Compares the pointer, so the way back has to lead to the same screen and not to a new one.
    ASSERT_TRUE(waitFor([&] { return top() == screen; }));
    step(500ms);

    // The comment with 45 replies: a reply to one of them, with an emoticon.
    page = CmtDetailViewController::instanceWithViewModel(
        CmtDetailViewModel::shortCmtinstanceOfNovel(kNovel, fixture::CommentBoard::kShortWithReplies));
    AppService::rootController()->pushViewController(page, true);
    CmtDetailViewModel *detail = page->cmtViewModel();
    // 20 replies are the first page of the 45.
    ASSERT_TRUE(waitFor([&] { return detail->replyList().size() == 20 && top() == page; }));
    step(500ms);
    QKCollectionView *replies = page->mainCollectionView();
    replies->reloadData();
    step(100ms);
    CmtDetailReplyCollectionViewCell *first = nullptr;
    // The replies are section 1, below the comment itself. A long comment can keep the first reply
    // off screen, where it has no cell, so the view moves down 100 at a time until the cell
    // exists.
    ASSERT_TRUE(waitFor([&] {
        first = qobject_cast<CmtDetailReplyCollectionViewCell *>(
            replies->cellForItemAtIndexPath(platform::IndexPath::forItem(0, 1)));
        if (!first)
            replies->setContentOffset(QPointF(0, replies->contentOffset().y() + 100));
        return first != nullptr;
    }));
    // The name and the point are copied now, as they are needed for the second reply further down
    // and the cell may by then show something else.
    const QString name = first->authorName();
    const QPointF replyAt = centreOf(first->author().authorNameLabel());
    tap(replyAt);
    NovelShortCmtFormViewController *form = nullptr;
    ASSERT_TRUE(waitFor([&] { return (form = page->novelShortCmtFormViewController()) != nullptr; }));
    step(300ms);
    EXPECT_EQ(form->textField()->text(), QStringLiteral("@%1: ").arg(name));
    // Closed without sending, then opened from the bar: a reply to the comment itself,
    // without the name of the reply before.
    tap(QPointF(160, 120));
    ASSERT_TRUE(waitFor([&] { return page->novelShortCmtFormViewController() == nullptr; }));
    // The bar at the foot replies to the comment, so the field must be empty. A name kept from the
    // form just closed would show up here.
    tap(centreOf(page->buttonActionView()->promptLabel()));
    ASSERT_TRUE(waitFor([&] { return (form = page->novelShortCmtFormViewController()) != nullptr; }));
    EXPECT_EQ(form->textField()->text(), QString());
    tap(QPointF(160, 120));
    ASSERT_TRUE(waitFor([&] { return page->novelShortCmtFormViewController() == nullptr; }));
    step(300ms);
    // The same point still meets the same name, because the list has not been scrolled since.
    tap(replyAt);
    ASSERT_TRUE(waitFor([&] { return (form = page->novelShortCmtFormViewController()) != nullptr; }));
    step(300ms);
    EXPECT_EQ(form->textField()->text(), QStringLiteral("@%1: ").arg(name));
    // To the pad, and an emoticon from it.
    if (form->textField()->isFirstResponder())
        tap(centreOf(form->iconImageView()));
    step(1100ms);
    platform::CollectionView *grid = form->iconContainerView()->collectionView();
    // Items count from 0, so item 2 is the third emoticon and writes the code ending in 003.
    platform::CollectionViewCell *smile = grid->cellForItemAtIndexPath(platform::IndexPath::forItem(2, 0));
    ASSERT_NE(smile, nullptr);
    tap(centreOf(smile));
    // Typed through the field's own line editor, which inserts at the cursor and so behind the
    // emoticon.
    form->textField()->lineEdit()->insert(QStringLiteral("同感"));
    // Checks the order as well as the content: the name, then the emoticon. With the typed words
    // the whole text is the name prefix, [em:qkgirl:003] and 同感.
    EXPECT_TRUE(form->textField()->text().startsWith(QStringLiteral("@%1: [em:qkgirl:003]").arg(name)));
    shot("comments_phone_reply_form_pad.png");
    // Read before sending, as the form is gone afterwards. The listed reply has to match it to the
    // letter, emoticon code included.
    const QString sent = form->textField()->text();
    tap(centreOf(form->sendButton()));
    ASSERT_TRUE(waitFor([&] { return page->novelShortCmtFormViewController() == nullptr; }));
    ASSERT_TRUE(waitFor([&] {
        return !detail->replyList().isEmpty() && detail->replyList().first().toMap().value("content").toString() == sent;
    })) << "the reply is listed first once the replies reload";
    // The request goes to the comment's replies even though a reply was tapped. The reader who is
    // answered is named in the text.
    EXPECT_TRUE(requested("POST", "/cmts/9001/replys"));
}

// Follows the reviews from the swipe that reaches them through the look of the cards and the bar,
// a like, a new review and an older review's own page.
TEST_F(CommentsWindow, TheReviewTabFollowsASwipeTakesAReviewAndLikesOne)
{
    shelftest::signIn(server);
    NovelCmtViewController *screen = openShortTab();
    ASSERT_NE(screen, nullptr);
    NovelCmtViewModel *model = screen->novelCmtViewModel();
    swipeToReviews(screen);
    // The model's type and the pager's page have to agree after the swipe. The tab bar is awaited
    // separately, as it follows on its own.
    ASSERT_TRUE(waitFor([&] { return model->cmtType().value() == 1 && screen->libVC()->shownType() == 1; }));
    ASSERT_TRUE(waitFor([&] { return screen->topMenuView()->selectBtnIndex() == 1; }));
    auto *reviews = shownPage<NovelCmtLongListViewController>(screen);
    ASSERT_NE(reviews, nullptr);
    ASSERT_TRUE(waitFor([&] { return model->longCmtList().size() >= 6; }));
    step(300ms);
    // Excerpts show their emoticons as pictures; one the cut would split is left out whole.
    bool sawCutReview = false;
    for (platform::CollectionViewCell *cell : reviews->cmtCollectionView()->visibleCells()) {
        auto *shown = qobject_cast<NovelCmtLongListCollectionViewCell *>(cell);
        ASSERT_NE(shown, nullptr);
        const QString text = shown->contentLabel()->shownText();
        // The raw code of an emoticon must not be left over, either whole or cut in two, so the
        // search is for its opening characters.
        EXPECT_FALSE(text.contains(QStringLiteral("[em"))) << shown->commentId() << ": " << text.toStdString();
        // Review 9202 is the one whose text is long enough to be cut next to an emoticon.
        if (shown->commentId() == 9202) {
            sawCutReview = true;
            // Two endings are accepted: the excerpt's own three dots after 看哭了, or the single
            // ellipsis character when the label had less room than the excerpt needs.
            EXPECT_TRUE(text.endsWith(QStringLiteral("看哭了...")) || text.endsWith(QStringLiteral("\u2026")))
                << text.toStdString();
            // U+FFFC is the Unicode character that stands in a text for an embedded object, here
            // the emoticon's picture.
            EXPECT_TRUE(text.contains(QChar(0xFFFC))) << "its emoticons drawn";
        }
    }
    // Without this the loop would pass unnoticed when review 9202 was not among the visible cards.
    EXPECT_TRUE(sawCutReview);
    shot("comments_phone_review_tab.png");
    // The hairline border goes round the bar, and the prompt lies inside it clear of the
    // border, its own edge unmarked.
    CommentBottomBar *bar = reviews->bottomContainerView();
    EXPECT_EQ(bar->promptLabel()->text(), QStringLiteral("单机很苦闷、群P才带感！戳我撰写书评 ლ"));
    EXPECT_GT(bar->layer()->borderWidth(), 0);
    EXPECT_EQ(bar->promptLabel()->layer()->borderWidth(), 0);
    // The left and right edges are both measured in the bar's coordinates, so the prompt keeps at
    // least the inset on each side.
    EXPECT_GE(bar->promptLabel()->frame().left(), CommentBottomBar::kPromptInset);
    EXPECT_LE(bar->promptLabel()->frame().right(), bar->frame().width() - CommentBottomBar::kPromptInset);

    // Like the first card: the count it was filled with, plus one.
    QKCollectionView *cards = reviews->cmtCollectionView();
    auto *card = qobject_cast<NovelCmtLongListCollectionViewCell *>(
        cards->cellForItemAtIndexPath(platform::IndexPath::forItem(0, 0)));
    ASSERT_NE(card, nullptr);
    // Read before the tap, as the expected number is built from it.
    const qint64 likes = card->favCount();
    tap(centreOf(card->favourButton()));
    ASSERT_TRUE(waitFor([&] { return !card->addOneLabel()->isHidden(); }));
    // The title is attributed text, so its plain string is compared, and just its end: four spaces
    // and the new number. A card filled with 12 has to end in 13.
    EXPECT_TRUE(card->favourButton()->attributedText()->string().endsWith(QStringLiteral("    %1").arg(likes + 1)));
    // The like has to reach the server under this card's own id and not merely change the number
    // on screen.
    EXPECT_TRUE(requested("PUT", QStringLiteral("/lcmts/%1/action/fav").arg(card->commentId()).toLatin1()));
    step(1200ms);

    // The bar opens the review form; a review is sent and the list reloads.
    tap(centreOf(reviews->bottomContainerView()->promptLabel()));
    NovelLongCmtFormViewController *form = nullptr;
    ASSERT_TRUE(waitFor([&] { return (form = screen->novelLongCmtFormViewController()) != nullptr; }));
    tap(centreOf(form->titleField()));
    // The title goes in through a line editor and the body through a multi-line one. Each field is
    // tapped first, as a reader would do.
    form->titleField()->lineEdit()->insert(QStringLiteral("窗口里写的书评"));
    tap(centreOf(form->mainTextView()));
    form->mainTextView()->editor()->insertPlainText(QStringLiteral("故事很好看。"));
    // Calls the form's rating callback directly with 0.9, in place of a finger drawn across the
    // stars.
    form->starRatingView(form->starRatingView(), 0.9f);
    step(300ms);
    shot("comments_phone_review_form.png");
    tap(centreOf(form->sureButton()));
    ASSERT_TRUE(waitFor([&] { return screen->novelLongCmtFormViewController() == nullptr; }));
    EXPECT_TRUE(requested("POST", "/novels/1002/lcmts"));
    // The form closing proves little about the list, so the wait goes on until the new review's
    // title stands first in it.
    ASSERT_TRUE(waitFor([&] {
        return !model->longCmtList().isEmpty()
               && model->longCmtList().first().toMap().value("title").toString() == QStringLiteral("窗口里写的书评");
    }));

    // A card opens the review's own page; its like plays there too.
    step(300ms);
    // The new review is item 0 now, so item 1 is an older one. The card is fetched again because
    // the reload may have given the earlier cell to another review.
    card = qobject_cast<NovelCmtLongListCollectionViewCell *>(
        cards->cellForItemAtIndexPath(platform::IndexPath::forItem(1, 0)));
    ASSERT_NE(card, nullptr);
    tap(card->titleLabel());
    CmtDetailViewController *page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = topAs<CmtDetailViewController>()) != nullptr; }));
    EXPECT_TRUE(page->cmtViewModel()->isReview());
    // The order of the conditions matters: the cell is checked for null before its title is read,
    // and the title is empty until the cell has been filled.
    ASSERT_TRUE(waitFor([&] {
        return !page->cmtViewModel()->cmtDict().isEmpty() && page->cmtDetailLongContentCollectionViewCell() != nullptr
               && !page->cmtDetailLongContentCollectionViewCell()->titleLabel()->text().isEmpty();
    }));
    step(500ms);
    shot("comments_phone_comment_page_review.png");
    CmtDetailLongContentCollectionViewCell *review = page->cmtDetailLongContentCollectionViewCell();
    tap(centreOf(review->usefulBtn()));
    ASSERT_TRUE(waitFor([&] { return !review->addOneLabel()->isHidden(); }));
    // This button puts two spaces before the number, where the card has four. usefulCount still
    // gives the number the cell was filled with, so 7 has to show as 8.
    EXPECT_EQ(review->usefulBtn()->title(), QStringLiteral("  %1").arg(review->usefulCount() + 1));
}

// Scrolls both tabs, goes back and forth between them and compares page pointers and offsets.
// Equal pointers show that a page was kept and not built again in the same state.
TEST_F(CommentsWindow, EachTabKeepsItsPageAndWhereItWasScrolled)
{
    NovelCmtViewController *screen = openShortTab();
    ASSERT_NE(screen, nullptr);
    NovelCmtViewModel *model = screen->novelCmtViewModel();
    auto *shortPage = shownPage<NovelCmtShortListViewController>(screen);
    ASSERT_NE(shortPage, nullptr);
    QKTableView *table = shortPage->cmtTableView();
    // A finger drags the list up; the list comes to rest somewhere down.
    const QPointF middle = centreOf(table);
    swipe(middle + QPointF(0, 120), middle - QPointF(0, 120));
    qreal rest = -1;
    // Waits until the list has stopped. exchange stores the new offset and returns the one before
    // it, so the test is whether two readings 100ms apart agree. Offsets of 180, 240 and 240 end
    // the wait at the third. The start value of -1 cannot match the first reading, and a list that
    // never left 0 does not count as at rest. Afterwards rest holds the offset to compare with
    // later.
    ASSERT_TRUE(waitFor([&] {
        step(100ms);
        const qreal now = table->contentOffset().y();
        return std::exchange(rest, now) == now && now > 0;
    }));

    tap(screen->topMenuView()->buttons().at(1));
    // The type alone can change while the pages are still moving, so the end of the transition is
    // awaited too.
    ASSERT_TRUE(waitFor([&] { return screen->libVC()->shownType() == 1 && !screen->libVC()->isTransitioning(); }));
    auto *reviews = shownPage<NovelCmtLongListViewController>(screen);
    ASSERT_NE(reviews, nullptr);
    ASSERT_TRUE(waitFor([&] { return model->longCmtList().size() >= 6; }));
    // Set directly, as this tab needs no more than a known offset to come back to.
    reviews->cmtCollectionView()->setContentOffset(QPointF(0, 150));

    tap(screen->topMenuView()->buttons().at(0));
    ASSERT_TRUE(waitFor([&] { return screen->libVC()->shownType() == 0 && !screen->libVC()->isTransitioning(); }));
    EXPECT_EQ(shownPage<NovelCmtShortListViewController>(screen), shortPage) << "the short comment page is made once";
    EXPECT_EQ(shortPage->cmtTableView(), table);
    // An exact comparison is right here, because the page is expected to be left alone and not
    // scrolled back to a remembered place.
    EXPECT_EQ(table->contentOffset().y(), rest);
    shot("comments_phone_short_tab_back.png");

    // A swipe to the reviews finds the review page as it was left.
    swipeToReviews(screen);
    ASSERT_TRUE(waitFor([&] { return screen->libVC()->shownType() == 1 && !screen->libVC()->isTransitioning(); }));
    EXPECT_EQ(shownPage<NovelCmtLongListViewController>(screen), reviews) << "the review page is made once";
    EXPECT_EQ(reviews->cmtCollectionView()->contentOffset().y(), 150);
    // The pager must still hand out both pages, including the one that is not showing.
    EXPECT_EQ(screen->libVC()->novelCmtShortListViewController(), shortPage);
    EXPECT_EQ(screen->libVC()->novelCmtLongListViewController(), reviews);
}

// Covers the form opened by the emoticon button, its refusal of an empty text and a comment that
// is sent and listed.
TEST_F(CommentsWindow, AShortCommentIsWrittenFromThePadAndListed)
{
    shelftest::signIn(server);
    NovelCmtViewController *screen = openShortTab();
    ASSERT_NE(screen, nullptr);
    NovelCmtViewModel *model = screen->novelCmtViewModel();
    auto *shortPage = shownPage<NovelCmtShortListViewController>(screen);
    ASSERT_NE(shortPage, nullptr);
    // The emoticon button opens the same form as the prompt, but with the emoticon pad up and
    // without the keyboard.
    tap(centreOf(shortPage->bottomBar()->emoticonButton()));
    NovelShortCmtFormViewController *form = nullptr;
    ASSERT_TRUE(waitFor([&] { return (form = screen->novelShortCmtFormViewController()) != nullptr; }));
    step(300ms);
    EXPECT_FALSE(form->textField()->isFirstResponder()) << "opened on the pad";
    platform::CollectionViewCell *smile = form->iconContainerView()->collectionView()->cellForItemAtIndexPath(
        platform::IndexPath::forItem(0, 0));
    ASSERT_NE(smile, nullptr);
    tap(centreOf(smile));
    shot("comments_phone_short_form_pad.png");

    // An empty text is refused; the emoticon alone is a comment.
    const QString emoticon = form->textField()->text();
    EXPECT_EQ(emoticon, QStringLiteral("[em:qkgirl:001]"));
    // Clears the field to try an empty text. The emoticon's code was kept above so that it can be
    // put back.
    form->textField()->setText(QString());
    tap(centreOf(form->sendButton()));
    step(100ms);
    // A refusal must leave two traces: nothing posted and the form still open. The request check
    // is sound because this test has posted no comment before.
    EXPECT_FALSE(requested("POST", "/novels/1002/Cmts"));
    EXPECT_NE(screen->novelShortCmtFormViewController(), nullptr);
    form->textField()->setText(emoticon + QStringLiteral("写在窗口里"));
    // The refusal's tip takes taps until it has gone.
    ASSERT_TRUE(waitFor([&] { return touchable(form->sendButton()); }));
    tap(centreOf(form->sendButton()));
    ASSERT_TRUE(waitFor([&] { return screen->novelShortCmtFormViewController() == nullptr; }));
    // The text sent is compared with the content of the first entry, so the new comment has to be
    // in front and its emoticon code unchanged.
    ASSERT_TRUE(waitFor([&] {
        return !model->shortCmtList().isEmpty()
               && model->shortCmtList().first().toMap().value("content").toString()
                      == QString(emoticon + QStringLiteral("写在窗口里"));
    }));
}

// Novel 1003 has no reviews, so opening it with type 1 shows both that the screen can start on the
// second tab and what an empty list says.
TEST_F(CommentsWindow, AReviewsScreenOpensOnItsTabAndAnEmptyListSaysSo)
{
    NovelCmtViewController *screen = openCommentsByName(1003, 1);
    ASSERT_NE(screen, nullptr);
    // The pager and the tab bar are checked together, so that the page shown and the tab marked
    // cannot differ.
    ASSERT_TRUE(waitFor([&] { return screen->libVC()->shownType() == 1 && screen->topMenuView()->selectBtnIndex() == 1; }));
    auto *reviews = shownPage<NovelCmtLongListViewController>(screen);
    ASSERT_NE(reviews, nullptr);
    // The empty state is awaited, not checked at once, because it may appear only after the list
    // has been answered.
    ASSERT_TRUE(waitFor([&] { return !reviews->emptyStateView()->isHidden(); }));
    EXPECT_EQ(reviews->emptyStateView()->descriptionLabel()->text(), QStringLiteral("发表书评吧"));
    shot("comments_phone_empty.png");
    // The title is the name passed when opening, 书, with 的评论 after it.
    EXPECT_EQ(screen->topTitleLabel()->text(), QStringLiteral("书的评论"));
}

// Shows that a first page which fits on the screen does not start the loading of a second one when
// its last row appears.
TEST_F(CommentsWindow, AFirstPageOfThreeShortCommentsAsksForNoSecond)
{
    // Three made-up comments with ids 9801 to 9803, served in place of the fixture's own. The
    // route is set before the screen opens, so its first request already gets them.
    QVariantList three;
    for (int i = 0; i < 3; ++i)
        three << QVariantMap{{"commentId", 9801 + i},
                             {"displayName", QStringLiteral("读者%1").arg(i + 1)},
                             {"createTime", QStringLiteral("2016-03-05T20:15:00")},
                             {"content", QStringLiteral("第%1条短评").arg(i + 1)}};
    // The sticky comments come from the same address: three of them as well.
    server.http().route("GET", "/novels/1003/Cmts", testsupport::ScriptedResponse::envelope(200, three));
    NovelCmtViewController *screen = openCommentsByName(1003, 0);
    ASSERT_NE(screen, nullptr);
    NovelCmtViewModel *model = screen->novelCmtViewModel();
    auto *shortPage = shownPage<NovelCmtShortListViewController>(screen);
    ASSERT_NE(shortPage, nullptr);
    ASSERT_TRUE(waitFor([&] { return model->shortCmtList().size() >= 3 && model->recommandCmtList().size() == 3; }));
    // Every row comes on screen, the last short comment too.
    QKTableView *table = shortPage->cmtTableView();
    // Scrolled to the end because showing the last row is the moment at which a further page could
    // be asked for.
    table->setContentOffset(table->maximumContentOffset());
    step(500ms);
    // Row 2 of section 1 is the third short comment. That it has a cell proves it came on screen,
    // without which the missing request would say nothing.
    EXPECT_TRUE(table->cellForRowAtIndexPath(platform::IndexPath{1, 2}) != nullptr);
    // The list is not marked as complete, so the missing request cannot be put down to that mark.
    EXPECT_FALSE(model->isLoadAllShortCmt());
    // Pages count from 0, so page=1 would be the second. On failure the message prints the
    // requests that were made.
    EXPECT_TRUE(server.requestLines().filter(QStringLiteral("page=1")).isEmpty())
        << server.requestLines().join('\n').toStdString();
    EXPECT_EQ(model->shortCmtList().size(), 3);
}

TEST_F(CommentsWindow, InTraditionalChineseTheTitlesConvertTheNovelsNameToo)
{
    // The setting is stored first and the notification posted after it, so whoever reacts to the
    // change reads the new value.
    SettingService::sharedInstance().saveValue(QStringLiteral("1"), QStringLiteral("is.tc"));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
    NovelCmtViewController *screen = openCommentsByName(1003, 1);
    ASSERT_NE(screen, nullptr);
    // The expected title comes from the locale service. The next line compares it with the
    // written-out traditional form, since a service that changed nothing would make the check on
    // the screen's title pass for the wrong reason.
    const QString title = LocaleService::sharedInstance().localString(QStringLiteral("书的评论"));
    EXPECT_EQ(title, QStringLiteral("書的評論"));
    EXPECT_TRUE(waitFor([&] { return screen->topTitleLabel()->text() == title; }));
    // So does a comment's page, whatever became of the comment.
    auto *page = CmtDetailViewController::instanceWithViewModel(CmtDetailViewModel::shortCmtinstanceOfNovel(1003, 1));
    AppService::rootController()->pushViewController(page, false);
    ASSERT_TRUE(waitFor([&] { return !page->cmtViewModel()->novelDict().isEmpty(); }));
    const QString plain = page->cmtViewModel()->novelDict().value("novelName").toString() + QStringLiteral("书评");
    const QString converted = LocaleService::sharedInstance().localString(plain);
    // Makes sure the conversion really changes this title before the page is measured against it.
    EXPECT_NE(converted, plain);
    EXPECT_TRUE(waitFor([&] { return page->topTitleLabel()->text() == converted; }))
        << page->topTitleLabel()->text().toStdString();
    // The settings are shared between tests, so Simplified Chinese is put back and announced in
    // the same order as above.
    SettingService::sharedInstance().saveValue(QStringLiteral("0"), QStringLiteral("is.tc"));
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("changeLanguage"));
}

// The first check proves that the window really was in landscape. Without it the last one would
// also pass if the turn had never happened.
TEST_F(CommentsWindow, OpenedInLandscapeOnAPhoneTheScreenTurnsToPortrait)
{
    UIDeviceOrientation::setLandscape(true);
    ASSERT_EQ(platform::Screen::statusBarOrientation(), platform::Screen::LandscapeLeft);
    ASSERT_NE(openCommentsByName(1003, 0), nullptr);
    EXPECT_EQ(platform::Screen::statusBarOrientation(), platform::Screen::Portrait);
}

// No sign-in here. Both comment bars are tried, the one under the list and the one on a comment's
// own page.
TEST_F(CommentsWindow, SignedOutTheCommentBarsOpenTheLoginPage)
{
    NovelCmtViewController *screen = openCommentsByName(kNovel, 0);
    ASSERT_NE(screen, nullptr);
    auto *shortPage = shownPage<NovelCmtShortListViewController>(screen);
    ASSERT_NE(shortPage, nullptr);
    tap(centreOf(shortPage->bottomBar()->promptLabel()));
    // The login page is recognised by its class name, so this file does not need its type.
    // Comparing with a QByteArray compares the characters and not the two pointers.
    ASSERT_TRUE(waitFor([&] { return top() && top()->metaObject()->className() == QByteArray("PhoneLoginViewController"); }));
    // The form must not have been made at all, not even behind the login page.
    EXPECT_EQ(screen->novelShortCmtFormViewController(), nullptr);

    // Leaves the login page, without animation, before the comment's page is pushed, so the second
    // wait cannot be met by the first login page.
    AppService::rootController()->popViewController(false);
    step(300ms);
    auto *page = CmtDetailViewController::instanceWithViewModel(CmtDetailViewModel::shortCmtinstanceOfNovel(kNovel, 9001));
    AppService::rootController()->pushViewController(page, false);
    step(300ms);
    tap(centreOf(page->buttonActionView()->promptLabel()));
    ASSERT_TRUE(waitFor([&] { return top() && top()->metaObject()->className() == QByteArray("PhoneLoginViewController"); }));
    EXPECT_EQ(page->novelShortCmtFormViewController(), nullptr);
}

} // namespace
