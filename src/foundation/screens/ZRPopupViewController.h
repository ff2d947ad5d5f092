#pragma once
// Small forms shown as popups over a dimmed background instead of pushed screens: the
// popup view is laid over the presenting screen's root view in an overlay (dimming
// background, a clear button that closes the popup, the popup), slides or fades in and
// out in 0.35 s, and is laid out again after a rotation or when the keyboard comes up.
// One popup per host at a time: the views are found again by their tags.

#include "platform/View.h"

namespace platform {
class ViewController;
}

// Black from transparent at the centre to 75 % at the shorter side's length from it.
class ZRPopupBackgroundView : public platform::View {
    Q_OBJECT
public:
    using platform::View::View;

protected:
    void drawContent(QPainter &painter) override;
};

namespace UIViewControllerZRPopupViewController {

enum Tag {
    SourceViewTag = 23941,
    PopupViewTag = 23942,
    BackgroundViewTag = 23943,
    OverlayViewTag = 23945,
    DismissButtonTag = 23946
};

enum AnimationType { SlideBottomTop = 1, SlideRightLeft = 2, SlideBottomBottom = 3, Fade = 4 };

inline constexpr double animationSeconds = 0.35;
inline constexpr qreal portraitKeyboardHeight = 300;
inline constexpr qreal landscapeKeyboardHeight = 382;
inline constexpr qreal keyboardGap = 10;

// The presenter's root view: where its popups lie.
platform::View *topView(platform::ViewController *presenter);

void presentPopupViewController(platform::ViewController *presenter, platform::ViewController *popup, int animationType);
void presentPopupView(platform::ViewController *presenter, platform::View *popupView, int animationType);

void dismissPopupViewControllerWithanimationType(platform::ViewController *presenter, int animationType);
void dismissPopupViewControllerWithanimationType(int animationType, platform::View *parentView);

void slideViewIn(platform::View *popupView, platform::View *sourceView, platform::View *overlayView, int animationType);
void slideViewOut(platform::View *popupView, platform::View *sourceView, platform::View *overlayView, int animationType);
void fadeViewIn(platform::View *popupView, platform::View *sourceView, platform::View *overlayView);
void fadeViewOut(platform::View *popupView, platform::View *sourceView, platform::View *overlayView);

// Lays the popup under `parentView` out again for the interface orientation (codes of
// platform::Screen), over the main screen; with the keyboard up, the popup keeps 10
// points above it.
void reSetFrameAndSubviews(int orientation, platform::View *parentView, bool isShowKeyboard = false);

} // namespace UIViewControllerZRPopupViewController
