// The two-finger tap: two fingers put down on the view and lifted where they were make
// one tap; a finger that moves, one finger, three fingers or fingers on a view above it
// make none. A right click on the view stands for it on the desktop.

#include "platform/TwoFingerTapGestureRecognizer.h"
#include "platform/Application.h"
#include "platform/View.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct TwoFingerFixture {
    platform::Window window;
    platform::View *root = nullptr;
    platform::View *target = nullptr;
    platform::View *above = nullptr;
    int taps = 0;

    TwoFingerFixture()
    {
        window.setFixedSize(200, 300);
        root = new platform::View(QRectF(0, 0, 200, 300));
        window.setRootWidget(root);
        target = new platform::View(QRectF(0, 0, 200, 200), root);
        // A view lying over the lower part of the target.
        above = new platform::View(QRectF(0, 150, 200, 150), root);
        new platform::TwoFingerTapGestureRecognizer(target, [this] { ++taps; });
        window.show();
    }

    QPointingDevice *touchscreen()
    {
        static QPointingDevice *const device = QTest::createTouchDevice();
        return device;
    }
    void click(QPointF at, Qt::MouseButton button)
    {
        QWidget *under = window.childAt(at.toPoint());
        const QPointF local = under->mapFrom(&window, at.toPoint());
        QMouseEvent press(QEvent::MouseButtonPress, local, under->mapToGlobal(local), button, button, Qt::NoModifier);
        QApplication::sendEvent(under, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, under->mapToGlobal(local), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(under, &release);
    }
};

TEST(TwoFingerTap, TwoFingersLiftedInPlaceOnTheViewMakeOneTap)
{
    const struct {
        const char *what;
        QList<QPoint> down; // one finger after the other
        QPoint moveFirstBy;
        int taps;
    } cases[] = {
        {"two fingers", {{90, 80}, {120, 80}}, {}, 1},
        {"a finger moving a little", {{90, 80}, {120, 80}}, {5, 3}, 1},
        {"a finger dragged away", {{90, 80}, {120, 80}}, {40, 0}, 0},
        {"one finger", {{90, 80}}, {}, 0},
        {"three fingers", {{60, 80}, {90, 80}, {120, 80}}, {}, 0},
        {"fingers on the view above", {{90, 200}, {120, 200}}, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TwoFingerFixture f;
        QWidget *window = &f.window;
        // Fingers put down one after the other; those already down stay put (and may
        // come without their position, as a stationary point).
        for (int i = 0; i < c.down.size(); ++i) {
            auto sequence = QTest::touchEvent(window, f.touchscreen());
            for (int before = 0; before < i; ++before)
                sequence.stationary(before);
            sequence.press(i, c.down.at(i));
        }
        if (!c.moveFirstBy.isNull()) {
            auto sequence = QTest::touchEvent(window, f.touchscreen());
            sequence.move(0, c.down.first() + c.moveFirstBy);
            for (int other = 1; other < c.down.size(); ++other)
                sequence.stationary(other);
        }
        auto lift = QTest::touchEvent(window, f.touchscreen());
        for (int i = 0; i < c.down.size(); ++i)
            lift.release(i, i == 0 ? c.down.at(i) + c.moveFirstBy : c.down.at(i));
        lift.commit();
        EXPECT_EQ(f.taps, c.taps);
    }
}

TEST(TwoFingerTap, ARightClickOnTheViewStandsForIt)
{
    TwoFingerFixture f;
    f.click({100, 50}, Qt::RightButton);
    EXPECT_EQ(f.taps, 1);
    f.click({100, 50}, Qt::LeftButton);
    f.click({100, 250}, Qt::RightButton);
    EXPECT_EQ(f.taps, 1) << "a left click, or a right click on the view above, is no tap";
}

} // namespace
