#include "account/screens/RegisterViewController.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/NSStringExtension.h"
#include "foundation/values/Palette.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

#include <QRegularExpression>

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

RegisterViewController *RegisterViewController::instance()
{
    return new RegisterViewController;
}

RegisterViewController::RegisterViewController(QObject *parent) : platform::ViewController(parent)
{
}

RegisterViewController::~RegisterViewController()
{
    if (m_client)
        m_client->setDelegate(nullptr);
    // The back button sits on the stack's bar, which outlives the form.
    delete m_backButton.data();
}

void RegisterViewController::setNavHeadViewHide(bool hide, const QString &titleText)
{
    m_navHeadViewHide = hide;
    m_titleText = titleText.isEmpty() ? QStringLiteral("帐号注册") : titleText;
}

bool RegisterViewController::validateEmail(const QString &text)
{
    if (text.isNull())
        return false;
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}")));
    return pattern.match(text).hasMatch();
}

QList<platform::TextField *> RegisterViewController::fields() const
{
    return {m_usernameField, m_nickNameField, m_emailField, m_passwordField, m_repasswordField};
}

void RegisterViewController::viewDidLoad()
{
    platform::View *root = view();
    const qreal width = root->width();
    root->setBackgroundColor(Palette::screenGrey);
    qreal top = 0;
    if (m_navHeadViewHide) {
        setTitle(localText(m_titleText));
        // The bar's left button goes back to the form below ("返回" pops this one).
        if (platform::NavigationController *nav = navigationController(); nav && !nav->isNavigationBarHidden()) {
            m_backButton = makeNavBarButton(nav->navigationBar(), QStringLiteral("返回"));
            connect(m_backButton, &platform::Button::touchUpInside, this, &RegisterViewController::popViewController);
        }
    } else {
        const QString pattern = platform::Device::isTablet() ? QStringLiteral("menu_bg_hd.png")
                                                             : QStringLiteral("menu_bg.png");
        m_menuView = makeTopBar(
                         root, width, QStringLiteral("帐号注册"), [this] { onReturnBtnTap(); }, pattern)
                         .bar;
        top = kBarHeight;
    }

    const QFont font = AppFont::hyQiHei(15);
    const qreal labelWidth = 90;
    qreal y = top + 24;
    auto row = [&](const char *label, const QString &placeholder, bool secure) {
        auto *title = makeLabel(root, QRectF(15, y, labelWidth, 40), localText(QString::fromUtf8(label)), font);
        title->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        platform::TextField *field = makeField(root, QRectF(15 + labelWidth + 5, y, width - labelWidth - 40, 40),
                                               placeholder, secure);
        y += 52;
        return field;
    };
    m_usernameField = row("用户名：", {}, false);
    m_nickNameField = row("昵称：", localText(QStringLiteral("可以用中文")), false);
    m_emailField = row("邮箱：", {}, false);
    m_passwordField = row("密码：", {}, true);
    m_repasswordField = row("确认密码：", {}, true);
    m_commitBtn = makeButton(root, QRectF(20, y + 16, width - 40, 44), localText(QStringLiteral("确认提交")));
    connect(m_commitBtn, &platform::Button::touchUpInside, this, &RegisterViewController::onRegBtnTap);

    const QList<platform::TextField *> all = fields();
    for (int i = 0; i < all.size(); ++i) {
        connect(all.at(i), &platform::TextField::textChanged, this, &RegisterViewController::updateCommitButton);
        connect(all.at(i), &platform::TextField::returnPressed, this, [this, all, i] {
            if (i + 1 < all.size())
                all.at(i + 1)->becomeFirstResponder();
            else
                hideKeyboard();
        });
    }
    updateCommitButton();
}

// The form loads at the screen's width; in the tablet's login sheet it is narrower.
void RegisterViewController::viewDidLayoutSubviews()
{
    platform::ViewController::viewDidLayoutSubviews();
    if (!m_commitBtn)
        return;
    const qreal width = view()->width();
    for (platform::TextField *field : fields()) {
        const QRectF at = field->frame();
        field->setFrame(QRectF(at.x(), at.y(), width - at.x() - 20, at.height()));
    }
    const QRectF at = m_commitBtn->frame();
    m_commitBtn->setFrame(QRectF(at.x(), at.y(), width - 2 * at.x(), at.height()));
}

platform::Button *RegisterViewController::backButton() const
{
    return m_backButton;
}

void RegisterViewController::updateCommitButton()
{
    bool filled = true;
    for (platform::TextField *field : fields())
        filled = filled && !NSStringExtension::isEmpty(field->text());
    setButtonEnabled(m_commitBtn,
                     filled && validateEmail(m_emailField->text()) && m_passwordField->text() == m_repasswordField->text());
}

void RegisterViewController::onRegBtnTap()
{
    const QString name = m_usernameField->text().trimmed();
    const QString nickName = m_nickNameField->text().trimmed();
    const QString email = m_emailField->text().trimmed();
    // Passwords go as typed: trimming them would register a password its owner never typed.
    const QString password = m_passwordField->text();
    const QString repetition = m_repasswordField->text();
    for (const QString &text : {name, nickName, email, password, repetition}) {
        if (NSStringExtension::isEmpty(text)) {
            Hud::hud_showNormalTips(this, localText(QStringLiteral("用户名、昵称、邮箱和密码不能为空")));
            return;
        }
    }
    if (password != repetition) {
        Hud::hud_showNormalTips(this, localText(QStringLiteral("确认密码不一致")));
        return;
    }
    hideKeyboard();
    Hud::hud_showMessage(this, localText(QStringLiteral("正在提交注册...")));
    if (!m_client) {
        m_client = std::make_unique<RegisterPostClient>();
        m_client->setDelegate(this);
    }
    m_client->registerWithUserName(name, nickName, password, email);
}

void RegisterViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_client.get())
        return;
    Hud::hud_hide(this);
    if (response.accepted(AnswerRule::NetworkEnvelope)) {
        resetText();
        hideKeyboard();
        auto *alert = platform::AlertView::alert(QString(), localText(QStringLiteral("帐号注册成功!")),
                                                 localText(QStringLiteral("确定")), {});
        alert->setHandler([guard = QPointer<RegisterViewController>(this)](platform::AlertView *, int) {
            if (guard)
                guard->goToLogin();
        });
        alert->show();
        return;
    }
    const QString message = statusMessage(response);
    Hud::hud_showNormalTips(this, message.isEmpty() ? localText(QStringLiteral("注册失败,请稍候再试")) : message);
}

void RegisterViewController::onReturnBtnTap()
{
    resetText();
    hideKeyboard();
    popViewController();
}

void RegisterViewController::hideKeyboard()
{
    resetResponder();
}

void RegisterViewController::popViewController()
{
    platform::NavigationController *nav = navigationController();
    if (nav && nav->topViewController() == this)
        nav->popViewController(true);
}

void RegisterViewController::goToLogin()
{
    hideKeyboard();
    popViewController();
}

void RegisterViewController::resetText()
{
    for (platform::TextField *field : fields())
        field->setText(QString());
}

void RegisterViewController::resetResponder()
{
    for (platform::TextField *field : fields())
        field->resignFirstResponder();
}
