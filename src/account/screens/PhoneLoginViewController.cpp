#include "account/screens/PhoneLoginViewController.h"

#include "account/AccountService.h"
#include "account/AccountViewModel.h"
#include "account/screens/RegisterViewController.h"
#include "account/settings/SettingService.h"
#include "foundation/screens/HudTips.h"
#include "foundation/screens/ScreenHelpers.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/MainClock.h"
#include "platform/NavigationController.h"
#include "platform/SocialLogin.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

using namespace AccountScreenKit;
using namespace std::chrono_literals;
namespace Hud = UIViewControllerHudTips;

namespace {
const QString kPhoneLoginAutoLogin = QStringLiteral("auto.login");
constexpr auto kGuestCloseDelay = 2000ms;
} // namespace

PhoneLoginViewController *PhoneLoginViewController::instance()
{
    return new PhoneLoginViewController;
}

PhoneLoginViewController::PhoneLoginViewController(QObject *parent) : platform::ViewController(parent)
{
}

PhoneLoginViewController::~PhoneLoginViewController()
{
    m_resultDisposable.dispose();
}

void PhoneLoginViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    // Opened from a page a landscape reader left turned, the form comes up in portrait.
    UIDeviceOrientation::turnPhoneBackToPortrait(view());
}

void PhoneLoginViewController::viewDidLoad()
{
    m_accountViewModel = &AccountService::sharedInstance().accountViewModel();
    platform::View *root = view();
    const qreal width = root->width();
    root->setBackgroundColor(Palette::screenGrey);
    const TopBar top = makeTopBar(root, width, QStringLiteral("帐号登录"), [this] { onReturnBtnTap(); });
    m_topTitleLable = top.titleLabel;

    const QFont font = AppFont::hyQiHei(15);
    const qreal fieldX = 80;
    makeLabel(root, QRectF(20, 94, 60, 40), localText(QStringLiteral("帐号：")), font);
    m_usernameField = makeField(root, QRectF(fieldX, 94, width - fieldX - 20, 40),
                                localText(QStringLiteral("用户名、邮箱地址都可")));
    makeLabel(root, QRectF(20, 146, 60, 40), localText(QStringLiteral("密码：")), font);
    m_passwordField = makeField(root, QRectF(fieldX, 146, width - fieldX - 20, 40), {}, true);

    m_loginBtn = makeButton(root, QRectF(20, 212, width - 40, 44), localText(QStringLiteral("登    录")));
    m_registerBtn = makeButton(root, QRectF(20, 268, width - 40, 44), localText(QStringLiteral("注    册")),
                               QColor(120, 160, 200));

    auto *thirdTitle = makeLabel(root, QRectF(20, 336, width - 40, 24), localText(QStringLiteral("使用第三方账号登录")),
                                 AppFont::hyQiHei(14), Palette::accountHint);
    thirdTitle->setTextAlignment(Qt::AlignCenter);
    // A platform whose sign-in is not on this machine has no button: it could only
    // fail. The shown ones share the row evenly; with none, the row's title goes too.
    QList<platform::Button *> shown;
    auto socialButton = [&](const char *platformName, const char *picture) {
        auto *button = new platform::Button(root);
        button->setImage(platform::imageNamed(LocaleService::sharedInstance().imageLocalString(QString::fromLatin1(picture))));
        const bool installed = platform::SocialLogin::shared().hasPlatform(QLatin1String(platformName));
        button->setVisible(installed);
        if (installed)
            shown << button;
        return button;
    };
    m_qqBtn = socialButton("qq", "login_qq.png");
    m_sinaBtn = socialButton("sina", "login_sina.png");
    m_fbBtn = socialButton("facebook", "login_fb.png");
    const qreal iconSize = 48;
    const qreal gap = (width - shown.size() * iconSize) / (shown.size() + 1);
    for (qsizetype slot = 0; slot < shown.size(); ++slot)
        shown.at(slot)->setFrame(QRectF(gap + slot * (iconSize + gap), 370, iconSize, iconSize));
    m_thirdLoginTitleLabel = thirdTitle;
    thirdTitle->setVisible(!shown.isEmpty());

    // Without a platform row the guest row moves up in its place.
    const qreal guestTop = shown.isEmpty() ? 336 : 444;
    m_autoLoginLine = new platform::View(QRectF(20, guestTop, width - 40, 0.5), root);
    m_autoLoginLine->setBackgroundColor(QColor(210, 210, 210));
    m_autoLoginTips = makeLabel(root, QRectF(20, guestTop + 12, width - 150, 36),
                                localText(QStringLiteral("以游客身份登录")), font, Palette::accountHint);
    m_autoLoginBtn = makeButton(root, QRectF(width - 120, guestTop + 12, 100, 36), localText(QStringLiteral("游客登录")),
                                Palette::accountHint);
    const bool guestShown = SettingService::sharedInstance().integerForKey(kPhoneLoginAutoLogin) != 0;
    m_autoLoginBtn->setVisible(guestShown);
    m_autoLoginTips->setVisible(guestShown);
    m_autoLoginLine->setVisible(guestShown);

    connect(m_loginBtn, &platform::Button::touchUpInside, this, &PhoneLoginViewController::onLoginBtnTap);
    connect(m_registerBtn, &platform::Button::touchUpInside, this, &PhoneLoginViewController::onRegBtnTap);
    connect(m_qqBtn, &platform::Button::touchUpInside, this, &PhoneLoginViewController::onQQBtnTap);
    connect(m_sinaBtn, &platform::Button::touchUpInside, this, &PhoneLoginViewController::onSinaBtnTap);
    connect(m_fbBtn, &platform::Button::touchUpInside, this, &PhoneLoginViewController::onFbBtnTap);
    connect(m_autoLoginBtn, &platform::Button::touchUpInside, this, &PhoneLoginViewController::loginAsGuest);
    connect(m_usernameField, &platform::TextField::textChanged, this, &PhoneLoginViewController::updateLoginButton);
    connect(m_passwordField, &platform::TextField::textChanged, this, &PhoneLoginViewController::updateLoginButton);
    connect(m_usernameField, &platform::TextField::returnPressed, this, [this] { m_passwordField->becomeFirstResponder(); });
    connect(m_passwordField, &platform::TextField::returnPressed, this, &PhoneLoginViewController::onLoginBtnTap);
    updateLoginButton();

    m_resultDisposable.dispose();
    m_resultDisposable = m_accountViewModel->accountLoginResultSignal().subscribe(
        [guard = QPointer<PhoneLoginViewController>(this)](const QString &result) {
            if (guard)
                guard->handleResult(result);
        });
}

void PhoneLoginViewController::updateLoginButton()
{
    // What is typed counts as it is: a blank is a character.
    setButtonEnabled(m_loginBtn, !m_usernameField->text().isEmpty() && !m_passwordField->text().isEmpty());
}

void PhoneLoginViewController::handleResult(const QString &result)
{
    Hud::hud_hide(this);
    if (result == QLatin1String("200")) {
        if (m_accountViewModel->loginType() == AccountViewModel::Guest) {
            platform::MainClock::after(
                kGuestCloseDelay, [this] { onReturnBtnTap(); }, this);
            return;
        }
        resetText();
        resetResponder();
        if (navigationController())
            navigationController()->popViewController(true);
        return;
    }
    Hud::hud_showMessage(this, result, 1.5);
}

void PhoneLoginViewController::onLoginBtnTap()
{
    const QString name = m_usernameField->text();
    const QString password = m_passwordField->text();
    if (name.isEmpty() || password.isEmpty()) {
        Hud::hud_showNormalTips(this, localText(QStringLiteral("用户名和密码不能为空")));
        return;
    }
    resetResponder();
    Hud::hud_showMessage(this, localText(QStringLiteral("正在登录...")));
    m_accountViewModel->loginByAccountUser(name, password);
}

void PhoneLoginViewController::loginAsGuest()
{
    if (SettingService::sharedInstance().integerForKey(kPhoneLoginAutoLogin) != 1)
        return;
    Hud::hud_show(this);
    m_accountViewModel->loginByVisitor();
    platform::MainClock::after(
        kGuestCloseDelay, [this] { onReturnBtnTap(); }, this);
}

void PhoneLoginViewController::onQQBtnTap()
{
    Hud::hud_showSlowTips(this, localText(QStringLiteral("正在登录...")));
    m_accountViewModel->loginByThird(AccountViewModel::QQ);
}

void PhoneLoginViewController::onSinaBtnTap()
{
    Hud::hud_showSlowTips(this, localText(QStringLiteral("正在登录...")));
    m_accountViewModel->loginByThird(AccountViewModel::Weibo);
}

void PhoneLoginViewController::onFbBtnTap()
{
    Hud::hud_showSlowTips(this, localText(QStringLiteral("正在登录...")));
    m_accountViewModel->loginByThird(AccountViewModel::Facebook);
}

void PhoneLoginViewController::onRegBtnTap()
{
    if (navigationController())
        navigationController()->pushViewController(RegisterViewController::instance(), true);
}

void PhoneLoginViewController::onReturnBtnTap()
{
    resetText();
    resetResponder();
    platform::NavigationController *nav = navigationController();
    // The page may have been popped already (a login result, then the guest timer).
    if (nav && nav->topViewController() == this)
        nav->popViewController(true);
}

void PhoneLoginViewController::resetText()
{
    m_usernameField->setText(QString());
    m_passwordField->setText(QString());
}

void PhoneLoginViewController::resetResponder()
{
    m_usernameField->resignFirstResponder();
    m_passwordField->resignFirstResponder();
}
