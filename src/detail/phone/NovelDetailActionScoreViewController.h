#pragma once
// The phone score dialog: ten hearts to slide over, the verdict of the chosen score and
// a confirm that sends it. The score belongs to the page's view model (6 when the page
// opens, kept between openings), and the hearts always show that score, so what is sent
// is what the reader sees.

#include "detail/phone/NovelDetailActionDialog.h"
#include "foundation/widgets/QKStarRatingView.h"

class NovelDetailActionScoreViewController : public NovelDetailActionDialog, public QKStarRatingViewDelegate {
    Q_OBJECT
public:
    static constexpr qreal kGlyphSize = 14;

    static NovelDetailActionScoreViewController *instanceWithViewModel(std::shared_ptr<NovelDetailViewModel> viewModel);

    // The verdict of a score, localised.
    static QString scoreDesc(qint64 score);

    platform::Label *tipsLabel() const { return m_tipsLabel; }
    platform::Label *descLabel() const { return m_descLabel; }
    QKStarRatingView *mainStarView() const { return m_mainStarView; }

    void starRatingView(QKStarRatingView *view, float score) override;

protected:
    explicit NovelDetailActionScoreViewController(std::shared_ptr<NovelDetailViewModel> viewModel, QObject *parent = nullptr);
    void viewDidLoad() override;
    qreal layoutContent(qreal width, qreal top) override;
    void tapSureBtn() override;

private:
    void showResult(const QVariantMap &result);

    platform::Label *m_tipsLabel = nullptr;
    platform::Label *m_descLabel = nullptr;
    QKStarRatingView *m_mainStarView = nullptr;
    bool m_sending = false;
};
