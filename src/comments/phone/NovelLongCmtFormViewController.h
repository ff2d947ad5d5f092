#pragma once
// The review panel of the phone novel pages: a star score, a title and a body, with
// cancel and confirm. Centred 300 points high; while the keyboard is up it fills the room
// above it up to 20 points from the top. The stars score whole stars (a touch's tenths
// rounded up); a blank title or body is refused with a tip, and what is sent stays as
// typed. The host shows it while the model's longCmtFormOpen holds; finished() tells a
// host that does not watch the model that the panel closed itself (posted or not).

#include "comments/phone/CommentFormViewController.h"
#include "foundation/widgets/QKStarRatingView.h"

#include <memory>

class LongCmtFormViewModel;
namespace platform {
class Button;
class Label;
class TextField;
class TextView;
class View;
} // namespace platform

class NovelLongCmtFormViewController : public CommentFormOf<NovelLongCmtFormViewController, LongCmtFormViewModel>,
                                       public QKStarRatingViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kPanelHeight = 300;
    static constexpr int kBackgroundTag = 7;
    static constexpr int kStartScore = 6;

    platform::View *containerView() const { return m_containerView; }
    platform::TextField *titleField() const { return m_titleField; }
    platform::TextView *mainTextView() const { return m_mainTextView; }
    QKStarRatingView *starRatingView() const { return m_starRatingView; }
    platform::Label *startLabel() const { return m_startLabel; }
    platform::Button *cancleButton() const { return m_cancleButton; }
    platform::Button *sureButton() const { return m_sureButton; }
    int score() const { return m_score; }
    qreal containerHeight() const { return m_containerHeight; }

    void closeForm();
    void postCmt();
    void tapBgView(platform::View *tapped);
    void starRatingView(QKStarRatingView *view, float score) override;

Q_SIGNALS:
    // The model closed the panel; `posted` after a review was accepted.
    void finished(bool posted);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void keyboardWillShow(const QRectF &frame) override;
    void keyboardWillHide() override;

private:
    friend CommentFormOf;
    using CommentFormOf::CommentFormOf;
    void setScore(int score);
    void placePanel();

    platform::View *m_containerView = nullptr;
    platform::Label *m_headLabel = nullptr;
    QKStarRatingView *m_starRatingView = nullptr;
    platform::Label *m_startLabel = nullptr;
    platform::View *m_titleContainerView = nullptr;
    platform::TextField *m_titleField = nullptr;
    platform::TextView *m_mainTextView = nullptr;
    platform::Button *m_cancleButton = nullptr;
    platform::Button *m_sureButton = nullptr;
    platform::View *m_lineView = nullptr;
    platform::View *m_buttonDividerView = nullptr;
    int m_score = kStartScore;
    qreal m_containerHeight = kPanelHeight;
    qreal m_keyboardHeight = 0;
    bool m_posted = false;
};
