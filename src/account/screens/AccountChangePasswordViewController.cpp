#include "account/screens/AccountChangePasswordViewController.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/UserRequests.h"
#include "foundation/screens/TabletPopupMetrics.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/FrameColumn.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"

#include <QLineEdit>

using namespace AccountScreenKit;

namespace {
constexpr qreal kFieldHeight = 40;
constexpr double kTipSeconds = 1.0;
} // namespace

AccountChangePasswordViewController::AccountChangePasswordViewController(QObject *parent) : TabletPopupCard(parent, kSize)
{
}

AccountChangePasswordViewController::~AccountChangePasswordViewController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    m_delegate = nullptr;
    if (m_userUpdateClient)
        m_userUpdateClient->setDelegate(nullptr);
}

void AccountChangePasswordViewController::viewDidLoad()
{
    TabletPopupCard::viewDidLoad();
    myInit();
}

void AccountChangePasswordViewController::myInit()
{
    handKeyboardOn();
    m_titleLabel = addTitleLabel();
    m_titleLabel->setText(localText(QStringLiteral("修改密码")));
    m_titleLabel->setTextAlignment(Qt::AlignCenter);
    m_oldPasswordTextField = makeField(QStringLiteral("请输入旧密码"));
    m_newsPasswordTextField = makeField(QStringLiteral("请输入新密码"));
    m_againPasswordTextField = makeField(QStringLiteral("请再次输入新密码"));
    m_sureBtn = addButton(localText(QStringLiteral("确定修改")), SureTag, Palette::buttonOrange);
    m_cancelBtn = addButton(localText(QStringLiteral("取消")), CancelTag, Palette::popupButtonIdle);
    viewDidLayoutSubviews();
}

void AccountChangePasswordViewController::keyboardShowOrHide(bool show)
{
    if (m_delegate)
        m_delegate->AccountChangePasswordViewControllerKeyboardShowOrHide(show);
}

platform::TextField *AccountChangePasswordViewController::makeField(const QString &placeholder)
{
    platform::TextField *field = AccountScreenKit::makeField(view(), QRectF(), localText(placeholder), true);
    field->setFont(AppFont::hyQiHei(15));
    QPalette palette = field->lineEdit()->palette();
    palette.setColor(QPalette::PlaceholderText, kPlaceholderColor);
    field->lineEdit()->setPalette(palette);
    return field;
}

void AccountChangePasswordViewController::viewDidLayoutSubviews()
{
    TabletPopupCard::viewDidLayoutSubviews();
    if (!m_cancelBtn)
        return;
    constexpr qreal margin = TabletPopupMetrics::kMargin;
    constexpr qreal buttonHeight = TabletPopupMetrics::kEditorButtonHeight;
    FrameColumn column(view()->width(), 16, margin, 12);
    m_titleLabel->setFrame(column.next(26));
    column.skip(4);
    for (platform::TextField *field : {m_oldPasswordTextField, m_newsPasswordTextField, m_againPasswordTextField})
        field->setFrame(column.next(kFieldHeight));
    layoutButtonPair(m_sureBtn, m_cancelBtn, view()->height() - buttonHeight - 20, buttonHeight, margin, margin);
}

bool AccountChangePasswordViewController::isEditing() const
{
    for (platform::TextField *field : {m_oldPasswordTextField, m_newsPasswordTextField, m_againPasswordTextField}) {
        if (field && field->lineEdit()->hasFocus())
            return true;
    }
    return false;
}

void AccountChangePasswordViewController::hideKeyWord()
{
    for (platform::TextField *field : {m_oldPasswordTextField, m_newsPasswordTextField, m_againPasswordTextField}) {
        if (field)
            field->resignFirstResponder();
    }
}

void AccountChangePasswordViewController::btnPress(platform::Button *sender)
{
    if (sender->tag() != SureTag) {
        if (m_delegate)
            m_delegate->AccountChangePasswordViewControllerPublish(QString(), sender->tag());
        return;
    }
    QString missing;
    if (m_oldPasswordTextField->text().trimmed().isEmpty())
        missing = QStringLiteral("请输入原密码！");
    else if (m_newsPasswordTextField->text().trimmed().isEmpty())
        missing = QStringLiteral("请输入新密码");
    else if (m_againPasswordTextField->text() != m_newsPasswordTextField->text())
        missing = QStringLiteral("输入的新密码不一致");
    if (!missing.isEmpty()) {
        UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(missing), kTipSeconds);
        return;
    }
    postPasswordToServer();
}

void AccountChangePasswordViewController::postPasswordToServer()
{
    showHUD();
    if (!m_userUpdateClient) {
        m_userUpdateClient = std::make_unique<UpdateUserPutClient>();
        m_userUpdateClient->setDelegate(this);
    }
    // As typed: a trimmed password would not be the one its owner types to sign in.
    m_userUpdateClient->updatePassword(m_oldPasswordTextField->text(), m_newsPasswordTextField->text());
}

void AccountChangePasswordViewController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_userUpdateClient.get())
        return;
    hideHUD();
    if (response.accepted(AnswerRule::NetworkEnvelope)) {
        hideKeyWord();
        if (m_delegate)
            m_delegate->AccountChangePasswordViewControllerPublish(m_newsPasswordTextField->text(), SureTag);
        return;
    }
    const QString message = statusMessage(response);
    UIViewZRProgressHUB::showHUDWithText(
        view(), message.isEmpty() ? localText(QStringLiteral("修改密码失败,请稍候再试")) : message, kTipSeconds);
}
