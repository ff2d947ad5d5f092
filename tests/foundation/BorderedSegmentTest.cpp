// The bordered segmented control: a choice that stays, momentary buttons, layout with
// hairlines, and the order in which colours reach the items.

#include "foundation/widgets/QKSegmenView.h"

#include "platform/Label.h"
#include "platform/MainClock.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Keeps every report in order, so a repeated or unexpected one shows up in the comparison.
struct Picks : QKSegmenViewDelegate {
    QList<quint64> indexes;
    void segmentViewDidSelected(quint64 index) override { indexes << index; }
};

const QStringList turns = {QStringLiteral("仿真"), QStringLiteral("左右"), QStringLiteral("自动阅读"),
                           QStringLiteral("上下"), QStringLiteral("无动画")};

// Returns a list instead of one index so that no selection, or two at once, can be told apart from
// the expected state.
QList<int> selectedItems(const QKSegmenView &view)
{
    QList<int> list;
    for (QKSegmenItem *item : view.items()) {
        if (item->isSelected())
            list << int(item->index());
    }
    return list;
}

// Press and release hit the same point, in the item's own coordinates, so together they make one
// click inside it.
void tap(QKSegmenItem *item)
{
    QTest::mousePress(item, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(item, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

TEST(BorderedSegment, ConstructionSelectsTheFirstItemAndDrawsTheBlueBorder)
{
    QKSegmenView view(QRectF(0, 0, 330, 30), turns);
    EXPECT_EQ(selectedItems(view), QList<int>{0});
    EXPECT_EQ(view.bgView()->layer()->borderColor(), QKSegmenView::blue);
    // Lines stand only between items: five items give four, and the single item below gives none.
    EXPECT_EQ(view.lines().size(), 4);
    EXPECT_EQ(view.items().at(1)->titleLabel()->textColor(), QColor(Qt::white));
    EXPECT_EQ(view.items().at(0)->titleLabel()->textColor(), QKSegmenView::blue);

    QKSegmenView single(QRectF(0, 0, 100, 30), {QStringLiteral("A")});
    EXPECT_TRUE(single.lines().isEmpty());
}

TEST(BorderedSegment, LayoutSplitsTheBorderedAreaEvenly)
{
    platform::ManualClock clock;
    QKSegmenView view(QRectF(0, 0, 330, 40), turns);
    view.setItemHeight(30);
    view.setLeftRightMargin(15);
    // The frames are read only after the clock has run, so that layout work waiting on it is done.
    // Advancing by 0ms is enough.
    clock.advance(0ms);
    // 330 less a margin of 15 on both sides leaves 300, and the height is the item height of 30,
    // not the view's 40.
    EXPECT_EQ(view.bgView()->frame(), QRectF(15, 0, 300, 30));
    // 300 / 5 = 60 per item, so item 2 starts at 120, counted from the bordered area and not from
    // the view. Line i stands at the end of item i: 60 for the first and 240 for the last.
    EXPECT_EQ(view.items().at(2)->frame(), QRectF(120, 0, 60, 30));
    EXPECT_EQ(view.items().at(2)->titleLabel()->frame(), QRectF(0, 0, 60, 30));
    EXPECT_EQ(view.lines().at(0)->frame().x(), 60);
    EXPECT_EQ(view.lines().at(3)->frame().x(), 240);
    EXPECT_EQ(view.lines().at(0)->frame().height(), 30);
}

TEST(BorderedSegment, ASelectorKeepsTheTappedItem)
{
    QKSegmenView view(QRectF(0, 0, 330, 30), turns);
    Picks picks;
    view.setDelegate(&picks);
    view.setIsNeedSelect(true);
    view.setSelectedIndex(0);
    tap(view.items().at(2));
    EXPECT_EQ(selectedItems(view), QList<int>{2});
    EXPECT_EQ(picks.indexes, QList<quint64>{2});
    // A tap does not move the index last set.
    EXPECT_EQ(view.selectedIndex(), 0u);
}

TEST(BorderedSegment, MomentaryButtonsReportTheTapAndStayUnselected)
{
    QKSegmenView view(QRectF(0, 0, 200, 30), {QStringLiteral("A-"), QStringLiteral("A"), QStringLiteral("A+")});
    Picks picks;
    view.setDelegate(&picks);
    view.setSelectedIndex(0);
    // setIsNeedSelect() was not called, so setting index 0 clears even the selection made at
    // construction.
    EXPECT_TRUE(selectedItems(view).isEmpty());
    tap(view.items().at(2));
    tap(view.items().at(2));
    EXPECT_EQ(picks.indexes, (QList<quint64>{2, 2}));
    EXPECT_TRUE(selectedItems(view).isEmpty());
}

TEST(BorderedSegment, AnIndexPastTheItemsIsStoredAndChangesNothing)
{
    QKSegmenView view(QRectF(0, 0, 330, 30), turns);
    view.setIsNeedSelect(true);
    view.setSelectedIndex(3);
    // Five items have indexes 0 to 4, so 5 is the first one past the end. The getter returns it
    // while item 3 stays selected.
    view.setSelectedIndex(5);
    EXPECT_EQ(view.selectedIndex(), 5u);
    EXPECT_EQ(selectedItems(view), QList<int>{3});
}

TEST(BorderedSegment, NormalColourReachesTheItemsAtTheirNextRepaint)
{
    QKSegmenView view(QRectF(0, 0, 330, 30), turns);
    view.setIsNeedSelect(true);
    view.setNormalColor(Qt::darkGray);
    view.setTintColor(Qt::red);
    EXPECT_EQ(view.items().at(0)->titleLabel()->textColor(), QColor(Qt::red));
    // The tint reached the selected item at once, but the new normal colour is only stored: item 1
    // stays white until the selection change below repaints the items.
    EXPECT_EQ(view.items().at(1)->titleLabel()->textColor(), QColor(Qt::white));
    view.setSelectedIndex(1);
    EXPECT_EQ(view.items().at(0)->titleLabel()->textColor(), QColor(Qt::darkGray));
    EXPECT_EQ(view.items().at(1)->titleLabel()->textColor(), QColor(Qt::red));

    // Unlike the normal colour, this one shows on the border and the lines without a change of
    // selection.
    view.setBorderLineColor(Qt::green);
    EXPECT_EQ(view.bgView()->layer()->borderColor(), QColor(Qt::green));
    EXPECT_EQ(view.lines().at(2)->backgroundColor().color(), QColor(Qt::green));
}
