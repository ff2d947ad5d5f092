#pragma once
// What the two star ratings share: a row of empty glyphs under a row of filled ones cut
// to the score's width, a score set directly (0 to 10) or by a touch (a fraction of the
// width, two decimals), and the touch handling. The rows are built at the view's size
// of that moment and keep it when the view is resized.

#include "platform/View.h"

#include <QImage>
#include <QPointer>

class StarRatingBase : public platform::View {
    Q_OBJECT
public:
    static constexpr int defaultNumberOfStar = 10;
    static constexpr double settleSeconds = 0.2;

    void setIsEnableChange(bool enabled) { m_isEnableChange = enabled; }
    int numberOfStar() const { return m_numberOfStar; }
    platform::View *starBackgroundView() const { return m_starBackgroundView; }
    platform::View *starForegroundView() const { return m_starForegroundView; }

    // Clamps `score` to 0..10 and cuts the filled row to score tenths of the width.
    void changeStarForegroundViewWithScore(double score);
    // The touched fraction of the width becomes the score; the delegate hears it.
    void changeStarForegroundViewWithPoint(const QPointF &point);

    // The fraction of the width at `x`, clamped to the view and kept to two decimals.
    static float scoreForPosition(qreal x, qreal width);

protected:
    StarRatingBase(const QRectF &frame, int numberOfStar, QWidget *parent);

    // One row of `numberOfStar` glyph images side by side over the bounds.
    platform::View *buildRow(const QImage &glyph);
    // Replaces both rows, the empty one first (below).
    void rebuildRows(const QImage &filled, const QImage &empty);

    // The score a touch gave, for the delegate.
    virtual void scoreChanged(float score) = 0;
    // Whether a touch going down already sets the score, or only a move and the lift.
    virtual bool scoresOnPress() const = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchesCancelled() override;

private:
    void applyPoint(const QPointF &point, bool animated);

    bool m_isEnableChange = true;
    int m_numberOfStar;
    QPointer<platform::View> m_starBackgroundView;
    QPointer<platform::View> m_starForegroundView;
    quint64 m_settle = 0;
    bool m_touching = false;
};
