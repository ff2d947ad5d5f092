#pragma once
// The small dialog in which a signed-in person rates a comic: stars to slide over, the
// verdict of the chosen score and the confirm and cancel buttons, over a translucent
// black cover. It posts through the page's action model and closes on its answer, good
// or bad; the page says which. The stars always show the score that confirm sends.

#include "foundation/widgets/QKStarRatingView.h"
#include "platform/ViewController.h"
#include "platform/reactive/Disposable.h"

class ComicsDetailActionViewModel;
namespace platform {
class Button;
class Label;
} // namespace platform

class ComicsDetailScoreViewController : public platform::ViewController, public QKStarRatingViewDelegate {
    Q_OBJECT
public:
    // The action model is the page's and outlives the dialog; the dialog opens on the
    // comic's own score (6 when it has none).
    static ComicsDetailScoreViewController *instanceWithViewModel(ComicsDetailActionViewModel *actionViewModel,
                                                                  qint64 defaultScore);
    ~ComicsDetailScoreViewController() override;

    qint64 scroe() const { return m_scroe; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *tipsLabel() const { return m_tipsLabel; }
    platform::Label *descLabel() const { return m_descLabel; }
    platform::Button *closeBtn() const { return m_closeBtn; }
    platform::Button *sureBtn() const { return m_sureBtn; }
    QKStarRatingView *mainStarView() const { return m_mainStarView; }

    void starRatingView(QKStarRatingView *view, float score) override;
    void tapSureBtn();
    void tapCloseBtn();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    ComicsDetailScoreViewController(ComicsDetailActionViewModel *actionViewModel, qint64 defaultScore);
    void showScore(qint64 score);

    ComicsDetailActionViewModel *m_actionViewModel;
    qint64 m_scroe;
    bool m_posting = false;
    platform::View *m_cardView = nullptr;
    platform::Label *m_titleLabel = nullptr;
    platform::Label *m_tipsLabel = nullptr;
    platform::Label *m_descLabel = nullptr;
    platform::Button *m_closeBtn = nullptr;
    platform::Button *m_sureBtn = nullptr;
    QKStarRatingView *m_mainStarView = nullptr;
    platform::reactive::Disposable m_subscription;
};
