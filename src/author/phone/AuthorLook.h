#pragma once
// What the phone author pages share in looks: the "HYQiHei" font, the greys, the
// hairline of one device pixel, the top bar over the pattern picture and the icon-font
// glyphs they show.

#include <QColor>
#include <QFont>
#include <QString>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

namespace AuthorLook {

inline constexpr qreal kBarHeight = 64;
inline constexpr char16_t kAccessGlyph = 0xE99C;
inline constexpr char16_t kSubmitGlyph = 0xF044;

QFont font(qreal size);
QFont iconFont(qreal size);
QColor grey(int level);
// One device pixel, in points.
qreal hairline();

// A 64-point bar across the top of `parent` filled with the pattern picture, with a
// back arrow at the left and a centred white title; the caller wires the back button.
struct TopBar {
    platform::View *bar = nullptr;
    platform::Button *backButton = nullptr;
    platform::Label *titleLabel = nullptr;
};
TopBar makeTopBar(platform::View *parent, const QString &patternPicture, const QString &title);
void layoutTopBar(const TopBar &bar, qreal width);

} // namespace AuthorLook
