#pragma once
// The 64-point bar a screen draws across its own top: the pattern picture behind, a back
// button at the left and a white title. The base screen, the account screens, the author
// pages, the full-screen web pages, the wallet pages and the store front's pushed pages
// all build theirs here; what differs between them is their Shape.

#include <QFont>
#include <QRectF>
#include <QString>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

namespace PatternTopBar {

inline constexpr qreal kHeight = 64;

struct Shape {
    // The picture the bar is filled with.
    QString pattern;
    QRectF backFrame;
    // With the back arrow from the start; without, the button stays hidden until its
    // screen gives it a picture.
    bool backArrow = true;
    QFont titleFont;
    Qt::Alignment titleAlignment = Qt::AlignCenter;
    // The title's inset from either end, its top and its height.
    qreal titleSideInset = 0;
    qreal titleTop = 0;
    qreal titleHeight = 0;
};

struct Parts {
    platform::View *bar = nullptr;
    platform::Button *backButton = nullptr;
    platform::Label *titleLabel = nullptr;
};

// The bar across the top of `parent`, `width` wide, showing `title` as given (the caller
// localises it); the caller wires the back button.
Parts make(platform::View *parent, qreal width, const Shape &shape, const QString &title = QString());
// The bar's and its title's frames for a new width; a bar lower than kHeight (one the
// status bar does not lie over) loses the difference above its title.
void layout(const Parts &parts, const Shape &shape, qreal width, qreal height = kHeight);

} // namespace PatternTopBar
