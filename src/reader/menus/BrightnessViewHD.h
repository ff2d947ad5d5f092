#pragma once
// The brightness board: a 44-point strip with a slider from just above 0 to 1 that
// darkens the window through the application's dimming overlay (darkness 1 − value).
// Day and night keep their own value; an unusable stored value (missing, at most 0 or
// above 1) is replaced when the board opens, by 0.95 by day and 0 at night. A move is
// stored under the mode current at that moment.

#include "platform/View.h"

#include <functional>

class Configurationer;
class MenuSlider;
class ReaderStyleService;

class BrightnessViewHD : public platform::View {
    Q_OBJECT
public:
    static constexpr qreal kStripHeight = 44;
    static constexpr double kMinimum = 0.00001;
    static constexpr float kDefaultDay = 0.95f;
    static constexpr float kDefaultNight = 0;

    // `setBrightness` takes the overlay's darkness; the default is the application's.
    BrightnessViewHD(Configurationer &configurationer, ReaderStyleService &styles, const QRectF &frame = {},
                     QWidget *parent = nullptr, std::function<void(double)> setBrightness = {});

    MenuSlider *slider() const { return m_slider; }

    void sliderValueChanged(MenuSlider *slider);
    void sliderDragUp(MenuSlider *slider);

protected:
    void layoutSubviews() override;

private:
    qint64 styleKey() const;

    Configurationer &m_configurationer;
    ReaderStyleService &m_styles;
    std::function<void(double)> m_setBrightness;
    platform::View *m_s1View = nullptr;
    MenuSlider *m_slider = nullptr;
    platform::View *m_icon = nullptr;
};
