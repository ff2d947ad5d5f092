#pragma once
// The phone page "我的私信": one row per conversation (the other party's avatar and
// nickname, the latest message's date and text, a new-message mark). A tap opens the
// conversation, a swipe (or the edit button's mode) deletes it on the service, and the
// bottom bar "撰写消息" opens the compose page. A cached list (600 s, cleared by every
// send, delete and mark-read) is shown without a request; a pull always asks.

#include "data/api/HttpClientProtocol.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QVariantList>

#include <memory>

class MessageGetClient;
#include "foundation/lists/QKTableView.h"
class RemoveMessagesDeleteClient;
namespace platform {
class TableRowDeletion;
class Button;
class Label;
class View;
} // namespace platform

class MessageViewController : public platform::ViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    static MessageViewController *instance();
    explicit MessageViewController(QObject *parent = nullptr);
    ~MessageViewController() override;

    void loadMessage();
    void onReturnBtnTap();
    void onNewBtnTap();
    void onEditorBtnTap();
    // Opens the conversation of the row.
    void openRow(int row);
    // Deletes the conversation of the row on the service.
    void deleteRow(int row);

    const QVariantList &msgList() const { return m_msgList; }
    QKTableView *msgTableView() const { return m_msgTableView; }
    platform::Button *editBtn() const { return m_editBtn; }
    platform::TableRowDeletion *rowDeletion() const { return m_rowDeletion; }
    platform::Label *titleLabel() const { return m_titleLabel; }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    class Table;
    void reloadTable();
    MessageGetClient *listClient();
    void listAnswer(const HttpClientResponse &response);
    void deleteAnswer(const HttpClientResponse &response);

    QVariantList m_msgList;
    std::unique_ptr<Table> m_table;
    platform::TableRowDeletion *m_rowDeletion = nullptr;
    std::unique_ptr<MessageGetClient> m_messageGetClient;
    std::unique_ptr<RemoveMessagesDeleteClient> m_removeMessagesDeleteClient;
    // The window may take the table first.
    QPointer<QKTableView> m_msgTableView;
    platform::Button *m_editBtn = nullptr;
    platform::View *m_bottomVIew = nullptr;
    platform::Label *m_titleLabel = nullptr;
};
