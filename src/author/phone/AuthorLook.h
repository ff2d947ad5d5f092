#pragma once
// What the phone author pages share in looks: the "HYQiHei" font, the top bar over the
// pattern picture and the icon-font glyphs they show.

#include "foundation/bars/PatternTopBar.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

namespace AuthorLook {

inline constexpr qreal kBarHeight = PatternTopBar::kHeight;
inline constexpr char16_t kAccessGlyph = 0xE99C;
inline constexpr char16_t kSubmitGlyph = 0xF044;

QFont font(qreal size);
QFont iconFont(qreal size);

// A 64-point bar across the top of `parent` filled with the pattern picture, with a
// back arrow at the left and a centred white title; the caller wires the back button.
using TopBar = PatternTopBar::Parts;
TopBar makeTopBar(platform::View *parent, const QString &patternPicture, const QString &title);
void layoutTopBar(const TopBar &bar, qreal width);

} // namespace AuthorLook
