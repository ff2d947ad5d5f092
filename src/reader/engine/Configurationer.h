#pragma once
// The reader settings the reader follows live, as observable properties. They are
// loaded from the "ReadStyle" rows once, at creation; afterwards the change operations
// keep property and row in step, each within its limits. Plain setters change only the
// property. Main thread.

#include "platform/reactive/Property.h"
#include "shell/ReaderColor.h"

#include <functional>

class AppConfig;
class ReaderStyleService;

class Configurationer {
public:
    static constexpr double defaultAutoPagingInterval = 10;
    static constexpr double minimumAutoPagingInterval = 2;
    static constexpr double maximumAutoPagingInterval = 20;

    static Configurationer &sharedInstance();

    // `languageSetting` answers "is.tc"; `setBrightness` takes the darkness (0..1) of
    // the application's dimming overlay.
    Configurationer(ReaderStyleService &styles, const AppConfig &config, std::function<qint64()> languageSetting,
                    std::function<void(double)> setBrightness = {});
    ~Configurationer();
    Configurationer(const Configurationer &) = delete;
    Configurationer &operator=(const Configurationer &) = delete;

    const platform::reactive::Property<double> &autoPagingIntervalInSeconds() const { return m_interval; }
    const platform::reactive::Property<qint64> &pagerFlipType() const { return m_pagerFlipType; }
    // As last set: the laid-out size is the same, both kept within the layout limits.
    const platform::reactive::Property<double> &fontSize() const { return m_fontSize; }
    const platform::reactive::Property<ReaderColor> &readerColor() const { return m_readerColor; }
    const platform::reactive::Property<bool> &isTC() const { return m_isTC; }
    const platform::reactive::Property<qint64> &pageByVolumeKeyModel() const { return m_pageByVolumeKey; }
    const ReaderColor &nightModeReaderColor() const { return m_nightModeReaderColor; }
    qint64 nightModeType() const { return m_nightModeType; }

    void setPagerFlipType(qint64 value) { m_pagerFlipType.setValue(value); }
    void setFontSize(double value) { m_fontSize.setValue(value); }
    void setReaderColor(const ReaderColor &value) { m_readerColor.setValue(value); }
    // The application's overlay, installed by whoever owns it.
    void setBrightnessHandler(std::function<void(double)> handler) { m_setBrightness = std::move(handler); }

    void changeAutoPagingSpeed(double step);
    void changePagerFlipTypt(qint64 type);
    void changeFontSize(double step);
    void resetDefaultFontSize();
    // Ignored in night mode and for the theme already in use.
    void changeReaderColor(const ReaderColor &color);
    void changeNightMode(qint64 mode);
    void changePageByVolumeKeyMode(qint64 mode);
    // Reads "is.tc" again (on "changeLanguage").
    void changeLanguage();

private:
    ReaderColor dayReaderColor() const;

    ReaderStyleService &m_styles;
    const AppConfig &m_config;
    std::function<qint64()> m_languageSetting;
    std::function<void(double)> m_setBrightness;
    platform::reactive::Property<double> m_interval;
    platform::reactive::Property<qint64> m_pagerFlipType;
    platform::reactive::Property<double> m_fontSize;
    platform::reactive::Property<ReaderColor> m_readerColor;
    platform::reactive::Property<bool> m_isTC;
    platform::reactive::Property<qint64> m_pageByVolumeKey;
    ReaderColor m_nightModeReaderColor;
    qint64 m_nightModeType = 0;
};
