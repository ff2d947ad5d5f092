/*
 * Loads the stored reader style rows into observable properties and afterwards writes user changes
 * to both. Assigning a property notifies its subscribers during the call, so the order of saving
 * and assigning decides what a subscriber finds in the row. The theme shown is derived from the
 * night mode and the stored day theme, and the language flag is read through a callback when built
 * and again on each language notification.
 */
#include "reader/engine/Configurationer.h"

#include "account/settings/SettingService.h"
#include "platform/NotificationCenter.h"
#include "reader/engine/ReaderStyleService.h"
#include "shell/AppConfig.h"

namespace {

const QString changeLanguageNotification = QStringLiteral("changeLanguage");

// Brightness rows hold 0 < v <= 1 (1 brightest); anything else means "not set".
std::optional<double> validBrightness(float value)
{
    // 0.4 is kept, while 0, 1.2 and NaN fail the test and leave the choice of a default to the
    // caller.
    if (value > 0 && value <= 1)
        return double(value);
    return std::nullopt;
}

} // namespace

Configurationer &Configurationer::sharedInstance()
{
    // No brightness callback is passed here, so night mode changes leave the overlay alone until
    // setBrightnessHandler() installs one.
    static Configurationer configurationer(ReaderStyleService::sharedInstance(), AppConfig::sharedInstance(), [] {
        return SettingService::sharedInstance().integerForKey(QStringLiteral("is.tc"));
    });
    return configurationer;
}

Configurationer::Configurationer(ReaderStyleService &styles, const AppConfig &config,
                                 std::function<qint64()> languageSetting, std::function<void(double)> setBrightness)
    : m_styles(styles),
      m_config(config),
      m_languageSetting(std::move(languageSetting)),
      m_setBrightness(std::move(setBrightness)),
      m_interval(0, QStringLiteral("autoPagingIntervalInSeconds")),
      m_pagerFlipType(0, QStringLiteral("pagerFlipType")),
      m_fontSize(0, QStringLiteral("fontSize")),
      m_readerColor(ReaderColor(), QStringLiteral("readerColor")),
      m_isTC(false, QStringLiteral("isTC")),
      m_pageByVolumeKey(0, QStringLiteral("pageByVolumeKeyModel"))
{
    const float interval = m_styles.floatForReaderStyle(ReaderStyleService::AutoPagingInterval);
    // A stored 0 loads as 10 seconds, while 5 loads as 5. The limits of 2 and 20 are applied in
    // changeAutoPagingSpeed(), not here.
    m_interval.setValue(interval < 0.1f ? defaultAutoPagingInterval : double(interval));
    m_pagerFlipType.setValue(m_styles.integerForReaderStyle(ReaderStyleService::PagerFlipType));
    m_fontSize.setValue(m_styles.fontSize());
    // The night colour and the mode must both be in place before the current theme is chosen from
    // them.
    m_nightModeReaderColor = ReaderStyleService::nightModeReaderColor();
    m_nightModeType = m_styles.integerForReaderStyle(ReaderStyleService::NightMode);
    m_readerColor.setValue(m_nightModeType == 1 ? m_nightModeReaderColor : dayReaderColor());
    platform::NotificationCenter::defaultCenter().addObserver(this, changeLanguageNotification,
                                                              [this](const platform::Notification &) { changeLanguage(); });
    // Without a language callback the flag is false; otherwise a setting above zero makes it true.
    m_isTC.setValue(m_languageSetting && m_languageSetting() > 0);
    m_pageByVolumeKey.setValue(m_styles.integerForReaderStyle(ReaderStyleService::PageByVolumeKey));
}

Configurationer::~Configurationer()
{
    // The observer's callback captures this object, so it must be gone before the object is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

ReaderColor Configurationer::dayReaderColor() const
{
    // A stored id the configuration no longer has falls back to the configuration's
    // first theme, which every fresh install starts with.
    if (auto theme = m_config.readerColorWithId(m_styles.integerForReaderStyle(ReaderStyleService::DayReaderColor)))
        return *theme;
    return m_config.readerColorWithId(0).value_or(ReaderColor());
}

void Configurationer::changeAutoPagingSpeed(double step)
{
    // The step is added to the current value and may be negative: 19 + 3 gives 20, and 4 - 3 gives
    // 2.
    const double value = qBound(minimumAutoPagingInterval, m_interval.value() + step, maximumAutoPagingInterval);
    m_interval.setValue(value);
    m_styles.saveReaderStyle(ReaderStyleService::AutoPagingInterval, float(value));
}

void Configurationer::changePagerFlipTypt(qint64 type)
{
    m_pagerFlipType.setValue(type);
    m_styles.saveReaderStyle(ReaderStyleService::PagerFlipType, type);
}

void Configurationer::changeFontSize(double step)
{
    const double value = qBound(ReaderStyleService::minimumFontSize, m_fontSize.value() + step,
                                ReaderStyleService::maximumStoredFontSize);
    // The row is saved before the property changes, so a subscriber that lays out again on the new
    // size already finds it stored.
    m_styles.saveReaderStyle(ReaderStyleService::FontSize, float(value));
    m_fontSize.setValue(value);
}

void Configurationer::resetDefaultFontSize()
{
    m_styles.saveReaderStyle(ReaderStyleService::FontSize, float(ReaderStyleService::defaultFontSize));
    m_fontSize.setValue(ReaderStyleService::defaultFontSize);
}

void Configurationer::changeReaderColor(const ReaderColor &color)
{
    // Themes are compared by id alone. In night mode neither the row nor the property changes, so
    // the stored day theme is still there for changeNightMode(0) to restore.
    if (color._id() == m_readerColor.value()._id() || m_nightModeType == 1)
        return;
    m_styles.saveReaderStyle(ReaderStyleService::DayReaderColor, color._id());
    m_readerColor.setValue(color);
}

void Configurationer::changeNightMode(qint64 mode)
{
    // Mode and row are updated before the colour is assigned, so subscribers to the colour that
    // ask nightModeType() get the new mode.
    m_nightModeType = mode;
    m_styles.saveReaderStyle(ReaderStyleService::NightMode, mode);
    double darkness = 0;
    if (mode != 0) {
        m_readerColor.setValue(m_nightModeReaderColor);
        darkness = 1 - validBrightness(m_styles.floatForReaderStyle(ReaderStyleService::NightBrightness)).value_or(0);
    } else {
        m_readerColor.setValue(dayReaderColor());
        // The rows store brightness but the callback takes darkness: a stored 0.3 gives about 0.7,
        // and an unset day row gives 1 - 0.95 = 0.05.
        darkness = 1 - validBrightness(m_styles.floatForReaderStyle(ReaderStyleService::DayBrightness)).value_or(0.95);
    }
    if (m_setBrightness)
        m_setBrightness(darkness);
}

void Configurationer::changePageByVolumeKeyMode(qint64 mode)
{
    m_pageByVolumeKey.setValue(mode);
    m_styles.saveReaderStyle(ReaderStyleService::PageByVolumeKey, mode);
}

void Configurationer::changeLanguage()
{
    // Assigned even when the answer is the same as before, so subscribers hear about each call.
    m_isTC.setValue(m_languageSetting && m_languageSetting() > 0);
}
