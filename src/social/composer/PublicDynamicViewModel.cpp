#include "social/composer/PublicDynamicViewModel.h"

#include "foundation/values/NSStringExtension.h"

void PublicDynamicViewModel::reSetContentString(const QString &string)
{
    if (string == m_contentString && !string.isNull())
        return;
    m_contentString = NSStringExtension::isEmpty(string) ? QStringLiteral("") : string;
    m_contentChange.sendNext(QVariant());
}

void PublicDynamicViewModel::appendContentString(const QString &string)
{
    m_contentString += string;
    m_contentChange.sendNext(QVariant());
}

void PublicDynamicViewModel::changeKeyboadType(qint64 type)
{
    if (m_keyboadType.value() != type)
        m_keyboadType.setValue(type);
}
