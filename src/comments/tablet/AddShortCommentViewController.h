#pragma once
// The tablet's popup for a short comment on a novel (mode 0), or a reply to a short
// comment (1) or to a review (2). It checks the trimmed text (1 to 1000 UTF-16 units),
// posts it through the model of its mode and tells its host of a success with tag 1;
// the host closes it. A failed post keeps it open with its text. A popup without the
// model of its mode says that it cannot send instead of closing as if it had sent.
//
// Models are the host's (held weakly) unless the popup was handed one to keep.

#include "comments/tablet/TabletCommentPopup.h"
#include "foundation/screens/TabletPopupMetrics.h"

#include <QStringList>

#include <memory>

class LongCmtDetailViewModel;
class NovelCommentViewModel;
class ShortCmtDetailViewModel;

class AddShortCommentViewControllerDelegate {
public:
    virtual ~AddShortCommentViewControllerDelegate() = default;
    // Tag 1: the post succeeded and `text` is the box's content; else that button's tag.
    virtual void AddShortCommentViewControllerDelegatePublish(const QString &text, qint64 buttonTag) = 0;
    virtual void AddShortCommentViewControllerDelegateKeyboardShowOrHide(bool shown) = 0;
};

class AddShortCommentViewController : public TabletCommentPopup {
    Q_OBJECT
public:
    enum Mode : quint64 { NewComment = 0, ReplyToShort = 1, ReplyToLong = 2 };
    static inline const QSizeF kSize{TabletPopupMetrics::kWideWidth, 300};

    explicit AddShortCommentViewController(QObject *parent = nullptr);
    ~AddShortCommentViewController() override;

    quint64 addCommentOrReplayType() const { return m_mode; }
    void setAddCommentOrReplayType(quint64 mode) { m_mode = mode; }
    void setDelegate(AddShortCommentViewControllerDelegate *delegate) { m_delegate = delegate; }
    // Set before the view loads: the popup listens to them from then on.
    void setNovelCommentViewModel(const std::shared_ptr<NovelCommentViewModel> &model) { m_novelModel = model; }
    void setShortCmtDetailViewModel(const std::shared_ptr<ShortCmtDetailViewModel> &model) { m_shortModel = model; }
    void setLongCmtDetailViewModel(const std::shared_ptr<LongCmtDetailViewModel> &model) { m_longModel = model; }
    // Each may be null; before the view loads they wait for it.
    void setInitParam(const QString &title, const QString &placeholder, const QString &text);

protected:
    void viewDidLoad() override;
    void layoutPopup(QSizeF size) override;
    void confirm() override;
    void tellPublished(const QString &text, qint64 tag) override;
    void tellKeyboard(bool shown) override;

private:
    void initViewModelSingal();

    quint64 m_mode = NewComment;
    AddShortCommentViewControllerDelegate *m_delegate = nullptr;
    std::weak_ptr<NovelCommentViewModel> m_novelModel;
    std::weak_ptr<ShortCmtDetailViewModel> m_shortModel;
    std::weak_ptr<LongCmtDetailViewModel> m_longModel;
    QStringList m_pendingInit;
};
