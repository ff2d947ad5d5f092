#pragma once
// The review row of the phone detail page: avatar, title, user name, score stars, the
// first 100 characters of the review, time, and the reply and like counts.

#include "platform/TableViewCell.h"

#include <QVariantMap>

class QKStarRatingView;
class CommentTextView;
namespace platform {
class ImageView;
class Label;
} // namespace platform

class NovelDetailCmtTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseId = QStringLiteral("cmt_cell");
    static constexpr int kShownCharacters = 100;

    explicit NovelDetailCmtTableViewCell(const QString &reuseIdentifier = reuseId, QWidget *parent = nullptr);

    void fillData(const QVariantMap &comment);
    void updateText(const QString &text);
    void resetView();
    // The review text as the row shows it: at most 100 UTF-16 units, marked when cut.
    static QString shortened(const QString &text);
    // The row's height at its current width.
    qreal getHeight() const;
    qreal fittingHeight(qreal width) const override;

    qint64 commentId() const { return m_commentId; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    CommentTextView *cmtLabel() const { return m_cmtLabel; }
    platform::Label *cmtCntLabel() const { return m_cmtCntLabel; }
    platform::Label *markCntLabel() const { return m_markCntLabel; }
    platform::ImageView *avatarImageView() const { return m_avatarImageView; }
    void prepareForReuse() override;

protected:
    void layoutSubviews() override;

private:
    qreal textHeight(qreal width) const;

    platform::ImageView *m_avatarImageView;
    platform::Label *m_titleLabel;
    platform::Label *m_authorNameLabel;
    QKStarRatingView *m_mainStarView;
    CommentTextView *m_cmtLabel;
    platform::Label *m_timeLabel;
    platform::Label *m_cmtCntLabel;
    platform::Label *m_markCntLabel;
    platform::View *m_lineImageView;
    qint64 m_commentId = 0;
};
