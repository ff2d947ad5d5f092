#include "social/MsgDetailController.h"

#include "account/Account.h"
#include "account/AccountService.h"
#include "data/api/HttpClientResponse.h"
#include "data/api/requests/MessageRequests.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/AppFont.h"
#include "foundation/values/Palette.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"
#include "social/MessageAnswers.h"
#include "social/MsgView.h"
#include "social/PhoneMessageBars.h"

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

MsgDetailController::MsgDetailController(QObject *parent) : platform::ViewController(parent)
{
}

MsgDetailController::~MsgDetailController() = default;

void MsgDetailController::viewDidLoad()
{
    platform::View *root = view();
    const qreal width = root->width();
    root->setBackgroundColor(Palette::screenGrey);
    TopBar top = makeTopBar(root, width, QString(), [this] {
        if (navigationController())
            navigationController()->popViewController(true);
    });
    m_titleLabel = top.titleLabel;
    m_titleLabel->setFrame(QRectF((width - 212) / 2, 34, 212, 21.5));
    // The nickname as the service wrote it.
    m_titleLabel->setText(m_nickName);

    m_msgScrollView = new platform::ScrollView(QRectF(0, kBarHeight, width, root->height() - kBarHeight), root);
    m_msgScrollView->setAutoresizingMask(platform::View::FlexibleWidth | platform::View::FlexibleHeight);
    m_msgScrollView->addGestureRecognizer(new platform::TapGestureRecognizer(
        [this](auto *) {
            if (m_inputField)
                m_inputField->resignFirstResponder();
        },
        m_msgScrollView));

    const PhoneMessageBars::InputBar input = PhoneMessageBars::makeInputBar(root);
    m_msgInputView = input.bar;
    m_inputField = input.field;
    connect(m_inputField, &platform::TextField::returnPressed, this, [this] { sendReply(); });
    showMessage();
    PhoneMessageBars::followKeyboard(this, root, m_msgInputView);
}

void MsgDetailController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    loadMessage();
}

void MsgDetailController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    makeMessageRead();
}

void MsgDetailController::loadMessage()
{
    if (!m_someBodyMessageGetClient) {
        m_someBodyMessageGetClient = std::make_unique<SomeBodyMessageGetClient>();
        m_someBodyMessageGetClient->setDelegate(this);
    }
    Hud::hud_show(this);
    m_someBodyMessageGetClient->loadAccountMessages(m_accountId);
}

void MsgDetailController::makeMessageRead()
{
    if (!m_setMessageReadPutClient) {
        m_setMessageReadPutClient = std::make_unique<SetMessageReadPutClient>();
        m_setMessageReadPutClient->setDelegate(this);
    }
    m_setMessageReadPutClient->readAccountMassage(m_accountId);
}

void MsgDetailController::showMessage()
{
    if (!m_msgScrollView)
        return;
    for (QWidget *child : m_msgScrollView->contentContainer()->findChildren<MsgView *>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    if (m_msgList.isEmpty())
        return;
    const auto account = AccountService::currentAccount();
    const qint64 userId = account ? account->accountId : -1;
    const qreal width = m_msgScrollView->width();
    qreal y = 10;
    for (const QVariant &item : std::as_const(m_msgList)) {
        const QVariantMap message = item.toMap();
        const QString text = message.value(QStringLiteral("content")).toString();
        // What was written to the user comes from the other party.
        const bool fromOther = message.value(QStringLiteral("toAccountid")).toLongLong() == userId;
        MsgView *bubble = fromOther ? MsgView::initWithLeftMsg(text) : MsgView::initWithRightMsg(text);
        m_msgScrollView->addContentSubview(bubble);
        bubble->moveToPosition(QPointF(fromOther ? 10 : width - MsgView::kDefaultWidth - 10, y));
        bubble->show();
        y = bubble->frame().bottom() + 15;
    }
    const qreal contentHeight = y - 15 + 64;
    m_msgScrollView->setContentSize(QSizeF(width, contentHeight));
    if (contentHeight > m_msgScrollView->height())
        m_msgScrollView->setContentOffset(QPointF(0, contentHeight - m_msgScrollView->height()), false);
}

bool MsgDetailController::sendReply()
{
    const QString text = m_inputField->text();
    if (text.isEmpty()) {
        Hud::hud_showNormalTips(this, localText(QStringLiteral("请输入私信内容")));
        return false;
    }
    m_inputField->resignFirstResponder();
    Hud::hud_showMessage(this, localText(QStringLiteral("正在发送...")));
    if (!m_sentMessagesPostClient) {
        m_sentMessagesPostClient = std::make_unique<SentMessagesPostClient>();
        m_sentMessagesPostClient->setDelegate(this);
    }
    m_sentMessagesPostClient->sendMessage(text, m_nickName);
    return true;
}

void MsgDetailController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    const bool network = response.responseType == HttpClientResponse::Network;
    // A message counts as sent only when the service's envelope takes it.
    const bool sent = response.accepted(AnswerRule::EnvelopeElseHttpStatus);
    if (client != m_setMessageReadPutClient.get() && client != m_someBodyMessageGetClient.get()
        && client != m_sentMessagesPostClient.get())
        return;
    // Every answer closes the HUD, the read mark's too: when it comes before the
    // conversation, the loading HUD goes with it.
    Hud::hud_hide(this);
    if (client == m_setMessageReadPutClient.get()) {
        if (network)
            Log::info(QStringLiteral("---- do nothing"));
        return;
    }
    if (client == m_someBodyMessageGetClient.get()) {
        if (network) {
            m_msgList.clear();
            for (const QVariant &message : SomeBodyMessageGetClient::messagesOf(response))
                m_msgList.prepend(message);
            showMessage();
            return;
        }
    } else if (sent) {
        loadMessage();
        m_inputField->setText(QString());
        return;
    }
    MessageAnswers::showStatusTip(this, response);
}
