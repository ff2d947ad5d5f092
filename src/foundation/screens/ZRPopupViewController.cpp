/*
 * Lays a popup's view over a presenter's root view and takes it away again. Presenting tags the
 * views, stacks dimming, dismiss button and popup in one overlay, and hands them to a slide or a
 * fade that brings in popup and dimming together. Nothing is stored between calls: dismissal and
 * relayout find the views again by tag under the same root view, so those tags must not be used
 * for other views there. The views are detached only when the closing animation ends.
 */
#include "foundation/screens/ZRPopupViewController.h"

#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/ViewController.h"

#include <QPainter>
#include <QRadialGradient>

void ZRPopupBackgroundView::drawContent(QPainter &painter)
{
    const QRectF box = bounds();
    // The gradient reaches full strength one shorter side away from the centre, and the padding
    // keeps that strength beyond it. On 1024 by 768 the radius is 768 and a corner lies 640 from
    // the centre, so the corner is black at 0.75 * 640 / 768, about 62 %.
    const qreal radius = qMin(box.width(), box.height());
    if (radius <= 0)
        return;
    QRadialGradient gradient(box.center(), radius);
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 0, qRound(0.75 * 255)));
    gradient.setSpread(QGradient::PadSpread);
    painter.fillRect(box, gradient);
}

namespace UIViewControllerZRPopupViewController {

namespace {

// The popup's top left corner when centred, in the host's coordinates. Only the popup's size
// counts, not where it lies now; one larger than the host gets a negative origin and overhangs
// equally on both sides.
QPointF centred(const platform::View *host, const platform::View *popup)
{
    const QSizeF outer = host->bounds().size();
    const QSizeF inner = popup->frame().size();
    return QPointF((outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2);
}

platform::View *background(platform::View *overlay)
{
    return overlay ? overlay->viewWithTag(BackgroundViewTag) : nullptr;
}

} // namespace

platform::View *topView(platform::ViewController *presenter)
{
    return presenter ? presenter->view() : nullptr;
}

// Only the popup's view is laid over the presenter. Nothing here keeps the popup's controller, so
// the caller has to hold it while the popup is up.
void presentPopupViewController(platform::ViewController *presenter, platform::ViewController *popup, int animationType)
{
    if (popup)
        presentPopupView(presenter, popup->view(), animationType);
}

void presentPopupView(platform::ViewController *presenter, platform::View *popupView, int animationType)
{
    platform::View *source = topView(presenter);
    if (!source || !popupView)
        return;
    source->setTag(SourceViewTag);
    popupView->setTag(PopupViewTag);
    if (popupView->parentWidget() == source)
        return;

    // The shadow falls outside the popup's bounds, so masking must be off for it to show. Its path
    // is taken from the bounds at this moment and is not updated here if the popup is resized
    // later.
    platform::Layer *layer = popupView->layer();
    layer->setShadowPath(popupView->bounds());
    layer->setMasksToBounds(false);
    layer->setShadowOffset(QPointF(5, 5));
    layer->setShadowRadius(5);
    layer->setShadowOpacity(0.5);

    auto *overlay = new platform::View(source->bounds());
    overlay->setTag(OverlayViewTag);
    overlay->setBackgroundColor(Qt::transparent);

    auto *dim = new ZRPopupBackgroundView(source->bounds());
    dim->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    dim->setTag(BackgroundViewTag);
    dim->setBackgroundColor(Qt::transparent);
    dim->setAlpha(0);
    overlay->addSubview(dim);

    auto *dismiss = new platform::Button(source->bounds());
    dismiss->setBackgroundColor(Qt::transparent);
    dismiss->setTag(DismissButtonTag);
    // The popup leaves by the type it came with; a code outside 1 to 3, such as 0 or 9, becomes
    // Fade, just as it fades in below.
    const int exitType = (animationType >= 1 && animationType <= 3) ? animationType : Fade;
    QPointer<platform::ViewController> owner(presenter);
    QObject::connect(dismiss, &platform::Button::touchUpInside, dismiss, [owner, exitType] {
        if (owner)
            dismissPopupViewControllerWithanimationType(owner, exitType);
    });
    // The order of adding is the stacking order: the button lies over the dimming and catches taps
    // beside the popup, while the popup, added last, lies over the button and keeps its own.
    overlay->addSubview(dismiss);

    popupView->setAlpha(0);
    overlay->addSubview(popupView);
    source->addSubview(overlay);

    if (animationType >= 1 && animationType <= 3)
        slideViewIn(popupView, source, overlay, animationType);
    else
        fadeViewIn(popupView, source, overlay);
}

void dismissPopupViewControllerWithanimationType(int animationType, platform::View *parentView)
{
    if (!parentView)
        return;
    platform::View *popup = parentView->viewWithTag(PopupViewTag);
    platform::View *overlay = parentView->viewWithTag(OverlayViewTag);
    // With no popup up there is nothing to close, so a repeated dismissal after the views are gone
    // is harmless.
    if (!popup || !overlay)
        return;
    if (animationType >= 1 && animationType <= 3)
        slideViewOut(popup, parentView, overlay, animationType);
    else
        fadeViewOut(popup, parentView, overlay);
}

void dismissPopupViewControllerWithanimationType(platform::ViewController *presenter, int animationType)
{
    dismissPopupViewControllerWithanimationType(animationType, topView(presenter));
}

// SlideRightLeft enters from the right edge, the other types from the bottom. A popup of 480 by
// 300 on 1024 by 768 ends at (272, 234) and starts at (1024, 234) or (272, 768).
void slideViewIn(platform::View *popupView, platform::View *sourceView, platform::View *overlayView, int animationType)
{
    const QSizeF outer = sourceView->bounds().size();
    const QSizeF size = popupView->frame().size();
    const QPointF centre = centred(sourceView, popupView);
    const QPointF start = animationType == SlideRightLeft ? QPointF(outer.width(), centre.y())
                                                          : QPointF(centre.x(), outer.height());
    popupView->setFrame(QRectF(start, size));
    // Made visible only once it stands outside the source, so it does not flash at its old place.
    popupView->setAlpha(1);
    platform::Animation(animationSeconds, platform::AnimationCurve::EaseOut)
        .alpha(background(overlayView), 1)
        .frame(popupView, QRectF(centre, size))
        .start();
}

// The exit depends on the type: SlideBottomBottom goes back down, SlideBottomTop leaves through
// the top, and SlideRightLeft goes on to the left at its present height. A popup 480 wide and 300
// high ends at y -300 through the top, or at x -480 to the left.
void slideViewOut(platform::View *popupView, platform::View *sourceView, platform::View *overlayView, int animationType)
{
    const QSizeF outer = sourceView->bounds().size();
    const QRectF frame = popupView->frame();
    const QPointF centre = centred(sourceView, popupView);
    QPointF end;
    if (animationType == SlideBottomBottom)
        end = QPointF(centre.x(), outer.height());
    else if (animationType == SlideBottomTop)
        end = QPointF(centre.x(), -frame.height());
    else
        end = QPointF(-frame.width(), frame.y());
    QPointer<platform::View> p(popupView), o(overlayView);
    platform::Animation(animationSeconds, platform::AnimationCurve::EaseIn)
        .frame(popupView, QRectF(end, frame.size()))
        .alpha(background(overlayView), 0)
        .start([p, o] {
            // The popup is detached first, so it does not go along inside the overlay. Each view
            // is checked because it may have been destroyed during the animation.
            if (p)
                p->removeFromSuperview();
            if (o)
                o->removeFromSuperview();
        });
}

void fadeViewIn(platform::View *popupView, platform::View *sourceView, platform::View *overlayView)
{
    popupView->setFrame(QRectF(centred(sourceView, popupView), popupView->frame().size()));
    popupView->setAlpha(0);
    // A fade stops the dimming at half the strength a slide gives it.
    platform::Animation(animationSeconds).alpha(background(overlayView), 0.5).alpha(popupView, 1).start();
}

void fadeViewOut(platform::View *popupView, platform::View *, platform::View *overlayView)
{
    QPointer<platform::View> p(popupView), o(overlayView);
    platform::Animation(animationSeconds).alpha(background(overlayView), 0).alpha(popupView, 0).start([p, o] {
        if (p)
            p->removeFromSuperview();
        if (o)
            o->removeFromSuperview();
    });
}

void reSetFrameAndSubviews(int orientation, platform::View *parentView, bool isShowKeyboard)
{
    if (!parentView)
        return;
    const QRectF screen = platform::Screen::mainBounds();
    const bool landscape = orientation == platform::Screen::LandscapeRight || orientation == platform::Screen::LandscapeLeft;
    const qreal longer = qMax(screen.width(), screen.height());
    const qreal shorter = qMin(screen.width(), screen.height());
    // The orientation decides which side is the width, whether or not the screen's bounds have
    // turned yet: bounds of 768 by 1024 with a landscape code give 1024 by 768.
    const qreal width = landscape ? longer : shorter;
    const qreal height = landscape ? shorter : longer;
    const qreal keyboard = landscape ? landscapeKeyboardHeight : portraitKeyboardHeight;

    platform::View *popup = parentView->viewWithTag(PopupViewTag);
    platform::View *overlay = parentView->viewWithTag(OverlayViewTag);
    platform::View *button = parentView->viewWithTag(DismissButtonTag);
    platform::View *dim = background(overlay);
    const QRectF area(screen.topLeft(), QSizeF(width, height));
    for (platform::View *v : {overlay, dim, button}) {
        if (v)
            v->setFrame(area);
    }
    if (!popup)
        return;
    const QSizeF size = popup->frame().size();
    qreal y = (height - size.height()) / 2;
    // The popup moves up only if the keyboard would come too near. A popup 300 high in landscape,
    // 768 high, moves from y 234 to 768 - 300 - 382 - 10 = 76; in portrait, 1024 high, the limit
    // is 414 and it stays centred at 362.
    if (isShowKeyboard)
        y = qMin(y, height - size.height() - keyboard - keyboardGap);
    popup->setFrame(QRectF(QPointF((width - size.width()) / 2, y), size));
}

} // namespace UIViewControllerZRPopupViewController
