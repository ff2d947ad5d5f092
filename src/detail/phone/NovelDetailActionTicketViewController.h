#pragma once
// The phone monthly-ticket dialog: one ticket with a short message. The card rises so
// that its bottom meets the keyboard's top while the keyboard would cover it, and goes
// back to its place when the keyboard hides. The vote button is disabled from the tap
// until the answer, so one dialog sends one vote at a time.

#include "detail/phone/NovelDetailActionDialog.h"

namespace platform {
struct Notification;
class TextView;
} // namespace platform

class NovelDetailActionTicketViewController : public NovelDetailActionDialog {
    Q_OBJECT
public:
    static NovelDetailActionTicketViewController *instanceWithViewModel(std::shared_ptr<NovelDetailViewModel> viewModel);

    platform::Label *moneyLabel() const { return m_moneyLabel; }
    platform::Label *tipsLabel() const { return m_tipsLabel; }
    platform::TextView *msgTextView() const { return m_msgTextView; }
    bool keyboardOpen() const { return m_keyboardOpen; }

    void updateMoney();
    void onKeyboardWillShow(const platform::Notification &notification);
    void onKeyboardWillHide(const platform::Notification &notification);

protected:
    explicit NovelDetailActionTicketViewController(std::shared_ptr<NovelDetailViewModel> viewModel, QObject *parent = nullptr);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    qreal layoutContent(qreal width, qreal top) override;
    void tapSureBtn() override;

private:
    void showResult(const QVariantMap &result);

    platform::Label *m_tipsLabel = nullptr;
    platform::Label *m_moneyLabel = nullptr;
    platform::TextView *m_msgTextView = nullptr;
    bool m_keyboardOpen = false;
    bool m_sending = false;
};
