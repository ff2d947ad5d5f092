#pragma once
// What the two rows of a review share (the review at the head of its comment page and
// the card of the review list): over a comment row, the title under the writer's row,
// the stars under the title, and the like's "+1" (AddOneAnimation) that shows the count
// the row was filled with plus one, however often a like succeeds.

#include "comments/phone/CommentRowCell.h"

class QKStarRatingView;
namespace platform {
class Label;
}

class ReviewRowCell : public CommentRowCell {
    Q_OBJECT
public:
    static constexpr qreal kTitleRow = 22;
    static constexpr qreal kStarsRow = 18;
    static constexpr qreal kStarsWidth = 110;

    platform::Label *titleLabel() const { return m_titleLabel; }
    QKStarRatingView *startView() const { return m_startView; }
    platform::Label *addOneLabel() const { return m_addOneLabel; }

    // Shows the count the row was filled with plus one and lets the "+1" rise.
    void displayPlusLabel();
    void reSetAddOneLabelFrame();
    // Also the title and no stars.
    void reset() override;

protected:
    ReviewRowCell(const QString &reuseIdentifier, qreal fixedHeight, QWidget *parent);

    qint64 likeCount() const { return m_likeCount; }
    void setLikeCount(qint64 count) { m_likeCount = count; }
    // The title and the stars of `review`.
    void fillTitleAndStars(const QVariantMap &review);
    // The writer's row, the title and the stars across `width`; answers where they end.
    qreal layoutHead(qreal width);
    // The like control the "+1" rises from, and how it shows a count.
    virtual QRectF likeFrame() const = 0;
    virtual void showLikes(qint64 count) = 0;

    // The "+1" back at its place unless it is rising.
    void layoutSubviews() override;

private:
    platform::Label *m_titleLabel;
    QKStarRatingView *m_startView;
    platform::Label *m_addOneLabel;
    qint64 m_likeCount = 0;
};
