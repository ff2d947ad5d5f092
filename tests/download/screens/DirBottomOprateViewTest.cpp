/*
 * Checks a bottom bar driven by a view model, and a chapter row that a table reuses. For the bar,
 * type, content and sizes go into the model, and the tests read the resulting layout, titles and
 * size lines back from the view. Clicks travel the other way, from the buttons through the view
 * into the model's click signal. The row is put through its states directly and must lose them all
 * when it is prepared for reuse.
 */
#include "download/screens/DirBottomOprateView.h"
#include "download/DirBottomOprateViewModel.h"
#include "download/screens/MediaChapterCells.h"
#include "foundation/values/Hairline.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the bar shows per type, for an album list and a novel list.
TEST(DirBottomOprateViewTest, ShowsTheButtonsTitlesAndSizeLinesOfEachType)
{
    struct Case {
        qint64 type, content;
        bool two, one, leftSize, rightSize;
        const char *left, *right, *single;
    };
    // Content 1 allows a size line and content 0 hides it: type 3 shows its right size line in the
    // first case and not in the second, with the same titles. Types 1 and 4 put the line on the
    // left, 2 and 3 on the right, and type 5 uses the single button.
    const Case cases[] = {
        {1, 1, true, false, true, false, "继续下载", "一键缓存最新内容", ""},
        {2, 1, true, false, false, true, "全选", "删除", ""},
        {3, 1, true, false, false, true, "全选", "下载", ""},
        {4, 1, true, false, true, false, "暂停下载", "一键缓存最新内容", ""},
        {5, 1, false, true, false, false, "", "", "一键缓存最新内容"},
        {3, 0, true, false, false, false, "全选", "下载", ""},
        {4, 0, true, false, false, false, "暂停下载", "一键缓存最新内容", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " content " << c.content);
        DirBottomOprateViewModel model;
        model.changeContent(c.content);
        // The bar gets a pointer to the model, which is declared first and so outlives it.
        std::unique_ptr<DirBottomOprateView> bar(DirBottomOprateView::instanceWithViewModel(&model));
        bar->setFrame({0, 0, 375, DirBottomOprateView::kHeight});
        bar->show();
        // Type and size change after the bar exists, so the expectations hold only if the bar
        // follows its model.
        model.changeType(c.type);
        model.setSelectUnDownloadedSize(2048);
        EXPECT_EQ(bar->twoContainView()->isVisible(), c.two);
        EXPECT_EQ(bar->oneContainView()->isVisible(), c.one);
        EXPECT_EQ(bar->leftSubTitleLabel()->isVisible(), c.leftSize);
        EXPECT_EQ(bar->rightSubTitleLabel()->isVisible(), c.rightSize);
        // Only the titles of the layout in use are compared; the table's empty strings for the
        // other one are not checked.
        if (c.two) {
            EXPECT_EQ(bar->leftTitleLabel()->text(), QString::fromUtf8(c.left));
            EXPECT_EQ(bar->rightTitleLabel()->text(), QString::fromUtf8(c.right));
        } else {
            EXPECT_EQ(bar->oneTitleLabel()->text(), QString::fromUtf8(c.single));
        }
        // 2048 / 1024 = 2, hence the "2 K". Type 3 takes its line from the size set above, while
        // the next test feeds type 2 through setSelectDownloadedSize().
        if (c.type == 3 && c.content == 1) {
            EXPECT_EQ(bar->rightSubTitleLabel()->attributedText()->string(), QStringLiteral("共2 K"));
        }
    }
}

TEST(DirBottomOprateViewTest, ATypeItDoesNotKnowChangesOnlyWhichLayoutShows)
{
    DirBottomOprateViewModel model;
    model.changeContent(1);
    std::unique_ptr<DirBottomOprateView> bar(DirBottomOprateView::instanceWithViewModel(&model));
    bar->setFrame({0, 0, 375, DirBottomOprateView::kHeight});
    bar->show();
    model.changeType(2);
    model.setSelectDownloadedSize(2048);
    // Type 0 keeps the two-button layout, and the titles and size line set for type 2 must survive
    // it.
    model.changeType(0);
    EXPECT_TRUE(bar->twoContainView()->isVisible());
    EXPECT_FALSE(bar->oneContainView()->isVisible());
    EXPECT_EQ(bar->leftTitleLabel()->text(), QStringLiteral("全选"));
    EXPECT_EQ(bar->rightTitleLabel()->text(), QStringLiteral("删除"));
    EXPECT_TRUE(bar->rightSubTitleLabel()->isVisible());
    EXPECT_EQ(bar->rightSubTitleLabel()->attributedText()->string(), QStringLiteral("共2 K"));

    // Type 6 switches to the single-button layout, but the hidden right title still reads as type
    // 2 left it.
    model.changeType(6);
    EXPECT_FALSE(bar->twoContainView()->isVisible());
    EXPECT_TRUE(bar->oneContainView()->isVisible());
    EXPECT_EQ(bar->rightTitleLabel()->text(), QStringLiteral("删除"));

    // Without size lines (a novel list) a size change still hides them.
    model.changeContent(0);
    model.setAllSize(10);
    EXPECT_FALSE(bar->leftSubTitleLabel()->isVisible());
    EXPECT_FALSE(bar->rightSubTitleLabel()->isVisible());
}

TEST(DirBottomOprateViewTest, ButtonsSendTheirTagsAndOtherTagsNothing)
{
    DirBottomOprateViewModel model;
    std::unique_ptr<DirBottomOprateView> bar(DirBottomOprateView::instanceWithViewModel(&model));
    QStringList clicks;
    auto subscription = model.clickSignal().subscribe([&clicks](const QString &click) { clicks << click; });
    bar->leftButton()->sendTouchUpInside();
    bar->rightButton()->sendTouchUpInside();
    bar->oneButton()->sendTouchUpInside();
    // Tag 7 belongs to no button. The exact comparison of the list below shows that it sent
    // nothing, and that each real button sent its tag once and in order.
    bar->tapButton(7);
    EXPECT_EQ(clicks, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    subscription.dispose();
    EXPECT_EQ(DirBottomOprateView::instanceWithViewModel(nullptr), nullptr);
}

TEST(MediaChapterCellTest, ARowReturnsToItsPlainLookOnReuse)
{
    MediaChapterTableViewCell cell(MediaChapterTableViewCell::reuseIdentifier);
    cell.setFrame({0, 0, 375, 40});
    cell.setEnableSelectMode(true);
    cell.setDownloadSelected(true);
    cell.setVipStatusText(QStringLiteral("VIP"));
    EXPECT_EQ(cell.titleLabel()->textColor(), QColor(255, 0, 0));
    EXPECT_EQ(cell.statusLabel()->textColor(), QColor(255, 0, 0));
    // Progress is drawn only while it is under way: 0.4 shows the line and 1 hides it again.
    cell.setDownloadProgress(0.4);
    EXPECT_TRUE(cell.progressVisible());
    // One device pixel high, at the row's foot.
    EXPECT_DOUBLE_EQ(cell.progressFrame().height(), hairline());
    // The row is 40 high, so the line's bottom edge is the row's own and its top lies one hairline
    // above.
    EXPECT_DOUBLE_EQ(cell.progressFrame().bottom(), 40);
    EXPECT_TRUE(cell.getDownloadSelect());
    cell.setDownloadProgress(1);
    EXPECT_FALSE(cell.progressVisible());

    // Selection, status text, both red colours and the progress line must all be reset here, or
    // the next chapter shown in this row would inherit them.
    cell.prepareForReuse();
    EXPECT_FALSE(cell.getDownloadSelect());
    EXPECT_TRUE(cell.statusLabel()->text().isEmpty());
    EXPECT_EQ(cell.titleLabel()->textColor(), QColor(Qt::black));
    EXPECT_EQ(cell.statusLabel()->textColor(), QColor(153, 153, 153));
    EXPECT_FALSE(cell.progressVisible());
    // The orange of the current chapter keeps a status text set before it.
    cell.setStatusText(QStringLiteral("已缓存"));
    cell.setCurrentReadStatusText();
    EXPECT_EQ(cell.statusLabel()->text(), QStringLiteral("已缓存"));
    EXPECT_EQ(cell.titleLabel()->textColor(), QColor(255, 137, 48));
}

} // namespace
