#include "social/AddMessageViewController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "account/screens/AccountScreenKit.h"
#include "data/api/ApiResponse.h"
#include "data/api/UserInterfaceService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Keyboard.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "social/MessageAnswers.h"
#include "social/MessageRules.h"

#include <QDateTime>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>

using AccountScreenKit::localString;

namespace {
const QColor kPlaceholder(190, 190, 190);
constexpr qreal kMargin = 20;
constexpr qreal kButtonHeight = 40;
} // namespace

AddMessageViewController::AddMessageViewController(QObject *parent) : ZRBaseViewController(parent) {}

AddMessageViewController::~AddMessageViewController()
{
    m_delegate = nullptr;
    m_postOtherUserMessageDisposable.dispose();
}

void AddMessageViewController::viewDidLoad()
{
    ZRBaseViewController::viewDidLoad();
    const auto account = AccountService::currentAccount();
    m_sendMessage = MessageInfo(QVariantMap());
    m_sendMessage.setFromAccountid(account ? static_cast<qint32>(account->accountId) : -1);
    m_sendMessage.setFromNickname(account ? account->nickName : QString());
    m_sendMessage.setIsNew(false);

    platform::View *root = view();
    navView()->hide();
    contentView()->hide();
    root->setBackgroundColor(QColor(38, 38, 38));
    root->layer()->setCornerRadius(8);
    root->layer()->setMasksToBounds(true);

    m_titleLabel = AccountScreenKit::makeLabel(root, QRectF(), QString(), AppFont::hyQiHei(16), Qt::white);
    m_titleTextField = new platform::TextField(QRectF(), root);
    m_titleTextField->setFont(AppFont::hyQiHei(14));
    m_titleTextField->setBackgroundColor(Qt::white);
    m_titleTextField->layer()->setCornerRadius(5);
    m_titleTextField->layer()->setMasksToBounds(true);
    m_contentTextView = new platform::TextView(QRectF(), root);
    m_contentTextView->setFont(AppFont::hyQiHei(14));
    m_contentTextView->setBackgroundColor(Qt::white);
    m_contentTextView->layer()->setCornerRadius(5);
    m_contentTextView->layer()->setMasksToBounds(true);
    QPalette palette = m_contentTextView->editor()->palette();
    palette.setColor(QPalette::PlaceholderText, kPlaceholder);
    palette.setColor(QPalette::Text, Palette::textDark);
    m_contentTextView->editor()->setPalette(palette);

    auto makeButton = [&](const QString &title, int tag, const QColor &colour) {
        auto *button = new platform::Button(QRectF(), root);
        button->setTag(tag);
        button->setTitleFont(AppFont::hyQiHei(15));
        for (auto state : {platform::Button::State::Normal, platform::Button::State::Highlighted})
            button->setTitle(localString(title), state);
        button->setTitleColor(Qt::white);
        button->setBackgroundColor(colour);
        button->layer()->setCornerRadius(5);
        connect(button, &platform::Button::touchUpInside, this, [this, button] { btnPress(button); });
        return button;
    };
    m_sureBtn = makeButton(QStringLiteral("发送"), SendTag, QColor(252, 135, 39));
    m_cancelBtn = makeButton(QStringLiteral("取消"), CancelTag, QColor(110, 110, 110));

    setInitParam(QString(), localString(QStringLiteral("请输入消息内容，不超过200个中文字符")),
                 localString(QStringLiteral("请输入接收人的昵称")));
    root->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { hideKeyWord(); }, this));
    auto &center = platform::NotificationCenter::defaultCenter();
    center.observe(this, platform::Keyboard::willShowNotification, [this](const platform::Notification &) {
        if (m_delegate)
            m_delegate->AddMessageViewControllerDelegateKeyboardShowOrHide(true);
    });
    center.observe(this, platform::Keyboard::willHideNotification, [this](const platform::Notification &) {
        if (m_delegate)
            m_delegate->AddMessageViewControllerDelegateKeyboardShowOrHide(false);
    });
    layoutPopup();
}

void AddMessageViewController::viewDidLayoutSubviews()
{
    ZRBaseViewController::viewDidLayoutSubviews();
    layoutPopup();
}

void AddMessageViewController::layoutPopup()
{
    if (!m_sureBtn)
        return;
    const qreal w = view()->width();
    const qreal h = view()->height();
    m_titleLabel->setFrame(QRectF(kMargin, 16, w - 2 * kMargin, 30));
    m_titleTextField->setFrame(QRectF(kMargin, 16, w - 2 * kMargin, 34));
    const qreal textTop = 62;
    const qreal buttonsTop = h - kButtonHeight - 18;
    m_contentTextView->setFrame(QRectF(kMargin, textTop, w - 2 * kMargin, buttonsTop - textTop - 16));
    const qreal buttonWidth = (w - 3 * kMargin) / 2;
    m_sureBtn->setFrame(QRectF(kMargin, buttonsTop, buttonWidth, kButtonHeight));
    m_cancelBtn->setFrame(QRectF(2 * kMargin + buttonWidth, buttonsTop, buttonWidth, kButtonHeight));
}

void AddMessageViewController::setInitParam(const QString &nickName, const QString &textViewPlaceholderString,
                                            const QString &titleTextFieldPlaceholder)
{
    if (!isViewLoaded())
        view();
    if (!nickName.isEmpty()) {
        m_titleLabel->setText(localString(nickName));
        m_titleLabel->show();
        m_titleTextField->hide();
        m_toNickName = nickName;
    } else {
        m_titleLabel->setText(QString());
        m_titleLabel->hide();
        m_titleTextField->show();
        m_titleTextField->setPlaceholder(localString(titleTextFieldPlaceholder));
    }
    m_contentTextView->setPlaceholder(localString(textViewPlaceholderString));
}

void AddMessageViewController::hideKeyWord()
{
    m_contentTextView->resignFirstResponder();
}

void AddMessageViewController::btnPress(platform::Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() != SendTag) {
        if (m_delegate)
            m_delegate->AddMessageViewControllerDelegateSendMsg(m_contentTextView->text(), m_titleTextField->text(),
                                                                 sender->tag());
        return;
    }
    QString problem;
    if (m_toNickName.isEmpty())
        problem = MessageRules::nickNameProblem(m_titleTextField->text());
    if (problem.isEmpty())
        problem = MessageRules::contentProblem(m_contentTextView->text());
    if (!problem.isEmpty()) {
        UIViewZRProgressHUB::showHUDWithDetailText(view(), localString(problem), 1);
        return;
    }
    addCommentToServer(true);
}

void AddMessageViewController::addCommentToServer(bool showHud)
{
    if (showHud)
        showHUD();
    const QString nickName = m_toNickName.isEmpty() ? MessageRules::trimmed(m_titleTextField->text()) : m_toNickName;
    // Sent as typed: the blanks around the text are part of the message.
    const QString text = m_contentTextView->text();
    m_postOtherUserMessageDisposable.dispose();
    QPointer<AddMessageViewController> self(this);
    m_postOtherUserMessageDisposable =
        UserInterfaceService::sharedInstance().postOtherUserMessageToServer(nickName, text).subscribe(
            [self, nickName, text](const ApiResponse &response) {
                if (!self)
                    return;
                self->hideHUD();
                if (self->checkServerResultDataWithTips(response.responseObject, true))
                    self->sent(response, nickName, text);
            },
            [self, nickName, text](const platform::reactive::Error &error) {
                if (!self)
                    return;
                self->hideHUD();
                const auto answer = NSErrorApiResponse::apiResponse(error);
                if (answer && answer->responseObject.isValid()
                    && self->checkServerResultDataWithTips(answer->responseObject, true)) {
                    self->sent(*answer, nickName, text);
                    return;
                }
                self->handleRequestFailureWithError(error.localizedDescription());
            });
}

void AddMessageViewController::sent(const ApiResponse &response, const QString &nickName, const QString &text)
{
    const QVariantMap data = response.data.toMap();
    m_sendMessage.setMsgId(static_cast<qint32>(data.value(QStringLiteral("msgId")).toLongLong()));
    m_sendMessage.setToAccountid(static_cast<qint32>(data.value(QStringLiteral("toAccountId")).toLongLong()));
    m_sendMessage.setToNickname(nickName);
    m_sendMessage.setContent(text);
    m_sendMessage.setCreateTime(MessageRules::localCreateTime(QDateTime::currentDateTime()));
    platform::NotificationCenter::defaultCenter().post(kSendMessageSuccueNoitfication, nullptr,
                                                       m_sendMessage.dictionary());
    QPointer<AddMessageViewController> self(this);
    platform::Dispatch::mainAsync(this, [self] {
        if (self && self->m_delegate)
            self->m_delegate->AddMessageViewControllerDelegateSendMsg(self->m_contentTextView->text(),
                                                                      self->m_titleTextField->text(), SendTag);
    });
}
