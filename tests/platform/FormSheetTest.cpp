// A screen presented as a form sheet: on the tablet a card of the platform's size, its
// corners rounded, in the middle of the window over a shade that keeps fingers off what
// lies under it, the card kept while screens are pushed inside it, and card and shade
// gone with the dismissal; on the phone it covers the screen like any presented screen.

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"
#include "platform/StatusBar.h"
#include "platform/View.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using platform::Idiom;
using platform::NavigationController;
using platform::View;
using platform::ViewController;
using Style = platform::ViewController::ModalPresentationStyle;

namespace {

// A presenter with a button in its top left corner, outside where any card lies.
class CornerButtonScreen : public ViewController {
public:
    int taps = 0;
    platform::Button *button = nullptr;

protected:
    void viewDidLoad() override
    {
        view()->setBackgroundColor(Qt::white);
        button = new platform::Button(QRectF(10, 10, 80, 40), view());
        connect(button, &platform::Button::touchUpInside, this, [this] { ++taps; });
    }
};

// The form the sheet shows, in a navigation stack as the callers present it.
struct SheetFixture {
    explicit SheetFixture(Idiom idiom) : idiomSet(idiom)
    {
        platform::setRootViewController(&window, presenter);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~SheetFixture()
    {
        // A form that was never presented belongs to no screen.
        if (form && !form->parent())
            delete form.data();
        platform::Device::setIdiom(Idiom::Phone);
    }

    NavigationController *present(Style style, bool animated = true)
    {
        auto *stack = new NavigationController(form);
        stack->setModalPresentationStyle(style);
        presenter->presentViewController(stack, animated);
        clock.advance(400ms);
        return stack;
    }
    // A finger on the window at `at`, delivered by Qt to whatever lies there.
    void tapWindow(QPointF at)
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at.toPoint());
        clock.advance(50ms);
    }
    QRectF onWindow(QWidget *widget) const { return QRectF(widget->mapTo(&window, QPoint()), QSizeF(widget->size())); }
    QColor pixel(QPointF at) { return window.grab().toImage().pixelColor(at.toPoint()); }

    struct IdiomSet {
        explicit IdiomSet(Idiom idiom) { platform::Device::setIdiom(idiom); }
    } idiomSet;
    platform::ManualClock clock;
    platform::Window window;
    CornerButtonScreen *presenter = new CornerButtonScreen;
    QPointer<ViewController> form = new ViewController;
};

const QRectF tabletCard(242, 74, 540, 620); // 540 x 620 in the middle of 1024 x 768

TEST(FormSheet, ShowsAsTheFormsPresentationDoes)
{
    struct Case {
        Idiom idiom;
        Style style;
        QRectF frame;
    } cases[] = {
        {Idiom::Tablet, Style::FormSheet, tabletCard},
        {Idiom::Tablet, Style::FullScreen, QRectF(0, 0, 1024, 768)},
        {Idiom::Phone, Style::FormSheet, QRectF(0, 0, 375, 667)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.idiom == Idiom::Tablet ? "tablet " : "phone ") << int(c.style));
        SheetFixture f(c.idiom);
        NavigationController *sheet = f.present(c.style);
        EXPECT_EQ(ViewController::formSheetSize(), QSizeF(540, 620));
        EXPECT_EQ(f.onWindow(sheet->view()), c.frame);
        EXPECT_EQ(f.onWindow(f.form->view()), c.frame) << "the form fills its stack";
        EXPECT_EQ(f.form->appearance(), ViewController::Appearance::Appeared);
        EXPECT_EQ(f.presenter->appearance(), ViewController::Appearance::Disappeared);
        EXPECT_EQ(f.presenter->presentedViewController(), sheet);
    }
}

// The status bar lies over a screen at the top of the window only: a bar in a sheet on
// the tablet is 44 points, its title in the middle of them.
TEST(FormSheet, ABarInASheetOnTheTabletHasNoStatusBarOverIt)
{
    struct Case {
        Idiom idiom;
        Style style;
        qreal bar;
    } cases[] = {
        {Idiom::Tablet, Style::FormSheet, 44},
        {Idiom::Tablet, Style::FullScreen, 64},
        {Idiom::Phone, Style::FormSheet, 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.idiom == Idiom::Tablet ? "tablet " : "phone ") << int(c.style));
        SheetFixture f(c.idiom);
        NavigationController *sheet = f.present(c.style);
        sheet->setNavigationBarHidden(false);
        sheet->navigationBar()->setTitle(QStringLiteral("用户登陆"));
        const QRectF stack = f.onWindow(sheet->view());
        EXPECT_EQ(f.onWindow(sheet->navigationBar()), QRectF(stack.topLeft(), QSizeF(stack.width(), c.bar)));
        EXPECT_EQ(f.onWindow(f.form->view()).top(), stack.top() + c.bar) << "the form starts under its bar";
        EXPECT_EQ(platform::StatusBar::topBarHeight(sheet), c.bar);
        EXPECT_EQ(platform::StatusBar::heightOver(f.form), 0) << "under the bar, the form has no status bar over it";

        // The title's ink sits in the middle of the 44 points under the status bar.
        const QImage bar = sheet->navigationBar()->grab().toImage();
        int top = bar.height(), bottom = -1;
        for (int y = 0; y < bar.height() - 1; ++y) {
            for (int x = 0; x < bar.width(); ++x) {
                if (bar.pixelColor(x, y).lightness() < 100) {
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
            }
        }
        ASSERT_GE(bottom, top) << "the title is drawn";
        EXPECT_NEAR((top + bottom) / 2.0, c.bar - 22, 2);
    }
}

// A screen laid lower in another (a side panel under its tabs) has no status bar over it.
TEST(FormSheet, AScreenPlacedBelowTheTopOfItsHolderHasNoStatusBarOverIt)
{
    SheetFixture f(Idiom::Tablet);
    ViewController inner;
    for (const qreal y : {0.0, 64.0}) {
        SCOPED_TRACE(y);
        f.presenter->view()->addSubview(inner.view());
        inner.view()->setFrame(QRectF(500, y, 524, 768 - y));
        EXPECT_EQ(platform::StatusBar::heightOver(&inner), y > 0 ? 0 : platform::StatusBar::fullHeight);
    }
}

TEST(FormSheet, OnTheTabletTheRestOfTheScreenIsDimmedAndTakesTheTaps)
{
    SheetFixture f(Idiom::Tablet);
    const QPointF corner = f.onWindow(f.presenter->button).center();
    f.tapWindow(corner);
    ASSERT_EQ(f.presenter->taps, 1) << "without a sheet the button takes the tap";
    const QColor bare = f.pixel(QPointF(500, 20));

    f.present(Style::FormSheet);
    f.tapWindow(corner);
    EXPECT_EQ(f.presenter->taps, 1) << "the shade takes the tap, nothing under it sees it";
    QWidget *shade = f.window.childAt(corner.toPoint());
    ASSERT_NE(shade, nullptr);
    EXPECT_FALSE(f.presenter->view()->isAncestorOf(shade) || shade == f.presenter->view());
    EXPECT_EQ(f.onWindow(shade), f.window.bounds()) << "the shade covers the whole window";
    const QColor dimmed = f.pixel(QPointF(500, 20));
    EXPECT_LT(dimmed.lightness(), bare.lightness() - 60) << "white under the shade turns grey";
    EXPECT_GT(dimmed.lightness(), 100) << "but stays in sight";
    EXPECT_EQ(f.window.childAt(tabletCard.center().toPoint()), f.form->view()) << "the card lies over the shade";
}

TEST(FormSheet, TheCardsCornersAreRoundedOverTheShade)
{
    SheetFixture f(Idiom::Tablet);
    f.form->view()->setBackgroundColor(Qt::blue);
    f.present(Style::FormSheet);
    const QImage shot = f.window.grab().toImage();
    const QColor shade = shot.pixelColor(500, 20);
    const QColor card = shot.pixelColor(tabletCard.center().toPoint());
    ASSERT_EQ(card, QColor(Qt::blue));
    const QRect pixels = tabletCard.toRect();
    for (const QPoint corner : {pixels.topLeft(), pixels.topRight(), pixels.bottomLeft(), pixels.bottomRight()}) {
        SCOPED_TRACE(testing::Message() << corner.x() << "," << corner.y());
        EXPECT_EQ(shot.pixelColor(corner), shade) << "the shade shows where a square corner would be";
        // A little way along either edge the card is whole.
        const QPoint inward(corner.x() == pixels.left() ? 1 : -1, corner.y() == pixels.top() ? 1 : -1);
        EXPECT_EQ(shot.pixelColor(corner + QPoint(inward.x() * 20, 0)), card);
        EXPECT_EQ(shot.pixelColor(corner + QPoint(0, inward.y() * 20)), card);
        // The arc itself is smoothed: a pixel between shade and card.
        const QColor arc = shot.pixelColor(corner + inward);
        EXPECT_NE(arc, shade);
        EXPECT_NE(arc, card);
    }
}

TEST(FormSheet, PushingInsideTheSheetKeepsTheCard)
{
    SheetFixture f(Idiom::Tablet);
    NavigationController *sheet = f.present(Style::FormSheet);
    auto *next = new ViewController;
    sheet->pushViewController(next, true);
    f.clock.advance(400ms);
    ASSERT_EQ(sheet->topViewController(), next);
    EXPECT_EQ(f.onWindow(sheet->view()), tabletCard);
    EXPECT_EQ(f.onWindow(next->view()), tabletCard);
    EXPECT_EQ(f.window.childAt(tabletCard.center().toPoint()), next->view());

    sheet->popViewController(true);
    f.clock.advance(400ms);
    EXPECT_EQ(sheet->topViewController(), f.form.data());
    EXPECT_EQ(f.onWindow(f.form->view()), tabletCard);
}

TEST(FormSheet, DismissingTakesCardAndShadeAwayAndTheScreenTakesTapsAgain)
{
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated);
        SheetFixture f(Idiom::Tablet);
        const QPointF corner = f.onWindow(f.presenter->button).center();
        const QColor bare = f.pixel(QPointF(500, 20));
        const QPointer<NavigationController> sheet = f.present(Style::FormSheet);
        const QPointer<QWidget> shade = f.window.childAt(corner.toPoint());
        f.form->dismissViewController(animated);
        f.clock.advance(400ms);
        EXPECT_EQ(f.presenter->presentedViewController(), nullptr);
        EXPECT_TRUE(sheet.isNull()) << "a dismissed screen goes";
        EXPECT_TRUE(shade.isNull() || !shade->isVisible());
        EXPECT_EQ(f.window.childAt(corner.toPoint()), f.presenter->button);
        EXPECT_EQ(f.pixel(QPointF(500, 20)), bare);
        EXPECT_EQ(f.presenter->appearance(), ViewController::Appearance::Appeared);
        f.tapWindow(corner);
        EXPECT_EQ(f.presenter->taps, 1);
    }
}

TEST(FormSheet, APresenterThatGoesTakesTheShadeWithIt)
{
    SheetFixture f(Idiom::Tablet);
    f.present(Style::FormSheet);
    const QPointer<QWidget> shade = f.window.childAt(QPoint(500, 20));
    ASSERT_FALSE(shade.isNull());
    delete f.presenter;
    EXPECT_TRUE(shade.isNull()) << "no shade is left over the window";
    EXPECT_TRUE(f.form.isNull());
}

} // namespace
