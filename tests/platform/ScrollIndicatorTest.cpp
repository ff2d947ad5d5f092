// The thin indicator of scrolling content: where its bar lies for an offset, when it
// shows and fades, a text box with a long text that scrolls under it and shows no
// desktop scroll bar, and the bars of a moving list.

#include "platform/ScrollIndicator.h"
#include "platform/MainClock.h"
#include "platform/ScrollView.h"
#include "platform/TextView.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::ScrollIndicator;

namespace scrollindicatortest {

std::chrono::milliseconds afterTheFade()
{
    return std::chrono::milliseconds(int((ScrollIndicator::lingerSeconds + ScrollIndicator::fadeSeconds) * 1000) + 50);
}

// A host 100 points tall: the track runs from 3 to 97.
TEST(ScrollIndicator, TheBarsLengthIsTheVisibleShareAndItsPlaceTheOffsetsShare)
{
    platform::ManualClock clock;
    platform::View host(QRectF(0, 0, 200, 100));
    auto *indicator = new ScrollIndicator(&host);
    struct Case {
        const char *what;
        qreal offset, visible, content;
        qreal top, length;
    };
    const qreal track = 100 - 2 * ScrollIndicator::edgeInset;
    const Case cases[] = {
        {"at the top", 0, 100, 200, 3, track / 2},
        {"half way", 50, 100, 200, 3 + track / 4, track / 2},
        {"at the end", 100, 100, 200, 3 + track / 2, track / 2},
        {"long content keeps a bar a finger can see", 0, 10, 1000, 3, ScrollIndicator::minimumLength},
        {"at the end of long content", 990, 10, 1000, 97 - ScrollIndicator::minimumLength, ScrollIndicator::minimumLength},
        {"pulled past the end stays on the track", 150, 100, 200, 3 + track / 2, track / 2},
        {"pulled past the top stays on the track", -30, 100, 200, 3, track / 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        indicator->scrolled(c.offset, c.visible, c.content);
        EXPECT_TRUE(indicator->isShowing());
        const QRectF bar = indicator->barRect();
        EXPECT_DOUBLE_EQ(bar.top(), c.top);
        EXPECT_DOUBLE_EQ(bar.height(), c.length);
        EXPECT_DOUBLE_EQ(bar.width(), ScrollIndicator::thickness);
        EXPECT_DOUBLE_EQ(bar.right(), 200 - ScrollIndicator::edgeInset);
    }
    indicator->scrolled(0, 100, 100);
    EXPECT_FALSE(indicator->isShowing()) << "nothing to scroll, nothing shows";
    EXPECT_TRUE(indicator->barRect().isEmpty());
}

TEST(ScrollIndicator, ItShowsWhileTheContentMovesAndFadesAfterAPause)
{
    platform::ManualClock clock;
    platform::View host(QRectF(0, 0, 200, 100));
    auto *indicator = new ScrollIndicator(&host);
    EXPECT_FALSE(indicator->isShowing()) << "not before a move";
    indicator->scrolled(10, 100, 300);
    clock.advance(std::chrono::milliseconds(int(ScrollIndicator::lingerSeconds * 1000) - 100));
    indicator->scrolled(20, 100, 300);
    clock.advance(std::chrono::milliseconds(int(ScrollIndicator::lingerSeconds * 1000) - 100));
    EXPECT_TRUE(indicator->isShowing()) << "each move starts the pause again";
    EXPECT_EQ(indicator->opacity(), 1);
    clock.advance(200ms);
    EXPECT_LT(indicator->opacity(), 1) << "fading";
    clock.advance(afterTheFade());
    EXPECT_FALSE(indicator->isShowing());
    EXPECT_FALSE(indicator->isVisible());
}

struct LongText : ::testing::Test {
    platform::ManualClock clock;
    platform::TextView box{QRectF(0, 0, 240, 120)};

    void SetUp() override
    {
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("第%1行评论的内容").arg(i);
        box.setFont(QFont(QFont().family(), 15));
        box.setText(lines.join(QLatin1Char('\n')));
        box.show();
        clock.advance(20ms);
    }
    void wheelDown()
    {
        QWidget *viewport = box.editor()->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    QImage picture() { return box.grab().toImage().convertToFormat(QImage::Format_ARGB32); }
};

TEST_F(LongText, ScrollsUnderTheThinIndicatorAndShowsNoDesktopScrollBar)
{
    for (const QScrollBar *bar : box.findChildren<QScrollBar *>())
        EXPECT_FALSE(bar->isVisible()) << "no desktop bar";
    EXPECT_FALSE(box.scrollIndicator()->isShowing());
    // The text runs to the box's right edge: nothing stands beside it.
    EXPECT_EQ(box.editor()->viewport()->width(), 240);

    wheelDown();
    clock.advance(20ms);
    EXPECT_GT(box.editor()->verticalScrollBar()->value(), 0) << "the wheel still scrolls";
    ASSERT_TRUE(box.scrollIndicator()->isShowing());
    const QRectF bar = box.scrollIndicator()->barRect();
    EXPECT_LT(bar.height(), 120 / 2) << "40 lines, a few in view";
    EXPECT_GT(bar.top(), ScrollIndicator::edgeInset);
    // Drawn: the bar's middle is darker than the box beside it.
    const QImage shown = picture();
    const QPoint middle = bar.center().toPoint();
    EXPECT_LT(qGray(shown.pixel(middle)), qGray(shown.pixel(middle.x() - 10, middle.y())));

    clock.advance(afterTheFade());
    EXPECT_FALSE(box.scrollIndicator()->isShowing());
    const QImage faded = picture();
    EXPECT_EQ(faded.pixel(middle), faded.pixel(middle.x() + 1, middle.y())) << "gone without a trace";
}

TEST_F(LongText, TypingAtTheEndScrollsTheCaretIntoViewUnderTheIndicator)
{
    box.editor()->setFocus();
    box.editor()->moveCursor(QTextCursor::End);
    box.editor()->insertPlainText(QStringLiteral("写到最后"));
    clock.advance(20ms);
    ASSERT_TRUE(box.scrollIndicator()->isShowing());
    // The last line shows at the box's foot: the bar has reached the end of its track.
    EXPECT_NEAR(box.scrollIndicator()->barRect().bottom(), 120 - ScrollIndicator::edgeInset, 1);
}

} // namespace scrollindicatortest

namespace scrollindicatortest {

// Lists: the thin bars follow a moving list, along the right edge for a tall content and
// along the foot for a wide one, measured over the range its insets add to.
TEST(ScrollViewIndicators, ShowWhileTheContentMovesWhereItIsLongerThanTheView)
{
    platform::ManualClock clock;
    const qreal track = 200 - 2 * ScrollIndicator::edgeInset;
    struct Case {
        const char *what;
        QSizeF content;
        platform::EdgeInsets inset;
        bool showsVertical, showsHorizontal;
        QPointF dragTo;
        bool vertical, horizontal; // which bars show
        qreal verticalTop;         // where the vertical bar starts, when it shows
    };
    const Case cases[] = {
        {"a tall list dragged half way", {200, 400}, {}, true, true, {0, 100}, true, false, 3 + track / 4},
        {"a tall list with a bar's inset, at its top", {200, 400}, {64, 0, 0, 0}, true, true, {0, -64}, true, false, 3},
        {"a tall list with a bar's inset, at its end",
         {200, 400},
         {64, 0, 0, 0},
         true,
         true,
         {0, 200},
         true,
         false,
         3 + track - track * 200 / 464},
        {"a wide strip dragged sideways", {800, 200}, {}, true, true, {300, 0}, false, true, 0},
        {"content that fits shows nothing", {200, 150}, {}, true, true, {0, 30}, false, false, 0},
        {"a list that hides its bar", {200, 400}, {}, false, true, {0, 100}, false, false, 0},
        {"a strip that hides both", {800, 200}, {}, false, false, {300, 0}, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScrollView list(QRectF(0, 0, 200, 200));
        list.setContentSize(c.content);
        list.setContentInset(c.inset);
        list.setShowsVerticalScrollIndicator(c.showsVertical);
        list.setShowsHorizontalScrollIndicator(c.showsHorizontal);
        list.show();
        list.beginDragging();
        list.dragTo(c.dragTo);
        EXPECT_EQ(list.verticalScrollIndicator()->isShowing(), c.vertical);
        EXPECT_EQ(list.horizontalScrollIndicator()->isShowing(), c.horizontal);
        if (c.vertical) {
            const QRectF bar = list.verticalScrollIndicator()->barRect();
            EXPECT_NEAR(bar.top(), c.verticalTop, 1e-9);
            EXPECT_DOUBLE_EQ(bar.right(), 200 - ScrollIndicator::edgeInset);
        }
        if (c.horizontal) {
            const QRectF bar = list.horizontalScrollIndicator()->barRect();
            EXPECT_DOUBLE_EQ(bar.bottom(), 200 - ScrollIndicator::edgeInset);
            EXPECT_NEAR(bar.left(), 3 + (track - track / 4) * 300 / 600, 1e-9);
        }
        list.endDragging();
        clock.advance(afterTheFade());
        EXPECT_FALSE(list.verticalScrollIndicator()->isShowing());
        EXPECT_FALSE(list.horizontalScrollIndicator()->isShowing());
    }
}

// The bar comes with the moves a finger or the wheel makes and with an animated offset,
// never with an offset set at once (a list placed by code); turning it off takes it away.
TEST(ScrollViewIndicators, ComeWithMovesNotWithAnOffsetSetAtOnce)
{
    platform::ManualClock clock;
    platform::ScrollView list(QRectF(0, 0, 200, 200));
    list.setContentSize(QSizeF(200, 1000));
    auto *row = new platform::View(QRectF(0, 0, 200, 1000));
    row->setBackgroundColor(Qt::white);
    list.addContentSubview(row);
    list.show();
    ScrollIndicator *bar = list.verticalScrollIndicator();

    list.setContentOffset(QPointF(0, 300));
    EXPECT_FALSE(bar->isShowing()) << "set at once";

    list.setContentOffset(QPointF(0, 100), true);
    clock.advance(100ms);
    EXPECT_TRUE(bar->isShowing()) << "animated";
    clock.advance(afterTheFade());

    QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&list, &wheel);
    EXPECT_TRUE(bar->isShowing()) << "the wheel";
    // Drawn over the content: the bar is darker than the white row beside it.
    const QImage shown = list.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint middle = bar->barRect().center().toPoint();
    EXPECT_LT(qGray(shown.pixel(middle)), qGray(shown.pixel(middle.x() - 10, middle.y())));

    list.setShowsVerticalScrollIndicator(false);
    EXPECT_FALSE(bar->isShowing()) << "turned off";
    list.beginDragging();
    list.dragTo(QPointF(0, 400));
    EXPECT_FALSE(bar->isShowing());
}

} // namespace scrollindicatortest

namespace scrollindicatortest {

// A list that goes while its bar fades takes the fade with it.
TEST(ScrollViewIndicators, AListGoneWhileItsBarFadesLeavesNothingBehind)
{
    platform::ManualClock clock;
    auto *list = new platform::ScrollView(QRectF(0, 0, 200, 200));
    list->setContentSize(QSizeF(200, 1000));
    list->show();
    list->beginDragging();
    list->dragTo(QPointF(0, 100));
    clock.advance(std::chrono::milliseconds(int(ScrollIndicator::lingerSeconds * 1000) + 50));
    ASSERT_LT(list->verticalScrollIndicator()->opacity(), 1) << "fading";
    delete list;
    clock.advance(afterTheFade());
}

} // namespace scrollindicatortest
