#include "account/screens/AccountLoginFooterView.h"

#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "account/screens/RegisterViewController.h"
#include "account/settings/SettingService.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/SocialLogin.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

#include <tuple>

using namespace AccountScreenKit;

namespace {
const QString kAutoLogin = QStringLiteral("auto.login");
constexpr qreal kSocialSize = 56;
} // namespace

AccountLoginFooterView::AccountLoginFooterView(const QRectF &frame, QWidget *parent)
    : ZRBaseView(frame, parent), m_accountViewModel(&AccountService::sharedInstance().accountViewModel())
{
    setBackgroundColor(Qt::transparent);
    m_loginBtn = makeButton(this, QRectF(), localText(QStringLiteral("登录")));
    m_registerBtn = makeButton(this, QRectF(), localText(QStringLiteral("注册")), QColor(120, 160, 200));
    m_thirdLoginTitleLabel = makeLabel(this, QRectF(), localText(QStringLiteral("使用第三方账号登录")), AppFont::hyQiHei(16),
                                       Palette::accountHint);
    m_thirdLoginTitleLabel->setTextAlignment(Qt::AlignCenter);
    auto social = [this](const char *picture, const char *title, platform::Label *&label) {
        auto *button = new platform::Button(QRectF(0, 0, kSocialSize, kSocialSize), this);
        button->setImage(platform::imageNamed(LocaleService::sharedInstance().imageLocalString(QString::fromLatin1(picture))));
        button->layer()->setCornerRadius(kSocialSize / 2);
        button->layer()->setMasksToBounds(true);
        label = makeLabel(this, QRectF(), localText(QString::fromUtf8(title)), AppFont::hyQiHei(13), QColor(120, 120, 120));
        label->setTextAlignment(Qt::AlignCenter);
        return button;
    };
    m_sinaBtn = social("login_sina.png", "新浪微博", m_sinaLabel);
    m_qqBtn = social("login_qq.png", "腾讯QQ", m_qqLabel);
    m_fbBtn = social("login_fb.png", "Facebook", m_fbLabel);

    m_autoLoginBGView = new platform::View(QRectF(), this);
    m_autoLoginBGView->setBackgroundColor(Qt::white);
    m_autoLoginTitleLabel = makeLabel(m_autoLoginBGView, QRectF(), localText(QStringLiteral("以游客身份登录")),
                                      AppFont::hyQiHei(16), Palette::mineRowText);
    m_autoLoginBtn = makeButton(m_autoLoginBGView, QRectF(0, 0, 100, 36), localText(QStringLiteral("游客登录")),
                                Palette::accountHint);

    // A platform's sign-in shows only where it is installed (the QQ application, and
    // here any platform's sign-in): without it the button could only fail. With none,
    // the row's title goes too.
    const bool qqInstalled = platform::SocialLogin::shared().hasPlatform(QStringLiteral("qq"));
    Log::info(qqInstalled ? QStringLiteral("install--") : QStringLiteral("no---"));
    bool anyInstalled = false;
    for (const auto &[name, button, label] :
         {std::tuple(QStringLiteral("sina"), m_sinaBtn, m_sinaLabel), std::tuple(QStringLiteral("qq"), m_qqBtn, m_qqLabel),
          std::tuple(QStringLiteral("facebook"), m_fbBtn, m_fbLabel)}) {
        const bool installed = platform::SocialLogin::shared().hasPlatform(name);
        button->setVisible(installed);
        label->setVisible(installed);
        anyInstalled = anyInstalled || installed;
    }
    m_thirdLoginTitleLabel->setVisible(anyInstalled);
    m_autoLoginBGView->setVisible(SettingService::sharedInstance().integerForKey(kAutoLogin) != 0);

    connect(m_loginBtn, &platform::Button::touchUpInside, this, &AccountLoginFooterView::loginBtnPress);
    connect(m_registerBtn, &platform::Button::touchUpInside, this, &AccountLoginFooterView::regiseterBtnPress);
    connect(m_sinaBtn, &platform::Button::touchUpInside, this, &AccountLoginFooterView::sinaLoginBtnPress);
    connect(m_qqBtn, &platform::Button::touchUpInside, this, &AccountLoginFooterView::qqLoginBtnPress);
    connect(m_fbBtn, &platform::Button::touchUpInside, this, &AccountLoginFooterView::facebookLoginBtnPress);
    connect(m_autoLoginBtn, &platform::Button::touchUpInside, this, &AccountLoginFooterView::loginAsGuest);

    m_resultDisposable = m_accountViewModel->accountLoginResultSignal().subscribe(
        [guard = QPointer<AccountLoginFooterView>(this)](const QString &result) {
            if (guard)
                guard->handleResult(result);
        });
    setNeedsLayout();
}

AccountLoginFooterView::~AccountLoginFooterView()
{
    m_resultDisposable.dispose();
}

void AccountLoginFooterView::layoutSubviews()
{
    const qreal w = width();
    const qreal buttonWidth = std::min(360.0, w - 40);
    const qreal x = (w - buttonWidth) / 2;
    m_loginBtn->setFrame(QRectF(x, 20, buttonWidth, 44));
    m_registerBtn->setFrame(QRectF(x, 76, buttonWidth, 44));
    for (platform::Button *button : {m_loginBtn, m_registerBtn})
        button->layer()->setCornerRadius(22);
    m_thirdLoginTitleLabel->setFrame(QRectF(20, 140, w - 40, 24));
    // The shown platforms share the row evenly.
    QList<QPair<platform::Button *, platform::Label *>> shown;
    for (const auto &pair : {qMakePair(m_sinaBtn, m_sinaLabel), qMakePair(m_qqBtn, m_qqLabel), qMakePair(m_fbBtn, m_fbLabel)}) {
        if (!pair.first->isHidden())
            shown << pair;
    }
    const qreal slot = std::min(120.0, (w - 40) / std::max<qsizetype>(1, shown.size()));
    qreal left = (w - slot * shown.size()) / 2;
    for (const auto &pair : shown) {
        pair.first->setFrame(QRectF(left + (slot - kSocialSize) / 2, 176, kSocialSize, kSocialSize));
        pair.second->setFrame(QRectF(left, 236, slot, 20));
        left += slot;
    }
    // Without a platform row the guest row moves up in its place.
    m_autoLoginBGView->setFrame(QRectF(0, shown.isEmpty() ? 140 : 272, w, 52));
    m_autoLoginTitleLabel->setFrame(QRectF(20, 0, w - 160, 52));
    m_autoLoginBtn->setFrame(QRectF(w - 120, 8, 100, 36));
    m_autoLoginBtn->layer()->setCornerRadius(18);
}

void AccountLoginFooterView::handleResult(const QString &result)
{
    hideHUD();
    if (result == QLatin1String("200")) {
        platform::NotificationCenter::defaultCenter().post(AccountService::kLoginOrLogoutNotification);
        return;
    }
    // The form or panel holding the footer tells a failure over its whole view; a
    // second tip in the footer would lie over that one and garble both texts.
    if (!m_delegate)
        UIViewHudTips::hud_showMessage(this, result, 1.5);
}

void AccountLoginFooterView::loginBtnPress()
{
    if (m_delegate)
        m_delegate->AccountLoginFooterViewLoginPress();
}

void AccountLoginFooterView::regiseterBtnPress()
{
    platform::ViewController *from = fromVC();
    if (!from || !from->navigationController())
        return;
    RegisterViewController *form = RegisterViewController::instance();
    if (m_isHideNavBg)
        form->setNavHeadViewHide(true, localText(QStringLiteral("帐号注册")));
    from->navigationController()->pushViewController(form, true);
}

void AccountLoginFooterView::thirdLogin(qint64 kind)
{
    UIViewZRProgressHUB::showHUDWithDetailText(this, localText(QStringLiteral("正在登录...")));
    m_accountViewModel->loginByThird(kind);
}

void AccountLoginFooterView::sinaLoginBtnPress()
{
    thirdLogin(AccountViewModel::Weibo);
}

void AccountLoginFooterView::qqLoginBtnPress()
{
    thirdLogin(AccountViewModel::QQ);
}

void AccountLoginFooterView::facebookLoginBtnPress()
{
    thirdLogin(AccountViewModel::Facebook);
}

void AccountLoginFooterView::loginAsGuest()
{
    if (SettingService::sharedInstance().integerForKey(kAutoLogin) == 1)
        m_accountViewModel->loginByVisitor();
}
