#pragma once
// The short-comment row: avatar, user name, role, VIP badge, the sticky mark, the
// comment text with its emoticons, the time and the reply count. Lists mark their
// sticky comments with setTopStyle(); phone lists switch to their margins with
// configListLayout(). A row always starts from the placeholder avatar, so a comment
// without one never shows the picture of the row it reuses.

#include "detail/kit/DetailCommentViews.h"
#include "platform/TableViewCell.h"

#include <QVariantMap>

namespace platform {
class Label;
} // namespace platform

class NovelDetailSimpleCmtTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("simple_cmt_cell");

    explicit NovelDetailSimpleCmtTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    void fillData(const QVariantMap &comment);
    void updateTextCmt(const QString &text, qint64 extType);
    void configListLayout();
    void setTopStyle();
    void resetView();

    qint64 commentId() const { return m_commentId; }
    platform::ImageView *avatarImageView() const { return m_views.avatar; }
    platform::Label *authorNameLabel() const { return m_views.name; }
    platform::Label *titleLabel() const { return m_views.role; }
    platform::Label *vipLevelLabel() const { return m_views.vipBadge; }
    platform::Label *topLabel() const { return m_topLabel; }
    platform::Label *timeLabel() const { return m_views.time; }
    CommentTextView *cmtLabel() const { return m_views.text; }
    // The sticky mark's distance from the badge: 10 beside it, -36 in its place.
    qreal topLabelLeftConstraint() const { return m_topLeft; }

    qreal fittingHeight(qreal width) const override;
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    struct Margins {
        qreal head1 = 10; // avatar from the left edge
        qreal head2 = 48; // texts from the left edge
        qreal tail1 = 10; // texts from the right edge
        qreal tail2 = 10; // reply count from the right edge
        qreal line1 = 0;  // bottom hairline from the left edge
        qreal line2 = 0;  // bottom hairline from the right edge
    };

    qreal textWidth(qreal width) const;

    DetailCommentViews m_views;
    platform::Label *m_topLabel;
    platform::Label *m_replyCntLabel;
    Margins m_margins;
    qreal m_topLeft = -36;
    qint64 m_commentId = 0;
};
