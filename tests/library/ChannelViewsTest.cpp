// The channel, category and search pieces without the window: the menu cell's badge,
// icons and selection, the category cell's picture, the grid and result sizes.

#include "StoreFrontTestSupport.h"

#include "library/phone/LibraryTypeCollectionViewCell.h"
#include "library/phone/LibraryTypeViewController.h"
#include "library/search/SearchPhoneViewController.h"
#include "library/search/SearchViewController.h"
#include "library/tablet/LibCommendContentView.h"
#include "platform/AttributedString.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/views/LibTopsTableViewCell.h"

namespace channelviewstest {

// One cell runs through the whole table, so each call also has to undo what the row before it left
// behind. The step from -1 to 1 checks that a hidden badge comes back.
TEST(MenuCell, TheBadgeShowsUpToNinetyEightAndThenNinetyNinePlus)
{
    struct Row {
        qint64 count;
        const char *badge;
    };
    // The edge lies between 98 and 99: 98 is the last count shown as digits, and 99 itself already
    // reads "99+".
    const Row rows[] = {{0, ""}, {-1, ""}, {1, "1"}, {98, "98"}, {99, "99+"}, {100, "99+"}, {1000, "99+"}};
    LibTopsTableViewCell cell;
    for (const Row &row : rows) {
        cell.configCellData(QStringLiteral("消息"), QString(), QStringLiteral("\uF086"), row.count);
        EXPECT_EQ(cell.countLabel()->isHidden(), row.count <= 0) << row.count;
        // For counts of zero or less only the hiding is checked; the text a hidden badge holds is
        // left open.
        if (row.count > 0) {
            EXPECT_EQ(cell.countLabel()->text(), QLatin1String(row.badge)) << row.count;
        }
    }
}

// The same cell is configured four times, as a table does when it reuses rows. Glyph and picture
// exclude each other, so each call has to show one and hide the other.
TEST(MenuCell, PictureGlyphAndAReusedRowWithoutABadge)
{
    LibTopsTableViewCell cell;
    cell.configCellData(QStringLiteral("排行"), QString(), QStringLiteral("\uE920"));
    EXPECT_TRUE(cell.iconImageView()->isHidden());
    EXPECT_FALSE(cell.iconLabel()->isHidden());
    EXPECT_EQ(cell.iconLabel()->text(), QStringLiteral("\uE920"));

    // An empty glyph with a picture name swaps the two views. The image check matters as well: a
    // visible image view with a null image would mean the name found no picture.
    cell.configCellData(QStringLiteral("充值"), QStringLiteral("book_cover_def.png"), QString(), 3, QStringLiteral("100火券"));
    EXPECT_FALSE(cell.iconImageView()->isHidden());
    EXPECT_FALSE(cell.iconImageView()->image().isNull());
    EXPECT_TRUE(cell.iconLabel()->isHidden());
    EXPECT_EQ(cell.contentLabel()->text(), QStringLiteral("100火券"));
    EXPECT_FALSE(cell.countLabel()->isHidden());

    // Count and content are left out here. If the call set only what it was given, the badge 3 and
    // the text "100火券" of the previous row would show beside "书架".
    cell.configCellData(QStringLiteral("书架"), QString(), QStringLiteral("\uF02C"));
    EXPECT_TRUE(cell.countLabel()->isHidden());
    EXPECT_TRUE(cell.contentLabel()->text().isEmpty());
    EXPECT_EQ(cell.nameLabel()->text(), QStringLiteral("书架"));

    // This overload takes the glyph as attributed text and has no picture name, so it must hide
    // the image view by itself and also bring the badge back.
    cell.configCellData(QStringLiteral("私信"), platform::AttributedString(QStringLiteral(" \uF086")), 2,
                        QStringLiteral("新"));
    EXPECT_FALSE(cell.iconLabel()->isHidden());
    EXPECT_TRUE(cell.iconImageView()->isHidden());
    EXPECT_EQ(cell.countLabel()->text(), QStringLiteral("2"));
}

TEST(MenuCell, TheSelectionBackgroundFollowsTheSwitch)
{
    LibTopsTableViewCell cell;
    cell.setFrame(QRectF(0, 0, 320, 50));
    EXPECT_TRUE(cell.showSelectedBG());
    cell.setSelected(true);
    EXPECT_FALSE(cell.selectedBackgroundView()->isHidden());
    cell.setSelected(false);
    EXPECT_TRUE(cell.selectedBackgroundView()->isHidden());
    // With the switch off, selecting the cell leaves the background hidden; the same
    // setSelected(true) showed it above.
    cell.setShowSelectedBG(false);
    cell.setSelected(true);
    EXPECT_TRUE(cell.selectedBackgroundView()->isHidden());

    // The glyph label starts 3 to the left of the picture, 20 - 3 = 17, while the second argument
    // is the gap between icon and name.
    cell.setIconLeftSpace(20, 8);
    EXPECT_EQ(cell.iconImageViewLeftWithContenView(), 20);
    EXPECT_EQ(cell.iconLabelLeftWithContenView(), 17);
    EXPECT_EQ(cell.nameLabelLeftWithIcon(), 8);
}

// The id is padded to two digits, so 3 gives "fenlei_03" and 12 stays "fenlei_12".
TEST(CategoryCell, ThePictureIsNamedByTheIdAndAMissingOneShowsNothing)
{
    EXPECT_EQ(LibraryTypeCollectionViewCell::pictureNameFor(3), QStringLiteral("fenlei_03"));
    EXPECT_EQ(LibraryTypeCollectionViewCell::pictureNameFor(12), QStringLiteral("fenlei_12"));
    LibraryTypeCollectionViewCell cell;
    cell.fillDate({{"typeId", 3}, {"typeName", "科幻"}});
    EXPECT_EQ(cell.typeId(), 3);
    EXPECT_EQ(cell.typeLabel()->text(), QStringLiteral("科幻"));
    EXPECT_FALSE(cell.typeImageView()->image().isNull());
    cell.prepareForReuse();
    EXPECT_TRUE(cell.typeLabel()->text().isEmpty());
    // No picture exists for id 77. The image must end up null, or the reused cell would show the
    // picture of category 3 under the new name.
    cell.fillDate({{"typeId", 77}, {"typeName", "其他"}});
    EXPECT_TRUE(cell.typeImageView()->image().isNull());
}

// Both widths fit (width - 120) / 3 with a height 20 larger: 320 gives 200 / 3 = 66.67 by 86.67,
// and 375 gives 255 / 3 = 85 by 105.
TEST(CategoryGrid, ThreeColumnsOfPictures)
{
    const QSizeF narrow = LibraryTypeViewController::itemSizeFor(320);
    EXPECT_NEAR(narrow.width(), 66.67, 0.01);
    EXPECT_NEAR(narrow.height(), 86.67, 0.01);
    EXPECT_EQ(LibraryTypeViewController::itemSizeFor(375), QSizeF(85, 105));
}

TEST(SearchGrid, SectionInsetsAndResultSizesByForm)
{
    using Phone = SearchPhoneViewController;
    // Section 0 has its top inset with both flags off. Section 1 needs the first flag and section
    // 2 the second; the wrong flag leaves the inset at 0.
    EXPECT_EQ(Phone::sectionInsets(0, false, false).top, 10);
    EXPECT_EQ(Phone::sectionInsets(1, true, false).top, 10);
    EXPECT_EQ(Phone::sectionInsets(1, false, false).top, 0);
    EXPECT_EQ(Phone::sectionInsets(2, true, false).top, 0);
    EXPECT_EQ(Phone::sectionInsets(2, false, true).top, 10);

    // Two tablet cells take 2 * 369 = 738 of 768 and leave 30 for the spacing. A phone cell is as
    // wide as the view, which is why its left inset has to be 0.
    EXPECT_EQ(SearchViewController::itemSizeFor(true, 768), QSizeF(369, 155));
    EXPECT_EQ(SearchViewController::itemSizeFor(false, 375), QSizeF(375, 135));
    const platform::EdgeInsets tablet = SearchViewController::sectionInsetsFor(true);
    EXPECT_EQ(tablet.left, 10);
    EXPECT_EQ(SearchViewController::sectionInsetsFor(false).left, 0);
}

} // namespace channelviewstest

// The tablet recommend grids: six covers across a portrait width, five across a landscape
// one, at the cover's proportions and unrounded, so the row fills the width exactly.
TEST(RecommendGrid, CoverCellsShareTheWidthWithoutRounding)
{
    // The first argument picks the section, and in portrait it changes the size: 3 gives about
    // 116.33 wide, while 1 gives 136 by 210, checked last.
    const QSizeF portrait = LibCommendContentView::itemSizeFor(3, 768, false);
    EXPECT_DOUBLE_EQ(portrait.width(), (768.0 - 70) / 6);
    EXPECT_DOUBLE_EQ(portrait.height(), (768.0 - 70) / 6 * 1.544);
    const QSizeF landscape = LibCommendContentView::itemSizeFor(1, 1024, true);
    // Five covers of 168.8 take 844 of the 1024, so 180 remain for the spacing.
    EXPECT_DOUBLE_EQ(landscape.width(), 168.8);
    EXPECT_DOUBLE_EQ(landscape.height(), 168.8 * 1.544);
    EXPECT_EQ(LibCommendContentView::itemSizeFor(1, 768, false), QSizeF(136, 210));
}
