#pragma once
// What the tablet's two comment popups share: the tablet's popup card of a fixed size, a
// title, a text box, a confirm button (tag 1) and a cancel button (tag 2), a tap that
// hides the keyboard, the keyboard's showing (while the text box is edited) and hiding
// passed on, the comment and book it is about, and a model it may be handed to keep.
//
// A popup opened through the hub may have no delegate but a host object (the tablet
// detail page) that is a CommentPopupHost; it tells that host instead, and the host asks
// it, as an EditingForm, whether it is edited when it lays it out again.

#include "foundation/screens/TabletPopupCard.h"
#include "platform/reactive/Disposable.h"
#include "shell/HubPanelHost.h"

#include <QList>
#include <QPointer>
#include <QSizeF>

#include <memory>

namespace platform {
class Button;
class Label;
class TextView;
} // namespace platform

class TabletCommentPopup : public TabletPopupCard, public EditingForm {
    Q_OBJECT
public:
    enum ButtonTag : qint64 { SureTag = 1, CancelTag = 2 };
    static constexpr double kCheckTipSeconds = 1.0;
    static constexpr double kFailureTipSeconds = 1.5;

    ~TabletCommentPopup() override;

    qint64 commentId() const { return m_commentId; }
    void setCommentId(qint64 commentId) { m_commentId = commentId; }
    qint64 bookId() const { return m_bookId; }
    void setBookId(qint64 bookId) { m_bookId = bookId; }
    // A model the popup owns (one made for it alone).
    void keepViewModel(std::shared_ptr<void> model) { m_kept = std::move(model); }

    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::TextView *contentTextView() const { return m_contentTextView; }
    platform::Button *sureBtn() const { return m_sureBtn; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }
    void setHost(QObject *host) { m_host = host; }
    // Whether a post of this popup waits for its answer.
    bool isSending() const { return m_sending; }

    // The buttons' action: by the sender's tag.
    void btnPress(platform::Button *sender) override;
    // Ends editing of the text box.
    void hideKeyWord() override;
    // Whether one of the popup's text inputs has the keyboard (here the text box); a host
    // that knows the popup by name only asks it as an EditingForm.
    bool isEditing() const override;

protected:
    TabletCommentPopup(QSizeF size, QObject *parent);
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    virtual void layoutPopup(QSizeF size) = 0;

    // The white text box in `pointSize`, added to the card over what is there.
    void addContentTextView(int pointSize);
    // The text the host hears with a button's tag: the text box's content.
    QString currentText() const;
    // Checks, then posts; false when nothing went out.
    virtual void confirm() = 0;
    virtual void tellPublished(const QString &text, qint64 tag) = 0;
    virtual void tellKeyboard(bool shown) = 0;
    void keyboardShowOrHide(bool show) override;

    // The host object's invokables, for popups the hub made.
    void tellHostPublished(qint64 tag);
    void tellHostKeyboard(bool shown);

    void beginSending();
    // One answer of the popup's model: success tells the host with tag 1; a failure
    // stays open with its text shown. Answers to posts of other popups are not ours.
    void postAnswered(const QString &text);
    void showTip(const QString &text, double seconds);
    // The tip of a popup that has no model to post through.
    void tellCannotSend();
    void keep(platform::reactive::Disposable subscription) { m_subscriptions << std::move(subscription); }

private:
    platform::Button *makeButton(const QString &title, qint64 tag, const QColor &colour);

    bool m_sending = false;
    qint64 m_commentId = 0;
    qint64 m_bookId = 0;
    std::shared_ptr<void> m_kept;
    QPointer<QObject> m_host;
    platform::Label *m_titleLabel = nullptr;
    platform::Button *m_sureBtn = nullptr;
    platform::Button *m_cancelBtn = nullptr;
    platform::TextView *m_contentTextView = nullptr;
    QList<platform::reactive::Disposable> m_subscriptions;
};
