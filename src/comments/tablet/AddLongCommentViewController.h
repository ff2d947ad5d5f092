#pragma once
// The tablet's review popup: stars (a whole score 1..10, the touched tenths rounded up)
// with their verdict, a title (at most 20 UTF-16 units after trimming) and a body (1 to
// 1000). It posts through the novel's comment model and tells its host of a success with
// tag 1; the host closes it. A review with untouched stars is refused, not sent with a
// score of 0; a popup without a model says that it cannot send.

#include "comments/tablet/TabletCommentPopup.h"
#include "foundation/screens/TabletPopupMetrics.h"
#include "foundation/widgets/ZRStarRatingView.h"

#include <memory>

namespace platform {
class TextField;
} // namespace platform
class NovelCommentViewModel;

class AddLongCommentViewControllerDelegate {
public:
    virtual ~AddLongCommentViewControllerDelegate() = default;
    // Tag 1: the review was posted and `text` is its body; else that button's tag.
    virtual void AddLongCommentViewControllerDelegatePublish(const QString &text, qint64 buttonTag) = 0;
    virtual void AddLongCommentViewControllerDelegateKeyboardShowOrHide(bool shown) = 0;
};

class AddLongCommentViewController : public TabletCommentPopup, public ZRStarRatingViewDelegate {
    Q_OBJECT
public:
    // Low enough to stand above the landscape keyboard.
    static inline const QSizeF kSize{TabletPopupMetrics::kWideWidth, 360};

    explicit AddLongCommentViewController(QObject *parent = nullptr);
    ~AddLongCommentViewController() override;

    void setDelegate(AddLongCommentViewControllerDelegate *delegate) { m_delegate = delegate; }
    // Set before the view loads.
    void setNovelCommentViewModel(const std::shared_ptr<NovelCommentViewModel> &model) { m_novelModel = model; }
    double getScore() const { return m_scroe; }

    ZRStarRatingView *startRatingView() const { return m_startRatingView; }
    platform::Label *startRatingTipLabel() const { return m_startRatingTipLabel; }
    platform::TextField *titleTextField() const { return m_titleTextField; }

    void setInitParam(const QString &title, const QString &placeholder, const QString &titlePlaceholder);
    void setStarLabelText(double score);
    void starRatingView(ZRStarRatingView *view, float score) override;

    bool isEditing() const override;

protected:
    void viewDidLoad() override;
    void layoutPopup(QSizeF size) override;
    void confirm() override;
    void tellPublished(const QString &text, qint64 tag) override;
    void tellKeyboard(bool shown) override;

private:
    double m_scroe = 0;
    AddLongCommentViewControllerDelegate *m_delegate = nullptr;
    std::weak_ptr<NovelCommentViewModel> m_novelModel;
    ZRStarRatingView *m_startRatingView = nullptr;
    platform::Label *m_startRatingTipLabel = nullptr;
    platform::TextField *m_titleTextField = nullptr;
};
