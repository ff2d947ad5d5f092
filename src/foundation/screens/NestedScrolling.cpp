#include "foundation/screens/NestedScrolling.h"

#include "platform/NotificationCenter.h"

void NestedScrolling::post(const QString &name)
{
    platform::NotificationCenter::defaultCenter().post(name, nullptr, {{canScrollKey, QStringLiteral("1")}});
}

NestedScrollParent::NestedScrollParent()
{
    platform::NotificationCenter::defaultCenter().addObserver(
        this, NestedScrolling::outOfTopNotification, [this](const platform::Notification &notification) {
            if (notification.userInfo.value(NestedScrolling::canScrollKey).toString() == QLatin1String("1"))
                m_canScroll = true;
        });
}

NestedScrollParent::~NestedScrollParent()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

qreal NestedScrollParent::didScroll(qreal offsetY, qreal pinY)
{
    const qreal kept = (!m_canScroll || offsetY >= pinY) ? pinY : offsetY;
    const bool pinned = kept >= pinY;
    if (pinned && !m_pinned) {
        m_pinned = true;
        m_canScroll = false;
        NestedScrolling::post(NestedScrolling::intoTopNotification);
    }
    m_pinned = pinned;
    return kept;
}
