// An action sheet on the tablet: a small popover pointing at the control it was opened
// from, with no cancel button of its own (a tap beside it cancels); on the phone the
// sheet across the foot with its cancel card.

#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/View.h"

#include "ScreenshotPath.h"
#include "TestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

using platform::AlertView;
using platform::Idiom;

namespace {

// Puts up one window with a white root and opens the sheet through a real tap on a button, so the
// sheet has a control to point at. A test builds one, adds an opener, taps it and then reads
// `sheet` and `heard`.
struct Screen {
    explicit Screen(Idiom idiom) : idiomSet(idiom)
    {
        // Plain white lets the pixel checks tell shading or an arrow from untouched background.
        root->setBackgroundColor(Qt::white);
        window.setRootWidget(root);
        window.makeKeyAndVisible();
        // An EXPECT and not an ASSERT, since a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Closes whatever sheet a failed test left open and sets the phone idiom again for the tests
    // that follow. This runs while the members still exist, so a handler called by the dismissal
    // can still write `heard`.
    ~Screen()
    {
        for (AlertView *sheet : AlertView::visibleAlerts())
            sheet->dismissWithClickedButtonIndex(-1);
        platform::Device::setIdiom(Idiom::Phone);
    }
    // A button at `frame` that opens the picture-source sheet when tapped.
    platform::Button *opener(const QRectF &frame)
    {
        auto *button = new platform::Button(frame, root);
        button->setTitle(QStringLiteral("头像"));
        button->setTitleColor(Qt::black);
        button->show();
        QObject::connect(button, &platform::Button::touchUpInside, [this] {
            // The two choices take the indexes 0 and 1, and cancel takes 2.
            sheet = AlertView::actionSheet(QStringLiteral("图片来源"), QStringLiteral("取消"), QStringLiteral("拍照"),
                                           {QStringLiteral("图库")});
            sheet->setHandler([this](AlertView *, int index) { heard = index; });
            sheet->show();
        });
        return button;
    }
    // The click goes to the native window, so Qt finds the widget under the point: a tap beside
    // the popover reaches whatever lies there, as a finger's would.
    void tapWindow(QPointF at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at.toPoint()); }
    QRectF onWindow(QWidget *widget) const { return QRectF(widget->mapTo(&window, QPoint()), QSizeF(widget->size())); }

    // Members are built in the order they are declared, so this one has to stay first: the window
    // and the root come after it, and the root takes its size from the screen of the idiom just
    // set.
    struct IdiomSet {
        explicit IdiomSet(Idiom idiom) { platform::Device::setIdiom(idiom); }
    } idiomSet;
    platform::Window window;
    platform::View *root = new platform::View(QRectF(QPointF(), platform::Device::screenSize()));
    AlertView *sheet = nullptr;
    // -2 means that nothing was heard yet; it is neither a button's index nor the -1 used to
    // dismiss.
    int heard = -2;
};

TEST(ActionSheetPopover, OnTheTabletItPointsAtItsControlAndHasNoCancelButton)
{
    const struct {
        const char *name;
        QRectF control;
        bool below;
    } cases[] = {
        {"a control up the screen: the popover hangs under it", QRectF(700, 100, 120, 44), true},
        {"a control at the foot: the popover stands over it", QRectF(100, 700, 120, 44), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Screen f(Idiom::Tablet);
        platform::Button *button = f.opener(c.control);
        f.tapWindow(c.control.center());
        ASSERT_NE(f.sheet, nullptr);
        EXPECT_TRUE(f.sheet->isPopover());
        // show() is given no control, so the sheet has to find the tapped button by itself.
        EXPECT_EQ(f.sheet->popoverAnchor(), f.onWindow(button));
        EXPECT_EQ(f.sheet->cancelButtonIndex(), 2) << "the indexes stay the platform's";
        EXPECT_FALSE(f.sheet->buttonAtIndex(2)->isVisible()) << "no 取消 on the tablet";
        EXPECT_TRUE(f.sheet->buttonAtIndex(0)->isVisible());
        EXPECT_TRUE(f.sheet->buttonAtIndex(1)->isVisible());

        const QRectF card = f.onWindow(f.sheet->card());
        EXPECT_LE(card.width(), 320) << "small, not the window's width";
        EXPECT_TRUE(f.window.bounds().contains(card));
        // Measured on the side facing the control. The upper control ends at 100 + 44 = 144, so
        // the card starts near 157; the lower one starts at 700, so the card ends near 687.
        const qreal gapToControl = c.below ? card.top() - c.control.bottom() : c.control.top() - card.bottom();
        EXPECT_NEAR(gapToControl, 13, 1) << "beside the control, room for the arrow between";
        EXPECT_GE(c.control.center().x(), card.left());
        EXPECT_LE(c.control.center().x(), card.right());

        // The screen stays in full view: the white beside the popover is not shaded.
        const QImage shot = f.window.grab().toImage();
        EXPECT_EQ(shot.pixelColor(5, 384), QColor(Qt::white));
        // Something is drawn between card and control: the arrow.
        const QPointF gap(c.control.center().x(), c.below ? card.top() - 4 : card.bottom() + 4);
        EXPECT_NE(shot.pixelColor(gap.toPoint()), QColor(Qt::white));
        if (c.below) {
            EXPECT_TRUE(shot.save(shotPath(QStringLiteral("action_sheet_popover_tablet.png"))));
        }

        f.tapWindow(QPointF(5, 384));
        // The cancel index is reported although its button is hidden, so a handler needs no
        // special case for the tablet.
        EXPECT_EQ(f.heard, 2) << "a tap beside it is the cancel";
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    }
}

TEST(ActionSheetPopover, ItsButtonsAnswerWithTheirIndexes)
{
    Screen f(Idiom::Tablet);
    f.opener(QRectF(450, 200, 120, 44));
    // The centre of the button: 450 + 60 and 200 + 22.
    f.tapWindow(QPointF(510, 222));
    ASSERT_NE(f.sheet, nullptr);
    f.tapWindow(f.onWindow(f.sheet->buttonAtIndex(1)).center());
    EXPECT_EQ(f.heard, 1);
}

TEST(ActionSheetPopover, OnThePhoneTheSheetSpansTheFootWithItsCancelCard)
{
    Screen f(Idiom::Phone);
    f.opener(QRectF(100, 100, 120, 44));
    f.tapWindow(QPointF(160, 122));
    ASSERT_NE(f.sheet, nullptr);
    EXPECT_FALSE(f.sheet->isPopover());
    ASSERT_TRUE(f.sheet->buttonAtIndex(2)->isVisible());
    const QRectF cancel = f.onWindow(f.sheet->buttonAtIndex(2));
    // The cancel card ends 8 above the foot of a screen 667 high, and the sheet's card leaves 8 on
    // either side of a width of 375.
    EXPECT_EQ(cancel.bottom(), 667 - 8);
    EXPECT_EQ(f.onWindow(f.sheet->card()).width(), 375 - 16);
    f.tapWindow(cancel.center());
    EXPECT_EQ(f.heard, 2);
}

} // namespace
