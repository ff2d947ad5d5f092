#pragma once
// The tablet score dialog: ten stars to slide over (6 on every opening), the verdict of
// the chosen score, and a confirm that sends it. It tells its delegate 1 once the score
// is taken (isModify when it replaced an earlier score of this user) and 2 for cancel.
// Confirm is disabled while the score is on its way.

#include "detail/tablet/NovelDetailPopupDialog.h"
#include "foundation/screens/TabletPopupMetrics.h"
#include "foundation/widgets/ZRStarRatingView.h"

class NovelScroeViewControllerDelegate {
public:
    virtual ~NovelScroeViewControllerDelegate() = default;
    virtual void novelScroeViewControllerDelegateBtnPress(qint64 code, bool isModify) = 0;
};

class NovelScroeViewController : public NovelDetailPopupDialog, public ZRStarRatingViewDelegate {
    Q_OBJECT
public:
    static inline const QString nibName = QStringLiteral("NovelScroeViewController");
    static constexpr QSizeF kSize{TabletPopupMetrics::kNarrowWidth, 230};
    static constexpr qreal kStarsWidth = 260;
    static constexpr qreal kStarsHeight = 26;

    explicit NovelScroeViewController(QObject *parent = nullptr);

    NovelScroeViewControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(NovelScroeViewControllerDelegate *delegate) { m_delegate = delegate; }
    qint64 getScore() const { return m_scroe; }
    platform::Label *startRatingTipLabel() const { return m_startRatingTipLabel; }
    ZRStarRatingView *startRatingView() const { return m_startRatingView; }
    platform::Button *sureBtn() const { return m_sureBtn; }
    platform::Button *cancelBtn() const { return m_cancelBtn; }

    void btnPress(platform::Button *sender) override;
    void addNovelScoreToServer();
    void starRatingView(ZRStarRatingView *view, float score) override;
    void setStarLabelText(double score);

protected:
    void viewDidLoad() override;
    void layoutDialog(QSizeF size) override;

private:
    void scoreAnswered(const QString &text);

    NovelScroeViewControllerDelegate *m_delegate = nullptr;
    qint64 m_scroe = 6;
    bool m_sending = false;
    platform::Label *m_startOperatorLabel = nullptr;
    platform::Label *m_startRatingTipLabel = nullptr;
    ZRStarRatingView *m_startRatingView = nullptr;
    platform::Button *m_sureBtn = nullptr;
    platform::Button *m_cancelBtn = nullptr;
};
