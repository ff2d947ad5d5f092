#include "reader/engine/ReaderStyleService.h"

#include "account/settings/SettingService.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/UIColorExtension.h"
#include "platform/Log.h"
#include "shell/AppConfig.h"
#include "shell/ReaderColor.h"

#include <charconv>

namespace {

QString shortestText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

QString hexText(const QColor &color)
{
    return color.isValid() ? UIColorExtension::hexString(color) : QString();
}

} // namespace

ReaderStyleService &ReaderStyleService::sharedInstance()
{
    static ReaderStyleService service(SettingService::sharedInstance(), AppConfig::sharedInstance());
    return service;
}

ReaderStyleService::ReaderStyleService(SettingService &settings, const AppConfig &config)
    : m_settings(settings), m_config(config)
{
}

QString ReaderStyleService::readStyleKey(qint64 style)
{
    return QStringLiteral("ReadStyle") + QString::number(style);
}

void ReaderStyleService::saveReaderStyle(qint64 style, float value)
{
    m_settings.saveValue(shortestText(value), readStyleKey(style));
    resetStyle();
}

void ReaderStyleService::saveReaderStyle(qint64 style, qint64 value)
{
    m_settings.saveValue(QString::number(value), readStyleKey(style));
    resetStyle();
}

void ReaderStyleService::saveReaderStyle(qint64 style, const QColor &color)
{
    const QString text = hexText(color);
    if (text.isEmpty())
        return;
    m_settings.saveValue(text, readStyleKey(style));
    resetStyle();
}

float ReaderStyleService::floatForReaderStyle(qint64 style) const
{
    bool ok = false;
    const float value = m_settings.valueForKey(readStyleKey(style)).trimmed().toFloat(&ok);
    return ok ? value : 0;
}

qint64 ReaderStyleService::integerForReaderStyle(qint64 style) const
{
    return m_settings.integerForKey(readStyleKey(style));
}

double ReaderStyleService::fontSize()
{
    const float stored = floatForReaderStyle(FontSize);
    if (stored <= 0.01f) {
        saveReaderStyle(FontSize, float(defaultFontSize));
        return defaultFontSize;
    }
    return qBound(minimumFontSize, double(stored), maximumFontSize);
}

ReaderColor ReaderStyleService::nightModeReaderColor()
{
    return ReaderColor(ReaderColor::NightModeId, QStringLiteral("#FF393939"), QStringLiteral("#FFCCCCCC"));
}

std::optional<ReaderColor> ReaderStyleService::currentReaderColor() const
{
    if (integerForReaderStyle(NightMode) == 1)
        return nightModeReaderColor();
    return m_config.readerColorWithId(integerForReaderStyle(DayReaderColor));
}

platform::TextAttributes ReaderStyleService::textAttributes(double size) const
{
    platform::TextAttributes attributes;
    if (const std::optional<ReaderColor> theme = currentReaderColor())
        attributes.foregroundColor = theme->fontColor();
    attributes.font = AppFont::hyQiHei(qreal(float(size)));
    attributes.lineSpacing = lineSpacing;
    Log::info(QStringLiteral("hexString==================  ") + hexText(attributes.foregroundColor.value_or(QColor())));
    return attributes;
}

const platform::TextAttributes &ReaderStyleService::attrsDictionary()
{
    if (!m_attrs)
        m_attrs = textAttributes(fontSize());
    return *m_attrs;
}

const platform::TextAttributes &ReaderStyleService::titleAttrsDictionary()
{
    if (!m_titleAttrs)
        m_titleAttrs = textAttributes(fontSize() + titleFontSizeIncrease);
    return *m_titleAttrs;
}

const platform::TextAttributes &ReaderStyleService::imageDictionary()
{
    if (!m_imageAttrs) {
        platform::TextAttributes attributes;
        attributes.alignment = Qt::AlignHCenter;
        attributes.paragraphSpacing = imageParagraphSpacing;
        m_imageAttrs = attributes;
    }
    return *m_imageAttrs;
}

void ReaderStyleService::resetStyle()
{
    m_attrs.reset();
    m_titleAttrs.reset();
    m_imageAttrs.reset();
}
