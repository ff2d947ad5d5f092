#pragma once
// The top bar of the store front's pushed pages (channel pages, categories), the pattern
// top bar (foundation/bars/PatternTopBar.h): 64 points of the "menu_bg.png" pattern, a back button at (0, 23) and a white
// title of 17 points, 100 by 30, centred with its centre 15 points above the bar's foot.

#include <QString>

#include <functional>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

namespace StoreFrontTopBar {

inline constexpr double kHeight = 64;

struct Parts {
    platform::View *bar = nullptr;
    platform::Button *backButton = nullptr;
    platform::Label *titleLabel = nullptr;
};

Parts make(platform::View *parent, const QString &title, std::function<void()> onBack);
// Keeps the bar across the parent's width and the title centred.
void layout(const Parts &parts, double width);

} // namespace StoreFrontTopBar
