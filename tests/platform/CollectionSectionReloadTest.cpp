// Reloading some sections of a collection asks the data source again for those
// sections only: their item counts, cells, headers and footers. The other sections
// keep the very views they show, moved to wherever the new layout puts them.

#include "platform/CollectionView.h"
#include "platform/CollectionViewLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using platform::IndexPath;

namespace {

const QString kItem = QStringLiteral("item");
const QString kHeader = QStringLiteral("header");

// Serves as data source and delegate at once and counts how often each section is asked for cells
// and headers. Reading a section that was never asked gives 0, since the map's [] adds a zero
// entry.
struct CountingSource : platform::CollectionViewDataSource, platform::CollectionViewDelegateFlowLayout {
    std::vector<int> counts{2, 2, 2};
    std::map<int, int> cellsAsked;
    std::map<int, int> headersAsked;

    int numberOfSectionsInCollectionView(platform::CollectionView *) override { return int(counts.size()); }
    // The section indexes the vector without a check, so it must be one the collection has.
    int numberOfItemsInSection(platform::CollectionView *, int section) override { return counts[size_t(section)]; }
    platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view, const IndexPath &path) override
    {
        // Counts calls and not distinct items, so asking twice for one cell would show up as one
        // too many.
        ++cellsAsked[path.section];
        return view->dequeueReusableCell(kItem, path);
    }
    platform::CollectionReusableView *viewForSupplementaryElementOfKind(platform::CollectionView *view, const QString &kind,
                                                                        const IndexPath &path) override
    {
        ++headersAsked[path.section];
        return view->dequeueReusableSupplementaryView(kind, kHeader, path);
    }
    QSizeF sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *, const IndexPath &) override
    {
        // At most three items of this width fit into the view's 320 points, so five need at least
        // two lines.
        return QSizeF(100, 40);
    }
    QSizeF referenceSizeForHeaderInSection(platform::CollectionView *, platform::CollectionViewLayout *, int) override
    {
        return QSizeF(320, 20);
    }
};

TEST(CollectionSectionReload, OnlyTheReloadedSectionIsAskedAgain)
{
    CountingSource source;
    // The view is tall enough for all three sections at once, so cells of the last one exist
    // without scrolling.
    platform::CollectionView view(QRectF(0, 0, 320, 2000));
    view.registerClass<platform::CollectionViewCell>(kItem);
    view.registerSupplementaryClass<platform::CollectionReusableView>(platform::CollectionElementKind::sectionHeader, kHeader);
    view.setDataSource(&source);
    view.setDelegate(&source);
    view.reloadData();
    ASSERT_EQ(source.cellsAsked[2], 2);
    // These pointers are kept to check identity later: an equal looking cell made anew would not
    // do.
    platform::CollectionViewCell *first = view.cellForItemAtIndexPath({0, 0});
    platform::CollectionViewCell *last = view.cellForItemAtIndexPath({2, 1});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    platform::CollectionReusableView *lastHeader = view.supplementaryViewForElementKind(
        platform::CollectionElementKind::sectionHeader, {2, 0});
    // Taken as a number before the reload, because the same view is moved and its frame will
    // change.
    const qreal lastTop = last->frame().top();

    // Section 1 grows to five items (a second line): section 2 moves down, untouched.
    source.counts[1] = 5;
    // The first load counted too; clearing leaves only what the reload asks for.
    source.cellsAsked.clear();
    source.headersAsked.clear();
    view.reloadSections({1});
    EXPECT_EQ(view.numberOfItemsInSection(1), 5);
    EXPECT_EQ(source.cellsAsked[0], 0);
    // Exactly five: the two old items are asked for again along with the three new ones, each
    // once.
    EXPECT_EQ(source.cellsAsked[1], 5);
    EXPECT_EQ(source.cellsAsked[2], 0);
    EXPECT_EQ(source.headersAsked[0], 0);
    EXPECT_EQ(source.headersAsked[1], 1);
    EXPECT_EQ(source.headersAsked[2], 0);
    EXPECT_EQ(view.cellForItemAtIndexPath({0, 0}), first);
    EXPECT_EQ(view.cellForItemAtIndexPath({2, 1}), last);
    EXPECT_EQ(view.supplementaryViewForElementKind(platform::CollectionElementKind::sectionHeader, {2, 0}), lastHeader);
    EXPECT_GT(last->frame().top(), lastTop);
    EXPECT_NE(view.cellForItemAtIndexPath({1, 4}), nullptr);

    // A section the collection does not have is ignored.
    source.cellsAsked.clear();
    // One index is past the end and one before the start; asking the source for either would read
    // outside its counts. The map was cleared just before because the earlier reads with [] left
    // entries in it, and empty() would be false.
    view.reloadSections({7, -1});
    EXPECT_TRUE(source.cellsAsked.empty());
}

} // namespace
