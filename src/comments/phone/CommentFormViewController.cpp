#include "comments/phone/CommentFormViewController.h"

#include "foundation/screens/HudTips.h"
#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"

CommentFormViewController::~CommentFormViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void CommentFormViewController::viewWillAppear(bool)
{
    if (m_observingKeyboard)
        return;
    m_observingKeyboard = true;
    auto &center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::Keyboard::willShowNotification, [this](const platform::Notification &notice) {
        keyboardWillShow(notice.userInfo.value(QStringLiteral("frame")).toRectF());
    });
    center.addObserver(this, platform::Keyboard::willHideNotification,
                       [this](const platform::Notification &) { keyboardWillHide(); });
}

void CommentFormViewController::viewDidDisappear(bool)
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_observingKeyboard = false;
}

void CommentFormViewController::showTip(const QString &text)
{
    platform::ViewController *host = parentViewController();
    UIViewHudTips::hud_showNormalTips(host ? host->view() : view(), text);
}
