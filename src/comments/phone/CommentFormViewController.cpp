#include "comments/phone/CommentFormViewController.h"

#include "comments/phone/CommentLook.h"
#include "foundation/screens/HudTips.h"
#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/View.h"
#include "shell/LocaleService.h"

#include <QPointer>

CommentFormViewController::~CommentFormViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void CommentFormViewController::loadRootWithBackdrop(int alpha, std::function<void(platform::View *)> tapped)
{
    platform::ViewController::loadView();
    m_backgroundView = new platform::View;
    m_backgroundView->setBackgroundColor(QColor(0, 0, 0, alpha));
    m_backgroundView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [tapped = std::move(tapped)](platform::TapGestureRecognizer *tap) { tapped(tap->view()); }, m_backgroundView));
    view()->addSubview(m_backgroundView);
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

void CommentFormViewController::viewDidLayoutSubviews()
{
    m_backgroundView->setFrame(view()->bounds());
}

void CommentFormViewController::showTip(const QString &text)
{
    platform::ViewController *host = parentViewController();
    UIViewHudTips::hud_showNormalTips(host ? host->view() : view(), text);
}

bool CommentFormViewController::refusedWithTip(const std::optional<QString> &refusal)
{
    if (refusal)
        showTip(*refusal);
    return refusal.has_value();
}

void CommentFormViewController::showSending()
{
    UIViewHudTips::hud_show(view());
}

void CommentFormViewController::hearPostAnswers(platform::reactive::Signal<QVariantMap> answers, std::function<void()> accepted)
{
    QPointer<CommentFormViewController> self(this);
    answers
        .subscribe([self, accepted = std::move(accepted)](const QVariantMap &result) {
            if (!self)
                return;
            UIViewHudTips::hud_hide(self->view());
            if (result.value(QStringLiteral("code")).toLongLong() == 1) {
                self->showTip(localText("发表成功"));
                accepted();
                return;
            }
            self->showTip(localText(result.value(QStringLiteral("msg")).toString()));
        })
        .disposedWith(this);
}
