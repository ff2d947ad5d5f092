#pragma once
// The tablet monthly-ticket dialog: the user's remaining tickets, a message to the author
// and a vote of one ticket. It tells its delegate (1, 1) with the message once the vote
// was taken and (0, 2) for cancel, and when its keyboard shows or hides. Confirm sends
// once: it is disabled while the vote is on its way.

#include "detail/tablet/NovelDetailPopupDialog.h"

namespace platform {
class TextView;
} // namespace platform

class NovelTicketViewControllerDelegate {
public:
    virtual ~NovelTicketViewControllerDelegate() = default;
    virtual void novelTicketViewControllerDelegateBtnPress(const QString &text, qint64 ticketNum, qint64 buttonTag) = 0;
    virtual void novelTicketViewControllerDelegateKeyboardShowOrHide(bool shown) = 0;
};

class NovelTicketViewController : public NovelDetailPopupDialog {
    Q_OBJECT
public:
    static inline const QString nibName = QStringLiteral("NovelTicketViewController");
    static constexpr QSizeF kSize{380, 300};
    static inline const QColor kNumberColour{251, 92, 13};

    explicit NovelTicketViewController(QObject *parent = nullptr);
    ~NovelTicketViewController() override;

    NovelTicketViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(NovelTicketViewControllerDelegate *delegate) { m_delegate = delegate; }
    platform::Label *descLabel() const { return m_descLabel; }
    platform::TextView *contentTextView() const { return m_contentTextView; }
    platform::Button *sureBtn() const { return m_sureBtn; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }
    qint64 ticketCount() const { return m_ticketCount; }
    bool isEditing() const;

    void setInitParam(const QString &title, const QString &placeholder, const QString &text, const QString &desc);
    // The count line; a negative count shows as 0, the number in red.
    void setTicketLableText(qint64 count);
    void getTicketCountFromServer();
    void postTicketToAuthor(qint64 number, const QString &cmtBody, qint64 novelId);
    void btnPress(platform::Button *sender) override;
    void hideKeyWord() override;

protected:
    void viewDidLoad() override;
    void layoutDialog(QSizeF size) override;
    // The delegate hears the keyboard show only while the message is edited.
    void keyboardShowOrHide(bool show) override;

private:
    void ticketAnswered(const QString &text);

    NovelTicketViewControllerDelegate *m_delegate = nullptr;
    qint64 m_ticketCount = 0;
    bool m_sending = false;
    platform::Label *m_ticketCountLabel = nullptr;
    platform::Label *m_descLabel = nullptr;
    platform::TextView *m_contentTextView = nullptr;
    platform::Button *m_sureBtn = nullptr;
    platform::Button *m_cancelBtn = nullptr;
    platform::reactive::Disposable m_headUserTicketCountDisposable;
};
