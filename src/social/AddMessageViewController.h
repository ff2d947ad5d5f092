#pragma once
// The tablet popup that sends one private message: the recipient (a fixed nickname, or
// a nickname field), a text area of at most 200 characters, "发送" and "取消". Once the
// service takes a message the popup posts "SendMessageSuccueNoitfication" with the sent
// message and tells its delegate, which closes it; a refusal keeps it open with the
// typed text.

#include "foundation/screens/ZRBaseViewController.h"
#include "platform/reactive/Signal.h"
#include "social/MessageInfo.h"

class ApiResponse;
namespace platform {
class Button;
class Label;
class TextField;
class TextView;
} // namespace platform

class AddMessageViewControllerDelegate {
public:
    virtual ~AddMessageViewControllerDelegate() = default;
    // The text area's text, the nickname field's text and the pressed button's tag (1 sent,
    // 2 cancelled).
    virtual void AddMessageViewControllerDelegateSendMsg(const QString &msg, const QString &nickName, int buttonTag) = 0;
    virtual void AddMessageViewControllerDelegateKeyboardShowOrHide(bool show) = 0;
};

class AddMessageViewController : public ZRBaseViewController {
    Q_OBJECT
public:
    static inline const QString kSendMessageSuccueNoitfication = QStringLiteral("SendMessageSuccueNoitfication");
    enum ButtonTag { SendTag = 1, CancelTag = 2 };
    static constexpr QSizeF kPopupSize{480, 330};

    explicit AddMessageViewController(QObject *parent = nullptr);
    ~AddMessageViewController() override;

    void setDelegate(AddMessageViewControllerDelegate *delegate) { m_delegate = delegate; }
    // The preset nickname (empty for none) and the two placeholders.
    void setInitParam(const QString &nickName, const QString &textViewPlaceholderString,
                      const QString &titleTextFieldPlaceholder);
    void btnPress(platform::Button *sender);
    void addCommentToServer(bool showHud);
    void hideKeyWord();

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::TextField *titleTextField() const { return m_titleTextField; }
    platform::TextView *contentTextView() const { return m_contentTextView; }
    platform::Button *sureBtn() const { return m_sureBtn; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }
    QString toNickName() const { return m_toNickName; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void sent(const ApiResponse &response, const QString &nickName, const QString &text);
    void layoutPopup();

    MessageInfo m_sendMessage;
    QString m_toNickName;
    AddMessageViewControllerDelegate *m_delegate = nullptr;
    platform::reactive::Disposable m_postOtherUserMessageDisposable;
    platform::Label *m_titleLabel = nullptr;
    platform::TextField *m_titleTextField = nullptr;
    platform::TextView *m_contentTextView = nullptr;
    platform::Button *m_sureBtn = nullptr;
    platform::Button *m_cancelBtn = nullptr;
};
