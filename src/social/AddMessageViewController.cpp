/*
 * Takes a recipient and a text, checks them, sends them to the service and passes the outcome on.
 * A press of the send button runs from btnPress through addCommentToServer; an accepted answer,
 * whichever callback brings it, ends in sent, which completes m_sendMessage, posts it as a
 * notification and then tells the delegate. A non-empty m_toNickName is a fixed recipient and
 * takes precedence over the nickname field. The controls exist only after viewDidLoad, so the view
 * must be loaded before they are used.
 */
#include "social/AddMessageViewController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/ApiEnvelope.h"
#include "data/api/ApiResponse.h"
#include "data/api/UserInterfaceService.h"
#include "foundation/screens/ZRProgressHUB.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/FrameColumn.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"
#include "social/MessageAnswers.h"
#include "social/MessageRules.h"

#include <QDateTime>
#include <QPointer>

AddMessageViewController::AddMessageViewController(QObject *parent) : TabletEditorPopup(parent, QStringLiteral("发送"))
{
}

AddMessageViewController::~AddMessageViewController()
{
    // A QPointer to this object still reads as non-null here, since it is cleared only in
    // ~QObject. Ending the subscription now keeps its callbacks from reaching a half-destroyed
    // popup.
    m_delegate = nullptr;
    m_postOtherUserMessageDisposable.dispose();
}

void AddMessageViewController::viewDidLoad()
{
    TabletEditorPopup::viewDidLoad();
    // The sender is fixed when the view loads, with id -1 and an empty name if nobody is signed
    // in. The recipient, text, id and time are filled in only once a send is accepted.
    const auto account = AccountService::currentAccount();
    m_sendMessage = MessageInfo(QVariantMap());
    m_sendMessage.setFromAccountid(account ? static_cast<qint32>(account->accountId) : -1);
    m_sendMessage.setFromNickname(account ? account->nickName : QString());
    m_sendMessage.setIsNew(false);

    m_titleLabel = addTitleLabel();
    m_titleTextField = new platform::TextField(QRectF(), view());
    m_titleTextField->setFont(AppFont::hyQiHei(14));
    styleInput(m_titleTextField);
    m_contentTextView = addTextArea(14);

    // These are the defaults, with the nickname field shown. A caller's own setInitParam loads the
    // view first, so its values are applied after these and win.
    setInitParam(QString(), localText(QStringLiteral("请输入消息内容，不超过200个中文字符")),
                 localText(QStringLiteral("请输入接收人的昵称")));
    layoutPopup();
}

void AddMessageViewController::layoutPopup()
{
    // The nickname field gets its 34-point slot even while it is hidden, so the text area sits at
    // the same place for a fixed and a typed recipient.
    FrameColumn column(view()->width(), 16, kMargin, 12);
    m_titleTextField->setFrame(column.next(34));
    layoutTitleTextAndButtons(m_titleLabel, m_contentTextView, column.nextTop());
}

void AddMessageViewController::keyboardShowOrHide(bool show)
{
    if (m_delegate)
        m_delegate->AddMessageViewControllerDelegateKeyboardShowOrHide(show);
}

void AddMessageViewController::setInitParam(const QString &nickName, const QString &textViewPlaceholderString,
                                            const QString &titleTextFieldPlaceholder)
{
    // Asking for the view makes viewDidLoad create the label, field and text area; without it the
    // pointers used below would still be null.
    if (!isViewLoaded())
        view();
    if (!nickName.isEmpty()) {
        m_titleLabel->setText(localText(nickName));
        m_titleLabel->show();
        m_titleTextField->hide();
        // Kept as given, not passed through localText like the label's text, because this is the
        // name sent to the service.
        m_toNickName = nickName;
    } else {
        m_titleLabel->setText(QString());
        m_titleLabel->hide();
        m_titleTextField->show();
        m_titleTextField->setPlaceholder(localText(titleTextFieldPlaceholder));
    }
    m_contentTextView->setPlaceholder(localText(textViewPlaceholderString));
}

void AddMessageViewController::hideKeyWord()
{
    m_contentTextView->resignFirstResponder();
}

void AddMessageViewController::btnPress(platform::Button *sender)
{
    if (!sender)
        return;
    // Any other button skips the checks and sends nothing: the delegate gets the texts as they
    // stand, with the button's tag.
    if (sender->tag() != SendTag) {
        if (m_delegate)
            m_delegate->AddMessageViewControllerDelegateSendMsg(m_contentTextView->text(), m_titleTextField->text(),
                                                                sender->tag());
        return;
    }
    // Only the first problem is shown, the nickname's before the content's. A fixed recipient is
    // not checked, as the user did not type it.
    QString problem;
    if (m_toNickName.isEmpty())
        problem = MessageRules::nickNameProblem(m_titleTextField->text());
    if (problem.isEmpty())
        problem = MessageRules::contentProblem(m_contentTextView->text());
    if (!problem.isEmpty()) {
        UIViewZRProgressHUB::showHUDWithDetailText(view(), localText(problem), 1);
        return;
    }
    addCommentToServer(true);
}

void AddMessageViewController::addCommentToServer(bool showHud)
{
    if (showHud)
        showHUD();
    // A typed nickname is trimmed before it is sent; a fixed one goes out unchanged.
    const QString nickName = m_toNickName.isEmpty() ? MessageRules::trimmed(m_titleTextField->text()) : m_toNickName;
    // Sent as typed: the blanks around the text are part of the message.
    const QString text = m_contentTextView->text();
    // A second send ends the subscription of the first, so only the latest answer is handled.
    m_postOtherUserMessageDisposable.dispose();
    // The answer may come after the popup is gone, hence the guarded pointer. The name and text
    // are captured by value, so sent records what was posted even if the fields have been edited
    // since.
    QPointer<AddMessageViewController> self(this);
    m_postOtherUserMessageDisposable = UserInterfaceService::sharedInstance()
                                           .postOtherUserMessageToServer(nickName, text)
                                           .subscribe(
                                               [self, nickName, text](const ApiResponse &response) {
                                                   if (!self)
                                                       return;
                                                   self->hideHUD();
                                                   if (self->checkServerResultDataWithTips(response.verdict(), true))
                                                       self->sent(response, nickName, text);
                                               },
                                               [self, nickName, text](const platform::reactive::Error &error) {
                                                   if (!self)
                                                       return;
                                                   self->hideHUD();
                                                   // A failed request can still carry an answer with a
                                                   // body. If its verdict is accepted the message
                                                   // counts as sent; otherwise the error's own
                                                   // description is handled.
                                                   const auto answer = NSErrorApiResponse::apiResponse(error);
                                                   if (answer && answer->hasBody()
                                                       && self->checkServerResultDataWithTips(answer->verdict(), true)) {
                                                       self->sent(*answer, nickName, text);
                                                       return;
                                                   }
                                                   self->handleRequestFailureWithError(error.localizedDescription());
                                               });
}

void AddMessageViewController::sent(const ApiResponse &response, const QString &nickName, const QString &text)
{
    // A missing "msgId" or "toAccountId" becomes 0, which is what an empty QVariant converts to.
    const QVariantMap data = ApiEnvelope::dataMap(response);
    m_sendMessage.setMsgId(static_cast<qint32>(data.value(QStringLiteral("msgId")).toLongLong()));
    m_sendMessage.setToAccountid(static_cast<qint32>(data.value(QStringLiteral("toAccountId")).toLongLong()));
    m_sendMessage.setToNickname(nickName);
    m_sendMessage.setContent(text);
    m_sendMessage.setCreateTime(MessageRules::localCreateTime(QDateTime::currentDateTime()));
    platform::NotificationCenter::defaultCenter().post(kSendMessageSuccueNoitfication, nullptr, m_sendMessage.dictionary());
    QPointer<AddMessageViewController> self(this);
    // The delegate may close the popup, so it is called from a queued block, after the response
    // callback has finished. Popup and delegate are both tested again when the block runs, since
    // either may have gone by then.
    platform::Dispatch::mainAsync(this, [self] {
        if (self && self->m_delegate)
            self->m_delegate->AddMessageViewControllerDelegateSendMsg(self->m_contentTextView->text(),
                                                                      self->m_titleTextField->text(), SendTag);
    });
}
