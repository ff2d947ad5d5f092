#include "author/phone/KeyboardFollower.h"

#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"

#include <QRectF>

KeyboardFollower::KeyboardFollower(std::function<void(qreal)> follow) : m_follow(std::move(follow))
{
}

KeyboardFollower::~KeyboardFollower()
{
    stop();
}

void KeyboardFollower::start()
{
    if (m_following)
        return;
    m_following = true;
    auto &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::Keyboard::willShowNotification, [this](const platform::Notification &notice) {
        m_follow(notice.userInfo.value(QStringLiteral("frame")).toRectF().height());
    });
    center.addObserver(this, platform::Keyboard::willHideNotification,
                       [this](const platform::Notification &) { m_follow(0); });
}

void KeyboardFollower::stop()
{
    if (!m_following)
        return;
    m_following = false;
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}
