#include "social/composer/PublicDynamicToolViewModel.h"

PublicDynamicToolViewModel::PublicDynamicToolViewModel(quint64 toolType)
{
    initWithPublicDynamicToolType(toolType);
}

void PublicDynamicToolViewModel::initWithPublicDynamicToolType(quint64 toolType)
{
    m_dataArray.clear();
    m_toolType = toolType;
    const auto entry = [](const QString &name) { return QVariantMap{{QStringLiteral("name"), name}}; };
    m_dataArray << entry(kFacial);
    if (toolType != 1)
        m_dataArray << entry(kImage);
    m_dataArray << entry(kAbout) << entry(kTitle);
}

QString PublicDynamicToolViewModel::nameAt(int index) const
{
    return index >= 0 && index < m_dataArray.size() ? m_dataArray.at(index).value(QStringLiteral("name")).toString()
                                                    : QString();
}

void PublicDynamicToolViewModel::cellPress(int index, bool isSelected)
{
    const QString name = nameAt(index);
    if (name == kFacial)
        m_facialBtn.sendNext(QVariant(isSelected));
    else if (name == kImage)
        m_imageBtn.sendNext(QVariant());
    else if (name == kAbout)
        m_aboutBtn.sendNext(QVariant());
    else if (name == kTitle)
        m_titleBtn.sendNext(QVariant());
}
