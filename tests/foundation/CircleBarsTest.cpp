// The tablet store front's title row and paged body: fixed 100-point tabs with a slider
// as wide as the chosen title plus 20, selections a turn later, the body's drag and rest
// reports in units of those tabs, paging to whole pages, and the page numbers of the
// pages' lists.

#include "foundation/bars/ZRCircleContentScrollView.h"
#include "foundation/bars/ZRCircleContentView.h"
#include "foundation/bars/ZRCircleHeaderBarView.h"

#include "platform/Button.h"
#include "platform/MainClock.h"
#include "platform/ScrollView.h"

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace circlebarstest {

const QStringList kTitles{QStringLiteral("推荐"), QStringLiteral("最新"), QStringLiteral("榜单"), QStringLiteral("日轻"),
                          QStringLiteral("分类")};

struct HeaderListener : ZRCircleHeaderBarViewDelegate {
    QList<qint64> indexes;
    void headBarScrollView(qint64 index) override { indexes << index; }
};

struct ContentListener : ZRCircleContentViewDelegate {
    QList<std::pair<double, qint64>> drags;
    QList<std::pair<double, qint64>> rests;
    void changeHeadBarSlider(double position, qint64 index) override { drags << std::pair(position, index); }
    void headBarSlider(double position, double, qint64 index) override { rests << std::pair(position, index); }
};

TEST(CircleHeaderBar, FiveTitlesMakeFixedTabsAndTheSliderFollowsTheChosenTitle)
{
    platform::ManualClock clock;
    HeaderListener listener;
    std::unique_ptr<ZRCircleHeaderBarView> bar(ZRCircleHeaderBarView::scrollWithFrame(QRectF(0, 0, 500, 44), {}, kTitles));
    bar->setDelegate(&listener);
    ASSERT_EQ(bar->buttons().size(), 5);
    EXPECT_EQ(bar->headBarScroll()->frame(), QRectF(0, 0, 500, 44));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar->buttons().at(i)->frame(), QRectF(i * 100, 0, 100, 44));
    const qreal w0 = ZRCircleHeaderBarView::titleWidth(kTitles.first());
    EXPECT_DOUBLE_EQ(bar->sliderView()->frame().width(), w0 + 20);
    EXPECT_DOUBLE_EQ(bar->sliderView()->frame().y(), 41);
    EXPECT_DOUBLE_EQ(bar->sliderView()->frame().height(), 3);

    // The build's own selection of tab 0 arrives a turn later; the delegate was set after it
    // was asked for, so it hears it.
    clock.advance(0ms);
    EXPECT_EQ(listener.indexes, QList<qint64>{0});

    bar->changed(bar->buttons().at(2));
    EXPECT_EQ(bar->selectBtnIndex(), 0); // not yet
    clock.advance(0ms);
    EXPECT_EQ(bar->selectBtnIndex(), 2);
    EXPECT_EQ(listener.indexes, (QList<qint64>{0, 2}));
    EXPECT_TRUE(bar->buttons().at(2)->isSelected());
    EXPECT_FALSE(bar->buttons().at(0)->isSelected());
    clock.advance(300ms);
    const qreal w2 = ZRCircleHeaderBarView::titleWidth(kTitles.at(2));
    EXPECT_DOUBLE_EQ(bar->sliderView()->frame().width(), w2 + 20);
    EXPECT_DOUBLE_EQ(bar->sliderView()->frame().x(), bar->sliderOrigin() + 250 - (w2 + 20) / 2 - 20);

    // The selected tab again: nothing.
    bar->changed(bar->buttons().at(2));
    clock.advance(300ms);
    EXPECT_EQ(listener.indexes.size(), 2);

    // A rebuild (a rotation, any layout pass) puts the slider back and tells the index again.
    bar->addAll();
    clock.advance(300ms);
    EXPECT_EQ(listener.indexes, (QList<qint64>{0, 2, 2}));
    EXPECT_TRUE(bar->buttons().at(2)->isSelected());
}

struct Body {
    platform::ManualClock clock;
    ContentListener listener;
    QList<platform::View *> pages;
    std::unique_ptr<ZRCircleContentView> body;

    explicit Body(int selected = 0)
    {
        for (int i = 0; i < 5; ++i)
            pages << new ZRCircleContentScrollView;
        body.reset(ZRCircleContentView::scrollWithFrame(QRectF(0, 0, 1024, 704), pages, kTitles));
        if (selected) {
            body->setSelectBtnIndex(selected);
            body->addAll(4);
        }
        body->setDelegate(&listener);
    }
    platform::ScrollView *scroll() const { return body->contentscroll(); }
};

TEST(CircleContentView, PagesSitSideBySideAndARebuildKeepsThePageShown)
{
    Body b(2);
    EXPECT_EQ(b.scroll()->contentSize().width(), 5120);
    EXPECT_EQ(b.scroll()->contentOffset(), QPointF(2048, 0));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b.pages.at(i)->frame(), QRectF(i * 1024, 0, 1024, 704));
    // A new width: the same page at the new offset.
    b.body->setFrame(QRectF(0, 0, 768, 960));
    b.body->addAll(1);
    EXPECT_EQ(b.scroll()->contentSize().width(), 5 * 768);
    EXPECT_EQ(b.scroll()->contentOffset(), QPointF(2 * 768, 0));
    EXPECT_EQ(b.pages.at(3)->frame(), QRectF(3 * 768, 0, 768, 960));
}

TEST(CircleContentView, ADragReportsTabUnitsAndRestsOnTheNextPage)
{
    Body b;
    b.scroll()->beginDragging();
    b.scroll()->dragTo(QPointF(512, 0));
    b.clock.advance(0ms);
    ASSERT_FALSE(b.listener.drags.isEmpty());
    EXPECT_DOUBLE_EQ(b.listener.drags.last().first, 50);
    EXPECT_EQ(b.listener.drags.last().second, 0);
    b.scroll()->endDragging();
    b.clock.advance(500ms);
    b.clock.advance(0ms);
    EXPECT_EQ(b.scroll()->contentOffset(), QPointF(1024, 0));
    EXPECT_EQ(b.body->selectBtnIndex(), 1);
    ASSERT_EQ(b.listener.rests.size(), 1);
    const double w = ZRCircleHeaderBarView::titleWidth(kTitles.at(1), 17);
    EXPECT_DOUBLE_EQ(b.listener.rests.first().first, 100 + (100 - w) * 0.5 - 10);
    EXPECT_EQ(b.listener.rests.first().second, 1);

    // A short drag back comes to rest where it began.
    b.scroll()->beginDragging();
    b.scroll()->dragTo(QPointF(1024 - 100, 0));
    b.scroll()->endDragging();
    b.clock.advance(500ms);
    b.clock.advance(0ms);
    EXPECT_EQ(b.scroll()->contentOffset(), QPointF(1024, 0));
    EXPECT_EQ(b.listener.rests.last().second, 1);
}

TEST(CircleContentScrollView, PageNumbersOfPagedLists)
{
    struct Row {
        qint64 count;
        qint64 size;
        bool hasNext;
        qint64 page;
    };
    const Row rows[] = {
        {0, 20, true, 0},   {20, 20, true, 0}, {25, 20, false, 1}, {40, 20, true, 1},
        {21, 20, false, 1}, {0, 0, true, 0},   {5, 0, false, 0},   {7, -1, true, 0},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(ZRCircleContentScrollView::checkHasNextPage(row.count, row.size), row.hasNext)
            << row.count << '/' << row.size;
        EXPECT_EQ(ZRCircleContentScrollView::getCurPageNo(row.count, row.size), row.page) << row.count << '/' << row.size;
    }
}

} // namespace circlebarstest
