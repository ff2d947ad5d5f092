/*
 * Presents popups on a tablet-sized host and checks where they lie, how they fade or slide, and
 * how they yield to the keyboard. Presenting builds an overlay inside the host's view, and later
 * layout and dismissal start from that host view, so the tests look up the parts by tag as well.
 * Popups come either as plain views or as controllers, and the two differ in what remains after
 * dismissal. Animated tests create a ManualClock first and step through the 350 ms transition.
 */
#include "foundation/screens/ZRPopupViewController.h"

#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Keyboard.h"
#include "platform/MainClock.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/ViewController.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
namespace Popup = UIViewControllerZRPopupViewController;

namespace {

// Sets the tablet idiom for its lifetime and gives the presenter a landscape view of 1024 by 768.
// The destructor sets the phone again, so the idiom does not leak into later tests.
struct TabletHost {
    platform::ViewController presenter;
    TabletHost()
    {
        platform::Device::setIdiom(platform::Idiom::Tablet);
        presenter.view()->setFrame(QRectF(0, 0, 1024, 768));
    }
    ~TabletHost() { platform::Device::setIdiom(platform::Idiom::Phone); }
    platform::View *host() { return presenter.view(); }
    platform::View *find(int tag) { return host()->viewWithTag(tag); }
};

// A popup form that keeps itself above the keyboard, as the tablet's forms do.
class KeyboardAwarePopup : public platform::ViewController {
public:
    explicit KeyboardAwarePopup(platform::View *host) : m_host(host)
    {
        auto &center = platform::NotificationCenter::defaultCenter();
        // Both notices lead to the same layout call and differ just in the keyboard flag, so
        // hiding the keyboard puts the form back in the centre.
        center.observe(this, platform::Keyboard::willShowNotification,
                       [this](const platform::Notification &) { relayout(true); });
        center.observe(this, platform::Keyboard::willHideNotification,
                       [this](const platform::Notification &) { relayout(false); });
    }

protected:
    void loadView() override
    {
        auto *root = new platform::View(QRectF(0, 0, 400, 600));
        root->setBackgroundColor(Qt::white);
        setView(root);
    }

private:
    // The layout is asked for through the host, because the overlay and the popup are found there.
    // The orientation is fixed to match the landscape host.
    void relayout(bool keyboard) { Popup::reSetFrameAndSubviews(platform::Screen::LandscapeRight, m_host, keyboard); }
    // Turns null if the host view is destroyed first, instead of dangling.
    QPointer<platform::View> m_host;
};

} // namespace

TEST(Popup, LayoutForOrientationAndKeyboard)
{
    TabletHost t;
    // Without the keyboard the popup is centred: 400 by 300 in 768 by 1024 gives x = (768 - 400) /
    // 2 = 184 and y = (1024 - 300) / 2 = 362. With it, y is the smaller of the centre and the
    // place that keeps the bottom clear, 310 points in portrait and 392 in landscape. So 1024 -
    // 300 - 310 = 414 leaves 362 in force, 1024 - 600 - 310 = 114 replaces 212, and 768 - 300 -
    // 392 = 76 replaces 234.
    const struct {
        int orientation;
        QSizeF popup;
        bool keyboard;
        QPointF at;
    } rows[] = {
        {platform::Screen::Portrait, {400, 300}, false, {184, 362}},
        {platform::Screen::Portrait, {400, 300}, true, {184, 362}},
        {platform::Screen::Portrait, {400, 600}, false, {184, 212}},
        {platform::Screen::Portrait, {400, 600}, true, {184, 114}},
        {platform::Screen::LandscapeRight, {400, 300}, false, {312, 234}},
        {platform::Screen::LandscapeLeft, {400, 300}, true, {312, 76}},
        {platform::Screen::PortraitUpsideDown, {400, 300}, false, {184, 362}},
    };
    for (const auto &row : rows) {
        auto *popup = new platform::View(QRectF(QPointF(), row.popup));
        Popup::presentPopupView(&t.presenter, popup, Popup::Fade);
        // The area follows the orientation passed in, not the host's size: the portrait rows
        // expect 768 by 1024 although the host stays 1024 by 768.
        Popup::reSetFrameAndSubviews(row.orientation, t.host(), row.keyboard);
        EXPECT_EQ(popup->frame().topLeft(), row.at) << row.orientation << " " << row.keyboard;
        const bool landscape = row.orientation >= 3;
        const QRectF area(0, 0, landscape ? 1024 : 768, landscape ? 768 : 1024);
        EXPECT_EQ(t.find(Popup::OverlayViewTag)->frame(), area);
        EXPECT_EQ(t.find(Popup::BackgroundViewTag)->frame(), area);
        EXPECT_EQ(t.find(Popup::DismissButtonTag)->frame(), area);
        // Removes the overlay together with the popup inside it, so the tag lookups of the next
        // row cannot find old views.
        delete t.find(Popup::OverlayViewTag);
    }
}

TEST(Popup, FadeInOverTheDimmingAndTapOutsideFadesOut)
{
    platform::ManualClock clock;
    TabletHost t;
    auto *popup = new platform::View(QRectF(0, 0, 400, 300));
    Popup::presentPopupView(&t.presenter, popup, Popup::Fade);
    EXPECT_EQ(t.host()->tag(), Popup::SourceViewTag);
    EXPECT_EQ(popup->tag(), Popup::PopupViewTag);
    EXPECT_EQ(popup->frame().topLeft(), QPointF(312, 234));
    EXPECT_EQ(popup->layer()->shadowOpacity(), 0.5);
    EXPECT_EQ(popup->layer()->shadowOffset(), QPointF(5, 5));

    // Bottom to top inside the overlay: background, dismiss button, popup.
    platform::View *overlay = t.find(Popup::OverlayViewTag);
    ASSERT_TRUE(overlay);
    const auto layers = overlay->subviews();
    ASSERT_EQ(layers.size(), 3);
    EXPECT_EQ(layers[0]->tag(), Popup::BackgroundViewTag);
    EXPECT_EQ(layers[1]->tag(), Popup::DismissButtonTag);
    EXPECT_EQ(layers[2], popup);

    platform::View *dim = t.find(Popup::BackgroundViewTag);
    // Halfway through the fade the dimming is strictly between its end values, 0 and 0.5.
    clock.advance(175ms);
    EXPECT_GT(dim->alpha(), 0.0);
    EXPECT_LT(dim->alpha(), 0.5);
    clock.advance(175ms);
    EXPECT_DOUBLE_EQ(dim->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(popup->alpha(), 1.0);

    QPointer<platform::View> p(popup), o(overlay);
    static_cast<platform::Button *>(t.find(Popup::DismissButtonTag))->sendTouchUpInside();
    // One millisecond before the end the overlay still exists and the popup is still partly
    // visible; teardown begins when the 350 ms are complete.
    clock.advance(349ms);
    EXPECT_FALSE(o.isNull());
    EXPECT_GT(popup->alpha(), 0.0);
    clock.advance(1ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(o.isNull());
    // A popup given as a plain view is a child of the overlay and is destroyed with it.
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(t.find(Popup::PopupViewTag), nullptr);
}

TEST(Popup, AViewAlreadyOnTheHostIsNotPresentedAgain)
{
    TabletHost t;
    // The view is already a child of the host, so presenting must do nothing: no overlay appears
    // and the parent stays the same.
    auto *child = new platform::View(QRectF(0, 0, 100, 100), t.host());
    Popup::presentPopupView(&t.presenter, child, Popup::Fade);
    EXPECT_EQ(t.find(Popup::OverlayViewTag), nullptr);
    EXPECT_EQ(child->parentWidget(), t.host());
}

TEST(Popup, SlidesInAndOutByType)
{
    const struct {
        int type;
        QPointF start, exit;
    } rows[] = {
        {Popup::SlideBottomTop, {312, 768}, {312, -300}},
        {Popup::SlideRightLeft, {1024, 234}, {-400, 234}},
        {Popup::SlideBottomBottom, {312, 768}, {312, 768}},
    };
    for (const auto &row : rows) {
        platform::ManualClock clock;
        TabletHost t;
        platform::ViewController form;
        form.view()->setFrame(QRectF(0, 0, 400, 300));
        Popup::presentPopupViewController(&t.presenter, &form, row.type);
        EXPECT_EQ(form.view()->frame().topLeft(), row.start) << row.type;
        // Slides move the popup at full opacity from the start, and their background ends at alpha
        // 1.0 where the fade stops at 0.5.
        EXPECT_DOUBLE_EQ(form.view()->alpha(), 1.0);
        clock.advance(350ms);
        EXPECT_EQ(form.view()->frame().topLeft(), QPointF(312, 234));
        EXPECT_DOUBLE_EQ(t.find(Popup::BackgroundViewTag)->alpha(), 1.0);

        // The exit is chosen by the type passed here, so it has to be the one used for presenting
        // if the movements are to match.
        Popup::dismissPopupViewControllerWithanimationType(row.type, t.host());
        clock.advance(350ms);
        EXPECT_EQ(form.view()->frame().topLeft(), row.exit) << row.type;
        // The form keeps its own view; the overlay is gone.
        EXPECT_EQ(form.view()->parentWidget(), nullptr);
        EXPECT_EQ(t.find(Popup::OverlayViewTag), nullptr);
    }
}

TEST(Popup, MovesWithTheKeyboardNotice)
{
    platform::ManualClock clock;
    TabletHost t;
    platform::Keyboard::watchFocus();
    t.host()->window()->show();
    auto *form = new KeyboardAwarePopup(t.host());
    auto *field = new QLineEdit(form->view());
    field->setGeometry(20, 20, 200, 30);
    form->view()->setFocusPolicy(Qt::StrongFocus);
    Popup::presentPopupViewController(&t.presenter, form, Popup::Fade);
    clock.advance(350ms);
    // Qt gives the focus to a widget just within the active window, so the window is activated
    // before the focus changes that drive the keyboard.
    QApplication::setActiveWindow(t.host()->window());
    form->view()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(platform::Keyboard::isShown());
    Popup::reSetFrameAndSubviews(platform::Screen::LandscapeRight, t.host(), false);
    // Centred without the keyboard: (768 - 600) / 2 = 84.
    EXPECT_EQ(form->view()->frame().topLeft(), QPointF(312, 84));

    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(platform::Keyboard::isShown());
    // 768 - 600 - 382 - 10 is above the top: the form moves up out of the keyboard's way.
    EXPECT_EQ(form->view()->frame().topLeft(), QPointF(312, -224));

    // Moving the focus from the text field to the form's plain view hides the keyboard, and the
    // hide notice brings the form back to 84.
    form->view()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(platform::Keyboard::isShown());
    EXPECT_EQ(form->view()->frame().topLeft(), QPointF(312, 84));
    delete form;
}
