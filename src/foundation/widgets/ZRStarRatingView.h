#pragma once
// A score as a row of stars drawn from two images of the resources, "zrstart_background"
// (empty) and "zrstart_foreground" (filled). A touch going down, a move inside the view
// and the lift set the score.

#include "foundation/widgets/StarRatingBase.h"

class ZRStarRatingView;

class ZRStarRatingViewDelegate {
public:
    virtual ~ZRStarRatingViewDelegate() = default;
    // `score` is the touched fraction of the width, 0 to 1 with two decimals.
    virtual void starRatingView(ZRStarRatingView *view, float score)
    {
        Q_UNUSED(view)
        Q_UNUSED(score)
    }
};

class ZRStarRatingView : public StarRatingBase {
    Q_OBJECT
public:
    explicit ZRStarRatingView(const QRectF &frame, QWidget *parent = nullptr);
    ZRStarRatingView(const QRectF &frame, int numberOfStar, QWidget *parent = nullptr);

    ZRStarRatingViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ZRStarRatingViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void scoreChanged(float score) override;
    bool scoresOnPress() const override { return true; }

private:
    ZRStarRatingViewDelegate *m_delegate = nullptr;
};
