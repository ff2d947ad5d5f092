#pragma once
// The feedback form: a suggestion and at least one contact (e-mail, QQ number or
// phone number) sent to the service with the device facts appended. Two forms: a tab
// page of the "帮助反馈" pager (phoneInstance) and a full-screen page with its own bar
// (instance, the tablet's). The inputs keep their texts after a failed send and are
// emptied when the form is left or the send succeeded.

#include "data/api/HttpClientProtocol.h"
#include "foundation/screens/BaseSinglePagerViewController.h"

#include <memory>

class CreateFeedBackPostClient;
class QLineEdit;
namespace platform {
class Button;
class Label;
class TextView;
class View;
struct Notification;
} // namespace platform

class SuggestionViewController : public BaseSinglePagerViewController, public HttpClientDelegate {
    Q_OBJECT
public:
    // The return key moves through the inputs by their tags, ending in the suggestion.
    enum Tag { QQTag = 101, EmailTag = 102, MobileTag = 103, SuggestionTag = 104 };
    static constexpr qreal keyboardHiddenBottom = 20;

    static SuggestionViewController *instance();
    static SuggestionViewController *phoneInstance();
    explicit SuggestionViewController(bool fullScreen, QObject *parent = nullptr);
    ~SuggestionViewController() override;

    // The ten bracketed facts appended to every suggestion.
    static QString deviceInfo();
    // The request body for the texts as typed.
    static QVariantMap feedbackBody(const QString &suggestion, const QString &email, const QString &qq, const QString &phone);
    // The white bordered box the feedback forms take their text in (this form's and the
    // purchase trouble report's).
    static void styleSuggestionText(platform::TextView *text);

    void onSubmitBtnTap(platform::Button *sender = nullptr);
    void onReturnBtnTap(platform::Button *sender = nullptr);
    void onViewTap();
    void resetText();
    void resetResponder();
    void httpClient(BaseHttpClient *client, const HttpClientResponse &response) override;

    platform::View *menuView() const { return m_menuView; }
    platform::Label *topTitleLabel() const { return m_topTitleLabel; }
    QLineEdit *emailField() const { return m_emailField; }
    QLineEdit *qqField() const { return m_qqField; }
    QLineEdit *mobileField() const { return m_mobileField; }
    platform::TextView *sugText() const { return m_sugText; }
    platform::Button *commitBtn() const { return m_commitBtn; }
    qreal bottonConstraint() const { return m_bottonConstraint; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutForm();
    void keyboardDidShow(const platform::Notification &notification);
    void keyboardDidHide(const platform::Notification &notification);
    // Moves the form's bottom over the keyboard's time.
    void moveFormBottomTo(qreal bottom);
    void textFieldShouldReturn(int tag);
    QLineEdit *makeField(platform::View *form, const QString &caption, int tag, platform::Label **label);

    bool m_fullScreen;
    platform::View *m_menuView = nullptr;
    platform::Label *m_topTitleLabel = nullptr;
    platform::View *m_form = nullptr;
    QLineEdit *m_emailField = nullptr;
    QLineEdit *m_qqField = nullptr;
    QLineEdit *m_mobileField = nullptr;
    platform::Label *m_qqLabel = nullptr;
    platform::Label *m_emailLabel = nullptr;
    platform::Label *m_mobileLabel = nullptr;
    platform::TextView *m_sugText = nullptr;
    platform::Button *m_commitBtn = nullptr;
    qreal m_bottonConstraint = keyboardHiddenBottom;
    quint64 m_keyboardMove = 0;
    std::unique_ptr<CreateFeedBackPostClient> m_createFeedBackPostClient;
};
