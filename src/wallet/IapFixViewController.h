#pragma once
// "提交内购收据凭证": reports a recharge problem. It shows the application's store
// receipt as found on the device and as found after asking the store to refresh it,
// lets the user write about the problem, and sends the text with the device facts as
// feedback. The page asks for no contact details: the feedback carries the service's
// fixed placeholders instead. Every change the user makes to the text is logged with
// what it puts in (the receipts the page writes there are not). Nothing in the
// application opens it.

#include "data/api/HttpClientProtocol.h"
#include "platform/PaymentQueue.h"
#include "platform/ViewController.h"

#include <memory>

class CreateFeedBackPostClient;
struct WalletBar;
namespace platform {
class Button;
class TextView;
} // namespace platform

class IapFixViewController : public platform::ViewController, public HttpClientDelegate, public platform::StoreRequestDelegate {
    Q_OBJECT
public:
    static IapFixViewController *instance();
    explicit IapFixViewController(platform::PaymentQueue &queue, QObject *parent = nullptr);
    ~IapFixViewController() override;

    // What the text view starts with for the receipts found (null: none).
    static QString receiptText(const QString &current, const QString &refreshed);
    // The feedback body for the typed text.
    static QVariantMap feedbackBody(const QString &text);

    void onSubmitBtnTap();
    void onReturnBtnTap();
    void resetResponder();
    void onViewTap();
    // Ends the editing of `sender` (a field whose return key is done).
    void textFieldDoneEditing(QWidget *sender);

    platform::TextView *sugText() const { return m_sugText; }
    platform::Button *commitBtn() const { return m_commitBtn; }
    QString refreshReceipt() const { return m_refreshReceipt; }

    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;
    void requestDidFinish(platform::StoreRequest *request) override;
    void requestDidFail(platform::StoreRequest *request, const QString &errorDescription) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString readReceipt() const;
    void fillText();
    void textReplaced(const QString &text);

    platform::PaymentQueue &m_queue;
    std::unique_ptr<WalletBar> m_bar;
    platform::TextView *m_sugText = nullptr;
    platform::Button *m_commitBtn = nullptr;
    std::unique_ptr<CreateFeedBackPostClient> m_createFeedBackPostClient;
    std::unique_ptr<platform::ReceiptRefreshRequest> m_refresh;
    QString m_currentReceipt;
    QString m_refreshReceipt;
    // The text as last seen, and the page itself writing the receipts (no typing).
    QString m_shownText;
    bool m_filling = false;
};
