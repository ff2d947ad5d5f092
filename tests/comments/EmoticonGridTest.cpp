/*
 * Checks the paged emoticon grid first as a layout alone, arithmetic on item counts and page
 * sizes, and then inside the picker, shown beside a text field. The layout tests call prepare
 * before reading anything, since each prepare replaces the rows, columns and pages of the one
 * before. The picker test follows a tap from the cell through its number to the code in the field.
 */
#include "ScreenshotPath.h"
#include "TestSupport.h"

#include "comments/model/CommentService.h"
#include "comments/phone/EmoticonPicker.h"
#include "comments/phone/QKGrilCollectionViewCell.h"
#include "comments/phone/QKGrilCollectionViewPagerLayout.h"
#include "platform/ImageView.h"
#include "platform/TextField.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Items 50 × 50, both minimum spacings 10, page inset 10.
void setUpAsTheExample(QKGrilCollectionViewPagerLayout &layout)
{
    layout.setItemSize(QSizeF(50, 50));
    layout.setMinimumLineSpacing(10);
    layout.setMinimumInteritemSpacing(10);
    layout.setPagerInsetSpacing(10);
}

// Dereferences the attributes unchecked, so the item must exist in the prepared layout; item 67 of
// 67 is therefore tested without this helper.
QRectF frameOf(const QKGrilCollectionViewPagerLayout &layout, int item)
{
    return layout.layoutAttributesForItemAtIndexPath(platform::IndexPath::forItem(item, 0))->frame;
}

TEST(EmoticonGrid, PagesFillRowByRowWithTheSpareRoomSpread)
{
    QKGrilCollectionViewPagerLayout layout;
    setUpAsTheExample(layout);
    // Across, 320 less two insets of 10 leaves 300: five items with gaps of 10 take 290, and a
    // sixth would not fit. Down, 150 holds two rows (110) but not three (170). Ten to a page makes
    // 7 pages for 67 items.
    layout.prepare(67, QSizeF(320, 170));
    EXPECT_EQ(layout.columnsPerPage(), 5);
    EXPECT_EQ(layout.rowsPerPage(), 2);
    EXPECT_EQ(layout.pageCount(), 7);
    EXPECT_EQ(layout.collectionViewContentSize(), QSizeF(320 * 7, 170));
    EXPECT_EQ(frameOf(layout, 0), QRectF(10, 10, 50, 50));
    EXPECT_EQ(frameOf(layout, 1), QRectF(10 + 62.5, 10, 50, 50)); // 12.5 between columns
    EXPECT_EQ(frameOf(layout, 5), QRectF(10, 10 + 100, 50, 50));  // 50 between rows
    EXPECT_EQ(frameOf(layout, 10), QRectF(320 + 10, 10, 50, 50)); // top left of page 2
    EXPECT_EQ(frameOf(layout, 66).left(), 6 * 320 + 10 + 62.5);   // the last page holds 7
    // The rect does not narrow the answer: one point square still returns all 67 attributes.
    EXPECT_EQ(layout.layoutAttributesForElementsInRect(QRectF(0, 0, 1, 1)).size(), 67);
    EXPECT_FALSE(layout.layoutAttributesForItemAtIndexPath(platform::IndexPath::forItem(67, 0)));
}

TEST(EmoticonGrid, ANewSizeRecomputesRowsAndColumnsAndNoSizeDoesNotFail)
{
    QKGrilCollectionViewPagerLayout layout;
    setUpAsTheExample(layout);
    // Seven columns take 410 of the 420 across, three rows 170 of the 210 down: 21 to a page, so
    // 67 items need 4 pages.
    layout.prepare(67, QSizeF(440, 230));
    EXPECT_EQ(layout.columnsPerPage(), 7);
    EXPECT_EQ(layout.rowsPerPage(), 3);
    EXPECT_EQ(layout.pageCount(), 4);
    EXPECT_TRUE(layout.shouldInvalidateLayoutForBoundsChange(QRectF(0, 0, 1, 1)));

    // Without any size the layout still counts one row and one column, not zero.
    layout.prepare(67, QSizeF(0, 0));
    EXPECT_EQ(layout.rowsPerPage(), 1);
    EXPECT_EQ(layout.columnsPerPage(), 1);
    EXPECT_EQ(layout.collectionViewContentSize(), QSizeF(0, 0));
    layout.prepare(0, QSizeF(320, 170));
    EXPECT_EQ(layout.pageCount(), 0);
}

TEST(EmoticonGrid, OffersTheSixtySevenInOrderAndATapAppendsTheCode)
{
    platform::View root;
    root.setFrame(QRectF(0, 0, 360, 300));
    auto *field = new platform::TextField(QRectF(10, 10, 340, 36));
    auto *picker = new EmoticonPicker;
    picker->setFrame(QRectF(0, 60, 360, 216));
    picker->setTextField(field);
    root.addSubview(field);
    root.addSubview(picker);
    root.show();
    picker->updatePageCount();
    // Cells may come only once the event loop has run, and the lookups below need one that exists.
    ASSERT_TRUE(testsupport::waitUntil([&] { return picker->collectionView()->visibleCells().size() > 0; }));

    platform::CollectionView *grid = picker->collectionView();
    EXPECT_EQ(grid->numberOfItemsInSection(0), CommentService::kEmoticonCount);
    auto *first = qobject_cast<QKGrilCollectionViewCell *>(grid->cellForItemAtIndexPath({0, 0}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->iconNumber(), 1);
    EXPECT_EQ(first->iconImageView()->image(), CommentService::imageOfVIDiviWithNumber(1));
    EXPECT_GE(picker->numberOfPages(), 2);

    // The caret at the start: codes still go to the end, in tap order.
    field->setText(QStringLiteral("好看"));
    field->lineEdit()->setCursorPosition(0);
    qsizetype tapped = 0;
    for (const int item : {2, 0, 5}) {
        QWidget *cell = grid->cellForItemAtIndexPath({0, item});
        ASSERT_NE(cell, nullptr) << item;
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        ++tapped;
        // Each code must be in the field before the next tap, so that the text shows the tap
        // order. Items 2, 0 and 5 give the numbers 3, 1 and 6, one more than their index.
        testsupport::waitUntil([&] { return field->text().count(QStringLiteral("[em:")) == tapped; });
    }
    EXPECT_EQ(field->text(), QStringLiteral("好看[em:qkgirl:003][em:qkgirl:001][em:qkgirl:006]"));
    root.grab().save(shotPath(QStringLiteral("comments_emoticon_picker.png")));

    // The last page shows emoticon 67.
    grid->setContentOffset(QPointF(grid->contentSize().width() - grid->bounds().width(), 0));
    // A timeout is not reported here; the comparison below then fails and prints both page
    // numbers.
    testsupport::waitUntil([&] { return picker->currentPage() == picker->numberOfPages() - 1; });
    EXPECT_EQ(picker->currentPage(), picker->numberOfPages() - 1);
    auto *last = qobject_cast<QKGrilCollectionViewCell *>(grid->cellForItemAtIndexPath({0, 66}));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->iconNumber(), 67);
    EXPECT_EQ(CommentService::bbCodeOfVIDiviWithNumber(last->iconNumber()), "[em:qkgirl:067]");
}

} // namespace
