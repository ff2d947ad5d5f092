#pragma once
// The phone page "发送消息": a first message to any account, by its nickname. Once the
// service takes it, the conversation with that account takes this page's place on the
// navigation stack, so going back from it returns to the list.

#include "data/api/HttpClientProtocol.h"
#include "platform/ViewController.h"

#include <memory>

class LabelInput;
class SentMessagesPostClient;
namespace platform {
class TextField;
class View;
} // namespace platform

class SendMsgController : public platform::ViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    explicit SendMsgController(QObject *parent = nullptr);
    ~SendMsgController() override;

    // Checks both fields and sends; answers whether a request went out.
    bool sendMessage();
    // The send action for a send button: sendMessage().
    void onSendBtnTap();

    LabelInput *toNickName() const { return m_toNickName; }
    platform::TextField *inputField() const { return m_inputField; }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;

private:
    void endEditing();
    std::unique_ptr<SentMessagesPostClient> m_sentMessagesPostClient;
    LabelInput *m_toNickName = nullptr;
    platform::View *m_msgInputView = nullptr;
    platform::TextField *m_inputField = nullptr;
};
