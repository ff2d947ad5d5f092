// The pager of an approved novel in the application against the fixture service: its three
// tabs, the information tab with a new cover and a new introduction, the volumes and
// chapters tab with a new volume and a renamed one, and the comment tab, whose page
// chooses the comment that the reply bar answers.

#include "AuthorPagesWindowSupport.h"

#include "author/phone/CoverPickFlow.h"
#include "author/phone/EditCoverViewController.h"
#include "author/phone/ManagerNovelCategoryTableViewCell.h"
#include "author/phone/ManagerNovelCategoryViewController.h"
#include "author/phone/ManagerNovelCommetViewController.h"
#include "author/phone/ManagerNovelInfoViewController.h"
#include "author/phone/ManagerNovelViewModel.h"
#include "author/phone/MyNovelCollectionViewCell.h"
#include "author/phone/MyNovelViewController.h"
#include "author/records/AuthorVolume.h"
#include "comments/model/CmtDetailViewModel.h"
#include "comments/screens/CmtDetailViewController.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/BasePagerContainerViewController.h"
#include "foundation/screens/BasePagerViewController.h"
#include "platform/ImagePickerController.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/HubScreenNames.h"
#include "shell/web/WebPageTrust.h"
#include "shell/web/WebView.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace authormanagepager {

using authortest::kApproved;

struct ManagePagerTest : AuthorPagesWindowTest {
    QTemporaryDir pictures;

    void SetUp() override
    {
        AuthorPagesWindowTest::SetUp();
        QImage photo(600, 400, QImage::Format_RGB32);
        photo.fill(QColor(60, 160, 90));
        ASSERT_TRUE(photo.save(pictures.filePath(QStringLiteral("cover.png"))));
        platform::ImagePickerController::setLibraryFolder(pictures.path());
    }
    void TearDown() override
    {
        AuthorPagesWindowTest::TearDown();
        WebPageTrust::clearTrustedOrigins();
    }
};

TEST_F(ManagePagerTest, TheInformationTabShowsANewCoverAndIntroductionAfterSaving)
{
    BasePagerContainerViewController *pager = openApproved();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->topTitleLabel()->text(), QStringLiteral("我的小说"));
    EXPECT_EQ(pager->viewModel()->subTitleList(),
              (QStringList{QStringLiteral("资料管理"), QStringLiteral("章节管理"), QStringLiteral("评论管理")}));
    EXPECT_EQ(pager->viewModel()->index(), 0);
    auto *info = page<ManagerNovelInfoViewController>(pager);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(waitFor([&] { return !info->novelNameLabel()->text().isEmpty(); }));
    const auto *stored = [&] {
        const fixture::AuthorDesk::Novel *n = nullptr;
        server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) { n = desk.novel(kApproved); });
        return n;
    }();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(info->novelNameLabel()->text(), stored->object.value(QStringLiteral("novelName")).toString());
    EXPECT_FALSE(info->typeLabel()->text().isEmpty());
    shot(QStringLiteral("author_pager_info.png"));
    // The introduction's first line stands level with its caption.
    {
        const QImage drawn = info->view()->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        const int top = int(info->separatorLines().at(3)->frame().bottom() * ratio) + 1;
        const int bottom = int(info->separatorLines().at(4)->frame().top() * ratio);
        const auto firstInkRow = [&](qreal left, qreal right) {
            for (int y = top; y < bottom; ++y)
                for (int x = int(left * ratio); x < int(right * ratio); ++x)
                    if (drawn.pixelColor(x, y).lightness() < 128)
                        return y;
            return -1;
        };
        const int caption = firstInkRow(0, info->introLabel()->frame().left());
        const int text = firstInkRow(info->introLabel()->frame().left(), info->introLabel()->frame().right());
        ASSERT_GE(caption, 0);
        EXPECT_NEAR(text, caption, 2 * ratio);
    }
    // A hairline under each row, across the page, drawn; the tab bar's own line stands
    // over the first row, with no second one under it.
    ASSERT_EQ(info->separatorLines().size(), 5);
    EXPECT_FALSE(info->separatorLines().first()->isVisible());
    const QImage drawn = info->view()->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 0), QColor(Qt::white)) << "no band under the tab bar";
    qreal above = -1;
    for (platform::View *line : info->separatorLines().mid(1)) {
        EXPECT_TRUE(line->isVisible());
        EXPECT_GT(line->frame().top(), above);
        above = line->frame().top();
        EXPECT_EQ(line->frame().width(), info->view()->frame().width());
        const QPoint at = line->mapTo(info->view(), QPoint(info->view()->width() / 2, 0));
        EXPECT_EQ(drawn.pixelColor(at * drawn.devicePixelRatio()), QColor(220, 220, 220)) << at.y();
    }

    // A new introduction, written in a bordered box on a panel that rises with the
    // keyboard, its top line and the line between its buttons drawn.
    tap(info->introLabel());
    ASSERT_TRUE(info->actionContainerView()->isVisible());
    ASSERT_TRUE(waitFor([&] { return info->buttonHeightConstraint() == 216; }));
    ASSERT_TRUE(waitFor(
        [&] { return qAbs(info->actionContainerView()->frame().bottom() - (info->view()->frame().height() - 216)) < 0.5; }));
    EXPECT_GT(info->modifyTextViewContainer()->layer()->borderWidth(), 0);
    EXPECT_EQ(info->modifyTextView()->parentWidget(), info->modifyTextViewContainer());
    EXPECT_TRUE(info->modifyTextViewContainer()->rect().contains(info->modifyTextView()->geometry()));
    ASSERT_EQ(info->actionContainerLines().size(), 2);
    const QImage panel = info->actionContainerView()->grab().toImage();
    for (platform::View *line : info->actionContainerLines()) {
        EXPECT_TRUE(line->isVisible());
        const QPoint at = line->geometry().center() * panel.devicePixelRatio();
        EXPECT_EQ(panel.pixelColor(at), QColor(220, 220, 220)) << at.x() << "," << at.y();
    }
    shot(QStringLiteral("author_pager_info_keyboard.png"));
    info->modifyTextView()->setText(QString());
    tap(info->modifyButton());
    EXPECT_TRUE(showsTip(info, QStringLiteral("简介不能为空")));
    EXPECT_TRUE(info->actionContainerView()->isVisible());
    typeText(info->modifyTextView(), QStringLiteral("新的简介：群星之间。"));
    tap(info->modifyButton());
    ASSERT_TRUE(waitForWrite(QStringLiteral("PUT /novels/%1").arg(kApproved)));
    ASSERT_TRUE(waitFor([&] { return info->introLabel()->text() == QStringLiteral("新的简介：群星之间。"); }));
    EXPECT_FALSE(info->actionContainerView()->isVisible());

    // A new cover, shown at once and uploaded under the novel's id.
    tap(info->coverImageView());
    tapAlertButton(1);
    ASSERT_TRUE(waitFor([&] { return info->coverFlow()->picker() && info->coverFlow()->picker()->isViewLoaded(); }));
    ASSERT_TRUE(info->coverFlow()->picker()->pickFile(pictures.filePath(QStringLiteral("cover.png"))));
    EditCoverViewController *crop = nullptr;
    ASSERT_TRUE(waitFor([&] {
        crop = dynamic_cast<EditCoverViewController *>(info->coverFlow()->picker()->presentedViewController());
        return crop && crop->isViewLoaded() && crop->uploadLabel()->isVisible();
    }));
    // The crop screen has slid up into place.
    ASSERT_TRUE(waitFor([&] { return crop->view()->frame().top() == 0; }));
    tap(crop->uploadLabel());
    ASSERT_TRUE(waitFor([&] { return info->coverImageView()->image().size() == QSize(368, 460); }));
    EXPECT_TRUE(showsTip(info, QStringLiteral("上传成功，等待审核")));
    const auto upload = server.service().lastCoverUpload();
    ASSERT_TRUE(upload.has_value());
    EXPECT_EQ(upload->pathNovelId, kApproved);
    ASSERT_TRUE(waitFor([&] { return !info->coverFlow()->picker(); }));
    shot(QStringLiteral("author_pager_info_saved.png"), QStringLiteral("上传成功，等待审核"));

    // Until the new cover is reviewed the record names the old one: the next saved
    // introduction loads the record again, and its cover with it.
    tap(info->introLabel());
    ASSERT_TRUE(info->actionContainerView()->isVisible());
    typeText(info->modifyTextView(), QStringLiteral("又一句。"));
    tap(info->modifyButton());
    ASSERT_TRUE(waitFor([&] { return writes().filter(QStringLiteral("PUT /novels/%1").arg(kApproved)).size() == 2; }));
    EXPECT_TRUE(waitFor([&] {
        const QImage cover = info->coverImageView()->image();
        return !cover.isNull() && cover.size() != QSize(368, 460);
    }));

    // The volumes and chapters tab.
    tap(pager->nav()->buttons().at(1));
    auto *category = page<ManagerNovelCategoryViewController>(pager);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(pager->viewModel()->index(), 1);
    ASSERT_TRUE(waitFor([&] { return category->dirTableView()->numberOfSections() > 0; }));
    shot(QStringLiteral("author_pager_chapters.png"));
}

TEST_F(ManagePagerTest, APressThatLeavesTheCoverOrTheIntroductionBeforeLiftingIsNoTap)
{
    BasePagerContainerViewController *pager = openApproved();
    ASSERT_NE(pager, nullptr);
    auto *info = page<ManagerNovelInfoViewController>(pager);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(waitFor([&] { return !info->introLabel()->text().isEmpty(); }));
    const QPointF away = centreOf(info->novelNameLabel());
    for (QWidget *target : std::initializer_list<QWidget *>{info->coverImageView(), info->introLabel()}) {
        SCOPED_TRACE(target->metaObject()->className());
        ASSERT_TRUE(touchable(target));
        mouse(target, QEvent::MouseButtonPress, centreOf(target), Qt::LeftButton);
        mouse(target, QEvent::MouseMove, away, Qt::LeftButton);
        mouse(target, QEvent::MouseButtonRelease, away, Qt::NoButton);
        step(50ms);
        EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty());
        EXPECT_FALSE(info->actionContainerView()->isVisible());
        rightClick(centreOf(target));
        EXPECT_TRUE(platform::AlertView::visibleAlerts().isEmpty());
        EXPECT_FALSE(info->actionContainerView()->isVisible());
    }
    // A tap still opens them.
    tap(info->coverImageView());
    EXPECT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    tapAlertButton(2);
    tap(info->introLabel());
    EXPECT_TRUE(info->actionContainerView()->isVisible());
}

TEST_F(ManagePagerTest, TheChaptersTabAddsAVolumeAndRenamesOne)
{
    BasePagerContainerViewController *pager = openApproved();
    ASSERT_NE(pager, nullptr);
    tap(pager->nav()->buttons().at(1));
    auto *category = page<ManagerNovelCategoryViewController>(pager);
    ASSERT_NE(category, nullptr);
    QKTableView *table = category->dirTableView();
    ASSERT_TRUE(waitFor([&] { return table->numberOfSections() == 2; }));

    // A new volume from the bar at the bottom.
    tapField(category->addChapterTextField()->lineEdit());
    QTest::keyClicks(category->addChapterTextField()->lineEdit(), QStringLiteral("Vol 3"));
    category->addChapterTextField()->lineEdit()->insert(QStringLiteral(" 月光"));
    tap(category->createVolumeButton());
    ASSERT_TRUE(waitFor([&] { return writes().filter(QStringLiteral("POST /Volumes ")).size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return table->numberOfSections() == 3; }));
    EXPECT_TRUE(category->addChapterTextField()->text().isEmpty());
    waitFor([&] { return table->headerViewForSection(2) != nullptr; });
    auto *added = dynamic_cast<ManagerNovelCategoryTableViewHeader *>(table->headerViewForSection(2));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->titleLabel()->text(), QStringLiteral("Vol 3 月光"));

    // The first volume renamed through its title panel.
    auto *first = dynamic_cast<ManagerNovelCategoryTableViewHeader *>(table->headerViewForSection(0));
    ASSERT_NE(first, nullptr);
    const qint64 firstId = category->viewModel()->volumeList().first()->volumeId;
    tap(first);
    ASSERT_TRUE(waitFor([&] { return category->actionContainerView()->isVisible(); }));
    EXPECT_EQ(category->modifyChapterTextField()->text(), QStringLiteral("第一卷 满月"));
    category->modifyChapterTextField()->lineEdit()->selectAll();
    category->modifyChapterTextField()->lineEdit()->insert(QStringLiteral("第一卷 满月之夜"));
    shot(QStringLiteral("author_pager_chapters_rename.png"));
    tap(category->modifyButton());
    ASSERT_TRUE(waitForWrite(QStringLiteral("PUT /Volumes/%1").arg(firstId)));
    ASSERT_TRUE(waitFor([&] {
        auto *header = dynamic_cast<ManagerNovelCategoryTableViewHeader *>(table->headerViewForSection(0));
        return header && header->titleLabel()->text() == QStringLiteral("第一卷 满月之夜");
    }));
    EXPECT_FALSE(category->actionContainerView()->isVisible());
    server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) {
        const fixture::AuthorDesk::Novel *novel = desk.novel(kApproved);
        ASSERT_NE(novel, nullptr);
        ASSERT_EQ(novel->volumes.size(), 3);
        EXPECT_EQ(novel->volumes[0].title, QStringLiteral("第一卷 满月之夜"));
        EXPECT_EQ(novel->volumes[2].title, QStringLiteral("Vol 3 月光"));
    });
    shot(QStringLiteral("author_pager_chapters_edited.png"));
}

TEST_F(ManagePagerTest, TheCommentTabRepliesToTheCommentItsPageChose)
{
    BasePagerContainerViewController *pager = openApproved();
    ASSERT_NE(pager, nullptr);
    ASSERT_TRUE(serveWebPagesFromFixture(pager, server));

    tap(pager->nav()->buttons().at(2));
    auto *comments = page<ManagerNovelCommetViewController>(pager);
    ASSERT_NE(comments, nullptr);
    EXPECT_EQ(pager->viewModel()->index(), 2);
    WebView *web = comments->webView();
    ASSERT_TRUE(pageShows(web, QStringLiteral("满月那一章写得真好")));
    // The channel comes once the trusted page has finished loading.
    EXPECT_TRUE(waitFor([&] { return web->isBridgeExposed(); }));
    EXPECT_EQ(comments->replyTextField()->placeholder(), QStringLiteral("请选择要回复的评论"));
    // The web engine paints on its own time and gives no sign of its first paint: it
    // paints within this much real time.
    testsupport::spinEventLoop(300);
    shot(QStringLiteral("author_pager_comments.png"));

    // The page's reply button addresses the bar; the author writes and sends. The bridge
    // connects once the page has loaded, on the web engine's time: a click a second.
    QElapsedTimer sinceClick;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            if (!sinceClick.isValid() || sinceClick.elapsed() >= 1000) {
                web->evaluateJavaScript(QStringLiteral("document.querySelector('#c95001 .reply-button').click(); true"));
                sinceClick.restart();
            }
            step(20ms);
            return comments->replyCmtId() == 95001;
        },
        20000))
        << "the bridge connects once the page has loaded";
    EXPECT_EQ(comments->replyTextField()->text(), QStringLiteral("@听潮："));
    tapField(comments->replyTextField()->lineEdit());
    comments->replyTextField()->lineEdit()->end(false);
    comments->replyTextField()->lineEdit()->insert(QStringLiteral("谢谢喜欢！"));
    QTest::keyClick(comments->replyTextField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitForWrite(QStringLiteral("POST /cmts/95001/replys @听潮：谢谢喜欢！")));
    EXPECT_TRUE(showsTip(comments, QStringLiteral("回复成功")));
    EXPECT_TRUE(comments->replyTextField()->text().isEmpty());
    EXPECT_EQ(comments->replyCmtId(), 0);
    ASSERT_TRUE(pageShows(web, QStringLiteral("作者回复：@听潮：谢谢喜欢！"))) << "the page is loaded again";
    testsupport::spinEventLoop(300); // the reloaded page paints within this much real time
    // The reloaded page's end hides every HUD, the reply's tip with them: it is told once.
    shot(QStringLiteral("author_pager_comments_replied.png"));

    // A comment's text opens its page.
    evaluate(web, QStringLiteral("document.querySelector('#c95002 .text').click(); true"));
    auto *detail = waitForTop<CmtDetailViewController>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->cmtViewModel()->novelId(), kApproved);
    EXPECT_EQ(detail->cmtViewModel()->cmtId(), 95002);
}

} // namespace authormanagepager
