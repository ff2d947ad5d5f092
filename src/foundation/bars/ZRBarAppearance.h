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
    QImage xl_topBackImage() const { return m_topBackImage; }
    void setXl_topBackImage(const QImage &image) { m_topBackImage = image; }
    bool xl_isSliderCorner() const { return m_isSliderCorner; }
    void setXl_isSliderCorner(bool corner) { m_isSliderCorner = corner; }
    double xl_sliderCorner() const { return m_sliderCorner; }
    void setXl_sliderCorner(double radius) { m_sliderCorner = radius; }

    double xl_topHeight() const { return m_topHeight; }
    double xl_buttonFont() const { return m_buttonFont; }
    QColor xl_buttonColorNormal() const { return m_buttonColorNormal; }
    QColor xl_buttonColorSelected() const { return m_buttonColorSelected; }
    QColor xl_topBackColor() const { return m_topBackColor; }
    QColor xl_sliderColor() const { return m_sliderColor; }
    double xl_buttonToSlider() const { return m_buttonToSlider; }
    double xl_sliderHeight() const { return m_sliderHeight; }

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
