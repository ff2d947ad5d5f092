// The search screen's keyword history and typing, and the shared list decorations.

#include "foundation/lists/ListDecorations.h"
#include "foundation/lists/SearchKeywordHistory.h"
#include "foundation/lists/ZRBaseListParts.h"
#include "foundation/lists/ZRBaseSearchTableViewController.h"
#include "foundation/values/LocalStringHook.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/Screen.h"
#include "platform/SearchBar.h"
#include "platform/UserDefaults.h"

#include "TestSupport.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Takes the words out of stored entries and keeps their order. An entry without a keyword gives an
// empty string, so it still counts towards the size.
QStringList keywords(const QVariantList &entries)
{
    QStringList words;
    for (const QVariant &entry : entries)
        words << entry.toMap().value(QStringLiteral("keyword")).toString();
    return words;
}

} // namespace

TEST(ListsSearch, HistoryKeepsTenTrimmedKeywordsNewestFirstAcrossARestart)
{
    // History left by another test would change the counts and the order below, so the storage
    // starts out empty.
    testsupport::freshSandbox();
    platform::UserDefaults::resetStandard();
    {
        ZRBaseSearchTableViewController screen;
        screen.saveHistoryKeyword(QStringLiteral("  轻小说 \t"));
        screen.saveHistoryKeyword(QStringLiteral("   "));
        // Together with 轻小说 these make eleven words, so saving 词10 pushes 轻小说 out of a history
        // limited to ten.
        for (int i = 1; i <= 10; ++i)
            screen.saveHistoryKeyword(QStringLiteral("词%1").arg(i));
        // Searching a word again moves it to the front; the oldest beyond ten is gone.
        screen.saveHistoryKeyword(QStringLiteral("词3"));
        const QStringList words = keywords(screen.histroyKeywords());
        EXPECT_EQ(words.size(), 10);
        EXPECT_EQ(words.first(), QStringLiteral("词3"));
        // The repeated word was moved, not added a second time; otherwise 词1 would have been
        // pushed out as well.
        EXPECT_EQ(words.count(QStringLiteral("词3")), 1);
        EXPECT_FALSE(words.contains(QStringLiteral("轻小说")));
    }
    // A restart reads the file again.
    platform::UserDefaults::resetStandard();
    // Read straight from the defaults under the shared key, without a screen, so this checks what
    // was stored and not what a screen remembers.
    const QVariantList stored = platform::UserDefaults::standard().value(SearchKeywordHistory::globalKey).toList();
    const QStringList words = keywords(stored);
    ASSERT_EQ(words.size(), 10);
    // The whole order: 词3 stands in front because it was saved again, the others run from 词10 down
    // to 词1, and the old place of 词3 between 词4 and 词2 is closed up.
    EXPECT_EQ(words, (QStringList{QStringLiteral("词3"), QStringLiteral("词10"), QStringLiteral("词9"),
                                  QStringLiteral("词8"), QStringLiteral("词7"), QStringLiteral("词6"), QStringLiteral("词5"),
                                  QStringLiteral("词4"), QStringLiteral("词2"), QStringLiteral("词1")}));
    // Each entry is a map, and the date in the newest one must be a string that parses as ISO 8601
    // with milliseconds.
    EXPECT_TRUE(
        QDateTime::fromString(stored.first().toMap().value(QStringLiteral("date")).toString(), Qt::ISODateWithMs).isValid());
}

TEST(ListsSearch, ScreenHistoryKeepsKeywordsAsGivenUnderItsOwnKey)
{
    testsupport::freshSandbox();
    platform::UserDefaults::resetStandard();
    ZRBaseSearchTableViewController screen;
    // Without a part key there is nowhere to store the word: the call is harmless and reading
    // gives an empty list.
    screen.savePartHistoryKeyword(QStringLiteral("无键"));
    EXPECT_TRUE(screen.partHistroyKeywords().isEmpty());
    screen.setPartKey(QStringLiteral("comic_search_keyword"));
    screen.savePartHistoryKeyword(QStringLiteral("漫画 "));
    screen.savePartHistoryKeyword(QStringLiteral("漫画"));
    // Nothing is trimmed here, unlike in the shared history. The word with a trailing space and
    // the one without are two entries, the later one first.
    EXPECT_EQ(keywords(screen.partHistroyKeywords()), (QStringList{QStringLiteral("漫画"), QStringLiteral("漫画 ")}));
    // Saving under the part key leaves the shared history untouched.
    EXPECT_TRUE(screen.histroyKeywords().isEmpty());
}

TEST(ListsSearch, TypingIsCutToTwentyCharactersAndSearchingSavesTheKeyword)
{
    testsupport::freshSandbox();
    platform::UserDefaults::resetStandard();
    platform::ManualClock clock;
    // Records each keyword the screen reports and then passes it to the base class, so the
    // screen's own handling still runs. The order of asked is the order of the calls.
    struct Screen : ZRBaseSearchTableViewController {
        QStringList asked;
        void udateDataWithKeyword(const QString &keyword) override
        {
            asked << keyword;
            ZRBaseSearchTableViewController::udateDataWithKeyword(keyword);
        }
    } screen;
    // Called for its effect alone: the view exists before the search bar's text field is used.
    screen.view();
    QLineEdit *field = screen.searchBar()->textField();
    // 25 characters: twenty numerals followed by five letters, so a cut at twenty removes exactly
    // ABCDE.
    const QString typed = QStringLiteral("一二三四五六七八九十一二三四五六七八九十ABCDE");
    // Typed in one go, as an input method commits a phrase.
    field->insert(typed);
    EXPECT_EQ(screen.searchBar()->text(), typed.left(20));
    // The subclass is told the shortened text too, so a search never starts with more than the
    // field shows.
    EXPECT_EQ(screen.asked.last(), typed.left(20));
    QTest::keyClick(field, Qt::Key_Return);
    // The history is read after the clock has been moved on by zero: the search that Return starts
    // needs no waiting time.
    clock.advance(0ms);
    EXPECT_EQ(keywords(screen.histroyKeywords()), QStringList{typed.left(20)});

    // Only spaces: the subclass still hears of it, nothing is stored.
    screen.searchBar()->setText(QStringLiteral("   "));
    screen.beginSearch();
    EXPECT_EQ(screen.asked.last(), QStringLiteral("   "));
    // The one entry is the keyword saved by the Return key above.
    EXPECT_EQ(screen.histroyKeywords().size(), 1);
}

TEST(ListsSearch, RowsHighlightTheKeywordOnlyWhenMatchingIsOn)
{
    ZRBaseSearchTableViewController screen;
    screen.view();
    // Three kinds of item: a map, whose name is shown, a plain string, which is shown as it is,
    // and a number, which has no text and gives an empty string.
    screen.items() = {QVariantMap{{QStringLiteral("name"), QStringLiteral("abcab")}}, QStringLiteral("文本"), 42};
    EXPECT_EQ(screen.textAtIndexPath({0, 0}), QStringLiteral("abcab"));
    EXPECT_EQ(screen.textAtIndexPath({0, 1}), QStringLiteral("文本"));
    EXPECT_TRUE(screen.textAtIndexPath({0, 2}).isEmpty());
    // The spaces around and between the letters do not count for matching, so this keyword looks
    // for ab.
    screen.searchBar()->setText(QStringLiteral(" a b "));
    // Matching is off until setDidEnableMatch, and then there is no highlighted text at all, even
    // though the keyword occurs in the string.
    EXPECT_FALSE(screen.attributedTextForBaseString(QStringLiteral("abcab")));
    screen.setDidEnableMatch(true);
    screen.setMatchColor(Qt::red);
    const auto highlighted = screen.attributedTextForBaseString(QStringLiteral("abcab"));
    // An ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(highlighted);
    EXPECT_EQ(highlighted->string(), QStringLiteral("abcab"));
    // The two letters written together are coloured wherever they stand.
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(highlighted->attributesAt(i).foregroundColor, QColor(Qt::red)) << i;
    // In abcab the pair ab stands at 0 to 1 and at 3 to 4. The c at index 2 belongs to neither and
    // must stay uncoloured.
    EXPECT_NE(highlighted->attributesAt(2).foregroundColor, QColor(Qt::red));

    // Rows without a colour of their own are the platform's dark grey, keyword or not.
    EXPECT_EQ(highlighted->attributesAt(2).foregroundColor, QColor(0x55, 0x55, 0x55));
    platform::TableViewCell *cell = screen.cellForRowAtIndexPath(screen.tableView(), {0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->textColor(), QColor(0x55, 0x55, 0x55));

    // Low rows are raised to 44; a row above that gets one more than its fitting height, so 60
    // gives 61.
    EXPECT_EQ(ZRBaseSearchTableViewController::rowHeightForFittingHeight(30), 44);
    EXPECT_EQ(ZRBaseSearchTableViewController::rowHeightForFittingHeight(60), 61);
}

TEST(ListsParts, CellShowsTheItemsNameOrNothing)
{
    ZRBaseCell cell(QStringLiteral("cell"));
    cell.configureWithInfo(QVariantMap{{QStringLiteral("name"), QStringLiteral("斗罗大陆")}});
    EXPECT_EQ(cell.textLabel()->text(), QStringLiteral("斗罗大陆"));
    // The same cell is filled again with an item that has no name. The old text must go, or a
    // reused cell would show the previous row's name.
    cell.configureWithInfo(QVariantMap{{QStringLiteral("title"), QStringLiteral("x")}});
    EXPECT_TRUE(cell.textLabel()->text().isEmpty());
    // The second argument names the key to read instead of name.
    cell.configureWithInfo(QVariantMap{{QStringLiteral("title"), QStringLiteral("标题")}}, QStringLiteral("title"));
    EXPECT_EQ(cell.textLabel()->text(), QStringLiteral("标题"));
    EXPECT_EQ(cell.layoutMargins(), QMarginsF());
}

TEST(ListsDecorations, EqualSpacePacking)
{
    // One row of the table: the container width, the item widths, and the top left corner expected
    // for each item, in the same order.
    struct Case {
        const char *name;
        qreal width;
        QList<qreal> widths;
        QList<QPointF> origins;
    };
    // With insets of 10, an item fits when its right edge plus the spacing of 5 stays within width
    // minus 10. At width 320 the limit is 310: the third item starts at 210, so 95 gives 210 + 95
    // + 5 = 310 and fits, while 100 gives 315 and moves down. At width 200 the limit is 190, and
    // the item of 20 at 165 reaches it exactly. Rows are 16 + 5 = 21 apart, hence y values of 10,
    // 31 and 52.
    const Case cases[] = {
        {"three of 95 share a row", 320, {95, 95, 95}, {{10, 10}, {110, 10}, {210, 10}}},
        {"the spacing after the last item counts", 320, {95, 95, 100}, {{10, 10}, {110, 10}, {10, 31}}},
        {"a wide item opens a row, the next fits beside it", 200, {60, 150, 20}, {{10, 10}, {10, 31}, {165, 31}}},
        {"rows keep equal gaps", 200, {50, 50, 50, 50}, {{10, 10}, {65, 10}, {120, 10}, {10, 31}}},
        {"an item too wide for an empty row still moves down", 100, {120, 10}, {{10, 31}, {10, 52}}},
        {"no items", 320, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QSizeF> sizes;
        for (qreal w : c.widths)
            sizes << QSizeF(w, 16);
        // All items are 16 high, so only the widths decide where a row breaks.
        const QList<QRectF> frames = EqualSpaceFlowLayout::pack(sizes, c.width, {10, 10, 10, 10}, 5, 5);
        QList<QPointF> origins;
        for (const QRectF &f : frames)
            origins << f.topLeft();
        EXPECT_EQ(origins, c.origins);
    }
}

TEST(ListsDecorations, EqualSpaceLayoutInACollectionView)
{
    // Supplies both the cells and the item sizes from one list of widths, so changing that list
    // and reloading changes the count and the layout together.
    struct Tags : platform::CollectionViewDataSource, EqualSpaceFlowLayoutDelegate {
        QList<qreal> widths{95, 95, 100};
        int numberOfItemsInSection(platform::CollectionView *, int) override { return int(widths.size()); }
        platform::CollectionViewCell *cellForItemAtIndexPath(platform::CollectionView *view,
                                                             const platform::IndexPath &path) override
        {
            return view->dequeueReusableCell(QStringLiteral("tag"), path);
        }
        QSizeF sizeForItemAtIndexPath(platform::CollectionView *, platform::CollectionViewLayout *,
                                      const platform::IndexPath &path) override
        {
            return QSizeF(widths.at(path.item()), 16);
        }
    } tags;
    auto layout = std::make_unique<EqualSpaceFlowLayout>();
    // The view takes over the layout below, so a plain pointer is kept for asking it questions. It
    // must not be used after the view is gone.
    EqualSpaceFlowLayout *equal = layout.get();
    equal->setDelegate(&tags);
    platform::CollectionView view(QRectF(0, 0, 320, 200), std::move(layout));
    view.registerClass<platform::CollectionViewCell>(QStringLiteral("tag"));
    view.setDataSource(&tags);
    view.reloadData();
    ASSERT_EQ(equal->itemAttributes().size(), 3);
    // The lookup goes by the item number alone: section 5 does not exist, yet item 2 is found. It
    // stands in the second row because 210 + 100 + 5 is more than 310.
    EXPECT_EQ(equal->layoutAttributesForItemAtIndexPath({5, 2})->frame, QRectF(10, 31, 100, 16));
    // The first row covers y 10 to 26 and crosses this area; the second starts at 31, below its
    // edge at 20.
    EXPECT_EQ(equal->layoutAttributesForElementsInRect(QRectF(0, 0, 320, 20)).size(), 2);
    EXPECT_EQ(view.visibleCells().size(), 3);
    EXPECT_EQ(view.cellForItemAtIndexPath({0, 1})->frame(), QRectF(110, 10, 95, 16));

    // A reload with no items must also drop the attributes computed before, or the layout would go
    // on reporting items that no longer exist.
    tags.widths.clear();
    view.reloadData();
    EXPECT_TRUE(equal->itemAttributes().isEmpty());
    EXPECT_TRUE(equal->layoutAttributesForElementsInRect(QRectF(0, 0, 1000, 1000)).isEmpty());
}

TEST(ListsDecorations, SectionHeaderComesBackCleanFromReuse)
{
    // The hook adds a mark to each text, so the mark in the label proves that the tip went through
    // it. It is installed for the whole process and is taken out again further down.
    LocalStringHook::install([](const QString &text) { return QString(text + QStringLiteral("!")); });
    NavCollectionReusableView header(QStringLiteral("nav"));
    header.setFrame(QRectF(0, 0, 320, 40));
    EXPECT_TRUE(header.tips()->isHidden());
    header.hideTopLine(true);
    header.fillTips(QStringLiteral("暂无评论"));
    EXPECT_FALSE(header.tips()->isHidden());
    EXPECT_EQ(header.tips()->text(), QStringLiteral("暂无评论!"));
    EXPECT_TRUE(header.line1View()->isHidden());
    // Reuse undoes both changes made above: the top line shows again and the tip is hidden.
    header.prepareForReuse();
    EXPECT_FALSE(header.line1View()->isHidden());
    EXPECT_FALSE(header.line2View()->isHidden());
    EXPECT_TRUE(header.tips()->isHidden());
    // An empty string still shows the label, just without words. Only nullopt hides it.
    header.fillTips(QString());
    EXPECT_FALSE(header.tips()->isHidden());
    header.fillTips(std::nullopt);
    EXPECT_TRUE(header.tips()->isHidden());
    LocalStringHook::install({});

    const qreal hairline = 1.0 / platform::Screen::scale();
    // A hairline is one device pixel: at scale 2 it is 0.5 high and starts at 39.5, so it ends
    // exactly at the bottom edge of 40.
    EXPECT_EQ(header.line2View()->frame(), QRectF(0, 40 - hairline, 320, hairline));
}

TEST(ListsDecorations, SpacerFooterDrawsHairlinesAtBothEdges)
{
    MediaSpaceTableViewFooterView footer(QStringLiteral("space"));
    footer.setFrame(QRectF(0, 0, 320, 10));
    const qreal hairline = 1.0 / platform::Screen::scale();
    EXPECT_EQ(footer.headLineImageView()->frame(), QRectF(0, 0, 320, hairline));
    // Placed from the bottom up, so that the line lies inside the footer's height of 10 and not
    // below it.
    EXPECT_EQ(footer.footerLineImageView()->frame(), QRectF(0, 10 - hairline, 320, hairline));
    EXPECT_EQ(footer.contentView()->backgroundColor().color(), QColor(240, 240, 240));
}

TEST(ListsDecorations, SpacerFooterFollowsItsWidth)
{
    MediaSpaceTableViewFooterView footer(QStringLiteral("space"));
    footer.setFrame(QRectF(0, 0, 375, 10));
    // The content and its lines take the width from the footer's own frame; 375 here, after 320 in
    // the test above, shows that no width is fixed.
    EXPECT_EQ(footer.contentView()->frame(), QRectF(0, 0, 375, 10));
    EXPECT_EQ(footer.footerLineImageView()->frame().width(), 375);
}
