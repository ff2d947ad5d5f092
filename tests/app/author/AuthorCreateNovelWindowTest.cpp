// The create form in the application against the fixture service, from the create tile of
// my novels to the new novel's review page: the checks as the form tips them, the type
// picker, the cover through the crop screen, a first volume the service refuses, and the
// form over the keyboard.

#include "AuthorPagesWindowSupport.h"

#include "author/phone/CoverPickFlow.h"
#include "author/phone/CreateMyNovelViewController.h"
#include "author/phone/CreateMyNovelViewModel.h"
#include "author/phone/EditCoverViewController.h"
#include "author/phone/ManagerNovelCategoryViewController.h"
#include "author/phone/ManagerNovelSelectTypeViewController.h"
#include "author/phone/MyNovelCollectionViewCell.h"
#include "author/phone/MyNovelReviewViewController.h"
#include "author/phone/MyNovelViewController.h"
#include "foundation/lists/QKCollectionView.h"
#include "foundation/lists/QKTableView.h"
#include "foundation/values/Hairline.h"
#include "platform/ImageCropView.h"
#include "platform/ImagePickerController.h"
#include "platform/ImageView.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "shell/HubScreenNames.h"

#include <QTemporaryDir>

namespace authorcreatenovel {

const QString kPlaceholder = QStringLiteral("请输入简介内容，最多200中文字符");

struct CreateNovelWindowTest : AuthorPagesWindowTest {
    // Serves as the picker's photo library. The folder and the photo in it are deleted together
    // with the fixture.
    QTemporaryDir pictures;

    void SetUp() override
    {
        AuthorPagesWindowTest::SetUp();
        // The photo is 2:3 while the finished cover is 4:5 (368 by 460), so a picture passed on
        // without cropping would not match the size checked later.
        QImage photo(400, 600, QImage::Format_RGB32);
        photo.fill(QColor(200, 90, 60));
        ASSERT_TRUE(photo.save(pictures.filePath(QStringLiteral("photo.png"))));
        platform::ImagePickerController::setLibraryFolder(pictures.path());
    }

    // Goes the way a user does, from the grid of novels through its create tile. It returns null
    // when a screen does not appear, so callers must check the result. It uses EXPECT because the
    // ASSERT macros work only in functions returning void.
    CreateMyNovelViewController *openForm()
    {
        EXPECT_TRUE(AppService::pushScreenNamed(HubScreenNames::myNovels, nav()->topViewController()));
        auto *grid = waitForTop<MyNovelViewController>();
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return nullptr;
        // The count alone is not enough: the tile view for the last item may not exist yet when
        // the grid already reports five items.
        EXPECT_TRUE(waitFor([&] {
            const int count = grid->qkCollectionView()->numberOfItemsInSection(0);
            return count == 5 && grid->tileAt(count - 1);
        }));
        // Item 4 is the last of the five, the create tile. It is passed as a lookup and not as a
        // pointer held from before.
        tapFound([&]() -> QWidget * { return grid->tileAt(4); });
        auto *form = waitForTop<CreateMyNovelViewController>();
        // The introduction is the last row, so once its cell exists the form is ready to be
        // filled.
        EXPECT_TRUE(form && waitFor([&] { return form->introCell() != nullptr; }));
        return form;
    }

    // A failed assertion here returns only from the helper, and the calling test goes on.
    void chooseCategory(CreateMyNovelViewController *form, int item)
    {
        tapRow(form->qkTableViwe(), 0, 1);
        auto *picker = waitForTop<ManagerNovelSelectTypeViewController>();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(waitFor([&] { return picker->cellAt(item) != nullptr; }));
        shot(QStringLiteral("author_create_type_picker.png"));
        tap(picker->cellAt(item));
        // Tapping a category only marks it; the select button below confirms it. The cell is
        // looked up again on each poll and may be null.
        ASSERT_TRUE(waitFor([&] { return picker->cellAt(item) && picker->cellAt(item)->isMarked(); }));
        tap(picker->selectButton());
        // The same form instance must come back, with what was already written in it.
        ASSERT_EQ(waitForTop<CreateMyNovelViewController>(), form);
    }

    // The path is the cover row, the source sheet, the picker, the crop screen and the upload,
    // then back to the form.
    void uploadCover(CreateMyNovelViewController *form)
    {
        tapRow(form->qkTableViwe(), 0, 2);
        ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
        platform::AlertView *sheet = platform::AlertView::visibleAlerts().last();
        tap(sheet->buttonAtIndex(1)); // the library
        ASSERT_TRUE(waitFor([&] { return form->coverFlow()->picker() && form->coverFlow()->picker()->isViewLoaded(); }));
        ASSERT_TRUE(form->coverFlow()->picker()->pickFile(pictures.filePath(QStringLiteral("photo.png"))));
        EditCoverViewController *crop = nullptr;
        ASSERT_TRUE(waitFor([&] {
            // The crop screen is presented by the picker and not by the form. The cast gives null
            // while nothing, or another screen, is presented, so the poll simply goes on.
            crop = dynamic_cast<EditCoverViewController *>(form->coverFlow()->picker()->presentedViewController());
            return crop && crop->isViewLoaded() && crop->uploadLabel()->isVisible();
        }));
        // The crop screen has slid up into place.
        ASSERT_TRUE(waitFor([&] { return crop->view()->frame().top() == 0; }));
        shot(QStringLiteral("author_create_crop.png"));
        tap(crop->uploadLabel());
        // The address arriving in the view model is the sign that the upload has finished.
        ASSERT_TRUE(waitFor([&] { return form->viewModel()->coverUrl().size() >= 10; }));
        // The tip lasts 1.4 s: looked for before the picker's way out is waited for.
        EXPECT_TRUE(showsTip(form, QStringLiteral("上传成功，等待审核")));
        // The picker has to be gone before the test goes on tapping the form beneath it.
        ASSERT_TRUE(waitFor([&] { return !form->coverFlow()->picker(); }));
    }
};

// The form is submitted after each stage of filling, and the tip names the next thing missing:
// first the name, then the cover, then the introduction. Only the last submit creates the novel.
TEST_F(CreateNovelWindowTest, ANovelIsCreatedWithItsFirstVolumeAndTheReviewPageReplacesTheForm)
{
    CreateMyNovelViewController *form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->typeCell()->typeLabel()->text(), QStringLiteral("点击选择分类"));
    EXPECT_EQ(form->nameCell()->nameTextField()->placeholder(), QStringLiteral("不超过10个中文字符"));
    EXPECT_EQ(form->introCell()->introTextView()->placeholder(), kPlaceholder);

    tap(form->createButton());
    EXPECT_TRUE(showsTip(form, QStringLiteral("请填写作品名")));

    form->nameCell()->nameTextField()->becomeFirstResponder();
    form->nameCell()->nameTextField()->lineEdit()->insert(QStringLiteral("星海旅人"));
    chooseCategory(form, 2);
    // The expected id is read from the list the picker shows, at the index that was tapped, so the
    // test does not depend on particular categories.
    EXPECT_EQ(form->viewModel()->typeId(),
              form->viewModel()->typeList().value(2).toMap().value(QStringLiteral("typeId")).toLongLong());
    EXPECT_EQ(form->typeCell()->typeLabel()->text(), form->viewModel()->typeName());
    // Rules out that the comparison above passed on two empty strings.
    EXPECT_FALSE(form->viewModel()->typeName().isEmpty());

    tap(form->createButton());
    EXPECT_TRUE(showsTip(form, QStringLiteral("请上传封面")));

    uploadCover(form);
    EXPECT_EQ(form->coverCell()->coverImageView()->image().size(), QSize(368, 460));

    tap(form->createButton());
    EXPECT_TRUE(showsTip(form, QStringLiteral("请填写作品简介")));
    typeText(form->introCell()->introTextView(), QStringLiteral("一艘船，一段旅程。"));
    // The name stands in the value column where the category does, not 3 points left of it.
    const int nameInk = firstDarkColumn(form->nameCell()->nameTextField())
                        + int(form->nameCell()->nameTextField()->frame().left());
    // The ink column is counted from the view's own left edge, so the view's offset is added
    // before the two rows are compared.
    const int typeInk = firstDarkColumn(form->typeCell()->typeLabel()) + int(form->typeCell()->typeLabel()->frame().left());
    EXPECT_NEAR(nameInk, typeInk, 1);
    shot(QStringLiteral("author_create_form.png"));
    // The form's hairlines, drawn: over and under the name row, under each other row.
    const QList<platform::View *> nameLines = form->nameCell()->separatorLines();
    ASSERT_EQ(nameLines.size(), 2);
    EXPECT_EQ(nameLines.first()->frame().top(), 0);
    QList<platform::View *> lines = nameLines;
    lines << form->typeCell()->separatorLines() << form->coverCell()->separatorLines() << form->introCell()->separatorLines();
    // Two lines from the name row and one from each of the other three rows.
    ASSERT_EQ(lines.size(), 5);
    platform::TableView *formTable = form->qkTableViwe();
    const QImage drawn = formTable->grab().toImage();
    for (platform::View *line : lines) {
        EXPECT_EQ(line->frame().height(), hairline());
        // Taken at mid-width and converted from the line's coordinates to the table's, since the
        // picture is of the whole table.
        const QPoint at = line->mapTo(formTable, QPoint(formTable->width() / 2, 0));
        // The grabbed picture is in device pixels: at a ratio of 2, the point (100, 34) is the
        // pixel (200, 68).
        EXPECT_EQ(drawn.pixelColor(at * drawn.devicePixelRatio()), QColor(220, 220, 220)) << at.y();
    }

    tap(form->createButton());
    auto *review = waitForTop<MyNovelReviewViewController>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->novelName(), QStringLiteral("星海旅人"));
    EXPECT_GE(review->novelId(), 9150);
    // The grid, then the review page: the form is gone.
    ASSERT_EQ(nav()->viewControllers().size(), 3);
    // Index 0 is the screen the test started from, 1 the grid and 2 the review page.
    EXPECT_NE(dynamic_cast<MyNovelViewController *>(nav()->viewControllers().at(1)), nullptr);
    const QStringList w = writes();
    ASSERT_GE(w.size(), 2);
    // Counted from the end, so earlier writes do not matter. The novel comes before its volume,
    // and its id must be the one the review page shows.
    EXPECT_EQ(w.at(w.size() - 2), QStringLiteral("POST /user/novels %1").arg(review->novelId()));
    EXPECT_TRUE(w.last().startsWith(QStringLiteral("POST /Volumes ")));
    // The new novel's first volume shows on its review page.
    EXPECT_TRUE(waitFor([&] {
        QKTableView *table = review->categoryVC()->dirTableView();
        return table->numberOfSections() == 1;
    }));
}

// The novel already exists when the volume fails, so the form still gives way to the review page
// and an alert reports the missing volume.
TEST_F(CreateNovelWindowTest, ANovelLeftWithoutAVolumeIsReportedAndStillOpensItsReviewPage)
{
    // The number is meant to outlast the form's retries, so that no attempt succeeds.
    server.service().withAuthorDesk([](fixture::AuthorDesk &desk) { desk.setRefuseVolumes(100); });
    CreateMyNovelViewController *form = openForm();
    ASSERT_NE(form, nullptr);
    // Filled as the picker and the crop screen leave it.
    form->nameCell()->nameTextField()->lineEdit()->insert(QStringLiteral("无卷之书"));
    form->viewModel()->selectType(1, QStringLiteral("奇幻"));
    form->viewModel()->setCoverUrl(server.baseUrl().toString() + QStringLiteral("/covers/none.png"));
    typeText(form->introCell()->introTextView(), QStringLiteral("简介"));
    tap(form->createButton());
    ASSERT_NE(waitForTop<MyNovelReviewViewController>(), nullptr);
    ASSERT_TRUE(waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }));
    EXPECT_EQ(platform::AlertView::visibleAlerts().last()->message(),
              QStringLiteral("作品已创建，但第一卷未能创建，请稍后再添加分卷"));
    // Compared with the view model's own constant: it must use all its attempts and then stop.
    EXPECT_EQ(writes().count(QStringLiteral("POST /Volumes refused")), CreateMyNovelViewModel::kVolumeAttempts);
    tapAlertButton(0);
}

TEST_F(CreateNovelWindowTest, TheFormFollowsTheKeyboardAndKeepsTheRowBeingWrittenInSight)
{
    CreateMyNovelViewController *form = openForm();
    ASSERT_NE(form, nullptr);
    platform::TableView *table = form->qkTableViwe();
    // At rest the table is 34 + 34 + 135 + 80 = 283 points tall, and the last step expects this
    // height again.
    const qreal restingHeight = table->frame().height();
    EXPECT_EQ(restingHeight, 34 + 34 + 135 + 80);
    EXPECT_EQ(form->bottonConstraint(), 0);

    // Writing the introduction brings the keyboard up; the form stands above it.
    typeText(form->introCell()->introTextView(), QStringLiteral("月光下的茶馆"));
    ASSERT_TRUE(waitFor([&] { return form->bottonConstraint() == 216; }));
    const qreal height = form->view()->frame().height();
    EXPECT_LE(form->createButton()->frame().bottom(), height - 216);

    // A taller keyboard (an input method's candidate bar over it) covers the table's foot:
    // the table scrolls the row being written above it.
    platform::NotificationCenter::defaultCenter().post(platform::Keyboard::willShowNotification, nullptr,
                                                       {{QStringLiteral("frame"), QRectF(0, height - 420, 375, 420)}});
    ASSERT_TRUE(waitFor([&] { return form->bottonConstraint() == 420; }));
    // The strip between the table's top and the keyboard's top, the only part of the table that
    // can be seen.
    const qreal visible = height - 420 - table->frame().top();
    // The covered part is made up by the bottom inset: a table 283 tall with 200 in sight needs an
    // inset of 83, which lets its last row scroll clear of the keyboard.
    EXPECT_EQ(table->frame().height() - table->contentInset().bottom, visible);
    const QRectF intro = table->rectForRowAtIndexPath({0, 3});
    ASSERT_TRUE(waitFor([&] {
        // The row's rectangle is in content coordinates, so it is compared with the visible strip
        // starting at the scroll offset. A row from 203 to 283 in a strip of 200 needs an offset
        // between 83 and 203.
        const qreal top = table->contentOffset().y();
        return intro.top() >= top - 0.5 && intro.bottom() <= top + visible + 0.5;
    })) << "the introduction stays in sight; scrolled to "
        << table->contentOffset().y();
    shot(QStringLiteral("author_create_keyboard.png"));

    form->introCell()->introTextView()->resignFirstResponder();
    ASSERT_TRUE(waitFor([&] { return form->bottonConstraint() == 0; }));
    // An inset left behind would keep empty scrolling space under the last row.
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(table->frame().height(), restingHeight);
    // What was written survives the resizing and scrolling of the table.
    EXPECT_EQ(form->introCell()->introTextView()->text(), QStringLiteral("月光下的茶馆"));
}

} // namespace authorcreatenovel
