#pragma once
// What the phone conversation and compose pages share: the reply bar at the bottom
// (44 points, black at 0.85, one message field) that rides on the keyboard's top edge
// while the keyboard is up.

#include <QObject>

namespace platform {
class TextField;
class View;
} // namespace platform

namespace PhoneMessageBars {

inline constexpr qreal kInputBarHeight = 44;

struct InputBar {
    platform::View *bar = nullptr;
    platform::TextField *field = nullptr;
};

// The bar along the bottom of `root`, with its placeholder "输入短消息内容".
InputBar makeInputBar(platform::View *root);
// Moves the bar with the keyboard for as long as `owner` lives: up in 0.28 s, back
// down in 0.18 s.
void followKeyboard(QObject *owner, platform::View *root, platform::View *bar);

} // namespace PhoneMessageBars
