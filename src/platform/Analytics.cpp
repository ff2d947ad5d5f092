#include "platform/Analytics.h"

namespace platform {

Analytics &Analytics::shared()
{
    static Analytics instance;
    return instance;
}

void Analytics::beginLogPageView(const QString &page)
{
    if (m_started)
        m_events << QStringLiteral("begin:") + page;
}

void Analytics::endLogPageView(const QString &page)
{
    if (m_started)
        m_events << QStringLiteral("end:") + page;
}

} // namespace platform
