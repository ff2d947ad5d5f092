#pragma once
// The novel reader's stored settings, rows "ReadStyle<n>" of the settings store, and
// the text attributes chapters are laid out with. The attributes are built once and
// handed out unchanged until the next write through this service, since pagination
// asks for them on every page.

#include "platform/AttributedString.h"

#include <QString>

#include <optional>

class AppConfig;
class ReaderColor;
class SettingService;

class ReaderStyleService {
public:
    // The rows, by number.
    enum Style : qint64 {
        DayReaderColor = 1,
        FontSize = 3,
        AutoPagingInterval = 5,
        DayBrightness = 7,
        PagerFlipType = 8,
        NightMode = 9,
        NightBrightness = 10,
        PageByVolumeKey = 11,
        LeftHandMode = 12,
    };

    static constexpr double defaultFontSize = 18;
    // Font sizes are laid out within these limits. The font board's steps are stored up
    // to maximumStoredFontSize: above maximumFontSize they change the stored size, not the
    // laid-out one.
    static constexpr double minimumFontSize = 14;
    static constexpr double maximumFontSize = 22;
    static constexpr double maximumStoredFontSize = 24;
    static constexpr qreal lineSpacing = 8;
    static constexpr qreal titleFontSizeIncrease = 4;
    static constexpr qreal imageParagraphSpacing = 10;

    static ReaderStyleService &sharedInstance();

    ReaderStyleService(SettingService &settings, const AppConfig &config);
    ReaderStyleService(const ReaderStyleService &) = delete;
    ReaderStyleService &operator=(const ReaderStyleService &) = delete;

    static QString readStyleKey(qint64 style);

    // Floats are stored as the shortest text of the 32-bit float ("18", "0.95").
    void saveReaderStyle(qint64 style, float value);
    void saveReaderStyle(qint64 style, qint64 value);
    // Nothing is written for a colour without a hex text (an invalid colour).
    void saveReaderStyle(qint64 style, const QColor &color);
    // 0 when the row is missing or holds no number.
    float floatForReaderStyle(qint64 style) const;
    qint64 integerForReaderStyle(qint64 style) const;

    // The stored font size within the layout limits; a missing size stores the default.
    double fontSize();

    // The theme the attributes use: the night theme in night mode, otherwise the
    // configuration's theme with the stored id (none when the configuration lacks it).
    std::optional<ReaderColor> currentReaderColor() const;
    static ReaderColor nightModeReaderColor();

    const platform::TextAttributes &attrsDictionary();
    const platform::TextAttributes &titleAttrsDictionary();
    const platform::TextAttributes &imageDictionary();
    void resetStyle();

private:
    platform::TextAttributes textAttributes(double size) const;

    SettingService &m_settings;
    const AppConfig &m_config;
    std::optional<platform::TextAttributes> m_attrs;
    std::optional<platform::TextAttributes> m_titleAttrs;
    std::optional<platform::TextAttributes> m_imageAttrs;
};
