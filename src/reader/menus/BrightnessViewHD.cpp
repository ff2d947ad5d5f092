#include "reader/menus/BrightnessViewHD.h"

#include "foundation/widgets/MenuSlider.h"
#include "platform/ImageView.h"
#include "reader/engine/Configurationer.h"
#include "reader/engine/ReaderStyleService.h"
#include "reader/menus/PercentMenuView.h"
#include "reader/menus/SegmentBoard.h"
#include "shell/AppService.h"

namespace {
constexpr qint64 kNight = 1;
constexpr qreal kIconSide = 22;
const QString kLightIcon = QStringLiteral("reader_setting_light_icon.png");
} // namespace

BrightnessViewHD::BrightnessViewHD(Configurationer &configurationer, ReaderStyleService &styles, const QRectF &frame,
                                   QWidget *parent, std::function<void(double)> setBrightness)
    : platform::View(frame, parent),
      m_configurationer(configurationer),
      m_styles(styles),
      m_setBrightness(std::move(setBrightness))
{
    if (!m_setBrightness)
        m_setBrightness = [](double level) { AppService::sharedInstance().setBrightness(level); };
    setBackgroundColor(Qt::transparent);
    m_s1View = new platform::View(QRectF(0, 0, frame.width(), kStripHeight), this);
    m_s1View->setBackgroundColor(SegmentBoard::kBackground);
    auto *icon = new platform::ImageView(m_s1View);
    icon->setImage(platform::imageNamed(kLightIcon));
    m_icon = icon;
    m_slider = new MenuSlider(m_s1View);

    const bool night = m_configurationer.nightModeType() == kNight;
    const qint64 key = styleKey();
    float value = m_styles.floatForReaderStyle(key);
    if (value <= 0 || value > 1) {
        value = night ? kDefaultNight : kDefaultDay;
        m_styles.saveReaderStyle(key, value);
    }
    m_slider->setValue(qBound(kMinimum, double(value), 1.0));
    connect(m_slider, &MenuSlider::valueChanged, this, [this] { sliderValueChanged(m_slider); });
    connect(m_slider, &MenuSlider::touchUpInside, this, [this] { sliderDragUp(m_slider); });
    layoutSubviews();
}

qint64 BrightnessViewHD::styleKey() const
{
    return m_configurationer.nightModeType() == kNight ? ReaderStyleService::NightBrightness
                                                       : ReaderStyleService::DayBrightness;
}

void BrightnessViewHD::layoutSubviews()
{
    const qreal width = bounds().width();
    m_s1View->setFrame(QRectF(0, 0, width, kStripHeight));
    m_icon->setFrame(QRectF(10, (kStripHeight - kIconSide) / 2, kIconSide, kIconSide));
    const qreal left = 10 + kIconSide + 6;
    m_slider->setFrame(QRectF(left, 0, qMax<qreal>(0, width - left - 15), kStripHeight));
}

void BrightnessViewHD::sliderValueChanged(MenuSlider *slider)
{
    const double value = qMax(kMinimum, slider->value());
    m_setBrightness(1 - value);
    m_styles.saveReaderStyle(styleKey(), float(value));
}

void BrightnessViewHD::sliderDragUp(MenuSlider *slider)
{
    sliderValueChanged(slider);
}
