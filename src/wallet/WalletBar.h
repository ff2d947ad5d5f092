#pragma once
// The wallet pages' top bar: the pattern top bar (foundation/bars/PatternTopBar.h) with a
// return button on the left and a white title in the middle, 64 points high.

#include <QRectF>
#include <QString>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

struct WalletBar {
    static constexpr qreal kHeight = 64;

    platform::View *bar = nullptr;
    platform::Button *back = nullptr;
    platform::Label *title = nullptr;
    // Where the return button stands; the bar buttons' common place unless a page has its own.
    QRectF backFrame;

    // `tabletPattern` takes the tablet's bar picture.
    static WalletBar make(platform::View *root, const QString &title, bool tabletPattern);
    void layout(qreal width) const;
};
