#include "shell/ReaderColor.h"

#include "foundation/values/UIColorExtension.h"

ReaderColor::ReaderColor(qint64 id, const QString &backgroundColorHexString, const QString &fontColorHexString)
    : m_id(id), m_backgroundColorHexString(backgroundColorHexString), m_fontColorHexString(fontColorHexString)
{
}

QColor ReaderColor::backgroundColor() const
{
    return colorFromHexString(m_backgroundColorHexString);
}

QColor ReaderColor::fontColor() const
{
    return colorFromHexString(m_fontColorHexString);
}

QColor ReaderColor::colorFromHexString(const QString &text)
{
    if (text.isNull())
        return {};
    return UIColorExtension::colorWithHexString(text);
}
