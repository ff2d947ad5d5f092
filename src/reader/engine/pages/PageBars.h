#pragma once
// The bars of a reading page: the chapter title on top; the battery, the clock and the
// progress at the bottom, inside the page's side margins. A page's own decorator and the
// frame over the modes whose pages move under it both show them.

#include <QSizeF>

class QColor;
namespace platform {
class BatteryView;
class Label;
class View;
} // namespace platform

struct PageBars {
    platform::Label *title = nullptr;
    platform::View *bottom = nullptr;
    platform::View *batteryContainer = nullptr;
    platform::BatteryView *battery = nullptr;
    platform::Label *time = nullptr;
    platform::Label *percent = nullptr;

    // The labels and views, in `root`; the battery is made apart, where one is shown.
    void make(platform::View *root);
    void makeBattery();
    // Frames for a page of `box`.
    void layout(QSizeF box);
    // The text colour of the labels and the battery.
    void tint(const QColor &text);
    // The clock's text now and the battery's level.
    void updateClock();
};
