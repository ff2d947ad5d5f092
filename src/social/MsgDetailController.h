#pragma once
// The phone page of one conversation: bubbles in a scroll view, oldest first (the
// other party's on the left, the user's on the right), the other party's nickname as
// the title and a reply bar. Every appearance fetches the conversation anew and marks
// it read.

#include "data/api/HttpClientProtocol.h"
#include "platform/ViewController.h"

#include <QVariantList>

#include <memory>

class SentMessagesPostClient;
class SetMessageReadPutClient;
class SomeBodyMessageGetClient;
namespace platform {
class Label;
class ScrollView;
class TextField;
class View;
} // namespace platform

class MsgDetailController : public platform::ViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    explicit MsgDetailController(QObject *parent = nullptr);
    ~MsgDetailController() override;

    qint64 accountId() const { return m_accountId; }
    void setAccountId(qint64 accountId) { m_accountId = accountId; }
    QString nickName() const { return m_nickName; }
    void setNickName(const QString &nickName) { m_nickName = nickName; }

    void loadMessage();
    void makeMessageRead();
    void showMessage();
    // The reply field's return key; answers whether the key is taken.
    bool sendReply();

    const QVariantList &msgList() const { return m_msgList; }
    platform::ScrollView *msgScrollView() const { return m_msgScrollView; }
    platform::TextField *inputField() const { return m_inputField; }
    platform::Label *titleLabel() const { return m_titleLabel; }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    qint64 m_accountId = 0;
    QString m_nickName;
    QVariantList m_msgList;
    std::unique_ptr<SomeBodyMessageGetClient> m_someBodyMessageGetClient;
    std::unique_ptr<SetMessageReadPutClient> m_setMessageReadPutClient;
    std::unique_ptr<SentMessagesPostClient> m_sentMessagesPostClient;
    platform::ScrollView *m_msgScrollView = nullptr;
    platform::View *m_msgInputView = nullptr;
    platform::TextField *m_inputField = nullptr;
    platform::Label *m_titleLabel = nullptr;
};
