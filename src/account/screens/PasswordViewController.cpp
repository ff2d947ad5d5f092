#include "account/screens/PasswordViewController.h"

#include "account/screens/AccountHeaderView.h"
#include "account/screens/AvatarChangeFlow.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

PasswordViewController *PasswordViewController::instance()
{
    return new PasswordViewController;
}

PasswordViewController::PasswordViewController(QObject *parent) : platform::ViewController(parent)
{
}

PasswordViewController::~PasswordViewController() = default;

void PasswordViewController::viewDidLoad()
{
    platform::View *root = view();
    const qreal width = root->width();
    root->setBackgroundColor(Palette::screenGrey);
    root->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { onViewTap(); }, this));
    makeTopBar(root, width, QStringLiteral("我的帐户"), [this] { onReturnBtnTap(); });

    auto *container = new platform::View(QRectF(0, kBarHeight, width, 90), root);
    m_accountHeaderView = AccountHeaderView::instance();
    container->addSubview(m_accountHeaderView);
    m_accountHeaderView->setFrame(container->bounds());
    m_accountHeaderView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_accountHeaderView->showInfo();
    m_accountHeaderView->enableTapAvatar(true);
    m_accountHeaderView->setTapAvatarBlock([this](AccountHeaderView *) { onLogoTap(); });
    m_avatarChange = new AvatarChangeFlow(
        this, [this](const QImage &image) { m_accountHeaderView->logoImageView()->setImage(image); });

    const QFont font = AppFont::hyQiHei(15);
    const qreal labelWidth = 95;
    qreal y = kBarHeight + 90 + 20;
    auto row = [&](const char *label) {
        auto *title = makeLabel(root, QRectF(10, y, labelWidth, 40), localText(QString::fromUtf8(label)), font);
        title->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        platform::TextField *field = makeField(root, QRectF(10 + labelWidth + 5, y, width - labelWidth - 35, 40), {}, true);
        connect(field, &platform::TextField::textChanged, this, &PasswordViewController::updateCommitButton);
        y += 52;
        return field;
    };
    m_oldPasswordField = row("旧密码:");
    m_passwordField = row("新密码:");
    m_rePasswordField = row("确认新密码:");
    const qreal buttonWidth = (width - 60) / 2;
    m_commitBtn = makeButton(root, QRectF(20, y + 12, buttonWidth, 44), localText(QStringLiteral("确定修改")));
    m_cancleBtn = makeButton(root, QRectF(40 + buttonWidth, y + 12, buttonWidth, 44), localText(QStringLiteral("重置")),
                             Palette::accountHint);
    connect(m_commitBtn, &platform::Button::touchUpInside, this, &PasswordViewController::onChgPwdBtnTap);
    connect(m_cancleBtn, &platform::Button::touchUpInside, this, &PasswordViewController::onCancelBtnTap);
    updateCommitButton();
}

void PasswordViewController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    if (m_accountHeaderView)
        m_accountHeaderView->showInfo();
}

void PasswordViewController::updateCommitButton()
{
    const QString next = m_passwordField->text();
    setButtonEnabled(m_commitBtn, !m_oldPasswordField->text().isEmpty() && !next.isEmpty()
                                      && !m_rePasswordField->text().isEmpty() && next == m_rePasswordField->text());
}

void PasswordViewController::onChgPwdBtnTap()
{
    const QString old = m_oldPasswordField->text();
    const QString next = m_passwordField->text();
    const QString repetition = m_rePasswordField->text();
    if (NSStringExtension::isEmpty(old) || NSStringExtension::isEmpty(next) || NSStringExtension::isEmpty(repetition)) {
        Hud::hud_showNormalTips(this, localText(QStringLiteral("密码不能为空")));
        return;
    }
    if (next != repetition) {
        Hud::hud_showNormalTips(this, localText(QStringLiteral("确认密码不一致")));
        return;
    }
    resetResponder();
    Hud::hud_showMessage(this, localText(QStringLiteral("正在提交...")));
    if (!m_userUpdateClient) {
        m_userUpdateClient = std::make_unique<UpdateUserPutClient>();
        m_userUpdateClient->setDelegate(this);
    }
    m_userUpdateClient->updatePassword(old, next);
}

void PasswordViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_userUpdateClient.get())
        return;
    Hud::hud_hide(this);
    if (response.accepted(AnswerRule::NetworkEnvelope)) {
        resetText();
        resetResponder();
        if (platform::NavigationController *nav = navigationController()) {
            const QList<platform::ViewController *> stack = nav->viewControllers();
            if (!stack.isEmpty())
                nav->popToViewController(stack.first(), true);
        }
        return;
    }
    const QString message = statusMessage(response);
    Hud::hud_showNormalTips(this, message.isEmpty() ? localText(QStringLiteral("修改密码失败,请稍候再试")) : message);
}

void PasswordViewController::onCancelBtnTap()
{
    resetText();
    resetResponder();
}

void PasswordViewController::onReturnBtnTap()
{
    resetText();
    resetResponder();
    platform::NavigationController *nav = navigationController();
    if (nav && nav->topViewController() == this)
        nav->popViewController(true);
}

void PasswordViewController::onViewTap()
{
    resetResponder();
}

void PasswordViewController::onLogoTap()
{
    resetText();
    resetResponder();
    m_avatarChange->start();
}

void PasswordViewController::resetText()
{
    for (platform::TextField *field : {m_oldPasswordField, m_passwordField, m_rePasswordField})
        field->setText(QString());
}

void PasswordViewController::resetResponder()
{
    for (platform::TextField *field : {m_oldPasswordField, m_passwordField, m_rePasswordField})
        field->resignFirstResponder();
}
