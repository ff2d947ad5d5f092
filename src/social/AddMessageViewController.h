#pragma once
// The tablet popup that sends one private message: the recipient (a fixed nickname, or
// a nickname field), a text area of at most 200 characters, "发送" and "取消". Once the
// service takes a message the popup posts "SendMessageSuccueNoitfication" with the sent
// message and tells its delegate, which closes it; a refusal keeps it open with the
// typed text.

#include "foundation/screens/TabletEditorPopup.h"
#include "foundation/screens/TabletPopupMetrics.h"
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

class AddMessageViewController : public TabletEditorPopup {
    Q_OBJECT
public:
    static inline const QString kSendMessageSuccueNoitfication = QStringLiteral("SendMessageSuccueNoitfication");
    static constexpr int SendTag = SureTag;
    static constexpr QSizeF kPopupSize{TabletPopupMetrics::kWideWidth, 330};

    explicit AddMessageViewController(QObject *parent = nullptr);
    ~AddMessageViewController() override;

    void setDelegate(AddMessageViewControllerDelegate *delegate) { m_delegate = delegate; }
    // The preset nickname (empty for none) and the two placeholders.
    void setInitParam(const QString &nickName, const QString &textViewPlaceholderString,
                      const QString &titleTextFieldPlaceholder);
    void btnPress(platform::Button *sender) override;
    void addCommentToServer(bool showHud);
    void hideKeyWord() override;

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::TextField *titleTextField() const { return m_titleTextField; }
    platform::TextView *contentTextView() const { return m_contentTextView; }
    QString toNickName() const { return m_toNickName; }

protected:
    void viewDidLoad() override;
    void keyboardShowOrHide(bool show) override;
    void layoutPopup() override;

private:
    void sent(const ApiResponse &response, const QString &nickName, const QString &text);

    MessageInfo m_sendMessage;
    QString m_toNickName;
    AddMessageViewControllerDelegate *m_delegate = nullptr;
    platform::reactive::Disposable m_postOtherUserMessageDisposable;
    platform::Label *m_titleLabel = nullptr;
    platform::TextField *m_titleTextField = nullptr;
    platform::TextView *m_contentTextView = nullptr;
};
