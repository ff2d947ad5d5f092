// The author's road in the application, as a person takes it: my novels, a rejected
// novel's review page, a new chapter in the editor, the chapter again, and the submission
// for review; a novel under review opens no chapter.

#include "AuthorPagesWindowSupport.h"

#include "author/phone/CreateMyNovelViewController.h"
#include "author/phone/ManagerNovelCategoryCollectionFooterReusableView.h"
#include "author/phone/ManagerNovelCategoryTableViewCell.h"
#include "author/phone/ManagerNovelCategoryViewController.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "author/phone/MyNovelCollectionViewCell.h"
#include "author/phone/MyNovelReviewViewController.h"
#include "author/phone/MyNovelViewController.h"
#include "author/phone/MyNovelViewModel.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/BasePagerContainerViewController.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/HubScreenNames.h"

#include <atomic>
#include <memory>

using namespace std::chrono_literals;

namespace authorroad {

using authortest::deskApplications;
using authortest::kRejected;

struct AuthorRoad : AuthorPagesWindowTest {
    MyNovelViewController *openMyNovels()
    {
        EXPECT_TRUE(AppService::pushScreenNamed(HubScreenNames::myNovels, nav()->topViewController()));
        MyNovelViewController *page = waitForTop<MyNovelViewController>();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(waitForTiles(page, 5));
        }
        return page;
    }
    bool waitForTiles(MyNovelViewController *page, int count)
    {
        return waitFor([&] { return page->qkCollectionView()->numberOfItemsInSection(0) == count && page->tileAt(count - 1); });
    }
    static QStringList badges(MyNovelViewController *page)
    {
        QStringList texts;
        for (int i = 0; i + 1 < page->qkCollectionView()->numberOfItemsInSection(0); ++i)
            texts << (page->tileAt(i) ? page->tileAt(i)->statusLabel()->text() : QString());
        return texts;
    }
    // The tile is looked up again right before the tap: while the list settles, a reload
    // hands the cell first found to another novel.
    void tapTile(MyNovelViewController *page, int item)
    {
        tapFound([&]() -> QWidget * { return page->tileAt(item); });
    }
    MyNovelReviewViewController *openReview(MyNovelViewController *page, int item, int chapters)
    {
        tapTile(page, item);
        auto *review = waitForTop<MyNovelReviewViewController>();
        EXPECT_NE(review, nullptr);
        if (review) {
            EXPECT_TRUE(waitForRows(review, chapters));
        }
        return review;
    }
    bool waitForRows(MyNovelReviewViewController *review, int rows)
    {
        return waitFor([&] {
            QKTableView *table = review->categoryVC()->dirTableView();
            return table->numberOfSections() == 1 && table->numberOfRowsInSection(0) == rows;
        });
    }
    static QString footerTitle(MyNovelReviewViewController *review)
    {
        return review->categoryVC()->reviewFooter()->titleLabel()->text();
    }
    // The number of applications for review the service took for the novel not yet submitted.
    int applications()
    {
        int count = 0;
        for (const auto &request : server.http().requests())
            count += request.method == "POST" && request.path == "/novels/9101/applys";
        return count;
    }
};

TEST_F(AuthorRoad, ARejectedNovelGetsAChapterWrittenEditedAndSubmitted)
{
    MyNovelViewController *page = openMyNovels();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(badges(page), (QStringList{QStringLiteral("未申请"), QStringLiteral("审核未通过"), QStringLiteral("审核中"),
                                         QStringLiteral("连载中")}));
    EXPECT_TRUE(page->tileAt(4)->isCreateTile());
    tapTile(page, 4); // the create form, by name
    EXPECT_NE(waitForTop<CreateMyNovelViewController>(), nullptr);
    nav()->popViewController(false);
    ASSERT_EQ(waitForTop<MyNovelViewController>(), page);
    EXPECT_EQ(page->tileAt(1)->viewLabel()->text(), QStringLiteral("人气: 36"));
    EXPECT_EQ(page->tileAt(1)->ticketLabel()->text(), QStringLiteral("月票: 2"));
    // The covers in place of the placeholder they show while they load.
    const QImage placeholder = platform::imageNamed(QStringLiteral("book_cover_def.png"));
    waitFor([&] {
        for (int i = 0; i < 4; ++i) {
            const QImage cover = page->tileAt(i)->coverImageView()->image();
            if (cover.isNull() || cover == placeholder)
                return false;
        }
        return true;
    });
    shot(QStringLiteral("author_my_novels.png"));

    // The rejected novel: its directory and the reviewer's reason.
    MyNovelReviewViewController *review = openReview(page, 1, 2);
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->createButton()->isVisible());
    EXPECT_TRUE(waitFor([&] { return footerTitle(review) == QStringLiteral("审核反馈："); }));
    EXPECT_EQ(review->categoryVC()->reviewFooter()->contentLabel()->text(),
              QStringLiteral("章节内容不足3000字，请补充后再提交。"));
    EXPECT_FALSE(review->categoryVC()->bottunContainerView()->isVisible());
    shot(QStringLiteral("author_review_rejected.png"));

    // A new chapter through the volume's "添加章节".
    auto *footer = dynamic_cast<ManagerNovelCategoryTableViewFooter *>(
        review->categoryVC()->dirTableView()->footerViewForSection(0));
    ASSERT_NE(footer, nullptr);
    tap(footer->createButton());
    EditArticleViewController *editor = waitForTop<EditArticleViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->chapterId(), 0);
    EXPECT_TRUE(editor->editArticleForm()->isVipHidden());
    typeTitle(editor->editArticleForm(), QStringLiteral("第三章 雨停了"));
    typeText(editor->editArticleForm()->content(),
             QStringLiteral("雨终于停了。\n阿宁推开修表铺的门，街上的水洼里映着一整片放晴的天。"));
    shot(QStringLiteral("author_editor.png"));
    tap(editor->sureModifyBtn());
    EXPECT_TRUE(tipsBeforeClosing(editor, QStringLiteral("章节内容创建成功")));
    EXPECT_TRUE(waitForWrite(QStringLiteral("POST /Chaps 900100 isVip=false")));

    // Back on the review page, the directory shows it.
    ASSERT_EQ(waitForTop<MyNovelReviewViewController>(), review);
    ASSERT_TRUE(waitForRows(review, 3));
    auto *row = dynamic_cast<ManagerNovelCategoryTableViewCell *>(
        review->categoryVC()->dirTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("第三章 雨停了"));
    shot(QStringLiteral("author_chapters_tab.png"));

    // The chapter again: its text comes back, an edit is saved.
    tapRow(review->categoryVC()->dirTableView(), 0, 2);
    editor = waitForTop<EditArticleViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->chapterId(), 900100);
    ASSERT_TRUE(waitFor([&] { return editor->authorChapter() != nullptr; }));
    EXPECT_EQ(editor->editArticleForm()->title()->text(), QStringLiteral("第三章 雨停了"));
    typeText(editor->editArticleForm()->content(), QStringLiteral("\n远处传来了钟声。"));
    tap(editor->sureModifyBtn());
    EXPECT_TRUE(tipsBeforeClosing(editor, QStringLiteral("章节内容更新成功")));
    EXPECT_TRUE(waitForWrite(QStringLiteral("PUT /Chaps/900100")));
    ASSERT_EQ(waitForTop<MyNovelReviewViewController>(), review);

    // Submitted for review: the page closes and my novels shows the novel under review.
    tap(review->createButton());
    EXPECT_TRUE(tipsBeforeClosing(review, QStringLiteral("提交成功，等待审核。")));
    ASSERT_EQ(waitForTop<MyNovelViewController>(), page);
    EXPECT_EQ(deskApplications(server), QList<qint64>{kRejected});
    ASSERT_TRUE(waitFor([&] { return badges(page).value(1) == QStringLiteral("审核中"); }));

    // Under review: the note, no submit button, and no chapter opens.
    review = openReview(page, 1, 3);
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(review->createButton()->isVisible());
    EXPECT_EQ(footerTitle(review), QStringLiteral("提示："));
    EXPECT_EQ(review->categoryVC()->dirTableView()->footerViewForSection(0), nullptr);
    tapRow(review->categoryVC()->dirTableView(), 0, 0);
    step(300ms); // nothing is opened within this time
    EXPECT_EQ(top<MyNovelReviewViewController>(), review);
    shot(QStringLiteral("author_review_in_review.png"));
}

TEST_F(AuthorRoad, ANovelNotYetSubmittedShowsTheRulesAndAnApprovedOneGoesToItsPager)
{
    MyNovelViewController *page = openMyNovels();
    ASSERT_NE(page, nullptr);
    MyNovelReviewViewController *review = openReview(page, 0, 0);
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->createButton()->isVisible());
    EXPECT_EQ(footerTitle(review), QStringLiteral("投稿注意事项："));
    EXPECT_TRUE(review->categoryVC()->reviewFooter()->contentLabel()->text().startsWith(
        QStringLiteral("1，请至少提交一个章节内容。")));
    shot(QStringLiteral("author_review_not_submitted.png"));
    tap(review->backButton());
    ASSERT_EQ(waitForTop<MyNovelViewController>(), page);
    tapTile(page, 3);
    auto *pager = waitForTop<BasePagerContainerViewController>();
    ASSERT_NE(pager, nullptr);
    auto *model = dynamic_cast<ManagerNovelViewModel *>(pager->viewModel());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->novelId(), 9104);
    EXPECT_EQ(model->novelName(), QStringLiteral("云上茶馆"));
}

TEST_F(AuthorRoad, TwoQuickTapsSendTwoApplicationsAndThePageClosesOnce)
{
    MyNovelViewController *page = openMyNovels();
    ASSERT_NE(page, nullptr);
    server.http().route("POST", "/novels/9101/applys", testsupport::ScriptedResponse::envelope(201));
    // Both answers wait until both taps have been made: on a slow machine the first
    // answer and the close after it could otherwise come between the two taps.
    const auto held = std::make_shared<std::atomic_bool>(true);
    server.http().setHold([held](const testsupport::RecordedRequest &request) {
        return request.path == "/novels/9101/applys" && held->load();
    });
    MyNovelReviewViewController *review = openReview(page, 0, 0);
    ASSERT_NE(review, nullptr);
    tap(review->createButton());
    EXPECT_TRUE(review->createButton()->isEnabled()) << "the button stays as it is while a submission is on its way";
    tap(review->createButton());
    ASSERT_TRUE(waitFor([&] { return applications() == 2; }));
    held->store(false);
    // Both are accepted and both close the page: the second close finds it leaving
    // already and leaves the page under it where it is.
    ASSERT_EQ(waitForTop<MyNovelViewController>(), page);
    step(1000ms); // the second close moves nothing within this time
    waitFor([] { return !nav()->isTransitioning(); });
    EXPECT_EQ(top<MyNovelViewController>(), page);
    EXPECT_EQ(applications(), 2);
}

TEST_F(AuthorRoad, ASubmissionTheServiceRefusesShowsItsMessageAndKeepsThePage)
{
    MyNovelViewController *page = openMyNovels();
    ASSERT_NE(page, nullptr);
    MyNovelReviewViewController *review = openReview(page, 0, 0);
    ASSERT_NE(review, nullptr);
    // Refused with an error status, and inside a 200.
    for (const int httpStatus : {400, 200}) {
        SCOPED_TRACE(httpStatus);
        server.http().route(
            "POST", "/novels/9101/applys",
            testsupport::ScriptedResponse::envelope(400, {}, 400, QStringLiteral("请至少提交一个章节"), httpStatus));
        tap(review->createButton());
        ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
        platform::AlertView *alert = platform::AlertView::visibleAlerts().last();
        EXPECT_EQ(alert->title(), QStringLiteral("出错了"));
        EXPECT_EQ(alert->message(), QStringLiteral("请至少提交一个章节"));
        tapAlertButton(0);
        step(600ms);
        EXPECT_TRUE(review->createButton()->isEnabled());
        EXPECT_EQ(top<MyNovelReviewViewController>(), review);
    }
}

} // namespace authorroad
