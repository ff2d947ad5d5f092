// The pager of an approved novel in a window against the fixture service: its three
// tabs, the information tab with a new cover and a new introduction, and the volumes
// and chapters tab.

#include "AuthorWindowSupport.h"

#include "author/phone/CoverPickFlow.h"
#include "author/phone/ManagerNovelCategoryViewController.h"
#include "author/phone/ManagerNovelInfoViewController.h"
#include "author/phone/MyNovelCollectionViewCell.h"
#include "author/phone/MyNovelViewController.h"
#include "foundation/bars/ZRSegmentView.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/screens/BasePagerContainerViewController.h"
#include "foundation/screens/BasePagerViewController.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QTemporaryDir>

using namespace authortest;

// Walks an author from the list of novels into the pager of the approved one and works there as a
// user would, by taps and typed text. The setup adds the pager's opener and a folder holding one
// picture, which the image picker then offers as its library. Each step waits for a visible result
// or for a request at the fixture service before the next begins, because the steps build on each
// other: the introduction, the cover, then the second tab.
struct ManagePagerTest : AuthorWindowTest {
    QTemporaryDir pictures;

    void SetUp() override
    {
        AuthorWindowTest::SetUp();
        // The present openers are copied, extended by one and set again, so the screens already
        // registered stay reachable.
        HubOpeners openers = AppService::openers();
        openers.screens.insert(AuthorScreens::kManagePager, [](const QVariantMap &arguments) -> platform::ViewController * {
            return ManagerNovelViewModel::viewRecordViewControllerWithNovelId(
                arguments.value(QStringLiteral("novelId")).toLongLong(), arguments.value(QStringLiteral("novelName")).toString());
        });
        AppService::setOpeners(openers);
        // A landscape picture of 600 x 400: its size differs from the 368 x 460 cover, so the
        // later size check cannot be met by the picture as picked.
        QImage photo(600, 400, QImage::Format_RGB32);
        photo.fill(QColor(60, 160, 90));
        ASSERT_TRUE(photo.save(pictures.filePath(QStringLiteral("cover.png"))));
        // The picker reads this folder, which lives as long as the fixture object and is removed
        // with it.
        platform::ImagePickerController::setLibraryFolder(pictures.path());
    }

    BasePagerContainerViewController *openApproved()
    {
        // Failures are recorded with EXPECT and answered with a null pointer, since ASSERT cannot
        // be used in a function that returns a value. Callers have to check the result.
        EXPECT_TRUE(AppService::pushScreenNamed(AuthorScreens::kMyNovels, nav()->topViewController()));
        auto *grid = waitForTop<MyNovelViewController>();
        if (!grid)
            return nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return grid->qkCollectionView()->numberOfItemsInSection(0) == 5 && grid->tileAt(4);
        }, 10000));
        // The tile is found by novel id among the first four, so the order in which the service
        // lists the novels does not matter.
        int approved = -1;
        for (int i = 0; i < 4; ++i)
            if (grid->tileAt(i) && grid->tileAt(i)->novelId() == kApproved)
                approved = i;
        EXPECT_GE(approved, 0);
        if (approved < 0)
            return nullptr;
        MyNovelCollectionViewCell *tile = grid->tileAt(approved);
        QKCollectionView *view = grid->qkCollectionView();
        // The click is sent to the collection view, so the tile's centre is first converted to the
        // view's coordinates.
        QTest::mouseClick(view, Qt::LeftButton, {}, tile->mapTo(view, tile->rect().center()));
        return waitForTop<BasePagerContainerViewController>();
    }
    template <class Page> static Page *page(BasePagerContainerViewController *pager)
    {
        // Waits until the page being shown is of the wanted type and has its view. After a tab
        // change the former page may still be first in the list; the cast then gives null and the
        // wait goes on.
        Page *found = nullptr;
        testsupport::waitUntil([&] {
            const auto pages = pager->libVC() ? pager->libVC()->viewControllers() : QList<platform::ViewController *>();
            found = pages.isEmpty() ? nullptr : dynamic_cast<Page *>(pages.first());
            return found && found->isViewLoaded();
        });
        return found;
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
    ASSERT_TRUE(testsupport::waitUntil([&] { return !info->novelNameLabel()->text().isEmpty(); }, 10000));
    const auto *stored = [&] {
        const fixture::AuthorDesk::Novel *n = nullptr;
        server.service().withAuthorDesk([&](fixture::AuthorDesk &desk) { n = desk.novel(kApproved); });
        return n;
    }();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(info->novelNameLabel()->text(), stored->object.value(QStringLiteral("novelName")).toString());
    EXPECT_FALSE(info->typeLabel()->text().isEmpty());
    shot(QStringLiteral("author_pager_info"));

    // A new introduction, shown once the record has loaded again.
    tap(info->introLabel());
    ASSERT_TRUE(info->actionContainerView()->isVisible());
    // An empty introduction is refused on the spot: a tip appears and the editing box stays open,
    // ready for the text typed next.
    info->modifyTextView()->setText(QString());
    tap(info->modifyButton());
    EXPECT_TRUE(showsTip(info, QStringLiteral("简介不能为空")));
    EXPECT_TRUE(info->actionContainerView()->isVisible());
    typeText(info->modifyTextView(), QStringLiteral("新的简介：群星之间。"));
    tap(info->modifyButton());
    // The write is awaited before the label, because the label takes the new text only from the
    // record loaded afterwards.
    ASSERT_TRUE(waitForWrite(QStringLiteral("PUT /novels/%1").arg(kApproved)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return info->introLabel()->text() == QStringLiteral("新的简介：群星之间。"); }, 10000));
    EXPECT_FALSE(info->actionContainerView()->isVisible());

    // A new cover, shown at once and uploaded under the novel's id.
    tap(info->coverImageView());
    ASSERT_TRUE(testsupport::waitUntil([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    // The alert's button at index 1 leads to the picker that the next step waits for.
    tap(platform::AlertView::visibleAlerts().last()->buttonAtIndex(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return info->coverFlow()->picker() && info->coverFlow()->picker()->isViewLoaded(); }));
    ASSERT_TRUE(info->coverFlow()->picker()->pickFile(pictures.filePath(QStringLiteral("cover.png"))));
    EditCoverViewController *crop = nullptr;
    // The crop screen is presented by the picker, not by the information tab, so it is looked for
    // there.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        crop = dynamic_cast<EditCoverViewController *>(info->coverFlow()->picker()->presentedViewController());
        return crop && crop->isViewLoaded() && crop->uploadLabel()->isVisible();
    }));
    testsupport::spinEventLoop(300);
    tap(crop->uploadLabel());
    // The size tells the new cover from the old one: the crop's output is 368 x 460.
    ASSERT_TRUE(testsupport::waitUntil([&] { return info->coverImageView()->image().size() == QSize(368, 460); }, 10000));
    EXPECT_TRUE(showsTip(info, QStringLiteral("上传成功，等待审核")));
    const auto upload = server.service().lastCoverUpload();
    ASSERT_TRUE(upload.has_value());
    // The id is the one the service read from the request's path, which ties the upload to this
    // novel.
    EXPECT_EQ(upload->pathNovelId, kApproved);
    // The picker has to be gone before the pager is captured and its tabs are tapped again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !info->coverFlow()->picker(); }, 10000));
    shot(QStringLiteral("author_pager_info_saved"));

    // The volumes and chapters tab.
    tap(pager->nav()->buttons().at(1));
    // Asking for the second tab's type also waits for the change of page, since the information
    // page does not pass the cast.
    auto *category = page<ManagerNovelCategoryViewController>(pager);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(pager->viewModel()->index(), 1);
    // The table has no sections until the directory has come back from the service.
    ASSERT_TRUE(testsupport::waitUntil([&] { return category->dirTableView()->numberOfSections() > 0; }, 10000));
    shot(QStringLiteral("author_pager_chapters"));
}
