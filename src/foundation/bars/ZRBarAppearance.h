#pragma once
// What the tab bars (ZRSegmentView, ZRCircleHeaderBarView, ZRCircleMenuScrollView) are
// drawn with: the strip's height and background, the titles' size and colours, and the
// slider's colour, distance from the titles, height and corners. Each bar fills in its
// own values when it builds itself; the background picture and the slider's corners are
// the owner's to set.

#include <QColor>
#include <QImage>
#include <QString>

namespace platform {
class Button;
class View;
} // namespace platform

class ZRBarAppearance {
public:
protected:
    // A tab in the bar's font and colours, its title the same selected or not, on no background.
    void styleTab(platform::Button *tab, const QString &title, int tag) const;
    // The slider in the bar's slider colour (`unset` when none is set), rounded when asked.
    void styleSlider(platform::View *slider, const QColor &unset) const;

    double m_topHeight = 0;
    double m_buttonFont = 0;
    QColor m_buttonColorNormal;
    QColor m_buttonColorSelected;
    QColor m_topBackColor;
    QImage m_topBackImage;
    QColor m_sliderColor;
    double m_buttonToSlider = 0;
    double m_sliderHeight = 0;
    bool m_isSliderCorner = false;
    double m_sliderCorner = 0;
};
