#include "social/SendMsgController.h"

#include "data/api/HttpClientResponse.h"
#include "data/api/requests/MessageRequests.h"
#include "foundation/screens/HudTips.h"
#include "foundation/values/Palette.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "shell/LocaleService.h"
#include "shell/views/AccountScreenKit.h"
#include "social/LabelInput.h"
#include "social/MessageAnswers.h"
#include "social/MsgDetailController.h"
#include "social/PhoneMessageBars.h"

#include <QPointer>

using namespace AccountScreenKit;
namespace Hud = UIViewControllerHudTips;

SendMsgController::SendMsgController(QObject *parent) : platform::ViewController(parent)
{
}

SendMsgController::~SendMsgController() = default;

void SendMsgController::viewDidLoad()
{
    platform::View *root = view();
    const qreal width = root->width();
    root->setBackgroundColor(Palette::screenGrey);
    root->addGestureRecognizer(new platform::TapGestureRecognizer([this](auto *) { endEditing(); }, this));
    TopBar top = makeTopBar(root, width, QStringLiteral("发送消息"), [this] {
        if (navigationController())
            navigationController()->popViewController(true);
    });
    top.titleLabel->setFrame(QRectF((width - 212) / 2, 34, 212, 21.5));

    m_toNickName = new LabelInput(QRectF(14, 78, 292.5, 17), root);
    m_toNickName->setLabelText(localText(QStringLiteral("收件人:")), 51, QString(), QString());
    connect(m_toNickName->textField(), &platform::TextField::returnPressed, this, [this] { sendMessage(); });
    auto *line = new platform::ImageView(root);
    line->setImage(platform::imageNamed(QStringLiteral("acc_line.png")));
    line->setFrame(QRectF(0, 109, width, 1));

    const PhoneMessageBars::InputBar input = PhoneMessageBars::makeInputBar(root);
    m_msgInputView = input.bar;
    m_inputField = input.field;
    connect(m_inputField, &platform::TextField::returnPressed, this, [this] { sendMessage(); });
    PhoneMessageBars::followKeyboard(this, root, m_msgInputView);
}

void SendMsgController::endEditing()
{
    m_toNickName->textField()->resignFirstResponder();
    m_inputField->resignFirstResponder();
}

bool SendMsgController::sendMessage()
{
    const QString recipient = m_toNickName->textField()->text();
    const QString message = m_inputField->text();
    if (recipient.isEmpty()) {
        Hud::hud_showNormalTips(this, localText(QStringLiteral("请输入收件人")));
        return false;
    }
    if (message.isEmpty()) {
        Hud::hud_showNormalTips(this, localText(QStringLiteral("请输入私信内容")));
        return false;
    }
    endEditing();
    Hud::hud_showMessage(this, localText(QStringLiteral("正在发送...")));
    if (!m_sentMessagesPostClient) {
        m_sentMessagesPostClient = std::make_unique<SentMessagesPostClient>();
        m_sentMessagesPostClient->setDelegate(this);
    }
    m_sentMessagesPostClient->sendMessage(message, recipient);
    return true;
}

void SendMsgController::onSendBtnTap()
{
    sendMessage();
}

void SendMsgController::httpClient(BaseHttpClient *client, const HttpClientResponse &response)
{
    if (client != m_sentMessagesPostClient.get())
        return;
    Hud::hud_hide(this);
    if (!response.accepted(AnswerRule::EnvelopeElseHttpStatus)) {
        MessageAnswers::showStatusTip(this, response);
        return;
    }
    QPointer<platform::NavigationController> nav(navigationController());
    if (!nav)
        return;
    const qint64 toAccountId = SentMessagesPostClient::recipientOf(response);
    // An answer that names no recipient has no conversation to open: back to the list.
    nav->popViewController(toAccountId <= 0);
    if (toAccountId <= 0)
        return;
    auto *detail = new MsgDetailController;
    detail->setAccountId(toAccountId);
    detail->setNickName(response.parameters.value(QStringLiteral("toNickname")).toString());
    nav->pushViewController(detail, false);
}
